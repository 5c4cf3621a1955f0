// Drag and drop: a control moved with the mouse through the host's loop (no
// move without real motion, the pickup into the dialog's drawing area, the
// master told where the pointer was, one move at a time, the pace at a display
// scale of 1.5), and file drops on zones with and without extension lists.
#include "composite/DragAndDrop.h"
#include "platform/gui/DragData.h"
#include "platform/gui/Events.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/LaterClasses.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

// The master of a move: a part that keeps every endDrag it hears.
class Master : public XbpStatic {
public:
    // endDrag copies its whole argument list into `ends` and hands back an empty value. It changes
    // no parent itself, so a new parent seen by a test was set by the move.
    static const ClassInfo& later() {
        return later::standIn<Master, XbpStatic>("TestowyMistrz", [](ClassBuilder<Master>& c) {
            c.method("endDrag", [](Master& m, Args& a) {
                m.ends.push_back(a);
                return Value();
            });
        });
    }
    KAD_LATER_VIEW(Master)
    std::vector<Args> ends;
};

class DragAndDropTest : public CompositeTest {
protected:
    DragAndDropTest() { gui.deliverAsHost(true); }

    // A frame at {50, 50} holding a control at {10, 10}; a press on the control starts its move.
    void build() {
        // The frame covers x 50 to 250 of the drawing area and the master starts at 300, so the
        // short drags in these tests never bring the pointer over the master.
        frame = later::partIn<XbpStaticScalable>(dlg, {50, 50}, {200, 100});
        control = later::partIn<XbpStaticScalable>(frame, {10, 10}, {40, 20});
        master = later::partIn<Master>(dlg, {300, 50}, {200, 100});
        // The slot captures the fixture and reads `control` and `master` at the press, so it works
        // on the parts of the latest build() call.
        control->lbDownSlot = block([this](Args&) {
            send(ClassObject("DragAndDrop"), "start", Value(ObjectRef(control)), Value(ObjectRef(master)));
        });
    }
    // The state of a move sits in class variables, not in an object, so the class itself is asked.
    // Idle means that the four variables are empty and the pickup flag is off; a single leftover
    // makes the answer false.
    static bool idle() {
        const ClassInfo& k = DragAndDrop::staticClass();
        for (const char* name : {"oXbp", "oMaster", "oParent", "aLastPos"})
            if (!k.classVar(name).isNil()) return false;
        return !k.classVar("lReadyForPickup").toLogical(true);
    }

    // Declared ahead of the parts: members are destroyed in reverse order, so this scope outlasts
    // the three pointers below.
    ScopedClass masterClass{Master::later()};
    std::shared_ptr<XbpStaticScalable> frame, control;
    std::shared_ptr<Master> master;
};

TEST_F(DragAndDropTest, APressAndReleaseWithoutMovementEndsSilently) {
    build();
    // Start and end are the same point, so the press starts a move that covers no distance. The
    // control has to stay in its frame, and the release still has to clear the class variables.
    gui.drag(control, {5, 5}, {5, 5});
    EXPECT_TRUE(master->ends.empty());
    EXPECT_EQ(control->parentPart(), frame);
    EXPECT_TRUE(idle());
}

TEST_F(DragAndDropTest, TheControlIsLiftedAtTheSamePlaceFollowsThePointerAndGoesToTheMaster) {
    build();
    const Point before = control->screenOrigin();
    gui.drag(control, {5, 5}, {15, 5});  // motions at 5, 10 and 15
    ASSERT_EQ(master->ends.size(), 1u);
    EXPECT_EQ(control->parentPart(), master);
    const Args& end = master->ends[0];
    EXPECT_EQ(end[0].asObject(), control);
    // The master gets screen coordinates: the origin the control had before the lift plus the
    // release offset {15, 5}. The origin is saved before the drag because the control has another
    // parent afterwards.
    const Point pointer{before.x + 15, before.y + 5};
    EXPECT_EQ(at(end[1], 1), pointer.x);
    EXPECT_EQ(at(end[1], 2), pointer.y);
    EXPECT_TRUE(idle());
}

TEST_F(DragAndDropTest, DuringTheMoveTheControlStandsInTheDrawingAreaAndKeepsPace) {
    for (int dpi : {96, 144}) {
        window({600, 400}, dpi);
        // window() has just replaced the dialog, so the parts are made again inside the new one;
        // those of the previous pass belong to the destroyed dialog.
        build();
        const Point before = control->screenOrigin();
        std::vector<Point> seen;
        std::vector<bool> inArea;
        master->ends.clear();
        // Watch the control after each motion the host's loop hands on.
        frame->motionSlot = control->motionSlot = dlg->area()->motionSlot = block([&](Args&) {
            // Samples are taken during the motions, because after the release the control already
            // stands in the master.
            seen.push_back(control->screenOrigin());
            inArea.push_back(control->parentPart() == dlg->area());
        });
        gui.drag(control, {5, 5}, {25, 5});  // 5 -> 15 -> 25
        ASSERT_FALSE(seen.empty()) << dpi;
        // The pointer goes from 5 to 25, so the control must have moved by 20 at both scales. A
        // distance scaled once more at 144 dpi would give 30.
        EXPECT_EQ(seen.back().x, before.x + 20) << dpi;
        EXPECT_EQ(seen.back().y, before.y) << dpi;
        EXPECT_TRUE(inArea.back()) << dpi;
        EXPECT_EQ(master->ends.size(), 1u) << dpi;
    }
}

TEST_F(DragAndDropTest, ASecondStartIsIgnoredAndEventsWithoutAMoveAreNotUsed) {
    build();
    const Value none = pointValue({1, 1});
    // With no move started, both mouse events are answered with false, which leaves them to the
    // caller.
    EXPECT_FALSE(DragAndDrop::handle(ev::Motion, none, {}, Value(ObjectRef(frame))));
    EXPECT_FALSE(DragAndDrop::handle(ev::LbUp, none, {}, Value(ObjectRef(frame))));
    DragAndDrop::start(Value(ObjectRef(control)), Value(ObjectRef(master)));
    // The frame is passed as both control and master, so either class variable would show it if
    // this second call overwrote the running move.
    DragAndDrop::start(Value(ObjectRef(frame)), Value(ObjectRef(frame)));
    EXPECT_EQ(DragAndDrop::staticClass().classVar("oXbp").asObject(), control);
    EXPECT_EQ(DragAndDrop::staticClass().classVar("oMaster").asObject(), master);
    // A running move takes the mouse events only; a key is still answered with false. The LbUp
    // below ends the move and empties the class variables.
    EXPECT_FALSE(DragAndDrop::handle(ev::Keyboard, Value(13), {}, Value(ObjectRef(frame))));
    EXPECT_TRUE(DragAndDrop::handle(ev::Motion, none, {}, Value(ObjectRef(control))));
    EXPECT_TRUE(DragAndDrop::handle(ev::LbUp, none, {}, Value(ObjectRef(control))));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(guarded([] { send(ClassObject("DragAndDrop"), "pickup"); })) << "pickup is the class's own";
}

class DropTest : public DragAndDropTest {
protected:
    // A zone on a static; `got` keeps what each drop handed over.
    std::shared_ptr<XbpStatic> zone(const Value& allowed) {
        // Every zone stands at the same place and appends to the shared `got`, so a test that
        // makes several has to clear `got` and destroy the old zone between them.
        auto z = later::partIn<XbpStatic>(dlg, {10, 10}, {100, 100});
        send(ClassObject("DragAndDrop"), "allowDrop", Value(ObjectRef(z)), Value(15), allowed,
             block([this](Args& a) { got.push_back(a[0]); }));
        return z;
    }
    static std::vector<std::string> names(const Value& v) {
        std::vector<std::string> out;
        for (const Value& e : v.asArray()->items()) out.push_back(e.toText());
        return out;
    }
    static Value images() { return Value(makeArray({Value("BMP"), Value("JPG"), Value("GIF")})); }
    std::vector<Value> got;
};

TEST_F(DropTest, AZoneTakesOnlyDropsWhoseEveryFileItAllows) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool taken;
    };
    // The first row mixes cases against the upper-case list, so the comparison must ignore case.
    // "BM" is a prefix of "BMP" and must still fail, which rules out a plain substring search.
    const Case cases[] = {
        {"all allowed", {"C:\\a\\x.bmp", "C:\\a\\y.JPG"}, true},
        {"one text file among pictures", {"C:\\a\\x.bmp", "C:\\a\\notes.txt"}, false},
        {"a shorter extension", {"C:\\a\\x.BM"}, false},
        {"no extension", {"C:\\a\\x"}, false},
    };
    for (const Case& c : cases) {
        got.clear();
        auto z = zone(images());
        std::vector<AnsiPath> files;
        for (const auto& f : c.files) files.push_back(AnsiPath::fromAnsi(f));
        // The return value and the block are checked together: a refused drop must not evaluate
        // the block even when some of its files were allowed.
        EXPECT_EQ(gui.drop(z, GuiDriver::fileList(files)), c.taken) << c.name;
        EXPECT_EQ(got.size(), c.taken ? 1u : 0u) << c.name;
        z->destroy();
    }
}

TEST_F(DropTest, AZoneWithoutAListHandsEveryNameOverInOrder) {
    auto z = zone(Value());
    // The names are deliberately unsorted, and one has no extension: without a list nothing is
    // filtered and the order of the drop is kept.
    EXPECT_TRUE(gui.drop(z, GuiDriver::fileList({AnsiPath::fromAnsi("/d/b.txt"), AnsiPath::fromAnsi("/d/a.exe"), AnsiPath::fromAnsi("/d/c")})));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(names(got[0]), (std::vector<std::string>{"/d/b.txt", "/d/a.exe", "/d/c"}));

    got.clear();
    EXPECT_TRUE(gui.drop(z, GuiDriver::fileList({}))) << "an empty list is taken";
    EXPECT_TRUE(got.empty()) << "and evaluates nothing";

    auto text = std::make_shared<DragData>();
    text->SetData(Value(1), Value("tekst"));
    EXPECT_FALSE(gui.drop(z, text)) << "another format is refused";
}

TEST_F(DropTest, NamesComeThroughTheOemMendingOfTheProgram) {
    auto z = zone(Value());
    // 1250 "Ş" (0xAA) turns into 852 0xB8 on the way in; "|" stays "|".
    const std::string cedilla = std::string("/d/a") + '\xAA' + "b.txt";
    // "/d/a" fills positions 0 to 3, so the converted byte is expected at 4. In `cedilla` the byte
    // is a separate char because inside one literal the escape \xAA would also swallow the
    // following b, a hex digit.
    ASSERT_EQ(ConvToOemCP(cedilla).find('\xB8'), 4u);
    EXPECT_TRUE(gui.drop(z, GuiDriver::fileList({AnsiPath::fromAnsi(cedilla), AnsiPath::fromAnsi("/d/x|y.txt")})));
    ASSERT_EQ(got.size(), 1u);
    const auto n = names(got[0]);
    // Both names arrive changed: the byte that became 0xB8 comes out as "ż", and "|" comes out as
    // "Ę". The expected texts go through ConvToAnsiCP because the block receives names in that
    // form.
    EXPECT_EQ(n[0], ConvToAnsiCP("/d/a"_cp + "ż"_cp + "b.txt"));
    EXPECT_EQ(n[1], ConvToAnsiCP("/d/x"_cp + "Ę"_cp + "y.txt"));
}

}  // namespace
}  // namespace kad
