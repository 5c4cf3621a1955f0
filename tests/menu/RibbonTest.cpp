// The ribbon strip and its tabs: the strip's size from its parent at scales 1
// and 1.5, the upper line, the timer's tick and the paint that evaluates, the
// highlight and evaluate relays across tabs, the coloured bitmaps, and the
// tab's compaction of its sections.
#include <gtest/gtest.h>

#include <utility>

#include "platform/gui/AppEvents.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/ThreadState.h"
#include "platform/thread/Thread.h"
#include "tests/menu/RibbonFixture.h"

namespace kad::test {
namespace {

// A part that records what the relays bring it, by identity only: holding
// the parts announced would make a part hold itself.
class RecordingPart : public RibbonPart {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingPart, RibbonPart>("RecordingPart", [](ClassBuilder<RecordingPart>& c) {
            // Argument 0 is the part announced and argument 1 the sender, so a pair shows both who
            // was highlighted and through which section the news came.
            c.method("highlight", [](RecordingPart& p, Args& a) { p.highlights.emplace_back(id(arg(a, 0)), id(arg(a, 1))); })
                .method("evaluate", [](RecordingPart& p, Args& a) {
                    p.evaluations.push_back(id(arg(a, 0)));
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(RecordingPart)
    static const Object* id(const Value& v) { return v.isObject() ? v.asObject().get() : nullptr; }
    // One pair per highlight received. The raw pointers are only compared, never followed, and own
    // nothing; a value that is no object is kept as null.
    std::vector<std::pair<const Object*, const Object*>> highlights;
    // The senders, one entry per evaluate received, so the size also counts the calls.
    std::vector<const Object*> evaluations;
};

class RibbonTest : public RibbonFixture {
protected:

    static Ribbon& r(const Value& v) { return *as<Ribbon>(v); }
    // The part is built directly and then given its section through init. Nothing else here adds
    // it to the section, so the relay test relies on init for that.
    static std::shared_ptr<RecordingPart> recording(const Value& section) {
        auto p = std::make_shared<RecordingPart>();
        Args a{section};
        p->init(a);
        return p;
    }
    // Lets the timer thread post while the test waits, until `done` holds.
    bool waitFor(const std::function<bool()>& done) {
        // The cap of 500 rounds makes a tick that never comes a false answer instead of a hanging
        // test.
        for (int i = 0; i < 500 && !done(); ++i) {
            {
                // The timer thread needs the model's lock to post. The inner braces end the
                // release before the events are run, so the test holds the lock again by then.
                GuiRelease unlocked;
                waitRealTime(1);
            }
            gui.runUntilIdle();
        }
        // Asked once more, because the loop may have ended on its count just as the last round
        // brought the event.
        return done();
    }
};

TEST_F(RibbonTest, TheStripIsAsWideAsItsParentScaledAndAHundredHigh) {
    struct Case {
        int dpi;
        Size strip;
    };
    // 144 / 96 is 1.5, so 1000 by 100 becomes 1500 by 150.
    for (const Case c : {Case{96, {1000, 100}}, Case{144, {1500, 150}}}) {
        SCOPED_TRACE(c.dpi);
        screenAt(c.dpi);
        // The strip starts at 10 by 10, unlike either expected size, so it shows which step
        // resizes it.
        const Value ribbon = newRibbon({10, 10});
        // currentSize computes the wanted size from the parent and already answers it before
        // create; the strip itself is resized only by layout below.
        EXPECT_EQ(sizeAnswered(ribbon, "currentSize"), (Size{c.strip.w, c.strip.h}));
        send(ribbon, "create");
        const auto line = win(r(ribbon).oUpperLine);
        EXPECT_EQ(line->status(), 1);
        EXPECT_EQ(as<XbpStatic>(r(ribbon).oUpperLine)->type, 17);
        // Only the line's width follows the scale; its height is 2 at both.
        EXPECT_EQ(line->size(), (Size{c.strip.w, 2}));
        EXPECT_EQ(line->pos(), (Point{0, 0}));
        EXPECT_EQ(sizeOfPart(ribbon), (Size{10, 10})) << "create keeps the constructor's size";
        EXPECT_TRUE(win(ribbon)->clipSiblings);
        EXPECT_EQ(win(ribbon)->colorBG(), Value(-255));
        send(ribbon, "layout");
        EXPECT_EQ(sizeOfPart(ribbon), c.strip);
        EXPECT_EQ(line->size(), (Size{c.strip.w, 2}));
        // Destroying the strip ends its timer before the next case changes the scale.
        win(ribbon)->destroy();
    }
}

TEST_F(RibbonTest, WithoutTabsCreateStartsTheTimerAndLayoutSizesStripAndLine) {
    // Declared first, so the diagnostic mode is on before layout runs and is put back after the
    // other locals are gone.
    TraceLog trace;
    const auto parent = part<XbpStatic>(window, {0, 0}, {800, 200});
    const Value ribbon = send(ClassObject("Ribbon"), "new", Value(parent), Value(), pair(0, 0), pair(10, 10));
    send(ribbon, "create");
    auto thread = std::dynamic_pointer_cast<Thread>(r(ribbon).oThread.asObject());
    ASSERT_TRUE(thread);
    EXPECT_TRUE(thread->active());
    // The interval counts hundredths of a second: 250 is 2.5 s.
    EXPECT_EQ(thread->interval(), 250);
    send(ribbon, "layout");
    EXPECT_EQ(sizeOfPart(ribbon), (Size{800, 100}));
    EXPECT_EQ(sizeOfPart(r(ribbon).oUpperLine), (Size{800, 2}));
    // The whole list is compared, so a trace written by create would fail this too.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"+Ribbon:layout", "-Ribbon:layout"}));

    // The test's own pointer keeps the thread object alive, so its state can still be read after
    // the strip is destroyed.
    win(ribbon)->destroy();
    EXPECT_FALSE(thread->active()) << "destroy stops the timer and waits for it";
}

TEST_F(RibbonTest, DestroyingAStripRightAfterCreateWaitsForItsFirstTick) {
    // The first tick is posted at once and waits for the model's lock, which
    // destroy holds: destroy must let it through, and its event must die with the strip.
    for (int round = 0; round < 20; ++round) {
        const Value ribbon = newRibbon();
        newButton(newSection(newTab(ribbon)));
        send(ribbon, "create");
        const auto thread = std::dynamic_pointer_cast<Thread>(r(ribbon).oThread.asObject());
        win(ribbon)->destroy();
        EXPECT_FALSE(thread->active()) << "round " << round;
        // Runs whatever the tick left in the queue, now that its strip has been destroyed.
        gui.runUntilIdle();
    }
}

TEST_F(RibbonTest, TheTickPaintsTheStripWhichEvaluatesEveryButton) {
    const Value ribbon = newRibbon();
    const Value tab = newTab(ribbon);
    const Value section = newSection(tab);
    const Value button = newButton(section, "Akcja", Value(ribbon::kImage), Value(ribbon::kDisabled));
    int asked = 0;
    bool enabled = true;
    set(button, "canActivate", answering(enabled, &asked));
    send(ribbon, "create");
    send(ribbon, "layout");
    gui.runUntilIdle();
    // The timer's first tick comes at once; later ones every 2.5 s.
    const int before = asked;
    // This tick comes from the real timer thread; the later ones are posted by hand, to spare the
    // wait of 2.5 s.
    ASSERT_TRUE(waitFor([&] { return asked > before; })) << "no tick reached the strip";

    // Watching starts only after the first paints, so the count holds just what the ticks below
    // cause.
    const Repaints& repaints = Repaints::watch({win(ribbon).get()});
    const int now = asked;
    ASSERT_TRUE(PostAppEvent(Ribbon::kTick, Value(), Value(), ribbon));
    gui.runUntilIdle();
    EXPECT_EQ(asked, now + 1);
    EXPECT_EQ(repaints.n, 0) << "nothing changed, nothing repainted";

    // The button's condition sees this variable itself, so the next tick finds a changed answer
    // and has to repaint.
    enabled = false;
    ASSERT_TRUE(PostAppEvent(Ribbon::kTick, Value(), Value(), ribbon));
    gui.runUntilIdle();
    EXPECT_GT(repaints.n, 0);
    EXPECT_FALSE(send(button, "isEnabled").toLogical(true));
    EXPECT_TRUE(win(as<RibbonButton>(button)->oButtonDisabled)->isVisible());
}

TEST_F(RibbonTest, RelaysReachEveryPartOfEveryTabWithItsOwnSectionAsSender) {
    ScopedClass recordingClass{RecordingPart::later()};
    const Value ribbon = newRibbon();
    const Value tab1 = newTab(ribbon);
    const Value tab2 = newTab(ribbon);
    const Value s1 = newSection(tab1);
    const Value s2 = newSection(tab2);
    const Value s3 = newSection(tab2);
    const auto p1 = recording(s1);
    const auto p2 = recording(s2);
    const auto p3 = recording(s3);
    const std::pair<std::shared_ptr<RecordingPart>, Value> parts[] = {{p1, s1}, {p2, s2}, {p3, s3}};

    // p2 and p3 sit in the other tab, so they hear of this only if tab1 hands it up to the strip.
    send(tab1, "Evaluate");  // a caller naming no sender: up to the strip, down to every tab
    for (const auto& [p, s] : parts) {
        ASSERT_EQ(p->evaluations.size(), 1u);
        // Each part is told its own section as the sender, whichever tab the call began in.
        EXPECT_EQ(p->evaluations[0], RecordingPart::id(s));
    }
    send(s3, "Evaluate", Value(p3));  // from a part: the same
    // Exactly one more each: the tab that passed the call up does not get it twice.
    for (const auto& [p, s] : parts) EXPECT_EQ(p->evaluations.size(), 2u);

    // p1 belongs to tab1 although tab2 is told, and s2 is named as sender; still p1 hears s1 and
    // p3 hears s3.
    send(tab2, "Highlight", Value(p1), s2);
    for (const auto& [p, s] : parts) {
        ASSERT_EQ(p->highlights.size(), 1u);
        EXPECT_EQ(p->highlights[0].first, p1.get());
        EXPECT_EQ(p->highlights[0].second, RecordingPart::id(s));
    }
    // Sent to the strip itself, the relay only has to go down.
    send(ribbon, "highlight", Value(p2));
    for (const auto& [p, s] : parts) EXPECT_EQ(p->highlights.size(), 2u);
}

TEST_F(RibbonTest, CreateBitmapMakesANewOutlinedBitmapEachTime) {
    const Value colour(GraMakeRGBColor(10, 120, 200));
    const Value first = send(ClassObject("Ribbon"), "createBitmap", colour);
    const Value second = send(ClassObject("Ribbon"), "createBitmap", colour);
    ASSERT_TRUE(first.isObject() && second.isObject());
    EXPECT_NE(first.asObject(), second.asObject());
    for (const Value& v : {first, second}) {
        const auto bitmap = bitmapOf(v);
        EXPECT_EQ(bitmap->xSize, 800);
        EXPECT_EQ(bitmap->ySize, 100);
        // Row 50, column 400 is the middle of the 800 by 100 bitmap, well away from the outline.
        EXPECT_EQ(bitmap->pixels().at(50 * 800 + 400), 0xFFFFFFFFu) << "the interior keeps the start colour";
        const auto ops = bitmap->drawnOn();
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].kind, DrawKind::Box);
        EXPECT_EQ(ops[0].fill, 1);
        EXPECT_EQ(ops[0].attrs->fg, colour);
    }
}

// One strip with one empty tab. Each test adds its sections first, then sends create, then lays
// out.
class RibbonTabTest : public RibbonTest {
protected:
    RibbonTabTest() {
        ribbonValue = newRibbon();
        tab = newTab(ribbonValue);
    }
    // A compactable section of two buttons: 131 wide, 74 compacted.
    Value foldable(const std::string& name, bool compactable = true) {
        const Value s = newSection(tab, name, compactable);
        newButton(s);
        newButton(s);
        return s;
    }
    void create() { send(ribbonValue, "create"); }
    void layOut(double width) { send(tab, "LayOut", Value(width)); }
    // One mark per section from left to right: its name when compacted, "-" when not. "--C" means
    // that only the third of three is compacted.
    std::string compacted() const {
        std::string out;
        for (const Value& s : as<RibbonTab>(tab)->aSection.asArray()->items())
            out += get(s, "isCompacted").toLogical(false) ? get(s, "name").toText() : "-";
        return out;
    }
    // Array positions count from 1, so this is the width of the width and height pair.
    double width() const { return send(tab, "CurrentSize").asArray()->get(1).toNumber(); }

    Value ribbonValue, tab;
};

TEST_F(RibbonTabTest, CompactsTheRightmostCompactableSectionOnePerPass) {
    const Value a = foldable("A");
    const Value b = foldable("B");
    const Value c = foldable("C");
    create();
    layOut(10000);  // the sections make their compacted buttons
    const double full = width();
    // Each compacted section gives back 57.
    const double saves = 131 - 74;
    ASSERT_EQ(full, 3 * 131);
    EXPECT_EQ(posOfPart(a), (Point{0, 0}));
    EXPECT_EQ(posOfPart(b), (Point{131, 0}));
    EXPECT_EQ(posOfPart(c), (Point{262, 0}));
    EXPECT_EQ(sizeOfPart(tab), (Size{393, 100}));

    const std::pair<double, const char*> cases[] = {
        {full, "---"},                  // exactly as wide: not compacted
        {full - 1, "--C"},
        {full - saves - 1, "-BC"},
        {full - 2 * saves - 1, "ABC"},
        {10, "ABC"},                    // still too wide: keeps its width
        {full, "---"},                  // wider again: uncompacted first
        {full - saves, "--C"},
    };
    // The cases run on the same tab in this order, so each starts from the state the one before
    // left. At 392, C goes and 336 fits; at 335 that is 1 too wide, so B goes too, giving 279; at
    // 278 A follows, giving 222.
    for (const auto& [w, expected] : cases) {
        SCOPED_TRACE(w);
        layOut(w);
        EXPECT_EQ(compacted(), expected);
    }
    layOut(10);
    // 222 is the least three sections can take, so the tab stays wider than the 10 asked.
    EXPECT_EQ(width(), 3 * 74);
    EXPECT_EQ(posOfPart(c), (Point{148, 0}));
}

TEST_F(RibbonTabTest, ASectionThatIsNotCompactableIsPassedOver) {
    foldable("A");
    foldable("B", false);
    foldable("C");
    create();
    layOut(10000);
    const double full = width();
    // 393 - 58 is 335. Compacting C leaves 336, still 1 too wide; B may not be compacted, so A
    // goes and 279 fits.
    layOut(full - 57 - 1);
    EXPECT_EQ(compacted(), "A-C");
    // B keeps its 131 even when the tab remains far too wide.
    layOut(10);
    EXPECT_EQ(compacted(), "A-C");
}

TEST_F(RibbonTabTest, TheFirstLayoutMeasuresACompactedSectionWithoutItsButton) {
    foldable("A");
    foldable("B");
    foldable("C");
    create();
    // Without its button C compacts to its caption's share alone (under 50),
    // which is enough at first; measured with it (74), B must go as well.
    const double w = 2 * 131 + 50;
    // w is 312. The two full sections take 262, and C without its button adds less than 50, so one
    // compaction is enough.
    layOut(w);
    EXPECT_EQ(compacted(), "--C");
    // The same width gives another result: C now measures 74, the sum is 336, and compacting B
    // brings it to 279.
    layOut(w);
    EXPECT_EQ(compacted(), "-BC");
}

TEST_F(RibbonTabTest, ATabWithoutSectionsIsEmpty) {
    create();
    EXPECT_EQ(sizeAnswered(tab, "CurrentSize"), (Size{0, 0}));
    // A width offered does not stretch the tab: without sections even its height is 0, not 100.
    layOut(500);
    EXPECT_EQ(sizeOfPart(tab), (Size{0, 0}));
}

}  // namespace
}  // namespace kad::test
