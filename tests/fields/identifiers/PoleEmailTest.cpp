// The e-mail field: the twelve rules of walidujEmail in their order, the field
// check over one address or several with its boxes, the refused domain sent
// back without a question and without a second check, and the semicolon that
// only a field for several addresses takes.
#include <string>

#include "fields/identifiers/PoleEmail.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

class PoleEmailTest : public DaneFirmyTest {
protected:
    Value field(bool multiple = false) {
        const Value f = send(ClassObject("PoleEmail"), "new", area, pair(20, 200), pair(225, 20), Value(), Value(multiple));
        send(f, "create");
        return f;
    }
    static std::string rule(const std::string& address) {
        return send(ClassObject("PoleEmail"), "walidujEmail", Value(address)).toText();
    }
};

TEST_F(PoleEmailTest, WalidujEmailGivesTheFirstRuleThatApplies) {
    const std::string krotki = "Zbyt krótki ostatni człon domeny - wymagana przynajmniej długość 2 znaków"_cp;
    const struct {
        std::string address;
        std::string reason;
    } cases[] = {
        {"jan@@example.com x", "!Nieprawidłowa domena"_cp},  // before every other rule
        {"jan.kowalski@firma.pl", ""},
        {"jan.kowalski.firma.pl", "Nie znaleziono znaku @"},
        {"jan@kowalski@firma.pl", "Zbyt duża liczba @"_cp},
        {"jan kowalski@firma.pl", "Nieprawidłowy znak \" \""_cp},
        {"jan ,kowal ski,@firma.pl", "Nieprawidłowe znak \" ,\""_cp},  // each once, in order of appearance
        {"@firma.pl", "Brak nazwy użytkownika"_cp},
        {"jan@", "Brak nazwy domeny"},
        {"jan@firma", "Brak kropki w domenie"},
        {"jan@.pl", "Nieprawidłowa domena"_cp},
        {"jan@firma.p", krotki},
        {"jan@firma.", krotki},
        {"jan@firma.abcdef", "Zbyt długi ostatni człon domeny - wymagana najwięcej długość 5 znaków"_cp},
        {"jan@firma.abcde", ""},
        {"a..b@c.d-e_f.com", ""},  // repeated dots and "-" "_" in the domain pass
        {".jan.@firma.pl", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(rule(c.address), c.reason);
    }
    EXPECT_EQ(rule("jan@EXAMPLE.com"), "") << "the refused domain is compared case-sensitively";
}

TEST_F(PoleEmailTest, TheCheckButtonAndLeavingReportTheAddress) {
    const Value f = field();
    const Value button = sendFrom(PoleEmail::staticClass(), f, "aButton").asArray()->get(1);
    EXPECT_EQ(pairOf(send(button, "currentPos")), (Pair{225, 200}));
    send(f, "ustawDana", Value("jan@firma.pl"));
    gui.answerMessageBox(1);
    gui.click(win(button));
    gui.runUntilIdle();
    EXPECT_EQ(lastBox(), "E-mail jest wprowadzony prawidłowo."_cp);
    // Painted, it reads "prawidłowo", not the UTF-8 bytes' mojibake.
    const std::string shown = paintedText(lastBox(), "valid-box-email");
    EXPECT_EQ(shown, paintedText("E-mail jest wprowadzony prawidłowo."_cp, "valid-box-email-expected"));
    EXPECT_NE(shown, paintedText("E-mail jest wprowadzony prawidłowo.", "valid-box-email-utf8"));
    // A likely fault asks; no keeps the text and lets the focus go, yes returns it.
    focus(f);
    send(f, "ustawDana", Value("jan@firma"));
    gui.answerMessageBox(kNie);
    away();
    EXPECT_EQ(lastBox(), "Podany e-mail najprawdopodobniej nie jest prawidłowy.\r\nBrak kropki w domenie\r\n"
                         "Czy chcesz poprawić adres e-mail?"_cp);
    EXPECT_EQ(send(f, "pobierzDana"), Value("jan@firma"));
    EXPECT_NE(gui.focused(), win(f));
    focus(f);
    gui.answerMessageBox(kTak);
    away();
    EXPECT_EQ(gui.focused(), win(f));
    EXPECT_EQ(boxes().size(), 3u) << "no second check while the focus comes back";
    // The refused domain: a failure box, the focus back, no question.
    send(f, "ustawDana", Value("jan@example.com"));
    gui.answerMessageBox(1);
    away();
    EXPECT_EQ(lastBox(), "Podany e-mail nie jest prawidłowy.\r\nNieprawidłowa domena"_cp);
    EXPECT_EQ(gui.script().messageBoxes().back().buttons, 0);
    EXPECT_EQ(gui.focused(), win(f));
    EXPECT_EQ(boxes().size(), 4u);
    // A true second argument shows nothing and passes every text.
    for (const char* text : {"jan@example.com", "x", ";;"}) {
        send(f, "ustawDana", Value(text));
        EXPECT_EQ(send(f, "waliduj", Value(true), Value(true)), Value(true));
        EXPECT_EQ(send(f, "waliduj", Value(false), Value(true)), Value(true));
    }
    EXPECT_EQ(boxes().size(), 4u);
    send(f, "ustawDana", Value(""));
    EXPECT_EQ(send(f, "waliduj"), Value(true)) << "empty: nothing shown";
    EXPECT_EQ(boxes().size(), 4u);
}

TEST_F(PoleEmailTest, SeveralAddressesAreCheckedInOrderAndTheSemicolonsFirst) {
    const Value f = field(true);
    const std::string likely = "Podany e-mail najprawdopodobniej nie jest prawidłowy.\r\n"_cp;
    const struct {
        const char* text;
        std::string reason;
    } cases[] = {
        {"jan@firma.pl;ewa@firma", "Brak kropki w domenie w ewa@firma"},
        {"jan@firma.pl;;ewa@firma.pl", "Zbyt dużo średników (powtarzające się średniki)"_cp},
        {";jan@firma.pl", "Adres nie może zaczynać się od średnika"_cp},
        {"jan@firma.pl;", "Adres nie może kończyć się od średnikiem"_cp},
        {"jan@firma;ewa", "Brak kropki w domenie w jan@firma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        send(f, "ustawDana", Value(c.text));
        gui.answerMessageBox(1);
        EXPECT_EQ(send(f, "waliduj"), Value(false));
        EXPECT_EQ(lastBox(), likely + c.reason);
    }
    send(f, "ustawDana", Value("jan@firma.pl;ewa@firma.com.pl"));
    gui.answerMessageBox(1);
    EXPECT_EQ(send(f, "waliduj"), Value(true));
    EXPECT_EQ(lastBox(), "E-mail jest wprowadzony prawidłowo."_cp);
    // Typing: the semicolon only where several addresses are allowed, and letters keep their case.
    send(f, "ustawDana", Value(""));
    focus(f);
    gui.type("Jan@A.pl;e,wa@b.pl");
    EXPECT_EQ(send(f, "pobierzDana"), Value("Jan@A.pl;ewa@b.pl"));
    const Value single = field(false);
    focus(single);
    gui.type("jan@a.pl;ewa");
    EXPECT_EQ(send(single, "pobierzDana"), Value("jan@a.plewa"));
    send(single, "ustawDana", Value(""));
}

TEST_F(PoleEmailTest, TheButtonGoesWithTheField) {
    const Value f = field();
    const Value button = sendFrom(PoleEmail::staticClass(), f, "aButton").asArray()->get(1);
    send(f, "disable");
    EXPECT_FALSE(win(f)->isEnabled());
    EXPECT_FALSE(win(button)->isEnabled());
    send(f, "enable");
    send(f, "hide");
    EXPECT_FALSE(win(button)->isVisible());
    send(f, "show");
    EXPECT_TRUE(win(button)->isVisible());
    send(f, "destroy");
    EXPECT_NE(win(button)->status(), 1);
    EXPECT_TRUE(sendFrom(PoleEmail::staticClass(), f, "aButton").asArray()->get(1).isNil());
}

}  // namespace
}  // namespace kad
