// The segment field on the doubles of its owners: the arrow keys running on
// into the neighbouring segments, moving on when a segment is full, and the
// paste that spreads over the following segments across their labels and
// gives the user's clipboard back.
#include "fields/PolePojedyncze.h"
#include "platform/gui/XbpClipboard.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/SegmentOwners.h"

namespace kad {
namespace {

// Works on segments taken from an owner, because moving on and spreading a paste need neighbours.
// Segment 0 is the first from the left, so in a date 0 is the day, 1 the month and 2 the year.
class PolePojedynczeTest : public FieldsTest {
protected:
    // The owner's segments, made by the double of that name.
    std::vector<Value> owner(const char* cls) {
        // The owner is kept in owners_, so a reference to it remains for the whole test although
        // the caller gets only the segments.
        owners_.push_back(send(ClassObject(cls), "new", area, pair(20, 200)));
        return get(owners_.back(), "Pole").asArray()->items();
    }
    static std::vector<std::string> texts(const std::vector<Value>& segments) {
        std::vector<std::string> out;
        for (const Value& s : segments) out.push_back(shown(s));
        return out;
    }
    // Pastes the clipboard into the first segment with its whole text selected.
    Value pasteIntoFirst(const std::vector<Value>& segments, const char* clipboard) {
        // Focus selects the whole text, so the paste replaces what was there instead of being
        // inserted at the caret. Called without an argument, pasteMarked takes its text from the
        // clipboard.
        focus(segments[0]);
        XbpClipboard::setText(std::string(clipboard));
        return send(segments[0], "pasteMarked");
    }

    test::SegmentOwners doubles_;
    std::vector<Value> owners_;
};

TEST_F(PolePojedynczeTest, ArrowsRunOnIntoTheNeighbours) {
    const auto d = owner("PoleDaty");
    const struct {
        const char* name;
        std::size_t segment;
        // The bar stands for the caret: "0|3" is the text "03" with the caret between its digits.
        const char* before;
        int64_t key;
        std::size_t focused;
        // Null where the focus leaves the segment: there is then no caret in it to compare.
        const char* after;
    } cases[] = {
        {"Left at the start of the month", 1, "|03", key::Left, 0, nullptr},
        {"Left at the start of the day stays", 0, "|05", key::Left, 0, "|05"},
        {"Left inside the month moves the caret", 1, "0|3", key::Left, 1, "|03"},
        {"Right behind the day", 0, "05|", key::Right, 1, nullptr},
        {"Right inside the day", 0, "0|5", key::Right, 0, "05|"},
        {"Right behind the year stays", 2, "2021|", key::Right, 2, "2021|"},
    };
    // The cases share one date. Each sets its own focus, text and caret first, so none depends on
    // where the one before ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        focus(d[c.segment]);
        put(d[c.segment], c.before);
        gui.press(c.key);
        EXPECT_EQ(gui.focused(), win(d[c.focused]));
        if (c.after) {
            EXPECT_EQ(state(d[c.segment]), c.after);
        }
    }
}

TEST_F(PolePojedynczeTest, AFullSegmentMovesOnOnlyWhenTypedFull) {
    const auto d = owner("PoleDaty");
    focus(d[0]);
    // Clears the text and the selection, so "1" is the first of two digits and leaves room for one
    // more.
    put(d[0], "|");
    gui.type("1");
    EXPECT_EQ(gui.focused(), win(d[0]));
    // The second digit fills the day, and that keystroke takes the focus to the month.
    gui.type("2");
    EXPECT_EQ(gui.focused(), win(d[1]));
    EXPECT_EQ(shown(d[0]), "12");
    focus(d[2]);
    put(d[2], "2021|");
    gui.type("5");
    EXPECT_EQ(gui.focused(), win(d[2])) << "the year is the last";
    // Leaving the month rewrites "3" as "03": Shift+Tab still goes back, not on.
    focus(d[1]);
    // One digit leaves the month short, so it is the padding on leaving that makes it full, not a
    // typed key. If that counted as filling, the focus would be pushed forward against Shift+Tab.
    put(d[1], "3|");
    gui.press(key::ShiftTab);
    EXPECT_EQ(gui.focused(), win(d[0]));
    EXPECT_EQ(shown(d[1]), "03");
    focus(d[1]);
    put(d[1], "3|");
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(d[2])) << "Enter moves on once, as Tab";
}

TEST_F(PolePojedynczeTest, PasteSpreadsOverTheSegmentsAndGivesTheClipboardBack) {
    const auto d = owner("PoleDaty");
    // An old value in the day shows that the paste replaces it: 5 must not survive beside the
    // pasted 16.
    send(d[0], "UstawDana", Value(5));
    EXPECT_EQ(pasteIntoFirst(d, "16.03.2021"), Value(true));
    EXPECT_EQ(texts(d), (std::vector<std::string>{"16", "03", "2021"}));
    // The segments show text but give back numbers, so the "03" on the screen reads as 3.
    EXPECT_EQ(send(d[1], "pobierzDana"), Value(3));
    EXPECT_EQ(send(d[2], "pobierzDana"), Value(2021));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("16.03.2021"));
    // The spread writes into the later segments, yet the focus ends where the paste began.
    EXPECT_EQ(gui.focused(), win(d[0]));

    const struct {
        const char* owner;
        const char* clipboard;
        // The result is not simply whether something was written. "02-0" leaves "02" in the first
        // segment and still gives false, while "16-03-2021" gives true although the spread stops
        // at the wrong separator.
        bool result;
        // In "1.3.2021" the first two characters are "1.", which the day refuses, so nothing is
        // set. "16032021" sets only the day, because the rest does not begin with the label.
        std::vector<std::string> after;
    } cases[] = {
        {"PoleDaty", "16-03-2021", true, {"16", "", ""}},
        {"PoleDaty", "16.3", true, {"16", "3", ""}},  // kept unpadded until visited
        {"PoleDaty", "1.3.2021", false, {"", "", ""}},
        {"PoleKodu", "02-950", true, {"02", "950"}},
        {"PoleKodu", "00-950", false, {"", ""}},
        {"PoleKodu", "02-0", false, {"02", ""}},
        {"KomorkaDaty", "16032021", true, {"16", "", ""}},
        {"PoleKodu", "   ", false, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.clipboard);
        const auto s = owner(c.owner);
        // Emptied as plain text, so whatever the owner started with cannot be taken for something
        // pasted.
        for (const Value& segment : s) send(segment, "setData", Value(""));
        EXPECT_EQ(pasteIntoFirst(s, c.clipboard), Value(c.result));
        EXPECT_EQ(texts(s), c.after);
        EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>(c.clipboard));
        // The next owner is made at the same place in the same area, so the old segments must be
        // gone by then.
        for (const Value& segment : s) send(segment, "destroy");
    }
    XbpClipboard::setText(std::nullopt);
    EXPECT_EQ(send(d[0], "pasteMarked"), Value(false)) << "an empty clipboard";
}

TEST_F(PolePojedynczeTest, APartialSelectionIsPastedOverTheWholeTextOnce) {
    const auto d = owner("PoleDaty");
    focus(d[1]);
    // The brackets mark the selection. Replacing the selected "2" by "1" gives "11", which still
    // fits the month.
    put(d[1], "1[2]");
    XbpClipboard::setText("1");
    gui.press(key::ShiftIns);
    EXPECT_EQ(shown(d[1]), "11");
    put(d[1], "1|");
    // The text before the caret counts too: "1" and "2.2021" join to "12.2021", so the month takes
    // "12", the dot matches the label and the year takes "2021". The day lies before the segment
    // pasted into and is not touched by the spread.
    XbpClipboard::setText("2.2021");
    gui.press(key::ShiftIns);
    EXPECT_EQ(texts(d), (std::vector<std::string>{"00", "12", "2021"}));
}

}  // namespace
}  // namespace kad
