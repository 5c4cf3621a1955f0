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
    double nPortSerwera = 0;
    std::string cLogin;
    std::string cZakodowaneHaslo;
    bool lKorzystajZTlsSsl = true;
    std::string cWymusProtokol;
    bool lSprawdzajSsl = true;
    bool lZadajPotwierdzeniaDostarczenia = false;
    std::string cAdresEMail;
    std::string cNazwaNadawcy;
    std::string cPodpis;
    bool lWysylajKopieDoSiebie = true;
    bool lWysylajKopieDoSiebieUkryta = false;
    bool lWysylajNaAdresZDanychFirmy = false;
    bool lTestWysylajTylkoDoSiebie = false;
    double nTimeout = 0;
};

}  // namespace kad
