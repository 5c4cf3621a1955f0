// OpcjeKadmoria, the options object of one workstation: every user-adjustable
// setting as an exported member with its default, three members that live in the
// display-scale and font classes, the interface font, the date format update, and
// loading and saving in the settings files "Ustawienia".
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Object.h"

namespace kad {

class IniFile;

class OpcjeKadmoria : public virtual Object {
    KAD_CLASS(OpcjeKadmoria)
public:
    OpcjeKadmoria() = default;

    std::shared_ptr<IniFile> otworz(const Value& folder = {});
    Value DpiScale();
    void setDpiScale(const Value& v);
    Value DpiScaleUseSystemSettings();
    void setDpiScaleUseSystemSettings(const Value& v);
    Value AntiAliased();
    void setAntiAliased(const Value& v);
    virtual void init();
    Value font();
    void wczytaj();
    void zapisz();
    void aktualizuj();

    Value oFont;
    std::string separatorDaty;
    std::string preferowanyNetFramework;
    bool podswietlaniePol = true;
    bool wymuszajSeparatorDaty = false;
    bool standardowyKod = true;
    bool ukryjIkony = false;
    bool UkryjWartoscZero = true;
    bool powiekszoneIkonySkrotowKlawiszowych = false;
    double czasPokazywaniaOknaWyszukiwania = 1.5;
    bool tabelaBezKoloru = false;
    bool wyszukujNieprawidloweZnaki = false;
    std::string czcionka;
    bool optymalizacjaRushmore = false;
    bool uzywajSystemowegoKataloguPlikowTymczasowych = true;
    bool UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = false;
    bool uzywajStylowWizualnych = true;
    bool pokazSzczegolyDokumentowWTrybieSieciowym = false;
    double WielkoscPaskaNarzedzi = 1;
    std::string CompoundDBE = "DBFNTX";
    bool LeniweIndeksy = false;
    bool AutomatycznaWalidacjaNIP = false;
    bool szukajPoZnakachPoczatkowych = false;
    bool czytnikKodowKreskowych = false;
    bool czytnikKodowKreskowychEAN13 = true;
    bool czytnikKodowKreskowychEAN12 = false;
    bool czytnikKodowKreskowychEAN8 = false;
    double czytnikKodowKreskowychInterwalZnakow = 50;
    double czytnikKodowKreskowychMaksymalnyCzas = 200;
    bool czytnikKodowKreskowychPrzechwytuj = true;
    bool czytnikKodowKreskowychObslugujKodKreskowyZCena = true;
    bool wymusProxy = false;
    bool informujONieaktualnymMiesiacuKsiegowym = false;
    bool zapamietujPolozenieIRozmiarGlownegoOkna = false;
    bool zapamietujPolozenieOkienModalnych = false;
    bool trybDiagnostycznyZewnetrznychNarzedzi = false;
    bool raportBledow = true;
    bool raportUrzadzeniaFiskalnego = false;
    double ArchiwumDzienne = 60;
    double ArchiwumMiesieczne = 72;
    double ArchiwumInterwal = 30;
    bool ArchiwumChmura = false;
    std::string ArchiwumChmuraDostawca = "Microsoft OneDrive";
    std::string ArchiwumChmuraPlik;
    bool ArchiwumNaKoncu = true;
    bool ArchiwumAutomatyczne = true;
    bool ArchiwumZabezpiecz = false;
    std::string ArchiwumFormat = "zip";
    Date ArchiwumOstatnie;
    double AktualizacjaInterwal = 30;
    bool AktualizacjaKursy = true;
    bool AktualizacjaSprawdzajPrzyUruchomieniu = true;
    std::string AktualizacjaTypUaktualnienia = "Instalator";
    std::string DsvEncoding = "Windows-1250";
    std::string DsvSeparator = ",";
    bool DsvHasHeader = true;
    bool DsvForceQualifier = false;
    std::string MT940Encoding = "UTF-8";
};

}  // namespace kad
