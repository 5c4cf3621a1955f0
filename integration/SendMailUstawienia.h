// SendMailUstawienia: the SMTP account the mail tool sends through, read from
// and written to a section of an INI object the caller holds, and the
// scrambling of its password. The scrambler's constants are an installation
// setting beside the mail tool (MailScrambler), which the tool reads too.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class SendMailUstawienia : public virtual Object {
    KAD_CLASS(SendMailUstawienia)
public:
    SendMailUstawienia() = default;

    void init();
    void Zapisz(const Value& ini, const std::string& section);
    void Wczytaj(const Value& ini, const std::string& section);
    void KopiujZ(const SendMailUstawienia& other);
    void ZakodujHaslo(const std::string& password);
    // The plain password: never traced, logged or kept in a member.
    std::string ZdekodujHaslo() const;

    static std::vector<int> Base64ToUnifiedArray(const std::string& text);
    static std::string UnifiedArrayToBase64(const std::vector<int>& digits);

    std::string cAdresSerwera;
    double nPortSerwera{};
    std::string cLogin;
    std::string cZakodowaneHaslo;
    bool lKorzystajZTlsSsl{};
    std::string cWymusProtokol;
    bool lSprawdzajSsl{};
    bool lZadajPotwierdzeniaDostarczenia{};
    std::string cAdresEMail;
    std::string cNazwaNadawcy;
    std::string cPodpis;
    bool lWysylajKopieDoSiebie{};
    bool lWysylajKopieDoSiebieUkryta{};
    bool lWysylajNaAdresZDanychFirmy{};
    bool lTestWysylajTylkoDoSiebie{};
    double nTimeout{};
};

}  // namespace kad
