// The more/less frame: its buttons and looks, the combo-box rule of its
// entries, registration, the preparation of levels and group frames, and the
// level change with its compaction, driven by name as the host drives it.
#include <algorithm>

#include "controls/RamkaGrupujaca.h"
#include "controls/RamkaWiecejMniej.h"
#include "controls/RamkaWiecejMniejDziecko.h"
#include "controls/RamkaWiecejMniejRamkaGrupujaca.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// PoleKursu: the exchange-rate field, whose companion is its button.
class PoleKursu : public XbpStaticScalable {
public:
    static const ClassInfo& later() {
        return later::standIn<PoleKursu, XbpStaticScalable>("PoleKursu", [](ClassBuilder<PoleKursu>& c) {
            c.method("wszystkiePodpola", [](PoleKursu& p, Args&) { return Value(makeArray({p.button})); });
        });
    }
    KAD_LATER_VIEW(PoleKursu)
    Value button;
};

// Compares object identity; two values without objects do not count as the same.
bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

void newerRuntime(bool on) {
    OutsideSettings s = OutsideSettings::get();
    s.newerRuntime = on;
    OutsideSettings::set(s);
}

class RamkaWiecejMniejTest : public ControlsTest {
protected:
    // The theme is on unless a test turns it off, so frames made here outside a window get border
    // lines under the older runtime.
    RamkaWiecejMniejTest() { theme(true); }
    ~RamkaWiecejMniejTest() override { newerRuntime(false); }

    Value frame(double w = 300, double h = 200, bool forWindow = false) {
        return send(ClassObject("RamkaWiecejMniej"), "new", area, pair(10, 10), pair(w, h), Value(true),
                    Value(forWindow));
    }
    // Creation takes two steps: new receives the parent, position and size, and create receives
    // the visibility as its sixth argument. The five empty values before it leave what new was
    // given in force.
    static Value control(const Value& parent, double x, double y, double w = 80, double h = 20, bool shown = true) {
        const Value c = send(ClassObject("XbpStaticScalable"), "new", parent, Value(), pair(x, y), pair(w, h));
        Args none{Value(), Value(), Value(), Value(), Value(), Value(shown)};
        send(c, "create", none);
        return c;
    }
    // The reference stays valid while some Value still holds the frame. The cast is not checked,
    // so f must hold a RamkaWiecejMniej.
    static RamkaWiecejMniej& of(const Value& f) { return *std::dynamic_pointer_cast<RamkaWiecejMniej>(f.asObject()); }
    static Value less(const Value& f) { return of(f).oPrzyciskMniej; }
    static Value more(const Value& f) { return of(f).oPrzyciskWiecej; }
    static Pair pos(const Value& c) { return pairOf(send(c, "currentPos")); }
    static Pair size(const Value& c) { return pairOf(send(c, "currentSize")); }
    static bool shown(const Value& c) { return send(c, "isVisible").toLogical(false); }
    static std::vector<double> levels(const Value& f) {
        std::vector<double> out;
        for (const Value& v : of(f).aPoziomy.asArray()->items()) out.push_back(v.asNumber());
        return out;
    }
    static Value level(const Value& f, double n) { return send(f, "zmienPoziomWiecejMniejNaKonkretny", Value(n)); }
    static double now(const Value& f) { return send(f, "poziomBiezacyWiecejMniej").asNumber(); }
    // The height passed in is 6 more than the frame ends up with under the border-line look: 66
    // gives 60.
    static Value groupFrame(const Value& parent, double x, double y, double w, double h) {
        return send(ClassObject("RamkaGrupujaca"), "new", parent, pair(x, y), pair(w, h), Value("Adres"));
    }
    static std::vector<Value> children(const Value& part) { return send(part, "childList").asArray()->items(); }

    // Declared before kurs_, so it is built first and destroyed last, and the registration of
    // PoleKursu begins and ends within its lifetime.
    later::LaterClasses later;
    ScopedClass kurs_{PoleKursu::later()};
};

// --- buttons and looks ------------------------------------------------------------

TEST_F(RamkaWiecejMniejTest, TheButtonsStandInTheTopRightCornerSmallBoldAndOutOfTheTabOrder) {
    for (bool forWindow : {false, true}) {
        SCOPED_TRACE(forWindow);
        const Value f = frame(300, 200, forWindow);
        // Each button is 50 by 15, so y is 200 - 15 = 185. In a window they reach the right edge,
        // at 200 and 250; elsewhere they stop 10 short of it, at 190 and 240.
        EXPECT_EQ(pos(less(f)), Pair(forWindow ? 200 : 190, 185));
        EXPECT_EQ(pos(more(f)), Pair(forWindow ? 250 : 240, 185));
        EXPECT_EQ(size(more(f)), Pair(50, 15));
        EXPECT_EQ(get(more(f), "caption"), Value("więcej"_cp));
        EXPECT_EQ(get(less(f), "caption"), Value("mniej"));
        EXPECT_FALSE(get(less(f), "tabStop").toLogical(true));
        const auto button = std::dynamic_pointer_cast<XbpWindow>(more(f).asObject());
        EXPECT_TRUE(button->font().bold);
        EXPECT_TRUE(shown(less(f)) && shown(more(f))) << "visible until the first update";
    }
}

TEST_F(RamkaWiecejMniejTest, WithoutLevelledFieldsBothHideAndExtraButtonsEndAtTheRightOfMore) {
    const Value f = frame();
    const Value a = send(f, "dodajPrzyciskDodatkowy", Value("Dodaj"), Value(40));
    // No width is given here, so this button gets 50, as the position check below shows.
    const Value b = send(f, "dodajPrzyciskDodatkowy", Value("Usuń"_cp));
    control(f, 10, 10);
    send(f, "przygotujWiecejMniej");
    EXPECT_FALSE(shown(less(f)));
    EXPECT_FALSE(shown(more(f)));
    // With both standard buttons hidden, the extras take over their place: the last added ends at
    // 290, and the one before it ends 10 to its left.
    EXPECT_EQ(pos(b), Pair(290 - 50, 185));
    EXPECT_EQ(pos(a), Pair(290 - 50 - 10 - 40, 185)) << "the first added leftmost";
    EXPECT_EQ(size(a), Pair(40, 15));
    send(f, "usunPrzyciskiDodatkowe");
    // Removal takes the button out of the created state; a created control answers 1.
    EXPECT_EQ(send(a, "status"), Value(0));
}

TEST_F(RamkaWiecejMniejTest, WithOneLevelTheTwoButtonsShareOnePlace) {
    const Value f = frame();
    send(f, "dodajPoleWiecejMniej", control(f, 10, 10), Value(1));
    send(f, "przygotujWiecejMniej");
    // With just levels 0 and 1 the frame is at one end or the other, so one button is visible at a
    // time and they need no separate places.
    EXPECT_EQ(pos(less(f)), pos(more(f)));
    EXPECT_TRUE(shown(more(f)));
    EXPECT_FALSE(shown(less(f)));
    send(f, "zmienPoziomWiecejMniejWKierunku", Value(1));
    EXPECT_TRUE(shown(less(f)));
    EXPECT_FALSE(shown(more(f)));
}

TEST_F(RamkaWiecejMniejTest, AtAMiddleLevelBothStandSideBySideAndExtrasStartTenLeftOfLess) {
    for (bool forWindow : {false, true}) {
        SCOPED_TRACE(forWindow);
        const Value f = frame(300, 200, forWindow);
        send(f, "dodajPoleWiecejMniej", control(f, 10, 10), Value(1));
        send(f, "dodajPoleWiecejMniej", control(f, 10, 40), Value(2));
        const Value extra = send(f, "dodajPrzyciskDodatkowy", Value("Inne"), Value(30));
        // The second argument is the starting level. Level 1 lies between 0 and 2, so there is a
        // step in both directions and both buttons show.
        send(f, "przygotujWiecejMniej", Value(), Value(1));
        EXPECT_TRUE(shown(less(f)) && shown(more(f)));
        EXPECT_EQ(pos(less(f)).first + 50, pos(more(f)).first);
        EXPECT_EQ(pos(more(f)).first + 50, forWindow ? 300 : 290);
        // For the plain frame less stands at 190, so the 30 wide extra goes to 150 and ends at
        // 180.
        EXPECT_EQ(pos(extra).first + 30, pos(less(f)).first - 10);
    }
}

TEST_F(RamkaWiecejMniejTest, ShowingAndHidingTheButtonsByTheHost) {
    const Value f = frame();
    send(f, "dodajPoleWiecejMniej", control(f, 10, 10), Value(1));
    send(f, "przygotujWiecejMniej");
    // Shows both buttons without asking the level; the level rule is applied again at the next
    // refresh, which then hides less at level 0.
    send(f, "pokazMniejWiecej");
    EXPECT_TRUE(shown(less(f))) << "at the lowest level too, until the next update";
    send(f, "odswiezRozmiar");
    EXPECT_FALSE(shown(less(f)));

    // Hiding by the host has to outlast level changes, each of which would otherwise bring one of
    // the buttons back.
    send(f, "ukryjMniejWiecej");
    for (double n : {1.0, 0.0, 1.0}) {
        level(f, n);
        EXPECT_FALSE(shown(less(f)) || shown(more(f))) << n;
    }
    send(f, "pokazMniejWiecej");
    // The loop above ended at level 1, the highest, so the refresh leaves less visible and hides
    // more.
    send(f, "odswiezRozmiar");
    EXPECT_TRUE(shown(less(f)));
    EXPECT_FALSE(shown(more(f)));
}

TEST_F(RamkaWiecejMniejTest, BorderLinesOnlyUnderTheThemeOutsideAWindowAndTheOlderRuntime) {
    // The frame in a window keeps type 1 and just loses its lines; the other two cases change the
    // type itself.
    const struct {
        bool forWindow, newer, themed;
        int type;
        bool lines;
    } cases[] = {
        {false, false, true, 1, true},
        {true, false, true, 1, false},
        {false, true, true, 8, false},
        {false, false, false, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        newerRuntime(c.newer);
        theme(c.themed);
        const Value f = frame(300, 200, c.forWindow);
        EXPECT_EQ(get(f, "type"), Value(c.type));
        EXPECT_EQ(of(f).aBorders.isArray(), c.lines);
        // The settings change before the resize, so a frame that chose its look again at that
        // moment would show a different type.
        newerRuntime(false);
        theme(true);
        // A resize moves only the buttons when there are no lines; each frame keeps its type.
        send(f, "setSize", pair(300, 150));
        EXPECT_EQ(get(f, "type"), Value(c.type));
        EXPECT_EQ(pos(more(f)).second, 135);
        // The two buttons, plus the four border lines where there are any.
        EXPECT_EQ(children(f).size(), c.lines ? 6u : 2u);
    }
}

TEST_F(RamkaWiecejMniejTest, AtScaleOneAndAHalfTheLinesFollowAResizeInLogicalPixels) {
    // 144 dots per inch against the usual 96 makes the scale 1.5. The expected numbers are the
    // same as at scale 1, because positions and sizes are exchanged in logical pixels.
    screen(144);
    theme(true);
    const Value f = frame(300, 200);
    int heard = 0;
    set(f, "resize", Value(makeBlock([&](Args&) {
            ++heard;
            return Value();
        })));
    send(f, "setSize", pair(300, 150));
    // The frame also has to follow its own resizes; that must neither replace the host's block nor
    // call it twice.
    EXPECT_EQ(heard, 1) << "the host's resize block still hears it";
    const auto lines = of(f).aBorders.asArray()->items();
    EXPECT_EQ(pos(lines[1]), Pair(0, 149));
    EXPECT_EQ(size(lines[1]), Pair(300, 1));
    EXPECT_EQ(pos(lines[2]), Pair(299, 0));
    EXPECT_EQ(size(lines[2]), Pair(1, 149));
    EXPECT_EQ(pos(more(f)), Pair(240, 135));
}

// --- entries and registration -----------------------------------------------------

TEST_F(RamkaWiecejMniejTest, ACombosEntryPresentsItsClosedBox) {
    // The height of 80 includes the drop-down list. The closed box is the top 20 of it, so it
    // starts at 100 + 80 - 20 = 160.
    const Value combo = send(ClassObject("XbpComboBoxScalable"), "new", area, Value(), pair(10, 100), pair(100, 80));
    send(combo, "create");
    const Value entry = send(ClassObject("RamkaWiecejMniejPole"), "new");
    set(entry, "oPole", combo);
    EXPECT_EQ(pos(entry), Pair(10, 160));
    EXPECT_EQ(size(entry), Pair(100, 20));
    const Value at = pair(10, 160);
    // Setting a position reverses the offset: 160 for the box means 100 for the combo. The sum has
    // to be done on a copy, or the caller's pair would be altered.
    send(entry, "setPos", at, Value(false));
    EXPECT_EQ(pos(combo), Pair(10, 100));
    EXPECT_EQ(pairOf(at), Pair(10, 160)) << "the caller's array";
    const Value plain = send(ClassObject("RamkaWiecejMniejPole"), "new");
    set(plain, "oPole", control(area, 5, 6));
    EXPECT_EQ(pos(plain), Pair(5, 6));
    EXPECT_EQ(size(plain), Pair(80, 20));
}

TEST_F(RamkaWiecejMniejTest, HidingBeforeThePreparationMarksNothingAndUnknownControlsAreNotHidden) {
    const Value f = frame();
    const Value a = control(f, 10, 10);
    // The frame has no entry for the control until the preparation, so there is nothing to mark as
    // hidden, and the later preparation leaves the control visible.
    send(f, "ukryjPole", a, Value(false));
    send(f, "przygotujWiecejMniej");
    EXPECT_FALSE(send(f, "czyUkryty", a).toLogical(true));
    EXPECT_TRUE(shown(a));
    // This control belongs to the area, not to the frame, so no entry exists for it and the answer
    // is false rather than an error.
    EXPECT_FALSE(send(f, "czyUkryty", control(area, 1, 1)).toLogical(true));
    send(f, "ukryjPole", a);
    EXPECT_TRUE(send(f, "czyUkryty", a).toLogical(false));
    EXPECT_FALSE(shown(a));
}

TEST_F(RamkaWiecejMniejTest, ATiedCompositeFieldBringsItsCompanionAlong) {
    const Value f = frame();
    const Value reference = control(f, 10, 100);
    auto kurs = std::dynamic_pointer_cast<PoleKursu>(send(ClassObject("PoleKursu"), "new").asObject());
    // Set before the registration, which asks the field for its companions at once.
    kurs->button = control(f, 100, 60, 20, 20);
    const Value entry = send(f, "dodajPoleStale", Value(kurs), reference);
    const auto tied = of(f).aPolaStale.asArray()->items();
    // One call yields two entries, the field's first and then its button's. The button is tied to
    // the same reference and takes its visibility from the field, so the pair moves and hides
    // together.
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_TRUE(same(tied[0], entry));
    EXPECT_TRUE(same(get(tied[1], "oPole"), kurs->button));
    EXPECT_TRUE(same(get(tied[1], "oPoleWzgledem"), reference));
    EXPECT_TRUE(same(get(tied[1], "oWidocznoscJakPole"), Value(kurs)));
}

// --- preparation --------------------------------------------------------------------

TEST_F(RamkaWiecejMniejTest, AControlTakesTheLevelOfAFieldItsRowMeetsTouchingIncluded) {
    // The field covers 98 to 118. A label starting at 118 just touches it and takes level 2, while
    // one at 119 misses it and stays at level 0, visible from the start.
    for (const auto& [y, hidden] : {std::pair{100.0, true}, {118.0, true}, {119.0, false}}) {
        SCOPED_TRACE(y);
        const Value f = frame();
        send(f, "dodajPoleWiecejMniej", control(f, 10, 98, 80, 20), Value(2));
        const Value label = control(f, 100, y, 60, 15);
        send(f, "przygotujWiecejMniej");
        EXPECT_EQ(!shown(label), hidden);
        level(f, 2);
        EXPECT_TRUE(shown(label));
    }
}

TEST_F(RamkaWiecejMniejTest, TheLevelListIsAscendingAndDistinct) {
    // Level 0 is in both lists although no field is registered at it, and the repeated 2 appears
    // once.
    const struct {
        std::vector<double> given, list;
    } cases[] = {{{2, 1, 3, 2}, {0, 1, 2, 3}}, {{1, -1}, {-1, 0, 1}}};
    for (const auto& c : cases) {
        const Value f = frame();
        double y = 0;
        // Steps of 25 with controls 20 high keep the rows from touching, so no field takes over a
        // neighbour's level.
        for (double n : c.given) send(f, "dodajPoleWiecejMniej", control(f, 10, y += 25), Value(n));
        send(f, "przygotujWiecejMniej");
        EXPECT_EQ(levels(f), c.list);
        EXPECT_EQ(now(f), 0) << "the level in force when the preparation began";
    }
}

// Both fields share one row and the frame starts at level 1. With the level-3 field registered
// first, the other keeps its own level 1 and shows; with it registered second, the other is raised
// to 3 and stays hidden.
TEST_F(RamkaWiecejMniejTest, AFieldTakesAHigherRowNeighboursLevelOnlyWhenRegisteredAfterIt) {
    for (bool higherFirst : {true, false}) {
        SCOPED_TRACE(higherFirst);
        const Value f = frame();
        const Value high = control(f, 10, 50);
        const Value low = control(f, 100, 50);
        if (higherFirst) send(f, "dodajPoleWiecejMniej", high, Value(3));
        send(f, "dodajPoleWiecejMniej", low, Value(1));
        if (!higherFirst) send(f, "dodajPoleWiecejMniej", high, Value(3));
        send(f, "przygotujWiecejMniej", Value(), Value(1));
        EXPECT_EQ(shown(low), higherFirst);
        EXPECT_FALSE(shown(high));
    }
}

TEST_F(RamkaWiecejMniejTest, ATiedFieldTakesItsReferencesLevelAndAHiddenControlStaysHidden) {
    const Value f = frame();
    const Value reference = control(f, 10, 10);
    send(f, "dodajPoleWiecejMniej", control(f, 10, 50), Value(2));
    const Value tied = control(f, 100, 50);
    send(f, "dodajPoleStale", tied, reference);
    // Created invisible. A level change must not show it, since being hidden beforehand is kept
    // apart from its level; an explicit pokazPole brings it out.
    const Value hidden = control(f, 10, 100, 80, 20, false);
    send(f, "przygotujWiecejMniej");
    EXPECT_TRUE(shown(tied)) << "level 0 of its reference, beside a level-2 field";
    for (double n : {0.0, 2.0}) {
        level(f, n);
        EXPECT_FALSE(shown(hidden));
    }
    send(f, "pokazPole", hidden);
    EXPECT_TRUE(shown(hidden));
}

TEST_F(RamkaWiecejMniejTest, DirectGroupFramesAreUnpackedIntoFrameCoordinatesInOrder) {
    const Value f = frame();
    const Value before = control(f, 10, 10, 20, 10);
    const Value group = groupFrame(f, 20, 40, 200, 120);
    const Value inside = control(group, 10, 10, 50, 20);
    const Value nested = groupFrame(group, 70, 10, 100, 60);
    const Value deep = control(nested, 5, 5, 20, 10);
    const Value after = control(f, 240, 10, 20, 10);
    send(f, "przygotujWiecejMniej");
    const auto list = children(f);
    // Gives the index in the child list, or the list's length when the control is no longer a
    // child of the frame.
    const auto at = [&](const Value& c) {
        return std::find_if(list.begin(), list.end(), [&](const Value& v) { return same(v, c); }) - list.begin();
    };
    // The group frame's lines are its children too, created before the fields, so they come first
    // when it is unpacked: four lines at g + 1 to g + 4, then the contents.
    const auto lines = std::dynamic_pointer_cast<RamkaGrupujaca>(group.asObject())->aBorders.asArray()->items();
    const auto g = at(group);
    EXPECT_EQ(at(before), g - 1);
    EXPECT_EQ(at(lines[0]), g + 1) << "the group frame's former children follow it directly";
    EXPECT_EQ(at(inside), g + 5);
    EXPECT_EQ(at(nested), g + 6);
    // This control was created after the group frame and must still come after its former
    // children, so they are inserted in the middle of the list and not added at its end.
    EXPECT_EQ(at(after), g + 7);
    // Its position was relative to the group frame and is now relative to the outer frame: 20 + 10
    // and 40 + 10.
    EXPECT_EQ(pos(inside), Pair(30, 50));
    EXPECT_TRUE(same(send(deep, "setParent"), nested)) << "a nested group frame stays whole";
    EXPECT_TRUE(children(group).empty());

    std::size_t entries = 0, elements = 0;
    for (const Value& e : of(f).aDzieci.asArray()->items()) {
        ++entries;
        if (get(e, "lElementRamki").toLogical(false)) ++elements;
        EXPECT_FALSE(same(get(e, "oPole"), less(f)) || same(get(e, "oPole"), more(f)));
    }
    // The nine are before, group, its four lines, inside, nested and after. The deep control stays
    // within nested and gets no entry here.
    EXPECT_EQ(entries, 9u) << "no entries for the buttons or the frame's own lines";
    EXPECT_EQ(elements, 6u) << "both group frames and the four lines";
}

TEST_F(RamkaWiecejMniejTest, GroupFrameInsetsAreTheNearestDistancesCappedAtTheirStart) {
    const Value f = frame();
    const Value group = groupFrame(f, 20, 20, 200, 66);  // 60 high once the lines take their 6
    control(group, 10, 6, 180, 46);                      // 8 below the top, 6 above the bottom
    const Value empty = groupFrame(f, 20, 120, 200, 66);
    send(f, "przygotujWiecejMniej");
    const auto groups = of(f).aRamkiGrupujace.asArray()->items();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(size(group), Pair(200, 60));
    const auto insets = [](const Value& g) {
        std::vector<double> out;
        const Value insets = get(g, "aOdsuniecia");
        for (const Value& v : insets.asArray()->items()) out.push_back(v.asNumber());
        return out;
    };
    // The top distance comes first, 60 - (6 + 46) = 8, and the bottom one third, 6. The sides are
    // both 10.
    EXPECT_EQ(insets(groups[0]), (std::vector<double>{8, 10, 6, 10}));
    // Each distance starts at its cap and is lowered by nearer content, so an empty group frame
    // keeps the caps.
    EXPECT_EQ(insets(groups[1]), (std::vector<double>{30, 100, 100, 30})) << "no content: the caps";
    // Two steps lead to the control: the group record's oPole is the frame's entry, and that
    // entry's oPole is the control itself.
    EXPECT_TRUE(same(get(get(groups[0], "oPole"), "oPole"), group));
    EXPECT_TRUE(same(get(get(groups[1], "oPole"), "oPole"), empty));
}

TEST_F(RamkaWiecejMniejTest, ASecondPreparationStillRefitsEachGroupFrame) {
    const Value f = frame();
    const Value group = groupFrame(f, 20, 20, 200, 86);
    const Value top = control(group, 10, 40, 100, 20);
    const Value bottom = control(group, 10, 10, 100, 20);
    send(f, "dodajPoleWiecejMniej", bottom, Value(1));
    send(f, "przygotujWiecejMniej", Value(), Value(1));
    // By now the fields are the outer frame's children and the group frame has none left, so its
    // contents cannot be found again by asking it. They have to be carried over from the first
    // preparation.
    send(f, "przygotujWiecejMniej", Value(), Value(1));
    EXPECT_TRUE(errors.empty());
    const auto groups = of(f).aRamkiGrupujace.asArray()->items();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(get(groups[0], "aDzieci").asArray()->size(), 6u) << "four lines and the two fields";
    const Pair full = size(group);
    level(f, 0);
    // The group frame is 80 high, with 20 above the top field and 10 below the bottom one. Around
    // the top field alone that makes 20 + 20 + 10 = 50, which is 30 less.
    EXPECT_EQ(size(group), Pair(full.first, full.second - 30)) << "refitted around the top field";
    // The field lands at the group frame's bottom, 20, plus the kept distance of 10.
    EXPECT_EQ(pos(top), Pair(30, 30)) << "down to the group frame's bottom line";
    EXPECT_EQ(pos(group), Pair(20, 20));
    EXPECT_EQ(send(f, "redukcjaBiezacaWiecejMniej"), Value(30));
}

// --- level change ---------------------------------------------------------------------

TEST_F(RamkaWiecejMniejTest, RequestsSnapToTheListedLevelsAndSteppingStopsAtTheEnds) {
    const Value f = frame();
    send(f, "dodajPoleWiecejMniej", control(f, 10, 10), Value(1));
    const Value two = control(f, 10, 40);
    send(f, "dodajPoleWiecejMniej", two, Value(2));
    send(f, "przygotujWiecejMniej");
    // The levels are 0, 1 and 2. A request between two of them goes to the lower, 1.5 to 1, and
    // one outside the range goes to the nearest end.
    for (const auto& [asked, applied] : {std::pair{1.5, 1.0}, {-3.0, 0.0}, {7.0, 2.0}}) {
        level(f, asked);
        EXPECT_EQ(now(f), applied) << asked;
    }
    EXPECT_TRUE(shown(two));
    send(f, "zmienPoziomWiecejMniejWKierunku", Value(1));
    EXPECT_EQ(now(f), 2);
    level(f, 0);
    // A step below the lowest level leaves the level at 0, however large the step asked for.
    send(f, "zmienPoziomWiecejMniejWKierunku", Value(-5));
    EXPECT_EQ(now(f), 0);
    EXPECT_FALSE(shown(two));
}

TEST_F(RamkaWiecejMniejTest, AHiddenRowIsClosedByBringingTheRowsAboveDown) {
    const Value f = frame(300, 200);
    const Value a = control(f, 10, 130);  // bottom 130
    const Value b = control(f, 10, 90);   // bottom 90: 40 between the bottoms
    const Value c = control(f, 10, 50);
    const Value label = control(f, 100, 135, 40, 10);  // beside A, shorter
    send(f, "dodajPoleWiecejMniej", b, Value(1));
    int told = 0;
    Pair sizeWhenTold;
    bool cShownWhenTold = false;
    // The block receives the frame as its first argument. It records the state at the moment of
    // the call, because the order of shrinking, telling and showing cannot be read from the final
    // state.
    const Value onChange = Value(makeBlock([&](Args& args) {
        ++told;
        sizeWhenTold = size(args.at(0));
        // This records the visibility of b, the row that the level change hides and shows.
        cShownWhenTold = shown(b);
        return Value();
    }));
    send(f, "przygotujWiecejMniej", onChange, Value(1));
    // The preparation ends in a level update of its own, so the host is told once before any
    // change of level.
    EXPECT_EQ(told, 1);
    level(f, 0);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(pos(c), Pair(10, 50));
    // The row moves by the distance between the bottoms, 130 - 90 = 40, and the frame loses the
    // same 40, so the space above the rows stays as it was.
    EXPECT_EQ(pos(a), Pair(10, 90)) << "A stands where B stood";
    EXPECT_EQ(pos(label), Pair(100, 95)) << "follows A's row";
    EXPECT_EQ(send(f, "redukcjaBiezacaWiecejMniej"), Value(40));
    EXPECT_EQ(size(f), Pair(300, 160));
    EXPECT_EQ(sizeWhenTold, Pair(300, 160)) << "told after the frame shrank";
    // The buttons keep to the top edge of the shrunken frame: 160 - 15 = 145.
    EXPECT_EQ(pos(more(f)).second, 145);

    level(f, 1);
    EXPECT_FALSE(cShownWhenTold) << "told before the newly visible controls show";
    // The rows return to the places they had at the preparation, so repeated changes of level do
    // not add up to a drift.
    EXPECT_EQ(pos(a), Pair(10, 130));
    EXPECT_EQ(pos(label), Pair(100, 135));
    EXPECT_EQ(size(f), Pair(300, 200)) << "back at full height";
    EXPECT_TRUE(shown(b));
}

TEST_F(RamkaWiecejMniejTest, HidingOnlyTheLowestRowMovesNothing) {
    const Value f = frame(300, 200);
    const Value a = control(f, 10, 130);
    // No visible row lies below this one, so there is nothing to bring the upper row down to. The
    // gap stays and the frame keeps its height.
    const Value low = control(f, 10, 50);
    send(f, "dodajPoleWiecejMniej", low, Value(1));
    send(f, "przygotujWiecejMniej");
    EXPECT_EQ(pos(a), Pair(10, 130));
    EXPECT_EQ(size(f), Pair(300, 200));
    EXPECT_EQ(send(f, "redukcjaBiezacaWiecejMniej"), Value(0));
}

TEST_F(RamkaWiecejMniejTest, AShortLabelBesideATallerFieldPullsNothingDownByItself) {
    const Value f = frame(300, 200);
    const Value field = control(f, 10, 120, 80, 30);   // top 150
    const Value label = control(f, 100, 125, 40, 15);  // top 140, same row
    const Value hidden = control(f, 10, 80, 80, 20);
    control(f, 10, 40);
    send(f, "dodajPoleWiecejMniej", hidden, Value(1));
    send(f, "przygotujWiecejMniej");
    // The field drops from 120 to 80, the hidden row's bottom. The label goes down by the same 40,
    // from 125 to 85, and stays 5 above the field's bottom.
    EXPECT_EQ(pos(field), Pair(10, 80));
    EXPECT_EQ(pos(label), Pair(100, 85)) << "moved once, by the field's gap";
    EXPECT_EQ(send(f, "redukcjaBiezacaWiecejMniej"), Value(40));
}

TEST_F(RamkaWiecejMniejTest, TiedControlsAndCombosFollowTheirPlaces) {
    const Value f = frame(300, 250);
    const Value field = control(f, 10, 150);
    const Value caption = control(f, 10, 175, 60, 15);  // 5 above the field's top
    const Value combo = send(ClassObject("XbpComboBoxScalable"), "new", f, Value(), pair(100, 100), pair(100, 80));
    // The closed box shares a row with the field at 150 to 170, so the combo has to move with that
    // row.
    send(combo, "create");  // shows its box at 160..180
    const Value hidden = control(f, 10, 110);
    control(f, 10, 70);
    send(f, "dodajPoleStale", caption, field);
    send(f, "dodajPoleWiecejMniej", hidden, Value(1));
    send(f, "przygotujWiecejMniej");
    EXPECT_EQ(pos(field), Pair(10, 110));
    // The caption lies above the field without touching it. Being tied, it keeps its distance from
    // the field instead of being treated as a row of its own.
    EXPECT_EQ(pos(caption).second - (pos(field).second + 20), 5);
    // The box goes down 40, from 160 to 120. The combo itself lies 60 below its box, so it has to
    // be set to 60 and not to 120.
    EXPECT_EQ(pos(combo), Pair(100, 60)) << "its box lands at 120, where the computed position says";
    level(f, 1);
    EXPECT_EQ(pos(combo), Pair(100, 100));
    EXPECT_EQ(pos(caption), Pair(10, 175));
}

TEST_F(RamkaWiecejMniejTest, HidingAFieldClosesItsGapAndShowingBringsItBack) {
    const Value f = frame(300, 200);
    const Value a = control(f, 10, 130);
    const Value b = control(f, 10, 90);
    control(f, 10, 50);
    // No field has a level here: hiding a single control goes through the same closing of gaps as
    // a change of level.
    send(f, "przygotujWiecejMniej");
    send(f, "ukryjPole", b);
    EXPECT_FALSE(shown(b));
    EXPECT_EQ(pos(a), Pair(10, 90));
    send(f, "pokazPole", b);
    EXPECT_TRUE(shown(b));
    EXPECT_EQ(pos(a), Pair(10, 130));
}

TEST_F(RamkaWiecejMniejTest, AGroupFrameWithAllItsContentHiddenGoesWithItsLinesAndComesBackRefitted) {
    const Value f = frame(300, 250);
    const Value group = groupFrame(f, 20, 100, 200, 66);
    const Value inside = control(group, 10, 10, 100, 20);
    control(f, 20, 20);
    send(f, "dodajPoleWiecejMniej", inside, Value(1));
    send(f, "przygotujWiecejMniej", Value(), Value(1));
    // Taken after the preparation at level 1, when everything is visible, as the place to which
    // the group frame must return.
    const Pair place = pos(group);
    const auto lines = std::dynamic_pointer_cast<RamkaGrupujaca>(group.asObject())->aBorders.asArray()->items();
    level(f, 0);
    EXPECT_FALSE(shown(group));
    // After the unpacking the lines are children of the outer frame, so hiding the group frame
    // would not hide them; each one needs its own change.
    for (const Value& line : lines) EXPECT_FALSE(shown(line));
    // Even while hidden, the group frame must not be given a place outside the outer frame through
    // sums over content that is not there.
    EXPECT_GE(pos(group).first, 0);
    EXPECT_GE(pos(group).second, 0);
    level(f, 1);
    EXPECT_TRUE(shown(group));
    for (const Value& line : lines) EXPECT_TRUE(shown(line));
    EXPECT_EQ(pos(group), place);
}

TEST_F(RamkaWiecejMniejTest, AGroupFrameAboveAHiddenRowStaysClearOfTheRowBelow) {
    const Value f = frame(300, 250);
    const Value group = groupFrame(f, 10, 70, 260, 86);  // box 70..150, content 20 above its bottom
    control(group, 10, 20, 100, 20);
    const Value hidden = control(f, 10, 30);             // 30..50
    const Value below = control(f, 10, 5);               // 5..25
    send(f, "dodajPoleWiecejMniej", hidden, Value(1));
    send(f, "przygotujWiecejMniej");
    // The box must be measured, not its content. Bringing the content from 90 down to 30 would put
    // the box at 10, across the row at 5 to 25; measured by the box, 70 goes to 30.
    EXPECT_EQ(pos(group).second, 30) << "5 above the row below, as the hidden row stood";
    EXPECT_EQ(pos(below), Pair(10, 5));
    EXPECT_EQ(send(f, "redukcjaBiezacaWiecejMniej"), Value(40));
}

TEST_F(RamkaWiecejMniejTest, ClicksOnTheButtonsStepTheLevel) {
    const Value f = frame();
    send(f, "dodajPoleWiecejMniej", control(f, 10, 10), Value(1));
    send(f, "dodajPoleWiecejMniej", control(f, 10, 40), Value(2));
    send(f, "przygotujWiecejMniej");
    // Each press after a press elsewhere, so no two make a double click.
    for (const auto& [button, after] : {std::pair{more(f), 1.0}, {less(f), 0.0}, {more(f), 1.0}, {less(f), 0.0}}) {
        gui.click(std::dynamic_pointer_cast<XbpWindow>(button.asObject()));
        // The click is carried out by the event loop, so the level is read after the queue has
        // emptied.
        gui.runUntilIdle();
        EXPECT_EQ(now(f), after);
    }
}

}  // namespace
}  // namespace kad
