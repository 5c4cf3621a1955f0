// The number cell editor: separators from the locale, the display and edit
// forms, the value read back, the change callback's three calls, the edit
// menu, a cell only passed through, and the entry mask key by key and paste
// by paste, in the caret notation.
#include <string>
#include <vector>

#include "platform/gui/Keys.h"
#include "tests/arraybrowse/KomorkaLiczbyFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

// A setup for numbers(): it runs after create() but before UstawDana, so the first load already
// uses five digits before the separator and no decimals. A 1234 cell therefore opens as "1 234",
// not "1 234,00".
void wholeNumbers(KomorkaLiczby& e) {
    Args a{Value(5), Value(0)};
    e.Ustaw(a);
}

TEST_F(NumberEditorTest, SeparatorsComeFromTheLocaleAndNeverClash) {
    struct Case {
        const char* decimal;
        const char* thousands;
        const char* przecinek;
        const char* tysiac;
    };
    // Each row gives the two settings, then the pair the class must settle on. A blank or empty
    // decimal falls back to the comma, while the thousands separator comes out as a space in each
    // row, even when the setting is empty, a dot or a comma.
    const std::vector<Case> cases{
        {",", "", ",", " "}, {" ", " ", ",", " "}, {",", ".", ",", " "},
        {".", ",", ".", " "}, {".", " ", ".", " "}, {"", "", ",", " "},
    };
    auto b = numbers(numberRows({1}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.decimal + "' '" + c.thousands + "'");
        // The editor was opened before this change and stays open, so it must follow the class's
        // new separators. Writing and reading back 1234.5 fails if the text is built with one pair
        // and parsed with another.
        separators(c.decimal, c.thousands);
        EXPECT_EQ(get(Value(ClassObject("KomorkaLiczby")), "Przecinek"), Value(c.przecinek));
        EXPECT_EQ(get(Value(ClassObject("KomorkaLiczby")), "Tysiac"), Value(c.tysiac));
        set(Value(e), "UstawDana", Value(1234.5));
        EXPECT_EQ(get(Value(e), "PobierzDana"), Value(1234.5)) << e->getData().toText();
    }
}

TEST_F(NumberEditorTest, TheDisplayFormGroupsRoundsAndPads) {
    struct Case {
        double value;
        int po;
        int dlugosc;
        const char* shown;
        double read;
    };
    // What is read back is the shown, rounded number: 1234567.891 with two decimals comes back as
    // 1234567.89. 2.675 must give 2,68 although its nearest double lies just below 2.675. With a
    // dlugosc of 3 the digits are padded with zeros and no decimals appear; the minus is not
    // counted, so -7 becomes "-007". The five digits set before the separator do not limit a
    // loaded value, as the last row shows.
    const std::vector<Case> cases{
        {1234.5, 2, 0, "1 234,50", 1234.5},
        {-0.5, 2, 0, "-0,50", -0.5},
        {0, 2, 0, "0,00", 0},
        {0, 0, 0, "0", 0},
        {1234567.891, 2, 0, "1 234 567,89", 1234567.89},
        {-1234, 0, 0, "-1 234", -1234},
        {42, 2, 3, "042", 42},
        {-7, 2, 3, "-007", -7},
        {2.675, 2, 0, "2,68", 2.68},
        {1234567890123, 0, 0, "1 234 567 890 123", 1234567890123},
    };
    auto b = numbers(numberRows({1}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        send(Value(e), "Ustaw", Value(5), Value(c.po), Value(true), Value(c.dlugosc));
        set(Value(e), "UstawDana", Value(c.value));
        EXPECT_EQ(e->getData(), Value(c.shown));
        EXPECT_EQ(get(Value(e), "PobierzDana"), Value(c.read));
    }
    // Called with no arguments, Ustaw returns to its defaults: the last row left no decimals, yet
    // an empty value now shows as "0,00".
    send(Value(e), "Ustaw");
    set(Value(e), "UstawDana", Value());
    EXPECT_EQ(e->getData(), Value("0,00"));
    // Assigning Ustaw sets the digits before the separator and resets the rest.
    send(Value(e), "Ustaw", Value(3), Value(0), Value(false), Value(4));
    set(Value(e), "Ustaw", Value(7));
    EXPECT_EQ(e->IMPrzed, Value(7));
    EXPECT_EQ(e->IMPo, Value(2));
    EXPECT_EQ(e->ZMD, Value(true));
    EXPECT_EQ(e->Dlugosc, Value(0));
}

TEST_F(NumberEditorTest, TheEditFormCutsDecimalsDropsInnerMinusesAndKeepsTheMarks) {
    auto b = numbers(numberRows({1}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    // The text is "12,345" with "2," marked. The third decimal is cut, not rounded, and the marks
    // stay where they were.
    put(*e, "1[2,]345");
    send(Value(e), "setEditbuffer");
    EXPECT_EQ(state(*e), "1[2,]34");
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(12.34));
    // The caret keeps its position, not its neighbours: it stands after three characters of
    // "-5-3", and after three characters of "-53" it is at the end.
    put(*e, "-5-|3");
    send(Value(e), "setEditbuffer");
    EXPECT_EQ(state(*e), "-53|");
    put(*e, "7.5");
    send(Value(e), "setEditbuffer");
    EXPECT_EQ(e->getData(), Value("7,5"));

    // With three digits, no decimals and no minus, three characters are all the buffer needs. The
    // 4 replaces the marked 1, then 5 and 6 fit and 7 is refused.
    send(Value(e), "Ustaw", Value(3), Value(0), Value(false));
    EXPECT_EQ(e->bufferLength, 3);
    put(*e, "[1]");
    gui.type("4567");
    gui.runUntilIdle();
    EXPECT_EQ(e->getData(), Value("456"));
}

// Keys on one open editor with IMPrzed 5, IMPo 2 and ZMD true unless a row says otherwise.
TEST_F(NumberEditorTest, TheEntryMaskLetThroughOnlyWhatKeepsANumber) {
    struct Case {
        const char* before;
        int64_t key;
        const char* after;
        int po = 2;
        bool zmd = true;
    };
    // Limits apply to the text as it would be after the key. Typing 7 over the marked space in "12
    // 345" would make six digits, so it is refused, while "1 234" takes a 5 because the space is
    // no digit; the groups are not redrawn during typing. A dot is entered as the comma, and only
    // when no other separator would remain. The minus toggles the sign from any caret position,
    // but replaces the text when all of it is marked.
    const std::vector<Case> cases{
        {"12,5|", '5', "12,55|"},
        {"12,55|", '5', "12,55|"},
        {"12345|", '6', "12345|"},
        {"|12345", '6', "6|12345"},
        {"12|,55", '3', "123|,55"},
        {"-12|,55", '3', "-12|,55"},
        {"1 234|,50", '5', "1 2345|,50"},
        {"[1 234,50]", '7', "7|"},
        {"12[ ]345", '7', "12[ ]345"},
        {"12,5|", '.', "12,5|"},
        {"12[,]5", '.', "12,|5"},
        {"12|34", ',', "12,|", 0},
        {"2|50", '-', "-2|50"},
        {"-2|50", '-', "2|50"},
        {"[250]", '-', "-|"},
        {"|-5", '-', "|5"},
        {"2|50", '-', "2|50", 2, false},
        {"12,5|", 'a', "12,5|"},
        {"12,5|", ' ', "12,5|"},
        {"12,5|", key::Esc, "12,5|"},
        {"12,5|", key::F5, "12,5|"},
        {"12,|5", key::Backspace, "12|5"},
    };
    auto b = numbers(numberRows({1}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + std::to_string(c.key));
        // One editor serves all the rows, so the format must be set again each time, or a row with
        // po 0 or zmd false would leak into the next.
        send(Value(e), "Ustaw", Value(5), Value(c.po), Value(c.zmd));
        put(*e, c.before);
        gui.press(c.key);
        gui.runUntilIdle();
        // Esc and F5 are among the keys, so this first makes sure that the same editor is still
        // the open one; otherwise the state below would be that of an abandoned editor.
        ASSERT_EQ(b->oXbp, Value(e));
        EXPECT_EQ(state(*e), c.after);
    }
}

TEST_F(NumberEditorTest, PageKeysGoToTheDataAreaAndLeaveTheTextAlone) {
    auto b = numbers(numberRows({1, 2, 3}));
    for (int64_t k : {key::PgDn, key::PgUp}) {
        // The editor is fetched anew on each pass, since the hook builds another one whenever a
        // cell is opened. Holding it here keeps its text readable after the key, even if the
        // browse has moved on.
        auto e = editor(b);
        ASSERT_TRUE(e);
        put(*e, "12,5|");
        gui.press(k);
        gui.runUntilIdle();
        EXPECT_EQ(e->getData(), Value("12,5")) << k;
    }
}

TEST_F(NumberEditorTest, TheSeparatorWithNoDecimalsEndsTheTextAndShowsAWholeNumberOnLeaving) {
    auto b = numbers(numberRows({1234}), wholeNumbers);
    auto e = editor(b);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getData(), Value("1 234"));
    // The separator drops what follows the caret, leaving "12,". The click on the other entry then
    // takes the focus, which tidies the text to "12" and stores 12 in the cell.
    put(*e, "12|34");
    gui.press(',');
    gui.click(other);
    gui.runUntilIdle();
    EXPECT_EQ(e->getData(), Value("12"));
    EXPECT_EQ(at(b, 1, 1), Value(12));
}

TEST_F(NumberEditorTest, LeftStepsOverALeadingMinusOnceAndAClickBeforeItLandsAfterIt) {
    auto b = numbers(numberRows({-5}), wholeNumbers);
    // The test needs a cell to the left of the open editor, so it moves to the second column
    // first. The first Left only passes the minus and stays in the cell; the second, with the
    // caret at the very start, goes to column 1.
    send(Value(b), "right");
    b->RefreshAll();
    send(Value(b), "itemMarked");
    gui.runUntilIdle();
    auto e = editor(b);
    ASSERT_TRUE(e);
    put(*e, "-|5");
    gui.press(key::Left);
    gui.runUntilIdle();
    EXPECT_EQ(state(*e), "|-5");
    EXPECT_EQ(where(b), (std::pair<double, int>{1, 2}));
    gui.press(key::Left);
    gui.runUntilIdle();
    EXPECT_EQ(where(b), (std::pair<double, int>{1, 1}));

    // Moving to column 1 opened a new editor on the -5 cell, so the earlier pointer must not be
    // used for it.
    auto first = editor(b);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getData(), Value("-5"));
    put(*first, "|-5");
    gui.click(first);
    gui.runUntilIdle();
    EXPECT_EQ(state(*first), "-|5");
}

TEST_F(NumberEditorTest, APasteGoesInOnlyAsANumberAndARefusalChangesNothing) {
    struct Case {
        const char* clip;
        const char* before;
        const char* after;  // the text after; the marks too when the paste was refused
        bool zmd = true;
    };
    // A paste is judged as a whole: "123456" is over five digits, and "1,5" after "12,5" would add
    // a second separator. With the minus forbidden, "-3" is refused, but "5-3" goes in as "53"
    // because an inner minus is simply dropped. Letters after a leading number do not stop the
    // paste.
    const std::vector<Case> cases{
        {"0,5", "|", "|"},
        {"0", "1|", "1|"},
        {"abc", "1|", "1|"},
        {"1,2,3", "|", "|"},
        {"1,5", "12,5|", "12,5|"},
        {"123456", "|", "|"},
        {"-3", "|", "|", false},
        {"12,5", "|", "12,5"},
        {"5-3", "|", "53", false},
        {"12abc", "|", "12abc"},
        {"1 234.5", "|", "1 234,5"},
    };
    auto b = numbers(numberRows({1}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " into " + c.before);
        send(Value(e), "Ustaw", Value(5), Value(2), Value(c.zmd));
        put(*e, c.before);
        XbpClipboard::setText(std::string(c.clip));
        gui.press(key::ShiftIns);
        gui.runUntilIdle();
        // A caret in the expected text marks a refused row, where the marks must be unchanged too;
        // an accepted row is compared by text alone.
        const bool refused = std::string(c.after).find('|') != std::string::npos;
        EXPECT_EQ(refused ? state(*e) : e->getData().toText(), c.after);
    }
    // The letters stay in the text after the paste, but the value read is just the leading number,
    // 12.
    put(*e, "|");
    XbpClipboard::setText(std::string("12abc"));
    gui.press(key::ShiftIns);
    EXPECT_EQ(get(Value(e), "PobierzDana"), Value(12));
}

TEST_F(NumberEditorTest, AChangeCallsBZmianaThreeTimesAndTypingBackCallsNothing) {
    std::vector<std::vector<Value>> calls;
    const auto log = [&](KomorkaLiczby& e) {
        // The block holds the list by reference, so the list has to be declared before the browses
        // and live as long as their editors can call it.
        e.bZmiana = block([&](Args& a) { calls.push_back({arg(a, 0), arg(a, 1), arg(a, 2)}); });
    };
    auto b = numbers(numberRows({10}), log);
    auto e = editor(b);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getData(), Value("10,00"));
    gui.type("12");
    // A second arrival before the loss keeps the value of the first.
    send(Value(e), "setInputFocus");
    gui.click(other);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 1, 1), Value(12));
    const Value ed(e);
    // The order matters: first the new and old values, then a call with both empty, then the old
    // and new values the other way round. The editor is the third argument each time.
    EXPECT_EQ(calls, (std::vector<std::vector<Value>>{
                         {Value(12), Value(10), ed}, {Value(), Value(), ed}, {Value(10), Value(12), ed}}));

    // Typing "10" over "10,00" changes the text but not the number, and it is the numbers that
    // decide whether the callback runs.
    calls.clear();
    auto again = numbers(numberRows({10}), log);
    gui.type("10");
    gui.click(other);
    gui.runUntilIdle();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(at(again, 1, 1), Value(10));
}

// The display rounds to 3,14, so writing the text back on leaving would lose digits. A cell that
// was not edited must keep 3.14159, both after the key and after the later loss of focus.
TEST_F(NumberEditorTest, ACellOnlyPassedThroughKeepsItsUnroundedValue) {
    auto b = numbers(numberRows({3.14159}));
    ASSERT_TRUE(editor(b));
    EXPECT_EQ(editor(b)->getData(), Value("3,14"));
    gui.press(key::Right);
    gui.runUntilIdle();
    EXPECT_EQ(where(b), (std::pair<double, int>{1, 2}));
    EXPECT_EQ(at(b, 1, 1), Value(3.14159));
    gui.click(other);
    gui.runUntilIdle();
    EXPECT_EQ(at(b, 1, 1), Value(3.14159));
}

TEST_F(NumberEditorTest, TheMenuOffersWhatCanActNowAndOnlyWithTheFocus) {
    auto b = numbers(numberRows({1234.5}));
    auto e = editor(b);
    ASSERT_TRUE(e);
    const Value menu = get(Value(ClassObject("KomorkaLiczby")), "Menu");
    ASSERT_TRUE(menu.isObject());
    const auto enabled = [&] {
        std::vector<int> on;
        // Items 2 and 7 are not asked about; the lists below hold the numbers of the other six
        // that are enabled.
        for (int n = 1; n <= 8; ++n)
            if (n != 2 && n != 7 && send(menu, "isItemEnabled", Value(n)).toLogical(false)) on.push_back(n);
        return on;
    };
    XbpClipboard::setText(std::string("5"));
    EXPECT_EQ(state(*e), "[1 234,50]");
    gui.answerMenu(0);
    gui.rightClick(e);
    gui.runUntilIdle();
    EXPECT_EQ(gui.script().menus().size(), 1u);
    EXPECT_EQ(enabled(), (std::vector<int>{3, 4, 5, 6}));  // nothing typed yet: no undo

    gui.type("7");
    XbpClipboard::setText(std::nullopt);
    // The menu belongs to the class, not to one editor, so its items must be brought up to date
    // for this editor before they are read. With 7 typed, nothing marked and no clipboard text,
    // only 1 and 8 remain.
    send(Value(ClassObject("KomorkaLiczby")), "UaktywnijMenu", Value(e));
    EXPECT_EQ(enabled(), (std::vector<int>{1, 8}));
    // Item 8 marks the whole text, which is why it was disabled while everything was already
    // marked.
    gui.answerMenu(8);
    gui.rightClick(e);
    gui.runUntilIdle();
    EXPECT_EQ(state(*e), "[7]");

    // Without the focus the click is the browse's: its cell menu may show,
    // never the editor's.
    const std::vector<std::string> editorItems = gui.script().menus().front().items;
    gui.click(other);
    gui.runUntilIdle();
    // Menus shown so far are counted, so that only those opened after the focus left are compared
    // with the editor's items.
    const std::size_t shown = gui.script().menus().size();
    gui.answerMenu(0);
    gui.rightClick(e);
    gui.runUntilIdle();
    const auto menus = gui.script().menus();
    for (std::size_t i = shown; i < menus.size(); ++i) EXPECT_NE(menus[i].items, editorItems);
}

TEST_F(NumberEditorTest, AnOpenNumberEditorPaintsRightAlignedOverItsCell) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The scale is set before the browse is built, so that its cells and the editor are laid
        // out at that scale.
        screenAt(dpi);
        auto b = numbers(numberRows({1234.5, 7}));
        ASSERT_TRUE(editor(b));
        // The caret at the end leaves nothing marked, so the picture shows plain text without a
        // highlight.
        put(*editor(b), "1 234,50|");
        gui.runUntilIdle();
        const pictures::Pixels pic = pictures::expectPainted(win, "number-editor-" + std::to_string(dpi));
        // The editor opens on the first cell and covers it; its number ends at
        // the cell's right edge, far from its left.
        const pictures::Box cell = pictures::cellBoxOf(*win, *b, 1, 1);
        EXPECT_TRUE(pictures::within(pictures::boxOf(*win, *editor(b)), cell, 1));
        const pictures::Box inside = cell.inset(2);
        EXPECT_TRUE(pictures::hasInk(pic, inside, 20));
        // The margin grows with the scale: 8 pixels at 96 dpi, 12 at 144.
        EXPECT_TRUE(pictures::inkEndsNearRight(pic, inside, 8 * dpi / 96));
        EXPECT_FALSE(pictures::inkStartsNearLeft(pic, inside, inside.w / 4));
        win->destroy();
        forgetScreenScale();
    }
}

}  // namespace
}  // namespace kad
