// The number field's keys and paste, typed through the driver in the caret
// notation: the separator, sign and digit rules, the keys the edit control
// handles, those handed to the parent, and the filtered paste.
#include "platform/gui/XbpClipboard.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleLiczbyKlawiszeTest = FieldsTest;

// One row of the key table. In the texts | is the caret and [ ] encloses the selection, so
// "[12,50]" ending as ",|" means the separator replaced the whole text. toParent defaults to
// false, so only a row whose key travels on to the parent states it.
struct KeyCase {
    const char* name;
    std::vector<Value> format;  // the Ustaw arguments
    const char* before;
    int64_t key;
    const char* after;
    bool toParent = false;
};

TEST_F(PoleLiczbyKlawiszeTest, KeyTable) {
    const std::vector<Value> whole{Value(5), Value(0)};
    const std::vector<Value> noMinus{Value(5), Value(2), Value(false)};
    const KeyCase cases[] = {
        {"a point becomes the separator", {}, "12|34", '.', "12,|34"},
        {"a second separator is dropped", {}, "1,5|", ',', "1,5|"},
        {"a separator over the only one", {}, "[12,50]", ',', ",|"},
        {"whole numbers end at the separator", whole, "12|34", ',', "12,|"},
        {"a minus into an empty field", {}, "|", '-', "-|"},
        {"a minus in front", {}, "|12,50", '-', "-|12,50"},
        {"a minus taken away", {}, "-12|,50", '-', "12|,50"},
        {"no minus allowed", noMinus, "|", '-', "|", true},  // 80 px: to the parent, no calculator
        {"integer part full", {}, "12345|", '6', "12345|"},
        {"in front of a full integer part", {}, "|12345", '6', "6|12345"},
        {"decimals full", {}, "1,25|", '3', "1,25|"},
        {"in front of full decimals", {}, "|1,25", '5', "5|1,25"},
        {"over a selection of digits", {}, "[12345,00]", '7', "7|"},
        {"over nothing but the separator", {}, "12345[,]00", '7', "12345[,]00"},
        {"over the separator and a digit", {}, "1234[5,]00", '7', "12347|00"},
        {"a group mark is no digit", {}, "1 234|,00", '5', "1 2345|,00"},
        {"left stops behind a minus", {}, "-|12", key::Left, "-|12"},
        {"home goes in front of it", {}, "-|12", key::Home, "|-12"},
        {"backspace", {}, "12,5|", key::Backspace, "12,|"},
        {"a letter", {}, "12|", 'a', "12|", true},
        {"space", {}, "12|", ' ', "12|", true},
        {"escape", {}, "12|", key::Esc, "12|", true},
    };
    auto keys = parentKeys();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value f = number(20, 200, 80);
        // An empty format calls Ustaw with no arguments. The rows show what that allows: '6' is
        // refused after "12345" and '3' after "1,25", so five digits before the separator and two
        // behind it.
        Args format(c.format.begin(), c.format.end());
        send(f, "Ustaw", format);
        focus(f);
        // The text goes in after the focus, because entering the field clears a zero and selects
        // everything, which would undo the prepared caret.
        put(f, c.before);
        // One log serves all the rows; emptied here, it can hold only the key pressed next, so a
        // key handed on twice fails as well.
        keys->clear();
        gui.press(c.key);
        EXPECT_EQ(state(f), c.after);
        EXPECT_EQ(*keys, c.toParent ? std::vector<int64_t>{c.key} : std::vector<int64_t>{});
        EXPECT_EQ(gui.focused(), win(f));
        send(f, "destroy");
    }
}

TEST_F(PoleLiczbyKlawiszeTest, WholeNumberFieldReadsTheIntegerPartAfterASeparator) {
    const Value f = number();
    send(f, "Ustaw", Value(5), Value(0));
    focus(f);
    gui.type("1234");
    // Two steps left turn "1234|" into "12|34". With no decimals in the format the separator drops
    // the digits behind it, giving "12,|", and the bare separator goes when the field is left.
    gui.press(key::Left);
    gui.press(key::Left);
    gui.type(",");
    EXPECT_EQ(state(f), "12,|");
    away();
    EXPECT_EQ(send(f, "PobierzDana"), Value(12));
    EXPECT_EQ(shown(f), "12");
}

TEST_F(PoleLiczbyKlawiszeTest, EnterMovesOnAsTab) {
    const Value f = number();
    const Value next = number(20, 160);
    focus(f);
    gui.type("12");
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
    EXPECT_EQ(shown(f), "12,00");
}

TEST_F(PoleLiczbyKlawiszeTest, MinusAtTheEndOpensTheCalculatorOnlyInAWideField) {
    auto keys = parentKeys();
    // The two widths stand on either side of the limit: 81 opens the calculator, 80 hands the
    // minus to the parent. The text stays 12,50 in both.
    for (const double width : {81.0, 80.0}) {
        SCOPED_TRACE(width);
        const Value f = number(20, 200, width);
        send(f, "UstawDana", Value(12.5));
        focus(f);
        // The caret must stand at the end with nothing selected; over the selection made by the
        // focus, the minus would act as a sign.
        put(f, "12,50|");
        keys->clear();
        gui.press('-');
        EXPECT_EQ(calculatorOf(f) != nullptr, width > 80);
        EXPECT_EQ(*keys, width > 80 ? std::vector<int64_t>{} : std::vector<int64_t>{'-'});
        EXPECT_EQ(shown(f), "12,50");
        send(f, "destroy");
    }
    const Value plain = number();
    set(plain, "Kalkulator", Value(false));
    // Entry clears the zero, and in an empty field a minus is typed as a sign, so a plus is the
    // key that asks for the calculator here.
    focus(plain);
    gui.press('+');
    EXPECT_EQ(calculatorOf(plain), nullptr) << "the calculator switched off";
}

TEST_F(PoleLiczbyKlawiszeTest, PasteLetsInOnlyANumberThatFits) {
    const std::vector<Value> whole{Value(5), Value(0)};
    const std::vector<Value> noMinus{Value(5), Value(2), Value(false)};
    const struct {
        std::vector<Value> format;
        const char* clipboard;
        const char* after;  // empty: refused
    } cases[] = {
        {{}, "1 234,56", "1 234,56"},  // the clipboard's own text, not the copy tested
        {{}, "12,5", "12,5"},
        {{}, "12abc", "12abc"},
        {noMinus, "5-", "5"},
        {{}, "abc", ""},
        {{}, "0", ""},
        {{}, "0,5", ""},
        {{}, "1,2,3", ""},
        {whole, "12,5", ""},
        {{}, "123456", ""},
        {noMinus, "-5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        const Value f = number();
        Args format(c.format.begin(), c.format.end());
        send(f, "Ustaw", format);
        focus(f);
        XbpClipboard::setText(c.clipboard);
        gui.press(key::ShiftIns);
        EXPECT_EQ(shown(f), c.after);
        // The edit control is emptied directly, so that the second paste, called by name, meets an
        // empty field as the key did.
        edit(f)->setData(Value(""));
        // pasteMarked answers whether it let the text in. The first character of the expected text
        // is the terminating zero just when the row is a refusal.
        EXPECT_EQ(send(f, "pasteMarked"), Value(*c.after != 0));
        send(f, "destroy");
    }
    const Value f = number();
    focus(f);
    XbpClipboard::setText("12abc");
    gui.press(key::ctrl('V'));
    away();
    EXPECT_EQ(shown(f), "12,00") << "the letters go at the focus loss";
    XbpClipboard::setText(std::nullopt);
    EXPECT_EQ(send(f, "pasteMarked"), Value(false));
    EXPECT_EQ(shown(f), "12,00");
}

}  // namespace
}  // namespace kad
