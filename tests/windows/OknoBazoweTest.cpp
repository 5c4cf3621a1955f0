// The base window: frame states told in advance, the size of a window
// maximised while invisible, the normal size across maximising, widening,
// focus memory across leaving the application and other windows, and finding
// an open window of a class.
#include <gtest/gtest.h>

#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/ClassBuilder.h"
#include "scaling/ScalableControls.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoBazowe.h"

namespace kad {

// Two window classes of a host, one derived from the other, for znajdz.
class OknoKontrahenta : public OknoBazowe {
    KAD_CLASS(OknoKontrahenta)
};
KAD_REGISTER(OknoKontrahenta, "OknoKontrahenta") { c.parents<OknoBazowe>(); }
class OknoKontrahentaSzczegoly : public OknoKontrahenta {
    KAD_CLASS(OknoKontrahentaSzczegoly)
};
// This class is an OknoKontrahenta by descent, which lets the znajdz test tell a match on the
// exact class from a match on inheritance.
KAD_REGISTER(OknoKontrahentaSzczegoly, "OknoKontrahentaSzczegoly") { c.parents<OknoKontrahenta>(); }

namespace {

class OknoBazoweTest : public WindowsFixture {
protected:
    using Window = std::shared_ptr<OknoBazowe>;
    // Creates a window that stays hidden unless asked for. border is set between init and create
    // so that the frame is built with it: a window of 416 by 339 then has a drawing area of 400 by
    // 300, the frame taking 16 across and 39 down.
    static Window window(const Value& size = pair(416, 339), bool visible = false, const Value& parent = {},
                         const Value& pos = pair(50, 50)) {
        auto w = std::make_shared<OknoBazowe>();
        Args a{parent, Value(), pos, size, Value(), Value(visible)};
        w->init(a);
        w->border = 9;
        w->create();
        return w;
    }
    // Asks through send and so gets the answer of OknoBazowe; the tests write
    // XbpDialog::getFrameState() where they want the platform's own. The states used here are 1
    // minimised, 2 maximised and 3 normal.
    static double state(const Window& w) { return send(Value(w), "getFrameState").toNumber(0); }
    // Fields are 80 wide, so one at x 10 ends at 90 and stays clear of one at x 100; a click
    // reaches the field that is meant.
    static std::shared_ptr<XbpSLE> field(const Window& w, int x) {
        auto f = std::make_shared<XbpSLE>();
        Args a{w->drawingArea(), Value(), pair(x, 10), pair(80, 20)};
        f->init(a);
        f->tabStop = true;
        f->create();
        return f;
    }
};

TEST_F(OknoBazoweTest, MaximisedWhileInvisibleItIsSizedAtOnceAndShownMaximised) {
    auto w = window();
    send(Value(w), "setFrameState", Value(2));
    EXPECT_EQ(state(w), 2);
    EXPECT_FALSE(w->isVisible());
    const Size desk = Desktop::instance()->size();
    // The drawing area gets the desktop's size, so the window itself is larger than the desktop by
    // its frame.
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(desk.w, desk.h));
    EXPECT_EQ(w->XbpDialog::getFrameState(), 3) << "the platform maximises it only at show";
    send(Value(w), "show");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->XbpDialog::getFrameState(), 2);
    EXPECT_EQ(state(w), 2);
}

TEST_F(OknoBazoweTest, AChildWindowTakesTheMainWindowsDrawingAreaAndALargerOneKeepsItsSide) {
    auto main = dialogOf<XbpDialogScalable>(pair(0, 0), pair(816, 639));
    const Pair mainArea = pairOf(main->drawingAreaCurrentSize());
    auto child = window(pair(300, 200), false, main->drawingArea());
    child->setFrameState(Value(2));
    EXPECT_EQ(pairOf(child->drawingAreaCurrentSize()), mainArea);

    // Wider than the main window but lower than it: the width of 2000 must survive, while the
    // height still grows until the drawing area is as high as the main window's.
    auto wide = window(pair(2000, 200), false, main->drawingArea());
    wide->setFrameState(Value(2));
    const Pair size = pairOf(wide->currentSize());
    EXPECT_EQ(size.first, 2000);
    EXPECT_EQ(pairOf(wide->drawingAreaCurrentSize()).second, mainArea.second);
}

TEST_F(OknoBazoweTest, MinimisedWhileInvisibleKeepsItsSizeAndShowsMinimised) {
    auto w = window();
    w->setFrameState(Value(1));
    EXPECT_EQ(state(w), 1);
    EXPECT_EQ(pairOf(w->currentSize()), Pair(416, 339));
    w->show();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->XbpDialog::getFrameState(), 1);
    EXPECT_EQ(pairOf(w->currentSize()), Pair(416, 339));
}

TEST_F(OknoBazoweTest, AWindowMaximisedAndRestoredComesBackToItsNormalSize) {
    auto w = window(pair(500, 400), true);
    w->setFrameState(Value(2));
    EXPECT_NE(pairOf(w->currentSize()), Pair(500, 400));
    // State 3 has to bring back the size from before maximising, so the window must not take the
    // maximised size for its normal one.
    w->setFrameState(Value(3));
    EXPECT_EQ(pairOf(w->currentSize()), Pair(500, 400));
    EXPECT_EQ(state(w), 3);
}

TEST_F(OknoBazoweTest, WideningGivesTheDrawingAreaTheWholeWindowsSize) {
    auto w = window(pair(416, 339), true);
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(400, 300));
    EXPECT_EQ(send(Value(w), "poszerz"), Value(true));
    // The frame's 16 and 39 are added to the old size: 416 + 16 = 432 and 339 + 39 = 378. The
    // drawing area then measures what the whole window did.
    EXPECT_EQ(pairOf(w->currentSize()), Pair(432, 378));
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(416, 339));

    w->setFrameState(Value(2));
    const Pair maximised = pairOf(w->currentSize());
    // A maximised window refuses to widen, answers false and keeps its size.
    EXPECT_EQ(send(Value(w), "poszerz"), Value(false));
    EXPECT_EQ(pairOf(w->currentSize()), maximised);
}

TEST_F(OknoBazoweTest, TheFocusedControlComesBackAfterLeavingTheApplication) {
    auto w = window(pair(416, 339), true);
    auto first = field(w, 10);
    auto second = field(w, 100);
    gui.click(second);
    EXPECT_TRUE(w->lHasDisplayFocus);
    gui.leaveApp();
    EXPECT_FALSE(w->lHasDisplayFocus);
    // Leaving the application stores the focused control in oFocus; coming back focuses it and
    // empties oFocus again.
    EXPECT_TRUE(same(w->oFocus, second));
    FocusManager::setFocus(first);  // code moves the focus while the user is away
    gui.returnToApp();
    EXPECT_EQ(gui.focused(), second);
    EXPECT_TRUE(w->oFocus.isNil());

    // With the flag off nothing is stored on leaving, so the focus set in between is the one that
    // stands.
    w->rememberFocus = false;
    gui.leaveApp();
    EXPECT_TRUE(w->oFocus.isNil());
    FocusManager::setFocus(first);
    gui.returnToApp();
    EXPECT_EQ(gui.focused(), first) << "the GUI's own handling";
}

TEST_F(OknoBazoweTest, ADisabledRememberedControlGetsNoFocusAndStaysRemembered) {
    auto a = window(pair(416, 339), true);
    // The first window spans x 50 to 466, so one starting at 600 does not cover it.
    auto b = window(pair(416, 339), true, {}, pair(600, 50));  // beside A, so clicks reach each
    auto inA = field(a, 10);
    auto inB = field(b, 10);
    gui.click(inA);
    gui.click(inB);  // another dialog becomes active
    EXPECT_TRUE(same(a->oFocus, inA));
    inA->disable();
    // The point lies in the drawing area but outside the field, which ends at x 90 and y 30, so
    // the click activates the window without choosing a control.
    gui.click(a->area(), Point{300, 200});
    EXPECT_NE(gui.focused(), inA);
    EXPECT_TRUE(same(a->oFocus, inA));
}

TEST_F(OknoBazoweTest, AWindowThatRememberedItselfIsFreedOnceDestroyed) {
    auto w = window(pair(416, 339), true);
    FocusManager::setFocus(w);  // the window itself holds the focus, no control of it
    gui.leaveApp();
    // Without this self-reference the test would prove nothing: a window kept by its own oFocus
    // could not be freed by dropping the outside pointers.
    ASSERT_TRUE(same(w->oFocus, w));
    std::weak_ptr<OknoBazowe> gone = w;
    send(Value(w), "destroy");
    w.reset();
    EXPECT_TRUE(gone.expired());
}

TEST_F(OknoBazoweTest, ZnajdzFindsTheFirstWindowOfExactlyThatClass) {
    const Value cls = ClassObject("OknoKontrahenta");
    EXPECT_TRUE(send(cls, "znajdz").isNil()) << "no main window";
    auto main = dialogOf<XbpDialogScalable>(pair(0, 0), pair(816, 639));
    Publics::set("GOkno", Value(main));
    auto make = [&](const char* name) {
        const Value w = send(ClassObject(name), "new", main->drawingArea(), Value(), pair(10, 10), pair(200, 100));
        send(w, "create");
        return w;
    };
    // Created before the exact matches, so a search that accepted subclasses would come upon it.
    const Value derived = make("OknoKontrahentaSzczegoly");
    EXPECT_TRUE(send(cls, "znajdz").isNil()) << "a subclass does not match";
    const Value first = make("OknoKontrahenta");
    make("OknoKontrahenta");
    const Value found = send(cls, "znajdz");
    EXPECT_TRUE(same(found, first.asObject()));
    // After the search the window found also holds the focus, not just the answer.
    EXPECT_EQ(gui.focused().get(), first.asObject().get());
    EXPECT_TRUE(same(send(ClassObject("OknoKontrahentaSzczegoly"), "znajdz"), derived.asObject()));
}

}  // namespace
}  // namespace kad
