// The REGON and ILN fields: one table of numbers checked by the check button
// with the boxes it shows, the question on leaving with the focus sent back
// and the change block still run, the register lookup that the answer lets
// run, and the buttons that hide and disable with the field.
#include <string>
#include <vector>

#include "fields/identifiers/PoleILN.h"
#include "fields/identifiers/PoleRegonu.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

// The method has an empty handler; the tests look only at the calls that HostCalls records for it.
const ClassInfo& rejestr() {
    static ClassInfo& info = HostFake::build({"RejestrKontrahentow", {{"wybierz", {}}}, {}});
    return info;
}

class PoleRegonuTest : public DaneFirmyTest {
protected:
    Value field(const char* cls, bool auto_ = false) {
        // The option is set before the field is made, because a field that already exists doesn't
        // take up a later change.
        option("AutomatycznaWalidacjaNIP", auto_);
        const Value f = send(ClassObject(cls), "new", area, pair(20, 200), pair(165, 20));
        send(f, "create");
        return f;
    }
    static Value button(const Value& f, std::size_t n) {
        // One helper serves both kinds of field, so the cast decides through which class info
        // aButton is read. Position 1 is the check button; position 2 exists only after
        // rejestrKontrahentow has been sent.
        const ClassInfo& c = std::dynamic_pointer_cast<PoleILN>(f.asObject()) ? PoleILN::staticClass()
                                                                                : PoleRegonu::staticClass();
        return sendFrom(c, f, "aButton").asArray()->get(n);
    }
    // Gives the text of the box that the check button opened, or an empty string when none
    // appeared. The number is set by the program, so it passes by the typing filter and may hold
    // letters or a wrong count of digits.
    std::string check(const Value& f, const std::string& number) {
        send(f, "ustawDana", Value(number));
        // The count is taken first because lastBox alone could return the text of an earlier
        // check.
        const std::size_t before = boxes().size();
        // An answer is prepared only where a box is expected; an empty number opens none, and its
        // answer would wait for some later box.
        if (!number.empty()) gui.answerMessageBox(1);
        gui.click(win(button(f, 1)));
        gui.runUntilIdle();
        return boxes().size() == before ? std::string() : lastBox();
    }
    std::vector<HostCall> lookups() {
        std::vector<HostCall> out;
        for (const HostCall& c : HostCalls::all())
            if (c.method == "wybierz") out.push_back(c);
        return out;
    }

    ScopedClass rejestr_{rejestr()};
};

TEST_F(PoleRegonuTest, TheCheckButtonReportsEachNumberByItsCheckDigit) {
    // The first line is common to both kinds of failure; the second tells a wrong check digit from
    // a wrong count of digits.
    const std::string regonBad = "Podany numer REGON najprawdopodobniej nie jest prawidłowy.\r\n"_cp;
    const std::string ilnBad = "Podany numer ILN najprawdopodobniej nie jest prawidłowy.\r\n"_cp;
    const std::string regonOk = "Numer REGON jest wprowadzony prawidłowo."_cp, ilnOk = "Numer ILN jest wprowadzony prawidłowo."_cp;
    const std::string regonSum = regonBad + "Nieprawidłowa suma kontrolna. Sprawdź poprawność numeru REGON"_cp;
    const std::string ilnSum = ilnBad + "Nieprawidłowa suma kontrolna. Sprawdź poprawność numeru ILN"_cp;
    // For 123456785 the weights 8, 9, 2, 3, 4, 5, 6, 7 give 8+18+6+12+20+30+42+56 = 192 and
    // remainder 5, the last digit; 123456786 ends in 6 and fails. With the letter in 1234567A4
    // counted as 0 the sum is 136, remainder 4, which matches. For the ILN 5901234123457 the
    // weights 1 and 3 alternate: 83 needs 7 to reach 90.
    const struct {
        const char* cls;
        const char* number;
        std::string box;
    } cases[] = {
        {"PoleRegonu", "123456785", regonOk},  // S = 192, 192 mod 11 = 5
        {"PoleRegonu", "123456160", regonOk},  // remainder 10 gives 0
        {"PoleRegonu", "000331501", regonOk},
        {"PoleRegonu", "123456786", regonSum},
        {"PoleRegonu", "12345678512347", regonOk},
        {"PoleRegonu", "12345678512330", regonOk},  // S = 252, remainder 10
        {"PoleRegonu", "12345678512348", regonSum},
        {"PoleRegonu", "1234567890", regonBad + "Nieprawidłowa liczba cyfr. Powinna wynosić 9 lub 14."_cp},
        {"PoleRegonu", "1234567A4", regonOk},  // set by the program: a letter counts as 0
        {"PoleRegonu", "", ""},
        {"PoleILN", "5901234123457", ilnOk},  // S = 83
        {"PoleILN", "5901234123440", ilnOk},  // S = 80, check digit 0
        {"PoleILN", "4006381333931", ilnOk},
        {"PoleILN", "5901234123458", ilnSum},
        {"PoleILN", "590123412345", ilnBad + "Nieprawidłowa liczba cyfr. Powinna wynosić 13."_cp},
        {"PoleILN", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.number);
        const Value f = field(c.cls);
        const std::size_t before = boxes().size();
        EXPECT_EQ(check(f, c.number), c.box);
        EXPECT_EQ(boxes().size(), before + (c.box.empty() ? 0 : 1)) << "one box at most";
        // No box at all counts as valid too, so the empty number is expected to pass waliduj.
        const bool valid = c.box.empty() || c.box == regonOk || c.box == ilnOk;
        // waliduj without an argument shows its box again, for good and bad numbers alike, so a
        // second answer is needed.
        if (!c.box.empty()) gui.answerMessageBox(1);
        EXPECT_EQ(send(f, "waliduj"), Value(valid)) << "the manual check's result";
        if (valid) {
            // With true as argument a valid number opens no box, which the count below confirms.
            EXPECT_EQ(send(f, "waliduj", Value(true)), Value(true)) << "passes silently";
        }
        // Two boxes for a number that isn't empty: one from the click and one from waliduj without
        // an argument.
        EXPECT_EQ(boxes().size(), before + (c.box.empty() ? 0 : 2));
        send(f, "destroy");
    }
}

// The valid boxes as the user reads them: the text a box received, painted as
// the message box paints its text, gives the picture of the expected text and
// not the picture its UTF-8 bytes would give (the mojibake "prawid┼éowo").
TEST_F(PoleRegonuTest, TheValidBoxesReadPrawidlowoInTheirPicture) {
    const struct {
        const char* cls;
        const char* number;
        std::string expected;
        std::string utf8;
    } cases[] = {
        {"PoleRegonu", "123456785", "Numer REGON jest wprowadzony prawidłowo."_cp,
         "Numer REGON jest wprowadzony prawidłowo."},
        {"PoleILN", "5901234123457", "Numer ILN jest wprowadzony prawidłowo."_cp, "Numer ILN jest wprowadzony prawidłowo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        const Value f = field(c.cls);
        const std::string box = check(f, c.number);
        EXPECT_EQ(box, c.expected);
        // Comparing pictures checks the code page as well as the bytes: the box must look like the
        // CP852 text and differ from the same sentence left in UTF-8.
        const std::string shown = paintedText(box, std::string("valid-box-") + c.cls);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, paintedText(c.expected, std::string("valid-box-expected-") + c.cls));
        EXPECT_NE(shown, paintedText(c.utf8, std::string("valid-box-utf8-") + c.cls));
        send(f, "destroy");
    }
}

TEST_F(PoleRegonuTest, OnlyDigitsUpToTheLengthCanBeTyped) {
    const Value f = field("PoleRegonu");
    focus(f);
    // The letter and the dash are dropped, which leaves 16 digits, and the field stops after 14.
    // The ILN below gets 14 digits and keeps 13.
    gui.type("12a3-4567890123456");
    EXPECT_EQ(send(f, "pobierzDana"), Value("12345678901234"));
    const Value iln = field("PoleILN");
    focus(iln);
    gui.type("59012341234578");
    EXPECT_EQ(send(iln, "pobierzDana"), Value("5901234123457"));
}

TEST_F(PoleRegonuTest, LeavingWithAWrongNumberAsksAndYesSendsTheUserBack) {
    const Value f = field("PoleRegonu", true);
    // The counter is shared with the block, so it stays alive for as long as the field holds the
    // block.
    auto changes = std::make_shared<int>(0);
    set(f, "bZmiana", block([changes](Args&) { ++*changes; }));
    focus(f);
    gui.type("123456786");
    // The answer has to be ready before away(), since the question opens while the focus is
    // leaving.
    gui.answerMessageBox(kTak);
    away();
    EXPECT_EQ(lastBox(), "Podany numer REGON najprawdopodobniej nie jest prawidłowy.\r\n"
                         "Nieprawidłowa suma kontrolna. Sprawdź poprawność numeru REGON\r\n"
                         "Czy chcesz poprawić numer REGON?"_cp);
    EXPECT_EQ(gui.focused(), win(f)) << "yes returns the focus";
    EXPECT_EQ(*changes, 1) << "the change block still runs for the leave that happened";
    // The focus is back in the field with the wrong number still there, so leaving again asks a
    // second time.
    gui.answerMessageBox(kNie);
    away();
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_NE(gui.focused(), win(f)) << "no accepts the number";
    // A valid number and an empty field leave silently.
    for (const char* number : {"123456785", ""}) {
        focus(f);
        // The number is replaced while the field has the focus, so away() is a real leave that
        // validates the new value.
        send(f, "ustawDana", Value(number));
        away();
    }
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(PoleRegonuTest, WithoutAutomaticValidationLeavingShowsNothing) {
    const Value f = field("PoleILN", false);
    option("AutomatycznaWalidacjaNIP", true);  // too late for a field that exists
    focus(f);
    // The right last digit would be 7, so this number would raise the question if the field
    // validated on leaving.
    gui.type("5901234123458");
    away();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(check(f, "5901234123458"), "Podany numer ILN najprawdopodobniej nie jest prawidłowy.\r\n"
                                         "Nieprawidłowa suma kontrolna. Sprawdź poprawność numeru ILN"_cp)
        << "the check button still checks";
}

TEST_F(PoleRegonuTest, TheRegisterButtonLooksUpTheNumberUnlessTheUserCorrectsIt) {
    // The record of host calls is shared, so lookups from earlier tests must not be counted here.
    HostCalls::clear();
    const Value f = field("PoleRegonu");
    const Value bBlock = block([](Args&) {});
    EXPECT_EQ(send(f, "rejestrKontrahentow", bBlock), Value());
    const Value reg = button(f, 2);
    // The field starts at 20 and is 165 wide, so the new button begins at 20 + 165 = 185, on the
    // same height.
    EXPECT_EQ(pairOf(send(reg, "currentPos")), (Pair{185, 200})) << "directly right of the check button";
    // An empty field starts the lookup with an empty value.
    gui.click(win(reg));
    gui.runUntilIdle();
    // An assertion that stops the test, because the next line indexes the first lookup.
    ASSERT_EQ(lookups().size(), 1u);
    const HostCall first = lookups()[0];
    ASSERT_EQ(first.args.size(), 5u);
    // The lookup receives the button, the kind of number, the number, an empty text and the block
    // given to rejestrKontrahentow.
    EXPECT_EQ(first.args[0], reg);
    EXPECT_EQ(first.args[1], Value("REGON"));
    EXPECT_EQ(first.args[2], Value(""));
    EXPECT_EQ(first.args[3], Value(""));
    EXPECT_EQ(first.args[4], bBlock);
    // Yes to the correction question stops the lookup, no lets it run with the number as it stands.
    send(f, "ustawDana", Value("123456786"));
    gui.answerMessageBox(kTak);
    FocusManager::setFocus(win(reg));  // from the keyboard: two clicks at once would be a double click
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(f)) << "yes returns the focus to the field";
    // Still only the lookup made with the empty field: the yes stopped this one.
    EXPECT_EQ(lookups().size(), 1u);
    gui.answerMessageBox(kNie);
    FocusManager::setFocus(win(reg));
    gui.press(key::Enter);
    gui.runUntilIdle();
    ASSERT_EQ(lookups().size(), 2u);
    EXPECT_EQ(lookups()[1].args[2], Value("123456786"));
    // One question for each of the two presses with the wrong number, and none for the click on
    // the empty field.
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(PoleRegonuTest, HideLeavesTheRegisterButtonAndDisableTakesBoth) {
    const Value f = field("PoleILN");
    send(f, "rejestrKontrahentow");
    send(f, "hide");
    EXPECT_FALSE(win(f)->isVisible());
    EXPECT_FALSE(win(button(f, 1))->isVisible());
    // hide takes the field and its check button but not the register button, while disable below
    // reaches all three.
    EXPECT_TRUE(win(button(f, 2))->isVisible());
    send(f, "show");
    send(f, "disable");
    EXPECT_FALSE(win(f)->isEnabled());
    EXPECT_FALSE(win(button(f, 1))->isEnabled());
    EXPECT_FALSE(win(button(f, 2))->isEnabled());
    send(f, "enable");
    EXPECT_TRUE(win(f)->isEnabled());
    EXPECT_TRUE(win(button(f, 2))->isEnabled());
}

}  // namespace
}  // namespace kad
