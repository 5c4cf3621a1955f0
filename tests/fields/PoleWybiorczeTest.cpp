// The restricted-character field: which typed keys enter, which are dropped
// and which reach the parent window, the length rule, upper-casing and
// autoTab, the value operations, and the checked paste that spreads over the
// following fields across their labels.
#include "fields/PoleAlfanumeryczne.h"
#include "fields/PoleWybiorcze.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "platform/gui/Keys.h"

namespace kad {
namespace {

// The default set for the fields made below, so letters serve as characters that are refused.
constexpr const char* kDigits = "0123456789";

// Builds small fields with a given length and set of characters, alone or as a row with labels
// between. Order of creation matters for the row: each label is made between its two fields, and
// both Tab and the paste go on in that order.
class PoleWybiorczeTest : public FieldsTest {
protected:
    Value restricted(double x, double y, int length, const char* allowed = kDigits, double width = 60) {
        const Value f = send(ClassObject("PoleWybiorcze"), "new", area, pair(x, y), pair(width, 22), Value(length),
                             Value(allowed));
        send(f, "create");
        return f;
    }
    // Sets the member on the edit object directly; the cast fails if the window is not an XbpSLE.
    static void autoTab(const Value& f) { std::dynamic_pointer_cast<XbpSLE>(win(f))->autoTab = true; }
    // Three digit fields of 2, 2 and 4 with "-" labels between, as a window lays them out.
    std::vector<Value> group(double y = 100) {
        // With the default width of 60 this field ends at 80, the label stands at 82 and the next
        // field starts at 92.
        const Value a = restricted(20, y, 2);
        send(ClassObject("Napis"), "new", area, pair(82, y), Value("-"));
        const Value b = restricted(92, y, 2);
        send(ClassObject("Napis"), "new", area, pair(154, y), Value("-"));
        const Value c = restricted(164, y, 4);
        return {a, b, c};
    }
};

TEST_F(PoleWybiorczeTest, TypedKeysByTheSetAndTheLength) {
    const struct {
        const char* name;
        int length;
        const char* allowed;
        bool upper;
        const char* before;
        int64_t key;
        // Text, selection and caret after the key. In "1[2]3" the field is full, but the selected
        // character makes room, so 9 gives "19|3".
        const char* after;
        // An allowed character that finds no room is swallowed, while one outside the set goes on
        // to the parent. With upperCase "a" is turned into "A" before the set is asked, so it
        // enters instead of going on.
        bool toParent;
    } cases[] = {
        {"an allowed digit", 3, kDigits, false, "1|", '2', "12|", false},
        {"a full field takes nothing", 3, kDigits, false, "123|", '4', "123|", false},
        {"one selected character is replaced", 3, kDigits, false, "1[2]3", '9', "19|3", false},
        {"the trimmed text counts", 4, kDigits, false, " 12|", '3', " 123|", false},
        {"a capital for a lower-case letter", 3, "AB", true, "|", 'a', "A|", false},
        {"without upperCase the letter is not allowed", 3, "AB", false, "|", 'a', "|", true},
        {"a disallowed printable character", 3, kDigits, false, "1|", 'x', "1|", true},
        {"Esc", 3, kDigits, false, "1|", key::Esc, "1|", true},
        {"a key without a character", 3, kDigits, false, "1|", key::F4, "1|", true},
        {"Left works in a full field", 3, kDigits, false, "123|", key::Left, "12|3", false},
        {"Backspace works in a full field", 3, kDigits, false, "123|", key::Backspace, "12|", false},
        {"Shift+Left selects", 3, kDigits, false, "123|", key::shift(key::Left), "12[3]", false},
    };
    auto keys = parentKeys();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value f = restricted(20, 200, c.length, c.allowed);
        set(f, "upperCase", Value(c.upper));
        focus(f);
        put(f, c.before);
        // Cleared after the focus and the text are set, so that what is recorded comes from the
        // tested key alone.
        keys->clear();
        gui.press(c.key);
        EXPECT_EQ(state(f), c.after);
        // The parent gets the key code unchanged, and exactly once.
        EXPECT_EQ(*keys, c.toParent ? std::vector<int64_t>{c.key} : std::vector<int64_t>{});
        send(f, "destroy");
    }
}

TEST_F(PoleWybiorczeTest, AFullFieldWithAutoTabHandsTheFocusToTheNextTabStopButNeverWraps) {
    const Value f = restricted(20, 200, 3);
    const Value label = send(ClassObject("Napis"), "new", area, pair(90, 200), Value("-"));
    const Value next = restricted(100, 200, 3);
    // Both fields get autoTab, so the last one has a reason to move on too. If it wrapped, the
    // focus would be back in f.
    autoTab(f);
    autoTab(next);
    focus(f);
    gui.type("12");
    EXPECT_EQ(gui.focused(), win(f));
    gui.type("3");
    EXPECT_EQ(gui.focused(), win(next)) << "past the label, which is no tab stop";
    EXPECT_EQ(shown(f), "123");
    gui.type("456");
    EXPECT_EQ(gui.focused(), win(next)) << "the last field keeps the focus";
    focus(f);
    put(f, "123|");
    // The 9 is dropped, as three characters are already there, but the key still hands the focus
    // on.
    gui.type("9");
    EXPECT_EQ(shown(f), "123") << "a full field takes nothing, even with autoTab";
    EXPECT_EQ(gui.focused(), win(next));
}

TEST_F(PoleWybiorczeTest, EnterMovesOnAndFocusSelectsTheWholeText) {
    const Value f = restricted(20, 200, 5);
    const Value next = text(20, 160);
    send(f, "UstawDana", Value("123"));
    focus(f);
    EXPECT_EQ(state(f), "[123]");
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
}

TEST_F(PoleWybiorczeTest, CtrlKeysCountOnlyWithCtrlHeld) {
    const Value f = restricted(20, 200, 5);
    auto keys = parentKeys();
    focus(f);
    put(f, "12|");
    XbpClipboard::setText("34");
    // The code for Ctrl+V arrives while Ctrl is not down. It is then an ordinary key outside the
    // set and goes to the parent.
    gui.press(key::ctrl('V'));
    EXPECT_EQ(shown(f), "12") << "22 without Ctrl is no paste";
    EXPECT_EQ(*keys, std::vector<int64_t>{key::ctrl('V')});
    gui.hold(key::CtrlKey);
    gui.press(key::ctrl('V'));
    EXPECT_EQ(shown(f), "1234");
    gui.release(key::CtrlKey);
    put(f, "12|");
    // Shift+Ins pastes by its own code and does not depend on the Ctrl state just released.
    gui.press(key::ShiftIns);
    EXPECT_EQ(shown(f), "1234");
}

TEST_F(PoleWybiorczeTest, ValuesAreTrimmedAndNotChecked) {
    const Value f = restricted(20, 200, 4);
    EXPECT_TRUE(get(f, "brakWartosci").asLogical());
    set(f, "UstawDana", Value("  ab 12  "));
    // Five characters in a field of four, two of them letters: the set and the length bind typing
    // and pasting, not values set by code.
    EXPECT_EQ(shown(f), "ab 12") << "shown unchanged, only trimmed, not cut";
    EXPECT_EQ(get(f, "PobierzDana"), Value("ab 12"));
    EXPECT_FALSE(get(f, "brakWartosci").asLogical());
    // The caret goes behind the last of the five characters. The paste would give "ab 123", whose
    // first four, "ab 1", contain letters, so it is refused and the text stays.
    edit(f)->setMarked(pair(6, 6));
    EXPECT_EQ(send(f, "pasteMarked", Value("3")), Value(false)) << "letters within the first four";
    EXPECT_EQ(shown(f), "ab 12");
    send(f, "UstawDana", Value());
    EXPECT_EQ(shown(f), "");
    send(f, "UstawDana", Value("1234xy"));
    // Here the paste forms "91234xy". The first four, "9123", are all digits and are kept; the
    // rest falls away, letters included.
    edit(f)->setMarked(pair(1, 1));
    EXPECT_EQ(send(f, "pasteMarked", Value("9")), Value(true)) << "the rest is not checked";
    EXPECT_EQ(shown(f), "9123");
}

TEST_F(PoleWybiorczeTest, UpperCasePasteIsCheckedExactly) {
    const Value f = restricted(20, 200, 3, "0123456789ABC");
    set(f, "upperCase", Value(true));
    focus(f);
    // A paste is not upper-cased before the check, so "a" fails although "A" is in the set. Typing
    // differs, as "b" below enters as "B".
    EXPECT_EQ(send(f, "pasteMarked", Value("a")), Value(false));
    XbpClipboard::setText("a");
    gui.press(key::ShiftIns);
    EXPECT_EQ(shown(f), "");
    gui.type("b");
    EXPECT_EQ(shown(f), "B");
}

TEST_F(PoleWybiorczeTest, PasteSpreadsOverTheFieldsAfterTheLabels) {
    const auto g = group();
    focus(g[0]);
    // The text is cut by the lengths 2, 2 and 4. After each part the rest has to begin with the
    // label's "-", which is skipped before the next field takes its share.
    XbpClipboard::setText("12-34-5678");
    gui.press(key::ShiftIns);
    EXPECT_EQ(shown(g[0]), "12");
    EXPECT_EQ(shown(g[1]), "34");
    EXPECT_EQ(shown(g[2]), "5678");
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("12-34-5678"));
    EXPECT_EQ(gui.focused(), win(g[0]));

    const struct {
        const char* pasted;
        // Tells whether the first field took its part: "12-3x-5678" gives true though the second
        // field stays empty, "1x-34" gives false because x falls within the first two characters.
        bool result;
        std::vector<std::string> after;
    } cases[] = {
        {" 12 ", true, {"12", "", ""}},              // no blanks into a digits field
        {"12/34", true, {"12", "", ""}},            // the label does not begin the rest
        {"12-3x-5678", true, {"12", "", ""}},       // the second refuses; the spread still counts
        {"12-34-56789", true, {"12", "34", "5678"}}, // what finds no field is dropped
        {"1x-34", false, {"", "", ""}},
        {"", false, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // All three fields are emptied, since a later field left full by the case before would
        // look like a successful spread.
        for (const Value& f : g) send(f, "UstawDana", Value(""));
        edit(g[0])->setMarked(pair(1, 1));
        // The text comes as an argument here, so the clipboard plays no part in these cases.
        EXPECT_EQ(send(g[0], "pasteMarked", Value(c.pasted)), Value(c.result));
        EXPECT_EQ((std::vector<std::string>{shown(g[0]), shown(g[1]), shown(g[2])}), c.after);
    }
    XbpClipboard::setText(std::nullopt);
    EXPECT_EQ(send(g[0], "pasteMarked"), Value(false)) << "an empty clipboard";
}

TEST_F(PoleWybiorczeTest, AnArgumentWithoutAFieldToGoToSetsTheFirstPart) {
    const Value f = restricted(20, 200, 3);
    // The first three characters are checked and set. "abc" has no field to go to, so it is
    // dropped and does not make the paste fail.
    EXPECT_EQ(send(f, "pasteMarked", Value("123abc")), Value(true));
    EXPECT_EQ(shown(f), "123");
}

TEST_F(PoleWybiorczeTest, TheAlphanumericFieldAllowsExactlyItsSet) {
    const Value f = send(ClassObject("PoleAlfanumeryczne"), "new", area, pair(20, 200), pair(150, 22), Value(20));
    send(f, "create");
    // The comparison covers the order of the characters as well as which ones are in the set.
    EXPECT_EQ(get(f, "CiagDopuszczalny"),
              Value(" 1234567890-abcdefghijklmnopqrstuwxzyvABCDEFGHIJKLMNOPQRSTUWXYZV."));
    EXPECT_TRUE(isDerivedFrom(f, Value("PoleWybiorcze")));
    auto keys = parentKeys();
    focus(f);
    // Blank, hyphen and dot belong to this set, so all seven characters enter and none reaches the
    // parent.
    gui.type("Ab-1. z");
    gui.type("ą_/"_cp);
    EXPECT_EQ(shown(f), "Ab-1. z");
    // One key for each of the three signs, which also shows that nothing typed before them was
    // passed on.
    EXPECT_EQ(keys->size(), 3u) << "a Polish letter and other signs go to the parent";
    EXPECT_EQ(get(f, "bufferLength"), Value(20));
}

}  // namespace
}  // namespace kad
