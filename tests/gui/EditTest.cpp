// Text entry as a user meets it: the length limit, selection replacement,
// movement and deletion keys, the clipboard keys, undo, `changed`, read-only
// fields, masked passwords, and the multi-line edit's own keys.
#include "platform/gui/AppEvents.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMLE.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Dispatch.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

// Gives each test a single-line field that already has the focus, so that keys pressed through
// `gui` land in it. Positions in these tests count from 1, and the end of a selection is the
// position after its last character: {2, 4} in "abcde" marks "bc".
class Edit : public GuiFixture {
protected:
    // Every call opens a new dialog and moves the focus to the new field, so a test may call it
    // repeatedly and earlier fields stop receiving keys.
    std::shared_ptr<XbpSLE> field(const std::function<void(XbpSLE&)>& setup = {}) {
        auto d = dialog();
        auto s = part<XbpSLE>(d, {10, 10}, {200, 20}, setup);
        FocusManager::setFocus(s);
        // Lets the queued focus notifications run before the test types anything.
        gui.runUntilIdle();
        return s;
    }
    static std::string text(const std::shared_ptr<XbpSLE>& s) { return s->getData().asText(); }
    // Returns start and end of the selection; the two are equal when nothing is marked and then
    // give the caret. Array elements are fetched by get() from 1.
    static std::pair<long, long> marked(const std::shared_ptr<XbpSLE>& s) {
        const Value m = s->queryMarked();
        return {static_cast<long>(m.asArray()->get(1).asNumber()), static_cast<long>(m.asArray()->get(2).asNumber())};
    }
};

TEST_F(Edit, bufferLengthCapsTypingButNotCode) {
    auto s = field([](XbpSLE& f) { f.bufferLength = 5; });
    gui.type("abcdefg");
    EXPECT_EQ(text(s), "abcde");
    // Marks "bc" in the full field. Replacing it frees two places, so X and Y go in and Z, which
    // would be the sixth character, is refused.
    s->setMarked(Value(makeArray({2, 4})));
    gui.type("XYZ");
    EXPECT_EQ(text(s), "aXYde") << "the selection makes room, the limit still holds";
    // Seven characters pass a limit of 5, because bufferLength holds back typing and not setData.
    s->setData(Value("1234567"));
    EXPECT_EQ(text(s), "1234567");
}

TEST_F(Edit, typingReplacesTheSelection) {
    auto s = field();
    gui.type("hello");
    s->setMarked(Value(makeArray({1, 6})));
    gui.type("x");
    EXPECT_EQ(text(s), "x");
    EXPECT_EQ(marked(s), std::make_pair(2L, 2L)) << "nothing selected: start equals end";
}

TEST_F(Edit, movementAndDeletionKeysActOnCaretAndSelection) {
    struct Case {
        const char* name;
        std::vector<int64_t> keys;
        std::string text;
        std::pair<long, long> marks;
    };
    // Each case starts with the caret behind "abcde", at position 6. In the first, two shift+left
    // mark 4 to 6, and one backspace removes both "d" and "e", leaving the caret at 4. In the
    // fifth, the plain left goes to 4, the start of the selection, and not one further to 3; the X
    // then goes in there and leaves the caret at 5.
    const std::vector<Case> cases = {
        {"shift+left selects, backspace deletes it", {key::shift(key::Left), key::shift(key::Left), key::Backspace}, "abc", {4, 4}},
        {"home then del removes the first", {key::Home, key::Del}, "bcde", {1, 1}},
        {"end then backspace removes the last", {key::Home, key::End, key::Backspace}, "abcd", {5, 5}},
        {"shift+home selects to the start", {key::Left, key::shift(key::Home)}, "abcde", {1, 5}},
        {"left collapses a selection to its start", {key::shift(key::Left), key::shift(key::Left), key::Left, 'X'}, "abcXde", {5, 5}},
        {"del at the end does nothing", {key::Del}, "abcde", {6, 6}},
    };
    for (const auto& c : cases) {
        auto s = field();
        gui.type("abcde");
        for (int64_t k : c.keys) gui.press(k);
        EXPECT_EQ(text(s), c.text) << c.name;
        EXPECT_EQ(marked(s), c.marks) << c.name;
    }
}

TEST_F(Edit, clipboardKeysCopyPasteAndCutAndCtrlZUndoes) {
    auto s = field();
    gui.type("Zażółć"_cp);
    // Marks the four letters from the third on. The positions fit because _cp gives one byte for a
    // letter, where UTF-8 would take two for each Polish one.
    s->setMarked(Value(makeArray({3, 7})));
    gui.press(key::ctrl('C'));
    EXPECT_EQ(XbpClipboard::text(), "żółć"_cp);
    // Overwrites the first copy, so that the next check can only pass if Ctrl+Ins copied again.
    XbpClipboard::setText("!");
    gui.press(key::CtrlIns);
    EXPECT_EQ(XbpClipboard::text(), "żółć"_cp);

    // End drops the selection; otherwise the first paste would replace the marked letters instead
    // of adding to the text.
    gui.press(key::End);
    gui.press(key::ShiftIns);
    gui.press(key::ctrl('V'));
    EXPECT_EQ(text(s), "Zażółćżółćżółć"_cp);

    gui.press(key::shift(key::Home));
    gui.press(key::ShiftDel);
    EXPECT_EQ(text(s), "");
    EXPECT_EQ(XbpClipboard::text(), "Zażółćżółćżółć"_cp);

    // Four edits were made: the typed word, two pastes and the cut. Each undo takes back one of
    // them, latest first, and the copies and caret moves in between use up no step.
    gui.press(key::ctrl('Z'));
    EXPECT_EQ(text(s), "Zażółćżółćżółć"_cp);
    gui.press(key::ctrl('Z'));
    gui.press(key::ctrl('Z'));
    EXPECT_EQ(text(s), "Zażółć"_cp);
    gui.press(key::ctrl('Z'));
    EXPECT_EQ(text(s), "") << "the typed run is one undo step";
}

TEST_F(Edit, changedComesFromEditsOnlyAndReadOnlyRefusesThem) {
    auto s = field();
    s->setData(Value("z kodu"));
    EXPECT_FALSE(s->changed);
    gui.press(key::End);
    EXPECT_FALSE(s->changed) << "moving the caret is no edit";
    gui.type("!");
    EXPECT_TRUE(s->changed);

    // The new field takes the focus, so the keys below go to it. setData still fills it, since
    // editable = false stops the user and not code.
    auto ro = field([](XbpSLE& f) { f.editable = false; });
    ro->setData(Value("stałe"_cp));
    XbpClipboard::setText("wklejone");
    // Covers typing, deleting, pasting and cutting. With both Backspace and Del in the list, one
    // of them has a character to remove wherever the caret stands.
    for (int64_t k : {int64_t('x'), key::Backspace, key::Del, key::ShiftIns, key::ctrl('X')}) gui.press(k);
    EXPECT_EQ(ro->getData(), Value("stałe"_cp));
    EXPECT_FALSE(ro->changed);
}

TEST_F(Edit, maskedFieldKeepsItsTextOffTheClipboardAndOutOfDrawing) {
    auto s = field([](XbpSLE& f) { f.unReadable = true; });
    gui.type("tajne");
    s->setMarked(Value(makeArray({1, 6})));
    XbpClipboard::setText("przedtem");
    // Both calls answer 0 for a refusal although the whole word is marked. The keys after them
    // must be refused as well, and a refused cut must leave the text in place.
    EXPECT_EQ(s->copyMarked(), 0);
    EXPECT_EQ(s->cutMarked(), 0);
    gui.press(key::ctrl('C'));
    gui.press(key::ShiftDel);
    EXPECT_EQ(XbpClipboard::text(), "przedtem");
    EXPECT_EQ(text(s), "tajne");

    s->paintNow();
    bool sawPlaceholder = false;
    // No drawing operation may carry the real text, whatever its kind. The placeholder has one
    // star for each of the five letters.
    for (const DrawOp& op : gui.drawn(s)) {
        EXPECT_EQ(op.text.find("tajne"), std::string::npos);
        if (op.kind == DrawKind::CaptionStr && op.masked && op.text == "*****") sawPlaceholder = true;
    }
    EXPECT_TRUE(sawPlaceholder);
    EXPECT_EQ(get(objectValue(s), "unReadable"), Value(true));
}

TEST_F(Edit, aBorderlessFieldGivesATwoLetterCodeRoomInTwentyPixels) {
    // Measured as the screen draws it.
    const auto fixed = Screen::textMetrics();
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    // Puts the former metrics back on every way out, including a failed ASSERT, because Screen
    // holds them for the tests that follow too.
    struct Restore {
        std::shared_ptr<const TextMetrics> m;
        ~Restore() { Screen::setTextMetrics(m); }
    } restore{fixed};
    auto d = dialog();
    for (const bool border : {false, true}) {
        SCOPED_TRACE(border);
        auto s = part<XbpSLE>(d, {10, 10}, {border ? 30 : 20, 20}, [border](XbpSLE& f) { f.border = border; });
        s->setData(Value("NL"));
        s->paintNow();
        // Measured with the metrics, font and resolution in force on the screen, so the needed
        // width is not a fixed number.
        const int needs = Screen::textMetrics()->measure("NL", s->font(), Screen::dpi()).width;
        bool drawn = false;
        for (const DrawOp& op : gui.drawn(s)) {
            if (op.kind != DrawKind::CaptionStr || op.text != "NL") continue;
            drawn = true;
            ASSERT_EQ(op.points.size(), 2u);
            EXPECT_GE(op.points[1].x - op.points[0].x, needs) << "the whole code fits its box";
            EXPECT_GE(op.points[0].x, border ? 2 : 1) << "off the edge, and off the frame where there is one";
        }
        // Without this the test would pass if the code were not drawn at all, since the checks in
        // the loop would be skipped.
        EXPECT_TRUE(drawn);
    }
}

TEST_F(Edit, keysAPartLeavesGoOnAndPostedKeysActAsTyped) {
    auto s = field();
    std::vector<int64_t> seen;
    s->keyboardSlot = block([&](Args& a) { seen.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    // The key travels as the first event parameter. The field both enters it as text and reports
    // it to keyboardSlot, exactly once, when the queue runs.
    PostAppEvent(1048580, Value('q'), Value(), objectValue(s));
    gui.runUntilIdle();
    EXPECT_EQ(text(s), "q");
    EXPECT_EQ(seen, std::vector<int64_t>{'q'});
}

TEST_F(Edit, multiLineEditBreaksLinesWithCtrlEnterAndMovesBetweenThem) {
    auto d = dialog();
    auto m = part<XbpMLE>(d, {10, 10}, {200, 100});
    FocusManager::setFocus(m);
    gui.runUntilIdle();
    gui.type("abc");
    gui.press(key::CtrlEnter);
    gui.type("de");
    EXPECT_EQ(m->getData(), Value("abc\r\nde"));
    // The caret stands behind "de", with two characters to its left. Up keeps that distance, so
    // the X lands between "b" and "c".
    gui.press(key::Up);
    gui.type("X");
    EXPECT_EQ(m->getData(), Value("abXc\r\nde")) << "Up keeps the column";
    gui.press(key::Down);
    gui.press(key::End);
    gui.type("!");
    EXPECT_EQ(m->getData(), Value("abXc\r\nde!"));
    // Position 1 is in front of the first character.
    m->insert(Value(1), Value(">"));
    EXPECT_EQ(m->getData(), Value(">abXc\r\nde!"));

    int activations = 0;
    part<XbpPushButton>(d, {10, 150}, {80, 24}, [&](XbpPushButton& b) {
        b.isDefault = true;
        b.activateSlot = block([&](Args&) { ++activations; });
    });
    // The edit has the focus but leaves plain Enter to the default button, which is why a line
    // break needs Ctrl+Enter.
    gui.press(key::Enter);
    EXPECT_EQ(activations, 1) << "Enter is the dialog's";
}

}  // namespace
}  // namespace kad
