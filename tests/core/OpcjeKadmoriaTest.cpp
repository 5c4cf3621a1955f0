// The options object: every default, the members that live in the display-scale
// and font classes, the interface font and the date format.
#include "scaling/DpiScale.h"
#include "core/OpcjeKadmoria.h"
#include "core/SystemDateSeparator.h"
#include "CoreTestSupport.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad::coretest {
namespace {

class OpcjeKadmoriaTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        setSystemDateSeparator("-");
        Screen::setDpi(96);
        DpiScale::forgetSystemScale();  // the system factor is measured once per process
    }
    void TearDown() override {
        setSystemDateSeparator("");
        Screen::setDpi(96);
        DpiScale::forgetSystemScale();  // the system factor is measured once per process
        CoreTest::TearDown();
    }
};

bool netFramework4() {
    return IsFunction("IsNetFramework4Supported") && callFunction("IsNetFramework4Supported").toLogical(false);
}

Value newOpcje() { return send(ClassObject("OpcjeKadmoria"), "new"); }

TEST_F(OpcjeKadmoriaTest, DefaultsOfEveryMember) {
    Value o = newOpcje();
    const std::pair<const char*, Value> defaults[] = {
        {"separatorDaty", Value("-")},
        {"preferowanyNetFramework", Value(netFramework4() ? "v4.0" : "v2.0")},
        {"podswietlaniePol", Value(true)},
        {"wymuszajSeparatorDaty", Value(false)},
        {"standardowyKod", Value(true)},
        {"ukryjIkony", Value(false)},
        {"UkryjWartoscZero", Value(true)},
        {"powiekszoneIkonySkrotowKlawiszowych", Value(false)},
        {"czasPokazywaniaOknaWyszukiwania", Value(1.5)},
        {"tabelaBezKoloru", Value(false)},
        {"wyszukujNieprawidloweZnaki", Value(false)},
        {"czcionka", Value("")},
        {"optymalizacjaRushmore", Value(false)},
        {"uzywajSystemowegoKataloguPlikowTymczasowych", Value(true)},
        {"UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow", Value(false)},
        {"uzywajStylowWizualnych", Value(true)},
        {"pokazSzczegolyDokumentowWTrybieSieciowym", Value(false)},
        {"WielkoscPaskaNarzedzi", Value(1)},
        {"CompoundDBE", Value("DBFNTX")},
        {"LeniweIndeksy", Value(false)},
        {"AutomatycznaWalidacjaNIP", Value(false)},
        {"szukajPoZnakachPoczatkowych", Value(false)},
        {"czytnikKodowKreskowych", Value(false)},
        {"czytnikKodowKreskowychEAN13", Value(true)},
        {"czytnikKodowKreskowychEAN12", Value(false)},
        {"czytnikKodowKreskowychEAN8", Value(false)},
        {"czytnikKodowKreskowychInterwalZnakow", Value(50)},
        {"czytnikKodowKreskowychMaksymalnyCzas", Value(200)},
        {"czytnikKodowKreskowychPrzechwytuj", Value(true)},
        {"czytnikKodowKreskowychObslugujKodKreskowyZCena", Value(true)},
        {"wymusProxy", Value(false)},
        {"informujONieaktualnymMiesiacuKsiegowym", Value(false)},
        {"zapamietujPolozenieIRozmiarGlownegoOkna", Value(false)},
        {"zapamietujPolozenieOkienModalnych", Value(false)},
        {"trybDiagnostycznyZewnetrznychNarzedzi", Value(false)},
        {"raportBledow", Value(true)},
        {"raportUrzadzeniaFiskalnego", Value(false)},
        {"ArchiwumDzienne", Value(60)},
        {"ArchiwumMiesieczne", Value(72)},
        {"ArchiwumInterwal", Value(30)},
        {"ArchiwumChmura", Value(false)},
        {"ArchiwumChmuraDostawca", Value("Microsoft OneDrive")},
        {"ArchiwumChmuraPlik", Value("")},
        {"ArchiwumNaKoncu", Value(true)},
        {"ArchiwumAutomatyczne", Value(true)},
        {"ArchiwumZabezpiecz", Value(false)},
        {"ArchiwumFormat", Value("zip")},
        {"ArchiwumOstatnie", Value(Date())},
        {"AktualizacjaInterwal", Value(30)},
        {"AktualizacjaKursy", Value(true)},
        {"AktualizacjaSprawdzajPrzyUruchomieniu", Value(true)},
        {"AktualizacjaTypUaktualnienia", Value("Instalator")},
        {"DsvEncoding", Value("Windows-1250")},
        {"DsvSeparator", Value(",")},
        {"DsvHasHeader", Value(true)},
        {"DsvForceQualifier", Value(false)},
        {"MT940Encoding", Value("UTF-8")},
        {"DpiScale", Value(1)},
        {"DpiScaleUseSystemSettings", Value(true)},
        {"AntiAliased", Value(true)},
    };
    for (const auto& [name, expected] : defaults)
        EXPECT_TRUE(exactEquals(get(o, name), expected)) << name;
    EXPECT_EQ(std::size(defaults), 57u + 3u);  // every exported member but the hidden oFont
    EXPECT_FALSE(IsMemberVar(o, "oFont"));
    EXPECT_TRUE(std::dynamic_pointer_cast<OpcjeKadmoria>(o.asObject())->oFont.isNil());
    // Members are matched without regard to case.
    EXPECT_TRUE(exactEquals(get(o, "compoundDBE"), Value("DBFNTX")));
    EXPECT_TRUE(exactEquals(get(o, "wielkoscPaskaNarzedzi"), Value(1)));
}

TEST_F(OpcjeKadmoriaTest, CreatingResetsTheDisplayScaleForTheWholeProcess) {
    Value first = newOpcje();
    set(first, "DpiScaleUseSystemSettings", Value(false));
    set(first, "DpiScale", Value(2));
    EXPECT_EQ(get(first, "DpiScale").asNumber(), 2);
    Value second = newOpcje();
    EXPECT_TRUE(get(first, "DpiScaleUseSystemSettings").asLogical());
    set(second, "DpiScaleUseSystemSettings", Value(false));
    EXPECT_EQ(get(first, "DpiScale").asNumber(), 1);
}

TEST_F(OpcjeKadmoriaTest, DpiScaleReadsTheSystemScaleWhileFollowingIt) {
    Screen::setDpi(120);
    DpiScale::forgetSystemScale();  // the system factor is measured once per process
    Value o = newOpcje();
    set(o, "DpiScale", Value(2));
    EXPECT_EQ(get(o, "DpiScale").asNumber(), 1.25);
    set(o, "DpiScale", Value());  // an assignment of no value changes nothing
    set(o, "DpiScaleUseSystemSettings", Value(false));
    EXPECT_EQ(get(o, "DpiScale").asNumber(), 2);
}

TEST_F(OpcjeKadmoriaTest, AntiAliasedTakesOnlyLogicals) {
    Value o = newOpcje();
    set(o, "AntiAliased", Value(false));
    set(o, "AntiAliased", Value("tak"));
    EXPECT_TRUE(exactEquals(get(newOpcje(), "AntiAliased"), Value(false)));
    set(o, "AntiAliased", Value(true));
    EXPECT_TRUE(exactEquals(get(o, "AntiAliased"), Value(true)));
}

TEST_F(OpcjeKadmoriaTest, FontFollowsTheOptionAndIsCached) {
    Value o = newOpcje();
    EXPECT_TRUE(send(o, "font").isNil());
    set(o, "czcionka", Value("   "));
    EXPECT_TRUE(send(o, "font").isNil());

    set(o, "czcionka", Value("Tahoma, 10"));
    set(o, "AntiAliased", Value(false));
    Value f = send(o, "font");
    ASSERT_TRUE(f.isObject());
    EXPECT_EQ(get(f, "familyName").asText(), "Tahoma");
    EXPECT_EQ(get(f, "nominalPointSize").asNumber(), 10);
    EXPECT_EQ(get(f, "codePage").asNumber(), 1);
    EXPECT_FALSE(get(f, "antiAliased").asLogical());
    EXPECT_EQ(send(o, "font"), f);

    set(o, "czcionka", Value("Tahoma, 12"));
    Value g = send(o, "font");
    EXPECT_NE(g, f);
    EXPECT_EQ(get(g, "nominalPointSize").asNumber(), 12);
    set(o, "AntiAliased", Value(true));
}

TEST_F(OpcjeKadmoriaTest, FontWithoutTheBlankAfterTheCommaKeepsTheDefaultFont) {
    Value o = newOpcje();
    Value plain = send(ClassObject("XbpFont"), "new");
    for (const char* text : {"Tahoma,10", "Tahoma"}) {
        set(o, "czcionka", Value(text));
        Value f = send(o, "font");
        ASSERT_TRUE(f.isObject()) << text;
        EXPECT_EQ(get(f, "familyName").asText(), get(plain, "familyName").asText()) << text;
        EXPECT_EQ(get(f, "nominalPointSize").asNumber(), get(plain, "nominalPointSize").asNumber()) << text;
    }
}

TEST_F(OpcjeKadmoriaTest, AktualizujSetsTheSeparatorAndTheDateFormat) {
    Value o = newOpcje();
    const Date d = Date::fromYmd(2024, 2, 9);
    EXPECT_EQ(send(o, "aktualizuj"), o);
    EXPECT_EQ(get(o, "separatorDaty").asText(), "-");
    EXPECT_EQ(DToC(d), "09-02-2024");
    set(o, "wymuszajSeparatorDaty", Value(true));
    send(o, "aktualizuj");
    EXPECT_EQ(get(o, "separatorDaty").asText(), "/");
    EXPECT_EQ(DToC(d), "09/02/2024");
    EXPECT_EQ(CToD("09/02/2024"), d);
}

}  // namespace
}  // namespace kad::coretest
