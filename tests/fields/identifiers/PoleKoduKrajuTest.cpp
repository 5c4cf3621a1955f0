// The country code field: its lookup over KRAJ in dictionary mode, the keys it
// takes (upper-cased letters), those it hands to the window and to the edit
// control, moving on when full, the checked paste that spills "AB-CD" into the
// next code field, and its own edit menu.
#include <optional>
#include <string>
#include <vector>

#include "fields/EditMenu.h"
#include "fields/identifiers/PoleKoduKraju.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpSLE.h"
#include "tests/fields/identifiers/IdentifierFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

class PoleKoduKrajuTest : public IdentifierTest {
protected:
    static void autoTab(const Value& f) { std::dynamic_pointer_cast<XbpSLE>(win(f))->autoTab = true; }
    // The menu is kept per class, not per field, so it is reached through the class info; the
    // class object is asked for before menuOf reads it.
    static std::shared_ptr<XbpMenu> menu() {
        const ClassInfo& c = PoleKoduKraju::staticClass();
        c.classObject();
        return std::dynamic_pointer_cast<XbpMenu>(editmenu::menuOf(c).asObject());
    }
};

TEST_F(PoleKoduKrajuTest, ADictionaryFieldOverKraj) {
    const Value f = kodKraju();
    EXPECT_EQ(get(f, "Plik"), Value("KRAJ"));
    EXPECT_EQ(get(f, "Slownik"), Value(true));
    EXPECT_EQ(get(f, "CiagDopuszczalny"), Value("QWERTYUIOPASDFGHJKLZXCVBNM"));
    EXPECT_EQ(std::dynamic_pointer_cast<XbpSLE>(win(f))->bufferLength, 2) << "from the first width";
    // The field reports 20 for itself while its window is 40 wide, because the window size also
    // counts the pick button.
    EXPECT_EQ(pairOf(send(f, "currentSize")), (Pair{20, 20}));
    EXPECT_EQ(win(f)->size().w, 40) << "with its pick button";
    EXPECT_EQ(send(f, "cKod"), Value(""));
    EXPECT_EQ(send(f, "cNazwa"), Value(""));
    send(f, "ustawDana", Value(" de "));
    EXPECT_EQ(send(f, "pobierzDana"), Value("de")) << "a value set is not checked";
}

TEST_F(PoleKoduKrajuTest, LettersGoInUpperCaseAndOtherKeysReachTheWindow) {
    const Value f = kodKraju();
    // This records the keys that reach the parent window; the sizes and order compared below show
    // both what was passed on and what was kept.
    auto keys = parentKeys();
    focus(f);
    gui.type("p");
    EXPECT_EQ(shown(f), "P");
    // None of these is among the allowed letters A to Z, so the text stays as it is and the key
    // goes to the parent.
    for (const std::string& k : {std::string("1"), std::string("-"), "ą"_cp, "Ł"_cp}) gui.type(k);
    EXPECT_EQ(shown(f), "P");
    const std::vector<int64_t> passed = {key::shift(key::Home), key::shift(key::End), key::ctrl('X'),
                                         key::ctrl('A'), key::F2};
    for (int64_t k : passed) gui.press(k);
    EXPECT_EQ(shown(f), "P");
    // The cast keeps code page letters above 127 from turning negative where char is signed, which
    // would not match the recorded key.
    std::vector<int64_t> expected = {'1', '-', static_cast<unsigned char>("ą"_cp[0]),
                                     static_cast<unsigned char>("Ł"_cp[0])};
    expected.insert(expected.end(), passed.begin(), passed.end());
    EXPECT_EQ(*keys, expected);
    // The "l" fills the second place as "L"; the "x" is refused for lack of room and, as the last
    // count shows, is not handed to the parent either.
    gui.type("lx");
    EXPECT_EQ(shown(f), "PL") << "a full field takes no more";
    gui.press(key::Home);
    gui.press(key::Del);
    EXPECT_EQ(shown(f), "L") << "editing keys reach the edit control";
    // In these texts brackets mark the selection and a bar marks the caret.
    put(f, "[L]");
    gui.press(key::CtrlIns);
    EXPECT_EQ(clipboardNow(), "L");
    // The clipboard already holds "L" from the copy, so it is emptied first; otherwise the cut
    // could fail unnoticed.
    clipboard("");
    gui.press(key::ShiftDel);
    EXPECT_EQ(state(f), "|");
    EXPECT_EQ(clipboardNow(), "L") << "cut by the edit control";
    // The count has not grown since the comparison above, so the editing and clipboard keys did
    // not reach the parent.
    EXPECT_EQ(keys->size(), expected.size());
}

TEST_F(PoleKoduKrajuTest, FullWithAutoTabItMovesOnAndEnterActsAsTab) {
    const Value f = kodKraju(20, 200);
    const Value label = send(ClassObject("Napis"), "new", area, pair(70, 200), Value("-"));
    const Value next = kodKraju(90, 200);
    const Value after = text(20, 100);
    autoTab(f);
    focus(f);
    // One letter of two does not fill the field, so the focus must stay until the second.
    gui.type("d");
    EXPECT_EQ(gui.focused(), win(f));
    gui.type("e");
    EXPECT_EQ(gui.focused(), win(next)) << "past the label, which is no tab stop";
    EXPECT_EQ(shown(f), "DE");
    focus(f);
    put(f, "DE|");
    gui.type("x");
    EXPECT_EQ(shown(f), "DE") << "not inserted";
    EXPECT_EQ(gui.focused(), win(next)) << "yet the focus moves on";

    focus(next);
    // Only one letter is typed, so the field is not full and it is Enter alone that moves the
    // focus on.
    gui.type("a");
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(after));
    EXPECT_EQ(shown(next), "A");
    (void)label;
}

TEST_F(PoleKoduKrajuTest, WithoutTheChoiceThePickButtonHidesAndTypingStays) {
    const Value f = kodKraju();
    const Value button = get(f, "PrzyciskAktywuj");
    ASSERT_TRUE(button.isObject());
    EXPECT_TRUE(win(button)->isVisible());
    // The call answers the field itself, so it can be chained.
    EXPECT_EQ(send(f, "bezWyboruKraju"), f);
    EXPECT_FALSE(win(button)->isVisible());
    focus(f);
    gui.type("us");
    EXPECT_EQ(send(f, "pobierzDana"), Value("US"));
    EXPECT_EQ(get(f, "Slownik"), Value(true));
}

TEST_F(PoleKoduKrajuTest, APasteIsCheckedTrimmedAndCut) {
    // Each row gives the text with its selection or caret before the paste, the pasted text, the
    // answer of pasteMarked and the text afterwards. For "|D" with "A", the paste goes in at the
    // caret and gives "AD".
    const struct {
        const char* before;
        const char* pasted;
        bool result;
        const char* after;
    } cases[] = {
        {"|", "pl", false, "|"},    // no upper-casing in the paste
        {"|", " PL ", true, "PL"},  // trimmed first, and the trimmed text lands
        {"|", "PL123", true, "PL"}, // only the first two count
        {"[DE]", "AT", true, "AT"},
        {"D|", "E", true, "DE"},
        {"|D", "A", true, "AD"},
        {"|D", "A1", false, "|D"},    // "A1D" is cut to "A1" before the check
        {"[D]E", "1", false, "[D]E"}, // refused: text and selection stay
        {"|", "", false, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        const Value f = kodKraju();
        focus(f);
        put(f, c.before);
        clipboard(c.pasted);
        gui.press(key::ShiftIns);
        // An expected text without a bar or bracket is compared as plain text; one with them also
        // has its caret and selection checked.
        const std::string now = std::string(c.after).find_first_of("|[") == std::string::npos ? shown(f) : state(f);
        EXPECT_EQ(now, c.after);
        EXPECT_EQ(clipboardNow(), c.pasted) << "the clipboard stays";
        // The key press gives no answer to check, so the start is set up again and the method is
        // called directly for its result.
        put(f, c.before);
        EXPECT_EQ(send(f, "pasteMarked", Value(c.pasted)), Value(c.result));
        send(f, "destroy");
    }
}

TEST_F(PoleKoduKrajuTest, APasteSpillsOverALabelIntoTheNextCodeField) {
    const Value a = kodKraju(20, 200);
    send(ClassObject("Napis"), "new", area, pair(70, 200), Value("-"));
    const Value b = kodKraju(90, 200);
    focus(a);
    // The first field takes "AB"; the rest, "-CD", begins with the label's "-", which is removed,
    // and "CD" goes to the next field. The focus stays where the paste was made.
    clipboard("AB-CD");
    gui.press(key::ShiftIns);
    EXPECT_EQ(shown(a), "AB");
    EXPECT_EQ(shown(b), "CD");
    EXPECT_EQ(gui.focused(), win(a));

    const struct {
        const char* pasted;
        bool result;
        Texts after;
    } cases[] = {
        {"AB/CD", true, {"AB", ""}},  // the label does not begin the rest: dropped
        {"AB-C1", true, {"AB", ""}},  // the second refuses; the first still counts
        {"AB-CDEF", true, {"AB", "CD"}},
        {"AB12", true, {"AB", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        send(a, "ustawDana", Value(""));
        send(b, "ustawDana", Value(""));
        // Both fields are emptied and the caret is put at the start, so no row builds on what the
        // row before left behind.
        edit(a)->setMarked(pair(1, 1));
        EXPECT_EQ(send(a, "pasteMarked", Value(c.pasted)), Value(c.result));
        EXPECT_EQ((Texts{shown(a), shown(b)}), c.after);
    }

    // Without the label the rest is dropped, even with a code field next.
    const Value c = kodKraju(20, 120);
    // The second field stands directly after the first with no label between, so "CD" has nowhere
    // to go, although the paste still counts as done.
    const Value d = kodKraju(70, 120);
    EXPECT_EQ(send(c, "pasteMarked", Value("ABCD")), Value(true));
    EXPECT_EQ((Texts{shown(c), shown(d)}), (Texts{"AB", ""}));
}

TEST_F(PoleKoduKrajuTest, TheMenuEnablesWhatCanActAndNeedsTheFocus) {
    const struct {
        const char* name;
        const char* text;
        bool edited;
        const char* clipboard;
        // These are menu item numbers counted from 1. Item 1 follows the changed flag and item 5
        // the text on the clipboard, as the rows show.
        std::vector<int> enabled;
    } cases[] = {
        {"unchanged, empty clipboard, all selected", "[PL]", false, nullptr, {3, 4, 6}},
        {"changed, text to paste, nothing selected", "P|L", true, "DE", {1, 5, 8}},
        {"part selected", "[P]L", true, "DE", {1, 3, 4, 5, 6, 8}},
        {"empty, nothing selected", "|", false, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value f = kodKraju();
        focus(f);
        put(f, c.text);
        // The flag is set by hand after the text is put in, so the row alone decides it.
        edit(f)->changed = c.edited;
        clipboard(c.clipboard ? c.clipboard : "");
        gui.answerMenu(0);
        // The items are read only after the menu has been opened for this field in this state,
        // since all code fields share the one menu.
        gui.rightClick(win(f));
        std::vector<int> on;
        for (int n = 1; n <= menu()->numItems(); ++n)
            if (menu()->isItemEnabled(Value(n)) && n != 2 && n != 7) on.push_back(n);
        EXPECT_EQ(on, c.enabled);
        send(f, "destroy");
    }
    ClassInfo::find("PoleWybiorcze")->classObject();
    EXPECT_NE(menu(), editmenu::menuOf(*ClassInfo::find("PoleWybiorcze")).asObject()) << "a menu of its own";

    const Value f = kodKraju(20, 200);
    const Value g = kodKraju(20, 150);
    const std::size_t before = gui.script().menus().size();
    focus(f);
    // The click lands on the second field while the first has the focus, and the number of menus
    // must stay the same.
    gui.rightClick(win(g));
    EXPECT_EQ(gui.script().menus().size(), before) << "no menu without the focus";

    focus(f);
    put(f, "P|L");
    clipboard("DE");
    // Item 5 is the paste. "DE" put in at the caret of "P|L" makes "PDEL", of which the first two
    // letters, "PD", remain.
    gui.answerMenu(5);
    gui.rightClick(win(f));
    EXPECT_EQ(shown(f), "PD") << "the menu's paste is the checked one, cut to two";
}

}  // namespace
}  // namespace kad
