// The frames: the look each chooses at creation, the border lines and caption
// labels by the frames' formulas, layout on resize, the group frame's caption
// protocol and its companion controls.
#include <gtest/gtest.h>

#include "controls/Ramka.h"
#include "controls/RamkaGrupujaca.h"
#include "outside/sibling/OutsideSettings.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

using Geometry = std::vector<std::pair<Pair, Pair>>;  // {position, size} of each line

// Identity, not equality of contents: the two object handles must be equal. Two values that hold
// no object are never the same, even when both are empty.
bool same(const Value& v, const Value& w) { return v.isObject() && w.isObject() && v.asObject() == w.asObject(); }

class RamkaTest : public ControlsTest {
protected:
    // The runtime flag sits in shared settings that outlive the fixture, so it is put back here or
    // it would choose the look of frames in later tests.
    ~RamkaTest() override { newerRuntime(false); }
    // Copies the current settings and changes one flag, so the others keep their values.
    static void newerRuntime(bool on) {
        OutsideSettings s = OutsideSettings::get();
        s.newerRuntime = on;
        OutsideSettings::set(s);
    }
    // Asks each line by message and keeps the list's order, which is left, top, right, bottom.
    // Positions are relative to the frame, with y growing upwards.
    static Geometry lines(const Value& borders) {
        Geometry out;
        for (const Value& l : borders.asArray()->items())
            out.push_back({pairOf(send(l, "currentPos")), pairOf(send(l, "currentSize"))});
        return out;
    }
    // The size goes in as the caller's own Value, so a test can see what creation does to that
    // array.
    std::shared_ptr<RamkaGrupujaca> group(const Value& size, const char* caption = "Dane") {
        return made<RamkaGrupujaca>("RamkaGrupujaca", area, pair(20, 30), size, Value(caption));
    }
};

TEST_F(RamkaTest, EachLookHasItsStaticType) {
    struct Case {
        bool newer, theme;
        int type;
        bool lines;
    };
    // Both switches must be set before the frame is made, since the look is chosen at creation.
    for (const Case c : {Case{true, true, 8, false}, Case{false, true, 1, true}, Case{false, false, 2, false}}) {
        newerRuntime(c.newer);
        theme(c.theme);
        auto r = made<Ramka>("Ramka", area, pair(5, 5), pair(100, 40));
        EXPECT_EQ(r->type, c.type);
        EXPECT_EQ(r->aBorders.isArray(), c.lines);
        EXPECT_TRUE(r->clipChildren);
        EXPECT_EQ(r->status(), 1);  // created by new alone
        // The look stays the one chosen at creation.
        newerRuntime(false);
        theme(!c.theme);
        r->setSize(pair(120, 50));
        EXPECT_EQ(r->type, c.type);
        EXPECT_EQ(r->aBorders.isArray(), c.lines);
    }
}

TEST_F(RamkaTest, AFrameWithoutASizeGetsItsLinesAtTheFirstSetSize) {
    theme(true);
    auto r = made<Ramka>("Ramka", area, pair(5, 5));
    EXPECT_EQ(pairOf(r->currentSize()), Pair(0, 0));
    // For 300 by 50 the top line lies at y = 50 - 1 = 49 and the right one at x = 300 - 1 = 299;
    // the uprights are 49 high and end just under the top line.
    const Geometry want{{{0, 0}, {1, 49}}, {{0, 49}, {300, 1}}, {{299, 0}, {1, 49}}, {{0, 0}, {300, 1}}};
    send(Value(r), "setSize", pair(300, 50));
    EXPECT_EQ(lines(r->aBorders), want);
    auto moved = made<Ramka>("Ramka", area, pair(5, 5));
    // The other way to a first size. The lines match those of setSize because moving the frame
    // does not change positions inside it.
    send(Value(moved), "setPosAndSize", pair(7, 8), pair(300, 50));
    EXPECT_EQ(lines(moved->aBorders), want);
    EXPECT_EQ(pairOf(moved->currentPos()), Pair(7, 8));
    for (const Value& l : r->aBorders.asArray()->items()) EXPECT_EQ(get(l, "type").toNumber(), 9);
}

TEST_F(RamkaTest, GroupFrameBorderLinesRunBelowTheCaption) {
    theme(true);
    auto g = group(pair(200, 100));
    // Creation takes 6 off the height, 100 to 94, and the top line lies another 6 lower, at 88. A
    // later setSize(200, 60) keeps 60 as given and puts the line at 54.
    EXPECT_EQ(pairOf(g->currentSize()), Pair(200, 94));
    EXPECT_EQ(lines(g->aBorders), (Geometry{{{0, 0}, {1, 88}}, {{0, 88}, {200, 1}}, {{199, 0}, {1, 88}}, {{0, 0}, {200, 1}}}));
    send(Value(g), "setSize", pair(200, 60));
    EXPECT_EQ(lines(g->aBorders), (Geometry{{{0, 0}, {1, 54}}, {{0, 54}, {200, 1}}, {{199, 0}, {1, 54}}, {{0, 0}, {200, 1}}}));
    EXPECT_EQ(pairOf(g->currentSize()), Pair(200, 60));
    EXPECT_EQ(get(Value(g), "wszystkiePodpola").asArray()->size(), 4u);
}

TEST_F(RamkaTest, CaptionLabelsSitOnTheTopLineAndTheOuterOneStaysOnMove) {
    newerRuntime(true);
    const Value size = pair(200, 100);
    auto g = group(size);
    // Two reductions follow each other here: 100 to 96 in the caller's array, then 96 to 90 for
    // the frame itself.
    EXPECT_EQ(pairOf(size), Pair(200, 96));  // lowered in the caller's array
    EXPECT_EQ(pairOf(g->currentSize()), Pair(200, 90));
    EXPECT_EQ(g->type, 8);
    const Value outer = g->aStatic.asArray()->get(1);
    const Value inner = g->aStatic.asArray()->get(2);
    // The outer label belongs to the frame's parent, so its place is the frame's position plus the
    // inner label's: 20 + 10 and 30 + 82. The inner one stands 8 below the frame's top, 90 - 8.
    EXPECT_EQ(pairOf(send(outer, "currentPos")), Pair(30, 112));
    EXPECT_TRUE(same(send(outer, "setParent"), area));
    EXPECT_EQ(pairOf(send(inner, "currentPos")), Pair(10, 82));
    EXPECT_TRUE(get(outer, "autoSize").toLogical(false));
    EXPECT_EQ(get(Value(g), "wszystkiePodpola").asArray()->size(), 2u);

    // A move alone leaves the outer label behind; the next setSize recomputes it from the new
    // position, giving 60 + 10 and 40 + 52.
    send(Value(g), "setPos", pair(60, 40));
    EXPECT_EQ(pairOf(send(outer, "currentPos")), Pair(30, 112));

    send(Value(g), "setSize", pair(200, 60));
    EXPECT_EQ(pairOf(send(inner, "currentPos")), Pair(10, 52));
    EXPECT_EQ(pairOf(send(outer, "currentPos")), Pair(70, 92));
}

TEST_F(RamkaTest, ReadingTheCaptionKeepsItAndOnlyTextIsAssigned) {
    for (bool newer : {true, false}) {
        for (bool themed : {true, false}) {
            newerRuntime(newer);
            theme(themed);
            auto g = group(pair(200, 100), "Adres");
            const Value frame(g);
            // The border-line look draws no caption: its static gets none at creation.
            const std::string shown = !newer && themed ? "" : "Adres";
            EXPECT_EQ(get(frame, "caption").toText(), shown);
            // The second read would differ if the first had changed the stored text.
            EXPECT_EQ(get(frame, "caption").toText(), shown);
            set(frame, "caption", Value(12));
            EXPECT_EQ(get(frame, "caption").toText(), shown);
            set(frame, "caption", Value("Kontakt"));
            EXPECT_EQ(get(frame, "caption").toText(), "Kontakt");
            // Looks without label statics have no further copies of the caption to compare.
            if (!g->aStatic.isArray()) continue;
            for (const Value& label : g->aStatic.asArray()->items()) {
                EXPECT_EQ(get(label, "caption").toText(), "Kontakt");
            }
        }
    }
}

TEST_F(RamkaTest, TheGroupBoxLookShowsTheCaptionItselfAndHasNoCompanions) {
    auto g = group(pair(200, 100), "Adres");
    EXPECT_EQ(g->type, 2);
    EXPECT_EQ(g->caption.toText(), "Adres");
    EXPECT_EQ(pairOf(g->currentSize()), Pair(200, 94));
    const Value all = get(Value(g), "wszystkiePodpola");
    ASSERT_TRUE(all.isArray());
    // An empty array rather than an empty value, so a caller can walk the companions without a
    // check.
    EXPECT_TRUE(all.asArray()->empty());
}

}  // namespace
}  // namespace kad
