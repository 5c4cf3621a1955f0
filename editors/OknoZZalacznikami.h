// OknoZZalacznikami: the attachments mixin of the host's record windows. A
// record keeps files in the root data folder under names built from its
// identifier: attachments "<id>-<source name>", one Word document "<id>.docx"
// and one Excel workbook "<id>.xlsx". A record not yet saved works under a
// temporary identifier, whose files move to the real one when the record is
// saved and are erased when the window ends unsaved. The window carries a
// menu button and a print button, accepts dropped files, and shows the first
// PDF attachment in a preview panel beside its fields.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class OknoZZalacznikami : public virtual Object {
    KAD_CLASS(OknoZZalacznikami)
public:
    OknoZZalacznikami() = default;

    Value pobierzUstawienia();
    std::string nazwaPliku(const Value& wiersz = {}, const Value& identyfikator = {});
    std::string nazwaKatalogu();
    virtual void zalacznikDodany(const std::string& plik);
    virtual void zalacznikUsuniety(const std::string& plik);
    bool isAcrobatReaderInstalled();
    static std::string safe(const std::string& text);
    virtual std::string identyfikator();
    Value dodajZalaczniki(Args& a);
    Value zalacznikPDF();
    bool dodajZalacznik(const std::string& zrodlo);
    Value pobierzZalaczniki(const Value& rozszerzenie = {});
    bool saZalaczniki();
    void identyfikatorDostepny();
    void cofnijIdentyfikator();
    void zakonczOknoZZalacznikami();
    bool pokazPDF();
    bool ukryjPDF();
    void drukujZalacznik();
    Value menuZalacznik();
    void menuZalacznikItemSelected(const Value& menu, const Value& pozycja);
    void zmianaIdentyfikatora(const Value& stary);
    void otworzWord(const std::string& plik);
    void otworzExcel(const std::string& plik);
    void otworzZalacznik(const std::string& plik);
    void importujZalacznik(const std::string& cel, const Value& rozszerzenie = {});
    bool importujZalaczniki(const Value& pliki);
    void usunZalacznik(const std::string& plik);

    // Hidden.
    Value oZalacznik;
    Value oDrukuj;
    std::string cObiekt;
    Value xIdentyfikator;
    std::string cIdentyfikatorTymczasowy;
    Value oOkno;
    bool lRok = false;
    double nRok = 0;
    Value oPDF;

private:
    Value me() { return Value(self()); }
    // The window that holds the buttons and the preview.
    Value okno();
    bool oknoToJa_ = false;
    // The identifier the source gives now, made safe; "" when it gives none.
    std::string wlasnyIdentyfikator();
    bool nowyRekord();
    // The record's files under a name prefix: its documents, then its attachments.
    std::vector<std::string> lista(const std::string& prefiks, const std::string& rozszerzenie, bool dokumenty);
    // Moves the files of one prefix to another; answers the moves made, and
    // whether every file moved.
    bool przenies(const std::string& stary, const std::string& nowy, std::vector<std::pair<std::string, std::string>>& ruchy);
    bool skopiuj(const std::string& zrodlo, const std::string& cel);
    void nowyTymczasowy();
    void szerokoscZakladek(double o);
    // The moves the last identyfikatorDostepny made, with its temporary identifier.
    std::vector<std::pair<std::string, std::string>> przeniesione_;
    std::string przeniesionyTymczasowy_;
    // A save left files it could not move under the temporary name: they are
    // the user's files of a saved record, so the window's end keeps them.
    bool zostawTymczasowe_ = false;
};

}  // namespace kad
