// The options settings files as they lie on disk: the keys and forms of a newly
// written file, the two logical forms, the fallbacks, the separator, the display
// scale, the login lists, the root data folder's table component, keys of other
// writers, a failed save, and a full round trip.
#include "scaling/DpiScale.h"
#include "core/OpcjeKadmoria.h"
#include "core/SystemDateSeparator.h"
#include "CoreTestSupport.h"
#include "OpcjeTestSupport.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

// Relative to the test's root folder; os() turns it into the path on disk.
const char* const kOptionsFile = "Program/Kadmor/Qv/Ustawienia/Ustawienia.ini";

class OpcjePlikTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Fixes the date form, so that dates in the file read dd.mm.yyyy whatever the machine's
        // settings are.
        setSystemDateSeparator(".");
        // 96 dpi corresponds to a scale of 1, the value that the [Dpi] section of a new file is
        // expected to hold.
        Screen::setDpi(96);
        DpiScale::forgetSystemScale();  // the system factor is measured once per process
        login = loginStandIn.classObject();
        // Starts with no server and no recent names, so a value found there later was put there by
        // the test or by a load.
        for (const char* var : {"cHost", "cHostRecent", "cUserRecent"}) set(login, var, Value(""));
        // The pool limit is not a member of the options object, yet it is saved with it: the 25
        // set here is the "Pula zbiorów=25" of the file.
        pool = tablePool();
        set(pool, "nMax", Value(25));
        // Made last, when the separator, the scale, the login values and the pool limit are
        // already known.
        opcje = send(ClassObject("OpcjeKadmoria"), "new");
    }
    void TearDown() override {
        // The separator, like the dpi below, is set outside the fixture's own members, so it is
        // put back for the tests that follow.
        setSystemDateSeparator("");
        Screen::setDpi(96);
        DpiScale::forgetSystemScale();  // the system factor is measured once per process
        CoreTest::TearDown();
    }

    // The test source is UTF-8 but the file holds ANSI bytes. Without the conversion, keys with
    // Polish letters such as "Interwał" or "[Sieć]" would not match.
    void writeOptions(std::string_view utf8Text) { writeOs(os(kOptionsFile), ansi(utf8Text)); }
    Value read(const char* name) { return get(opcje, name); }

    LoginStandIn loginStandIn;
    Value login;
    Value pool;
    Value opcje;
};

TEST_F(OpcjePlikTest, NewFileHoldsEveryKeyInOrderInItsForm) {
    set(opcje, "DsvSeparator", Value("\t"));
    set(opcje, "preferowanyNetFramework", Value("v2.0"));
    set(login, "cHost", Value("SERWER"));
    // Three values were set beforehand to show their written forms: the tab becomes TAB, the
    // framework version is written under ".NetFramework", and the server name comes from the login
    // class.
    send(opcje, "zapisz");
    // The whole file is compared, so the order of sections and keys, the "\r\n" ends and the blank
    // line after each section all count. Logical values are "tak" and "nie", but [Aktualizacja]
    // writes "Tak" with a capital. An empty date is written as blanks around the separators. A new
    // key has to be added here at its exact place.
    EXPECT_EQ(readOs(os(kOptionsFile)),
              ansi("[Raporty]\r\nRaportBledow=tak\r\nRaportUrzadzeniaFiskalnego=nie\r\n\r\n"
                   "[Ustawienia]\r\n.NetFramework=v2.0\r\nPodswietlaniePol=tak\r\nWymuszajSeparatorDaty=nie\r\n"
                   "StandardowyKod=tak\r\nUkryjIkony=nie\r\nPowiekszoneIkonySkrotowKlawiszowych=nie\r\n"
                   "UkryjWartoscZero=tak\r\nCzasPokazywaniaOknaWyszukiwania=1.5\r\nTabelaBezKolorów=nie\r\n"
                   "WyszukujNieprawidloweZnaki=nie\r\nCzcionka=\r\nAntiAliased=tak\r\nUzywajStylowWizualnych=tak\r\n"
                   "UzywajSystemowegoKataloguPlikowTymczasowych=tak\r\nPokazSzczegolyDokumentowWTrybieSieciowym=nie\r\n"
                   "WielkośćPaskaNarzędzi=1\r\nSzukajPoZnakachPoczatkowych=nie\r\nCzytnikKodowKreskowych=nie\r\n"
                   "CzytnikKodowKreskowych-EAN-13=tak\r\nCzytnikKodowKreskowych-EAN-12=nie\r\n"
                   "CzytnikKodowKreskowych-EAN-8=nie\r\nCzytnikKodowKreskowych-InterwalZnakow=50\r\n"
                   "CzytnikKodowKreskowych-MaksymalnyCzas=200\r\nCzytnikKodowKreskowych-Przechwytuj=tak\r\n"
                   "CzytnikKodowKreskowych-ObslugujKodKreskowyZCena=tak\r\nAutomatycznaWalidacjaNIP=nie\r\n"
                   "ZapamietujPolozenieIRozmiarGlownegoOkna=nie\r\nZapamietujPolozenieOkienModalnych=nie\r\n"
                   "WymusProxy=nie\r\nInformujONieaktualnymMiesiacuKsiegowym=nie\r\n\r\n"
                   "[Dpi]\r\nSkala=1\r\nUzywajUstawienSystemowych=tak\r\n\r\n"
                   "[Baza danych]\r\nOptymalizacjaRushmore=nie\r\nPula zbiorów=25\r\nLeniwe-indeksy=nie\r\n"
                   "UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow=nie\r\n\r\n"
                   "[Archiwum]\r\nDzienne=60\r\nMiesięczne=72\r\nInterwał=30\r\nChmura=nie\r\n"
                   "ChmuraDostawca=Microsoft OneDrive\r\nChmuraPlik=\r\nNaKoncu=tak\r\nAutomatyczne=tak\r\n"
                   "Zabezpiecz=nie\r\nFormat=zip\r\nOstatnie=  .  .    \r\n\r\n"
                   "[Sieć]\r\nSerwer=SERWER\r\nOstatnieSerwery=\r\nOstatniUżytkownicy=\r\n\r\n"
                   "[Dsv]\r\nKodowanie=Windows-1250\r\nSeparator=TAB\r\nPosiadaNaglowek=tak\r\n"
                   "WymusKwalifikatorPola=nie\r\n\r\n"
                   "[MT940]\r\nKodowanie=UTF-8\r\n\r\n"
                   "[Aktualizacja]\r\nSprawdzajPrzyUruchomieniu=Tak\r\nInterwał=30\r\nKursy=Tak\r\n"
                   "TypUaktualnienia=Instalator\r\n\r\n"));
    // The table component goes to a second file in the data folder and does not appear in the
    // options file above.
    EXPECT_EQ(readOs(os("Dane/Ustawienia.ini")), "[Baza danych]\r\nCompoundDBE=DBFNTX\r\n\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpcjePlikTest, LogicalFormsOfTheTwoKindsOfSection) {
    // Holds one text and the two answers expected when it is read by the two kinds of section.
    struct Case {
        const char* value;
        bool ustawienia;    // read as form L: only "tak" is true
        bool aktualizacja;  // read as form L2: only "Nie" is false
    };
    // Both readings depend on letter case: "Tak" is false in the first form because it is not
    // "tak", and "nie" is true in the second because it is not "Nie". An unknown text such as "x"
    // is therefore false in one and true in the other.
    const Case cases[] = {{"tak", true, true}, {"Tak", false, true}, {"nie", false, true},
                          {"Nie", false, false}, {"x", false, true}};
    for (const Case& k : cases) {
        // The same text is put under a key of each kind, so that one load checks both readings.
        writeOptions(std::string("[Ustawienia]\r\nPodswietlaniePol=") + k.value + "\r\n[Aktualizacja]\r\nKursy=" +
                     k.value + "\r\n");
        send(opcje, "wczytaj");
        EXPECT_EQ(read("podswietlaniePol").asLogical(), k.ustawienia) << k.value;
        EXPECT_EQ(read("AktualizacjaKursy").asLogical(), k.aktualizacja) << k.value;
    }
}

TEST_F(OpcjePlikTest, KeysMarkedSetLeaveMembersAloneWhenEmpty) {
    set(opcje, "podswietlaniePol", Value(false));
    set(opcje, "ArchiwumDzienne", Value(7));
    // One value is made of spaces and the other has no characters; both count as empty. The
    // members were set to false and 7, unlike the "tak" and 60 of a new file, so a load that put
    // the defaults back would be noticed.
    writeOptions("[Ustawienia]\r\nPodswietlaniePol=  \r\n[Archiwum]\r\nDzienne=\r\n");
    send(opcje, "wczytaj");
    EXPECT_FALSE(read("podswietlaniePol").asLogical());
    EXPECT_EQ(read("ArchiwumDzienne").asNumber(), 7);
}

TEST_F(OpcjePlikTest, UpdateIntervalAndKindFallBack) {
    // The first entry leaves the key out altogether, the second leaves its value empty. Since
    // "abc" comes right after 45 on the same object, its 30 shows that a bad value gives the
    // default and does not keep the number loaded before.
    const std::pair<const char*, double> intervals[] = {{"", 30}, {"Interwał=\r\n", 30}, {"Interwał=0\r\n", 30},
                                                        {"Interwał=45\r\n", 45}, {"Interwał=abc\r\n", 30}};
    for (const auto& [line, expected] : intervals) {
        writeOptions(std::string("[Aktualizacja]\r\n") + line);
        send(opcje, "wczytaj");
        EXPECT_EQ(read("AktualizacjaInterwal").asNumber(), expected) << line;
    }
    // Only the exact text "Spakowane pliki" selects that kind: with a small "s", or empty, the
    // result is "Instalator".
    const std::pair<const char*, const char*> kinds[] = {{"Spakowane pliki", "Spakowane pliki"},
                                                         {"Instalator", "Instalator"},
                                                         {"spakowane pliki", "Instalator"},
                                                         {"", "Instalator"}};
    for (const auto& [value, expected] : kinds) {
        set(opcje, "AktualizacjaTypUaktualnienia", Value("Spakowane pliki"));
        // The member was just set to "Spakowane pliki", so reading "Instalator" afterwards proves
        // that the load replaced it. An empty value overwrites here, unlike for the keys that
        // leave their members alone.
        writeOptions(std::string("[Aktualizacja]\r\nTypUaktualnienia=") + value + "\r\n");
        send(opcje, "wczytaj");
        EXPECT_EQ(read("AktualizacjaTypUaktualnienia").asText(), expected) << value;
    }
}

TEST_F(OpcjePlikTest, TabSeparatorIsWrittenAsTheWordTab) {
    for (const char* sep : {"\t", ";"}) {
        set(opcje, "DsvSeparator", Value(sep));
        send(opcje, "zapisz");
        set(opcje, "DsvSeparator", Value(","));
        // The separator was changed to a comma after the save, so the expected one can only come
        // from the file.
        send(opcje, "wczytaj");
        EXPECT_EQ(read("DsvSeparator").asText(), sep);
    }
    // Reads the word from a file written by hand, so the check does not depend on what zapisz
    // wrote.
    writeOptions("[Dsv]\r\nSeparator=TAB\r\n");
    send(opcje, "wczytaj");
    EXPECT_EQ(read("DsvSeparator").asText(), "\t");
}

TEST_F(OpcjePlikTest, ScaleOfZeroOrLessIsIgnored) {
    for (const char* value : {"0", "-1.5", "abc"}) {
        // Following the system is switched off, as otherwise DpiScale would answer with the system
        // factor and not with the stored one.
        writeOptions(std::string("[Dpi]\r\nSkala=") + value + "\r\nUzywajUstawienSystemowych=nie\r\n");
        send(opcje, "wczytaj");
        // None of the three texts gives a positive number, so the scale stays at the 1 it had
        // before.
        EXPECT_EQ(read("DpiScale").asNumber(), 1) << value;
    }
    writeOptions("[Dpi]\r\nSkala=1.5\r\nUzywajUstawienSystemowych=nie\r\n");
    send(opcje, "wczytaj");
    EXPECT_EQ(read("DpiScale").asNumber(), 1.5);
    EXPECT_FALSE(read("DpiScaleUseSystemSettings").asLogical());
}

TEST_F(OpcjePlikTest, SaveStoresTheEffectiveSystemScale) {
    // 120 dpi against the base of 96 gives 120 / 96 = 1.25. The 2 set below is not what gets
    // saved, because the system scale is being followed.
    Screen::setDpi(120);
    DpiScale::forgetSystemScale();  // the system factor is measured once per process
    set(opcje, "DpiScale", Value(2));
    send(opcje, "zapisz");
    // Searches for the piece with its section name and both keys, so the value and the key after
    // it are checked together.
    EXPECT_NE(readOs(os(kOptionsFile)).find("[Dpi]\r\nSkala=1.25\r\nUzywajUstawienSystemowych=tak\r\n"),
              std::string::npos);
    send(opcje, "wczytaj");
    set(opcje, "DpiScaleUseSystemSettings", Value(false));
    EXPECT_EQ(read("DpiScale").asNumber(), 1.25);  // the stored factor, now that the system is not followed
}

TEST_F(OpcjePlikTest, MissingNetworkSectionEmptiesTheRecentLists) {
    set(login, "cHostRecent", Value("A|B"));
    set(login, "cUserRecent", Value("jan"));
    // The file has no [Sieć] section at all. The load then empties both lists and does not leave
    // the names set above.
    writeOptions("[Ustawienia]\r\nUkryjIkony=tak\r\n");
    send(opcje, "wczytaj");
    EXPECT_EQ(get(login, "cHostRecent").asText(), "");
    EXPECT_EQ(get(login, "cUserRecent").asText(), "");

    writeOptions("[Sieć]\r\nSerwer=IGNOROWANY\r\nOstatnieSerwery=S1|S2\r\nOstatniUżytkownicy=Łucja\r\n");
    send(opcje, "wczytaj");
    // The server is written by a save but not taken back by a load, so cHost keeps the empty text
    // from SetUp while the two lists are read.
    EXPECT_EQ(get(login, "cHost").asText(), "");
    EXPECT_EQ(get(login, "cHostRecent").asText(), "S1|S2");
    // The loaded text stays in the ANSI code page, so the expected name needs the _cp form to
    // match its bytes.
    EXPECT_EQ(get(login, "cUserRecent").asText(), "Łucja"_cp);
}

TEST_F(OpcjePlikTest, SaveKeepsSectionsOfOtherWriters) {
    // Holds a whole section and a single key, Wlasny, that the options object does not know. The
    // file is not loaded before the save.
    writeOptions("[ZPL]\r\nDrukarka=Zebra\r\n[Ustawienia]\r\nWlasny=1\r\nUkryjIkony=tak\r\n");
    send(opcje, "zapisz");
    const std::string bytes = readOs(os(kOptionsFile));
    // The foreign section and key keep their places, and a known key is changed where it stands:
    // UkryjIkony becomes "nie", the value of the member, which never saw the "tak" in the file.
    // The save also puts a blank line between the sections. Only the start of the file is
    // compared, as further keys follow.
    EXPECT_EQ(bytes.rfind("[ZPL]\r\nDrukarka=Zebra\r\n\r\n[Ustawienia]\r\nWlasny=1\r\nUkryjIkony=nie\r\n", 0), 0u);
}

TEST_F(OpcjePlikTest, TableComponentLivesInTheRootDataFolder) {
    writeOs(os("Dane/Ustawienia.ini"), "[Baza danych]\r\nCompoundDBE=FOXCDX\r\nInny=1\r\n");
    // The same key in the options file is a decoy: the load must take FOXCDX from the data folder
    // and ignore NIE_STAD.
    writeOptions("[Baza danych]\r\nCompoundDBE=NIE_STAD\r\n");
    send(opcje, "wczytaj");
    EXPECT_EQ(read("CompoundDBE").asText(), "FOXCDX");
    set(opcje, "CompoundDBE", Value("DBFCDX"));
    send(opcje, "zapisz");
    // The save changes its own key and leaves Inny as it was.
    EXPECT_EQ(readOs(os("Dane/Ustawienia.ini")), "[Baza danych]\r\nCompoundDBE=DBFCDX\r\nInny=1\r\n\r\n");

    // An empty value gives DBFNTX and does not keep the DBFCDX that the member held until now.
    writeOs(os("Dane/Ustawienia.ini"), "[Baza danych]\r\nCompoundDBE=\r\n");
    send(opcje, "wczytaj");
    EXPECT_EQ(read("CompoundDBE").asText(), "DBFNTX");
}

TEST_F(OpcjePlikTest, RootFileIsNotWrittenForAnFtpRoot) {
    // Makes the root an ftp address, for which the component is neither saved nor kept.
    Publics::set("KatalogKorzenia", Value("ftp://serwer/dane/"));
    set(opcje, "CompoundDBE", Value("DBFCDX"));
    send(opcje, "zapisz");
    // The options file itself is still written; only the file in the root data folder is affected.
    EXPECT_TRUE(fs::exists(os(kOptionsFile)));
    send(opcje, "wczytaj");
    // DBFCDX was set before the save but comes back as DBFNTX, so the load found no stored value
    // and used the default.
    EXPECT_EQ(read("CompoundDBE").asText(), "DBFNTX");
}

TEST_F(OpcjePlikTest, LastArchiveDateSurvivesAChangeOfSeparator) {
    const Date d = Date::fromYmd(2023, 11, 5);
    set(opcje, "ArchiwumOstatnie", Value(d));
    send(opcje, "zapisz");
    // The date is written in the form in force at the time of the save, here dd.mm.yyyy.
    EXPECT_NE(readOs(os(kOptionsFile)).find("Ostatnie=05.11.2023\r\n"), std::string::npos);
    set(opcje, "wymuszajSeparatorDaty", Value(true));
    // From here on the file holds dots while the program expects slashes. The member is emptied
    // next, so the date can only come from reading the old form.
    send(opcje, "aktualizuj");  // now dd/mm/yyyy
    set(opcje, "ArchiwumOstatnie", Value(Date()));
    send(opcje, "wczytaj");
    EXPECT_EQ(read("ArchiwumOstatnie").asDate(), d);
    // Other separators, a space among them, and a day without its leading zero must give the same
    // 5 November 2023. The order of day, month and year stays fixed.
    for (const char* text : {"05-11-2023", "5/11/2023", "05 11 2023"}) {
        writeOptions(std::string("[Archiwum]\r\nOstatnie=") + text + "\r\n");
        send(opcje, "wczytaj");
        EXPECT_EQ(read("ArchiwumOstatnie").asDate(), d) << text;
    }
}

TEST_F(OpcjePlikTest, FailedSaveKeepsTheOldFileAndIsReported) {
    writeOptions("[Ustawienia]\r\nUkryjIkony=tak\r\n");
    {
        // The old content is 30 bytes and fits within the limit, while a full options file is far
        // longer than 64, so the save must fail. The braces end the limit before the file is read
        // back.
        FileSizeLimit limit(64);
        send(opcje, "zapisz");
    }
    // A failed save must not leave a shortened file: the earlier bytes are all still there.
    EXPECT_EQ(readOs(os(kOptionsFile)), "[Ustawienia]\r\nUkryjIkony=tak\r\n");
    // ASSERT stops the test here, because messages[0] below must not be read from an empty list.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
    // Only the start of the message is compared, so what follows it may differ from machine to
    // machine.
    EXPECT_EQ(messages[0].text.rfind("Nie mogę otworzyć pliku do zapisu "_cp, 0), 0u);
}

TEST_F(OpcjePlikTest, VisualStylesAreAppliedOnEveryLoad) {
    std::vector<bool> calls;
    // Stands in for the function by name and notes the flag of each call; it lasts until the end
    // of the test.
    ScopedFunction themes("XbpThemeAppProperties", [&](Args& a) {
        calls.push_back(arg(a, 0).asLogical());
        return Value();
    });
    // There is no options file yet, so this load applies the default, which is true.
    send(opcje, "wczytaj");
    writeOptions("[Ustawienia]\r\nUzywajStylowWizualnych=nie\r\n");
    send(opcje, "wczytaj");
    // Two loads give exactly two calls, so the styles are applied even when nothing was read from
    // a file.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(OpcjePlikTest, RoundTripKeepsEveryKeptMember) {
    // Each value differs from the one in the full file of the first test, so a member that is not
    // saved or not loaded shows up as a mismatch. A new member that is to be kept belongs in this
    // list, with a value unlike its default.
    const std::pair<const char*, Value> changed[] = {
        {"preferowanyNetFramework", Value("v4.0")},
        {"podswietlaniePol", Value(false)},
        {"wymuszajSeparatorDaty", Value(true)},
        {"standardowyKod", Value(false)},
        {"ukryjIkony", Value(true)},
        {"UkryjWartoscZero", Value(false)},
        {"powiekszoneIkonySkrotowKlawiszowych", Value(true)},
        {"czasPokazywaniaOknaWyszukiwania", Value(2.25)},
        {"tabelaBezKoloru", Value(true)},
        {"wyszukujNieprawidloweZnaki", Value(true)},
        {"czcionka", Value("Tahoma, 9")},
        {"optymalizacjaRushmore", Value(true)},
        {"uzywajSystemowegoKataloguPlikowTymczasowych", Value(false)},
        {"UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow", Value(true)},
        {"uzywajStylowWizualnych", Value(false)},
        {"pokazSzczegolyDokumentowWTrybieSieciowym", Value(true)},
        {"WielkoscPaskaNarzedzi", Value(3)},
        {"CompoundDBE", Value("DBFCDX")},
        {"LeniweIndeksy", Value(true)},
        {"AutomatycznaWalidacjaNIP", Value(true)},
        {"szukajPoZnakachPoczatkowych", Value(true)},
        {"czytnikKodowKreskowych", Value(true)},
        {"czytnikKodowKreskowychEAN13", Value(false)},
        {"czytnikKodowKreskowychEAN12", Value(true)},
        {"czytnikKodowKreskowychEAN8", Value(true)},
        {"czytnikKodowKreskowychInterwalZnakow", Value(35)},
        {"czytnikKodowKreskowychMaksymalnyCzas", Value(150)},
        {"czytnikKodowKreskowychPrzechwytuj", Value(false)},
        {"czytnikKodowKreskowychObslugujKodKreskowyZCena", Value(false)},
        {"wymusProxy", Value(true)},
        {"informujONieaktualnymMiesiacuKsiegowym", Value(true)},
        {"zapamietujPolozenieIRozmiarGlownegoOkna", Value(true)},
        {"zapamietujPolozenieOkienModalnych", Value(true)},
        {"raportBledow", Value(false)},
        {"raportUrzadzeniaFiskalnego", Value(true)},
        {"ArchiwumDzienne", Value(10)},
        {"ArchiwumMiesieczne", Value(12)},
        {"ArchiwumInterwal", Value(7)},
        {"ArchiwumChmura", Value(true)},
        {"ArchiwumChmuraDostawca", Value("Dropbox")},
        {"ArchiwumChmuraPlik", Value("C:\\Chmura\\Dane.zip")},
        {"ArchiwumNaKoncu", Value(false)},
        {"ArchiwumAutomatyczne", Value(false)},
        {"ArchiwumZabezpiecz", Value(true)},
        {"ArchiwumFormat", Value("7z")},
        {"ArchiwumOstatnie", Value(Date::fromYmd(2024, 1, 31))},
        {"AktualizacjaInterwal", Value(14)},
        {"AktualizacjaKursy", Value(false)},
        {"AktualizacjaSprawdzajPrzyUruchomieniu", Value(false)},
        {"AktualizacjaTypUaktualnienia", Value("Spakowane pliki")},
        {"DsvEncoding", Value("UTF-8")},
        {"DsvSeparator", Value(";")},
        {"DsvHasHeader", Value(false)},
        {"DsvForceQualifier", Value(true)},
        {"MT940Encoding", Value("Windows-1250")},
        {"DpiScaleUseSystemSettings", Value(false)},
        {"DpiScale", Value(1.75)},
        {"AntiAliased", Value(false)},
    };
    // Goes in list order, so DpiScaleUseSystemSettings is already off when DpiScale gets 1.75;
    // with it on, the save would store the system factor.
    for (const auto& [name, v] : changed) set(opcje, name, v);
    set(login, "cHostRecent", Value("S1"));
    set(login, "cUserRecent", Value("U1|U2"));
    set(pool, "nMax", Value(40));
    send(opcje, "zapisz");

    set(pool, "nMax", Value(25));
    set(login, "cHostRecent", Value(""));
    set(login, "cUserRecent", Value(""));
    // A new object carries nothing over from `opcje`, so its values have to come from its defaults
    // or from the file. The pool and the login values live outside it and were therefore reset by
    // hand just above.
    Value fresh = send(ClassObject("OpcjeKadmoria"), "new");
    send(fresh, "wczytaj");
    // The name is added to the failure text, because the loop goes on and several members may fail
    // in one run.
    for (const auto& [name, v] : changed) EXPECT_TRUE(exactEquals(get(fresh, name), v)) << name;
    // The limit went back to 25 after the save, so 40 proves that loading also sets the pool.
    EXPECT_EQ(get(pool, "nMax").asNumber(), 40);
    EXPECT_EQ(get(login, "cHostRecent").asText(), "S1");
    EXPECT_EQ(get(login, "cUserRecent").asText(), "U1|U2");
    set(fresh, "AntiAliased", Value(true));
}

}  // namespace
}  // namespace kad::coretest
