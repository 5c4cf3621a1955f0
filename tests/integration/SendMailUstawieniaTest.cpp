// SendMailUstawienia: the settings section read and written key by key, and
// the scrambled password: every byte length and Polish letters come back, the
// salt follows the time of day, and the scrambler's constants are the
// installation's setting beside the mail tool.
#include <gtest/gtest.h>

#include <fstream>

#include "integration/MailScrambler.h"
#include "integration/SendMailUstawienia.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ProgramFolder.h"

namespace kad {
namespace {

Value ustawienia() { return send(callFunction("SendMailUstawienia"), "new"); }

Value iniOf(const std::string& text) {
    const Value ini = send(callFunction("IniFile"), "new");
    send(ini, "load", "poczta.ini", text);
    return ini;
}

// An INI object that records what is written to it and refuses to be saved.
class RecordingIni : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingIni>("RecordingIni", [](ClassBuilder<RecordingIni>& c) {
            c.method("upDate", [](RecordingIni& r, Args& a) {
                r.written.push_back(arg(a, 0).toText() + "|" + arg(a, 1).toText() + "=" + arg(a, 2).toText());
            });
            c.method("save", [](RecordingIni& r, Args&) { r.saved = true; });
        });
    }
    KAD_LATER_VIEW(RecordingIni)
    std::vector<std::string> written;
    bool saved = false;
};

TEST(SendMailUstawienia, FlagsAndNumbersReadAsTheSystemReadsThem) {
    struct Case {
        const char* section;
        const char* member;
        Value expected;
    };
    const std::vector<Case> cases{
        {"korzystajZSsl=nie", "lKorzystajZTlsSsl", Value(false)},
        {"korzystajZTlsSsl=\nkorzystajZSsl=nie", "lKorzystajZTlsSsl", Value(false)},
        {"korzystajZTlsSsl=tak\nkorzystajZSsl=nie", "lKorzystajZTlsSsl", Value(true)},
        {"", "lKorzystajZTlsSsl", Value(true)},
        {"korzystajZTlsSsl=Nie", "lKorzystajZTlsSsl", Value(true)},
        {"", "lSprawdzajSsl", Value(true)},
        {"sprawdzajSsl=nie", "lSprawdzajSsl", Value(false)},
        {"", "lWysylajKopieDoSiebie", Value(false)},
        {"wysylajKopieDoSiebie=Tak", "lWysylajKopieDoSiebie", Value(false)},
        {"wysylajKopieDoSiebie=tak", "lWysylajKopieDoSiebie", Value(true)},
        {"testWysylajTylkoDoSiebie=tak", "lTestWysylajTylkoDoSiebie", Value(true)},
        {"portSerwera=587", "nPortSerwera", Value(587)},
        {"portSerwera=abc", "nPortSerwera", Value(0)},
        {"timeout=30", "nTimeout", Value(30)},
        {"", "cAdresSerwera", Value("")},
    };
    for (const Case& c : cases) {
        const Value s = ustawienia();
        send(s, "Wczytaj", iniOf(std::string("[Poczta]\n") + c.section + "\n"), "Poczta");
        EXPECT_EQ(get(s, c.member), c.expected) << c.section << " -> " << c.member;
    }
    // The section name defaults to "SendMail".
    const Value s = ustawienia();
    send(s, "Wczytaj", iniOf("[SendMail]\nadresSerwera=smtp.firma.pl\n"));
    EXPECT_EQ(get(s, "cAdresSerwera"), Value("smtp.firma.pl"));
}

TEST(SendMailUstawienia, ZapiszWritesTheSixteenKeysInOrderWithoutSaving) {
    const Value s = ustawienia();
    set(s, "cAdresSerwera", Value("smtp.firma.pl"));
    set(s, "nPortSerwera", Value(587));
    set(s, "cPodpis", Value("Jan Kowalski\r\nKsięgowość\r\ntel. 123"_cp));
    auto rec = std::make_shared<RecordingIni>();
    send(s, "Zapisz", Value(rec), "Konto");
    EXPECT_FALSE(rec->saved);
    std::vector<std::string> keys;
    for (const auto& w : rec->written) keys.push_back(w.substr(0, w.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Konto|adresSerwera", "Konto|portSerwera", "Konto|login", "Konto|zakodowaneHaslo",
                        "Konto|korzystajZTlsSsl", "Konto|wymusProtokol", "Konto|sprawdzajSsl",
                        "Konto|zadajPotwierdzeniaDostarczenia", "Konto|adresEMail", "Konto|nazwaNadawcy", "Konto|podpis",
                        "Konto|wysylajKopieDoSiebie", "Konto|wysylajNaAdresZDanychFirmy",
                        "Konto|wysylajKopieDoSiebieUkryta", "Konto|testWysylajTylkoDoSiebie", "Konto|timeout"}));
    EXPECT_EQ(rec->written[1], "Konto|portSerwera=587");
    EXPECT_EQ(rec->written[4], "Konto|korzystajZTlsSsl=tak");
    EXPECT_EQ(rec->written[7], "Konto|zadajPotwierdzeniaDostarczenia=nie");
    EXPECT_EQ(rec->written[10].find_first_of("\r\n"), std::string::npos);

    // Through a real INI object the signature comes back unchanged.
    const Value ini = iniOf("");
    send(s, "Zapisz", ini);
    const Value back = ustawienia();
    send(back, "Wczytaj", ini);
    EXPECT_EQ(get(back, "cPodpis"), get(s, "cPodpis"));
    EXPECT_EQ(get(back, "cAdresSerwera"), Value("smtp.firma.pl"));
    EXPECT_EQ(get(back, "nPortSerwera"), Value(587));
}

TEST(SendMailUstawienia, KopiujZCopiesEveryMemberAndNilNothing) {
    const Value from = ustawienia();
    set(from, "cLogin", Value("jan"));
    set(from, "lSprawdzajSsl", Value(false));
    set(from, "nTimeout", Value(90));
    set(from, "lWysylajNaAdresZDanychFirmy", Value(true));
    const Value to = ustawienia();
    EXPECT_EQ(send(to, "KopiujZ", Value()).asObject(), to.asObject());
    EXPECT_EQ(get(to, "cLogin"), Value(""));
    send(to, "KopiujZ", from);
    for (const char* m : {"cLogin", "lSprawdzajSsl", "nTimeout", "lWysylajNaAdresZDanychFirmy", "lWysylajKopieDoSiebie"})
        EXPECT_EQ(get(to, m), get(from, m)) << m;
}

class PasswordTest : public ::testing::Test {
protected:
    PasswordTest() { previous = setCurrentClock(clock); }
    ~PasswordTest() override { setCurrentClock(previous); }
    std::string stored(const std::string& plain) {
        send(s, "ZakodujHaslo", plain);
        return get(s, "cZakodowaneHaslo").toText();
    }
    std::string decoded() { return send(s, "ZdekodujHaslo").toText(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 12, 28), 10 * 360000 + 7 * 6000 + 33 * 100);
    std::shared_ptr<Clock> previous;
    test::ProgramFolder folder{std::initializer_list<const char*>{}};
    Value s = ustawienia();
};

TEST_F(PasswordTest, EveryByteLengthAndPolishLettersComeBackTrimmed) {
    for (const std::string& pw : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("abcd"), std::string("abcde"), std::string("abcdef"),
                                  std::string("abcdefg"), "Zażółć gęślą"_cp, std::string("  spacje  ")}) {
        const std::string form = stored(pw);
        ASSERT_FALSE(form.empty());
        EXPECT_EQ(form[0], 'A') << pw;
        if (pw.size() >= 4) {
            EXPECT_EQ(form.find(pw), std::string::npos) << pw;
        }
        const std::string expected = pw == "  spacje  " ? "spacje" : pw;
        EXPECT_EQ(decoded(), expected) << pw;
    }
    EXPECT_EQ(stored("").size(), 4u);
}

TEST_F(PasswordTest, OtherVersionsAndShortFormsDecodeToNothing) {
    const std::string good = stored("tajne");
    for (const std::string& bad : {"B" + good.substr(1), std::string("AAA"), std::string(""), "/" + good.substr(1)}) {
        set(s, "cZakodowaneHaslo", Value(bad));
        EXPECT_EQ(decoded(), "") << bad;
    }
}

TEST_F(PasswordTest, TwoTimesOfDayGiveTwoFormsThatBothDecode) {
    const std::string first = stored("haslo123");
    clock->advance(3 * 360000 + 11 * 6000 + 5 * 100);
    const std::string second = stored("haslo123");
    EXPECT_NE(first, second);
    set(s, "cZakodowaneHaslo", Value(first));
    EXPECT_EQ(decoded(), "haslo123");
    set(s, "cZakodowaneHaslo", Value(second));
    EXPECT_EQ(decoded(), "haslo123");
}

TEST_F(PasswordTest, TheConstantsAreTheInstallationsSetting) {
    const std::string withDefaults = stored("haslo123");
    const auto folderOfTool = folder.root() / "Biblioteki" / "Narzedzia" / "v4.0";
    std::filesystem::create_directories(folderOfTool);
    std::ofstream(folderOfTool / "Dorvelin.ini") << "[Szyfrowanie]\r\nSol1=5\r\nSol2=9\r\nSol3=60\r\nKursor=2\r\n"
                                                    "Poprzedni=1\r\nDodatek=3\r\nModul=50\r\n";
    const MailScrambler m = MailScrambler::installed();
    EXPECT_EQ(m.saltConstants, (std::array<int, 3>{5, 9, 60}));
    EXPECT_EQ(m.modulus, 50);
    // The same moment with other constants gives another form; each decodes under its own.
    const std::string withSetting = stored("haslo123");
    EXPECT_NE(withSetting, withDefaults);
    EXPECT_EQ(decoded(), "haslo123");
}

TEST(SendMailUstawienia, DigitArraysFollowTheStandardAlphabet) {
    const Value cls = ClassObject("SendMailUstawienia");
    const Value digits = send(cls, "Base64ToUnifiedArray", "Az9+/=");
    ASSERT_TRUE(digits.isArray());
    std::vector<double> d;
    for (const Value& v : digits.asArray()->items()) d.push_back(v.asNumber());
    EXPECT_EQ(d, (std::vector<double>{0, 51, 61, 62, 63, 0}));
    EXPECT_EQ(send(cls, "UnifiedArrayToBase64", Value(makeArray({0, 64, 26, -1, 63}))), Value("Aa/"));
}

TEST(SendMailUstawienia, UpdateBaseAdvancesBaseAndCursorsByReference) {
    // The default constants (no setting installed): addend 13, modulus 61.
    Args a{Value(10), Value(makeArray({1, 2, 3})), Value(3), Value(2)};
    send(ClassObject("SendMailUstawienia"), "UpdateBase", a);
    EXPECT_EQ(a[0], Value(25));  // (10 & 3) + (10 | 2) + 13
    EXPECT_EQ(a[2], Value(1));  // from the third position back to the first
    EXPECT_EQ(a[3], Value(3));
    Args big{Value(60), Value(makeArray({63, 63, 63})), Value(1), Value(1)};
    send(ClassObject("SendMailUstawienia"), "UpdateBase", big);
    EXPECT_EQ(big[0], Value(14));  // (60 + 63 + 13) mod 61
    EXPECT_EQ(big[2], Value(2));
}

}  // namespace
}  // namespace kad
