// The scalable control template: what reaches the screen, what comes back,
// the logical values a control keeps, its own font, the clipping flags, the
// rescaling of a window tree, and that every wrapper is a class by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "scaling/ScalableControls.h"
#include "tests/scaling/ScalingFixture.h"

namespace kad {
namespace {

// Sets up the windows for the tests below: the dialog has no parent, and controls are made inside
// its drawing area. hasOwnFont reads the old font by putting a new one on the control, so a font
// size read after it would be that of the replacement.
class ScalableTest : public ScalingTest {
protected:
    std::shared_ptr<XbpDialogScalable> dialog(const Value& pos = pair(200, 100), const Value& size = pair(400, 300)) {
        return made<XbpDialogScalable>(Value(), pos, size);
    }
    static Value areaOf(const std::shared_ptr<XbpDialogScalable>& d) { return d->drawingArea(); }

    // Whether the part had a font of its own (setFont answers the previous one).
    static bool hasOwnFont(XbpWindow& w) { return !w.setFont(Value(std::make_shared<XbpFont>())).isNil(); }
};

TEST_F(ScalableTest, AStaticScalesOnlyInsideAScalableDialog) {
    screen(144);
    auto plain = made<XbpDialog>(Value(), pair(0, 0), pair(400, 300));
    auto outside = made<XbpStaticScalable>(plain->drawingArea(), pair(10, 10), pair(100, 20));
    // The 144 dpi screen alone does not scale a static: without a scalable dialog above it, its
    // factor stays 1 and it gets no font.
    EXPECT_EQ(outside->nScale, 1);
    EXPECT_EQ(pairOf(outside->realSize()), Pair(100, 20));
    EXPECT_FALSE(hasOwnFont(*outside));

    auto d = dialog();
    auto inside = made<XbpStaticScalable>(areaOf(d), pair(10, 10), pair(100, 20));
    EXPECT_EQ(inside->nScale, 1.5);
    EXPECT_TRUE(inside->IsScalable());
    // The call qualified with XbpWindow goes past the template and gives the pixels, 100 * 1.5 =
    // 150. The control's own currentSize, from C++ or by name, divides them back to the logical
    // 100.
    EXPECT_EQ(pairOf(inside->XbpWindow::currentSize()), Pair(150, 30));
    EXPECT_EQ(pairOf(inside->XbpWindow::currentPos()), Pair(15, 15));
    EXPECT_EQ(pairOf(inside->currentSize()), Pair(100, 20));
    EXPECT_EQ(pairOf(send(Value(inside), "currentSize")), Pair(100, 20));
    EXPECT_EQ(pairOf(inside->realSize()), Pair(150, 30));
    EXPECT_EQ(pairOf(inside->realPos()), Pair(15, 15));
    // The points are nFont times the control's factor, divided by the system factor: 8.1 * 1.5 /
    // 1.5 = 8.1. The screen's own dpi already enlarges the text, so it must not be counted twice.
    EXPECT_DOUBLE_EQ(inside->font().points, 8.1);
}

// A dialog's position is taken as screen pixels both ways, at creation and in setPos; only its
// size is scaled, 400 by 300 to 600 by 450.
TEST_F(ScalableTest, ADialogsOwnPositionIsNeverConverted) {
    screen(144);
    auto d = dialog();
    EXPECT_EQ(d->nScale, 1.5);
    EXPECT_EQ(pairOf(d->realPos()), Pair(200, 100));
    EXPECT_EQ(pairOf(d->realSize()), Pair(600, 450));
    EXPECT_EQ(pairOf(d->currentPos()), Pair(200, 100));
    EXPECT_EQ(pairOf(d->currentSize()), Pair(400, 300));
    d->setPos(Point{50, 60});
    EXPECT_EQ(pairOf(d->realPos()), Pair(50, 60));
}

TEST_F(ScalableTest, AtNinetySixDpiNothingScalesAndNoFontIsMade) {
    auto d = dialog();
    auto s = made<XbpStaticScalable>(areaOf(d), pair(10, 20), pair(100, 20));
    for (XbpWindow* w : {static_cast<XbpWindow*>(d.get()), static_cast<XbpWindow*>(s.get())}) {
        EXPECT_FALSE(hasOwnFont(*w));
    }
    EXPECT_EQ(d->nScale, 1);
    // At factor 1 the static does not count as scalable, although its dialog is of the scalable
    // class.
    EXPECT_FALSE(s->IsScalable());
    EXPECT_EQ(pairOf(s->currentPos()), pairOf(s->realPos()));
    EXPECT_EQ(pairOf(s->realSize()), Pair(100, 20));
}

// With a fixed factor the control gets its font even in a plain dialog and at factor 1. The points
// then undo the screen's enlargement: 8.1 * 1 / 1.5 = 5.4, so the text fits the unscaled 100 by
// 20.
TEST_F(ScalableTest, AFixedFactorOfOneStillGivesEveryControlItsFont) {
    screen(144);
    fixedFactor(1);
    auto plain = made<XbpDialog>(Value(), pair(0, 0), pair(400, 300));
    auto s = made<XbpSleScalable>(plain->drawingArea(), pair(10, 20), pair(100, 20));
    EXPECT_EQ(s->nScale, 1);
    EXPECT_EQ(pairOf(s->realSize()), Pair(100, 20));
    EXPECT_DOUBLE_EQ(s->font().points, 8.1 / 1.5);
}

// The system factor is 1 here, so the whole enlargement has to come from the points: 8.1 * 1.5 =
// 12.15. Position and size follow the same factor, 22 * 1.5 = 33.
TEST_F(ScalableTest, AUserFactorOnANinetySixDpiScreenEnlargesTheFont) {
    fixedFactor(1.5);
    auto d = dialog();
    auto s = made<XbpStaticScalable>(areaOf(d), pair(10, 20), pair(100, 22));
    EXPECT_EQ(pairOf(s->realPos()), Pair(15, 30));
    EXPECT_EQ(pairOf(s->realSize()), Pair(150, 33));
    EXPECT_DOUBLE_EQ(s->font().points, 8.1 * 1.5);
}

// The NIL becomes 0 in the caller's own array, as Scale does it, and aTruePos keeps the logical 10
// and 0, not the 20 shown on the screen.
TEST_F(ScalableTest, SetPosWritesZerosIntoTheCallersArray) {
    fixedFactor(2);
    auto d = dialog();
    auto s = made<XbpStaticScalable>(areaOf(d), pair(1, 1), pair(10, 10));
    const Value pos = Value(makeArray({Value(10), Value()}));
    send(Value(s), "setPos", pos);
    EXPECT_EQ(pairOf(s->realPos()), Pair(20, 0));
    EXPECT_EQ(pairOf(pos), Pair(10, 0));
    EXPECT_TRUE(s->aTruePos == pos);
}

TEST_F(ScalableTest, CreateUsesTheValuesFromInitAndFillsTheTrueSizeOnce) {
    fixedFactor(2);
    auto d = dialog();
    auto fromInit = made<XbpPushButtonScalable>(areaOf(d), pair(5, 6), pair(40, 10));
    EXPECT_EQ(pairOf(fromInit->realPos()), Pair(10, 12));
    EXPECT_EQ(pairOf(fromInit->realSize()), Pair(80, 20));

    auto late = std::make_shared<XbpPushButtonScalable>();
    // Only a position is given to init, so there is no logical size to keep yet.
    Args init{areaOf(d), Value(), pair(5, 6)};
    late->init(init);
    EXPECT_TRUE(late->aTrueSize.isNil());
    Args create{Value(), Value(), pair(7, 8), pair(50, 10)};
    late->create(create);
    EXPECT_EQ(pairOf(late->realSize()), Pair(100, 20));
    EXPECT_EQ(pairOf(late->aTrueSize), Pair(50, 10));
    // The stored position stays the one from init, although create places the control at 7 * 2 =
    // 14 and 8 * 2 = 16. Only the missing size is filled in.
    EXPECT_EQ(pairOf(late->aTruePos), Pair(5, 6));
    EXPECT_EQ(pairOf(late->realPos()), Pair(14, 16));

    Args again{Value(), Value(), pair(1, 1), pair(60, 30)};
    // A later configure changes the pixels to 60 * 2 = 120 and 30 * 2 = 60 but leaves both stored
    // values alone. So they may differ from what is on the screen.
    late->configure(again);
    EXPECT_EQ(pairOf(late->realSize()), Pair(120, 60));
    EXPECT_EQ(pairOf(late->aTrueSize), Pair(50, 10));
    EXPECT_EQ(pairOf(late->aTruePos), Pair(5, 6));
}

// Unlike create and configure, these setters replace the stored logical values each time: 3, 4 is
// kept and shown at 6, 8, and the size 5, 6 is shown as 10, 12.
TEST_F(ScalableTest, SetSizeAndSetPosAndSizeKeepTheLogicalValues) {
    fixedFactor(2);
    auto d = dialog();
    auto s = made<XbpMleScalable>(areaOf(d), pair(1, 1), pair(10, 10));
    const Value size = pair(30, 40);
    send(Value(s), "setSize", size);
    EXPECT_TRUE(s->aTrueSize == size);
    EXPECT_EQ(pairOf(s->realSize()), Pair(60, 80));
    // From C++ the same conversion through the typed overloads.
    EXPECT_TRUE(s->setPosAndSize(Point{3, 4}, Size{5, 6}));
    EXPECT_EQ(pairOf(s->realPos()), Pair(6, 8));
    EXPECT_EQ(pairOf(s->realSize()), Pair(10, 12));
    EXPECT_EQ(pairOf(s->aTruePos), Pair(3, 4));
    EXPECT_EQ(pairOf(s->aTrueSize), Pair(5, 6));
}

TEST_F(ScalableTest, ParentAndDrawingAreaSizesComeBackLogical) {
    fixedFactor(2);
    auto d = dialog(pair(0, 0), pair(400, 300));
    auto area = std::dynamic_pointer_cast<XbpIWindow>(areaOf(d).asObject());
    // The drawing area is a plain part and takes pixels, so at factor 2 its 8, 30 is reported as
    // 4, 15.
    area->setPos({8, 30});
    EXPECT_EQ(pairOf(d->drawingAreaCurrentPos()), Pair(4, 15));
    const Pair areaPixels = pairOf(area->currentSize());
    // The expected size is rounded as Descale rounds, because an odd number of pixels does not
    // halve evenly.
    const Pair halved(std::round(areaPixels.first / 2), std::round(areaPixels.second / 2));
    EXPECT_EQ(pairOf(d->drawingAreaCurrentSize()), halved);

    auto inArea = made<XbpStaticScalable>(Value(area), pair(1, 1), pair(100, 50));
    EXPECT_EQ(pairOf(inArea->setParentCurrentSize()), halved);
    auto inStatic = made<XbpCheckBoxScalable>(Value(inArea), pair(1, 1), pair(10, 10));
    // The parent is scalable itself and 200 by 100 pixels in size. Its size must be divided once
    // only, which gives 100 by 50 and not 50 by 25.
    EXPECT_EQ(pairOf(inStatic->setParentCurrentSize()), Pair(100, 50));
    EXPECT_TRUE(inStatic->drawingAreaCurrentSize().isNil());  // no drawing area of its own
}

TEST_F(ScalableTest, ClippingFlagsFollowTheParentOrTheDialog) {
    auto d = dialog();
    auto clipping = made<XbpStatic>(areaOf(d), pair(1, 1), pair(100, 100));
    // Set before the child is made, because the child takes its flags over from the parent while
    // it is being made.
    clipping->clipChildren = true;
    auto child = made<XbpStaticScalable>(Value(clipping), pair(1, 1), pair(10, 10));
    EXPECT_TRUE(child->clipSiblings);
    EXPECT_TRUE(child->clipChildren);

    auto plainParent = made<XbpStatic>(areaOf(d), pair(1, 1), pair(100, 100));
    auto unclipped = made<XbpStaticScalable>(Value(plainParent), pair(1, 1), pair(10, 10));
    EXPECT_FALSE(unclipped->clipSiblings);

    // A dialog given another dialog as its parent clips in any case, though that parent's own
    // clipChildren was not set here.
    auto owned = made<XbpDialogScalable>(Value(d), pair(0, 0), pair(100, 100));
    EXPECT_TRUE(owned->clipSiblings);
    EXPECT_TRUE(owned->clipChildren);
    EXPECT_FALSE(d->clipSiblings);  // made with no parent object
}

// The new factor goes from the dialog through its drawing area to each scalable control. A plain
// static ends the walk on its branch, so the scalable control inside it keeps factor 1, its 50 by
// 10 pixels and no font of its own.
TEST_F(ScalableTest, SetScaleRescalesTheTreeButStopsAtAPlainStatic) {
    auto d = dialog(pair(0, 0), pair(400, 300));
    auto scaled = made<XbpStaticScalable>(areaOf(d), pair(10, 10), pair(100, 20));
    auto plainBox = made<XbpStatic>(areaOf(d), pair(10, 50), pair(200, 100));
    auto hidden = made<XbpStaticScalable>(Value(plainBox), pair(5, 5), pair(50, 10));

    d->setScale(Value(2));
    EXPECT_EQ(d->nScale, 2);
    EXPECT_EQ(pairOf(d->realSize()), Pair(800, 600));
    EXPECT_EQ(scaled->nScale, 2);
    EXPECT_EQ(pairOf(scaled->realPos()), Pair(20, 20));
    EXPECT_EQ(pairOf(scaled->realSize()), Pair(200, 40));
    // The screen is at factor 1, so the font takes the full new factor: 8.1 * 2 = 16.2.
    EXPECT_DOUBLE_EQ(scaled->font().points, 16.2);
    EXPECT_EQ(hidden->nScale, 1);
    EXPECT_EQ(pairOf(hidden->realSize()), Pair(50, 10));
    EXPECT_FALSE(hasOwnFont(*hidden));
}

TEST_F(ScalableTest, SetScaleWithTheSameFactorStillMakesANewFontAndReappliesGeometry) {
    fixedFactor(2);
    auto d = dialog(pair(0, 0), pair(400, 300));
    auto s = made<XbpStaticScalable>(areaOf(d), pair(10, 10), pair(100, 20));
    // The base class call changes the pixels only; aTruePos and aTrueSize still hold 10, 10 and
    // 100 by 20.
    s->XbpWindow::setPosAndSize({1, 1}, {3, 3});  // moved behind its back
    send(ClassObject("DpiScale"), "nFont", Value(10));
    // The factor is unchanged, but the call must not return early: it puts the stored geometry
    // back at 20, 20 and 200 by 40, and makes a font from the new nFont, 10 * 2 = 20 points.
    s->setScale(Value(2));
    EXPECT_EQ(pairOf(s->realPos()), Pair(20, 20));
    EXPECT_EQ(pairOf(s->realSize()), Pair(200, 40));
    EXPECT_DOUBLE_EQ(s->font().points, 20);
}

TEST_F(ScalableTest, AControlWithoutStoredGeometryIsReplacedAtItsOldFactor) {
    fixedFactor(2);
    auto d = dialog(pair(0, 0), pair(400, 300));
    auto s = made<XbpStaticScalable>(areaOf(d), pair(10, 10), pair(100, 20));
    s->aTruePos = Value();
    s->aTrueSize = Value();
    // With nothing stored, the logical values are worked out from the pixels at the old factor
    // before the new one is applied: 20 / 2 = 10, then 10 * 3 = 30, and for the width 200 / 2 =
    // 100, then 300. Taking the new factor first would lose them.
    DpiScale::SetScaleRecursive(Value(s), Value(3));
    EXPECT_EQ(pairOf(s->realPos()), Pair(30, 30));
    EXPECT_EQ(pairOf(s->realSize()), Pair(300, 60));
}

TEST_F(ScalableTest, AFontErrorIsReportedAndConstructionGoesOn) {
    // Stands before the first control is made, so that the errors raised during construction are
    // recorded.
    const RecordingDiagnostyka diagnostyka;
    fixedFactor(2);
    // A text cannot be multiplied by the factor, so working out the font size fails in each
    // control that is made.
    send(ClassObject("DpiScale"), "nFont", Value("duzy"));
    auto d = dialog();
    auto s = made<XbpStaticScalable>(areaOf(d), pair(10, 10), pair(100, 20));
    // The failed font must not stop the rest: the static is created and scaled to 200 by 40 all
    // the same.
    EXPECT_EQ(s->status(), 1);
    EXPECT_EQ(pairOf(s->realSize()), Pair(200, 40));
    EXPECT_EQ(reportedErrors().size(), 2u);  // the dialog's font and the static's
    EXPECT_TRUE(hasOwnFont(*s));             // the font object was made before the error
}

// The combo box must behave like the other controls: 22 * 1.5 = 33 pixels high, the logical
// position handed back, and the font left at 8.1 points because the screen enlarges it already.
TEST_F(ScalableTest, AComboBoxInAScalableDialogFollowsTheSystemFactor) {
    screen(144);
    auto d = dialog();
    auto combo = made<XbpComboBoxScalable>(areaOf(d), pair(10, 20), pair(100, 22));
    EXPECT_EQ(combo->nScale, 1.5);
    EXPECT_DOUBLE_EQ(combo->font().points, 8.1);
    EXPECT_EQ(pairOf(combo->realPos()), Pair(15, 30));
    EXPECT_EQ(pairOf(combo->realSize()), Pair(150, 33));
    EXPECT_EQ(pairOf(combo->currentPos()), Pair(10, 20));
}

// Programs make these controls by class name, so each wrapper has to be registered under its own
// name, with the plain control as its parent class, and has to be constructible without arguments.
TEST_F(ScalableTest, EveryWrapperIsAClassByNameOverItsParent) {
    const struct {
        const char* name;
        const char* parent;
    } wrappers[] = {{"XbpDialogScalable", "XbpDialog"},
                    {"XbpSleScalable", "XbpSLE"},
                    {"XbpMleScalable", "XbpMLE"},
                    {"XbpStaticScalable", "XbpStatic"},
                    {"XbpPushButtonScalable", "XbpPushButton"},
                    {"XbpCheckBoxScalable", "XbpCheckBox"}};
    for (const auto& w : wrappers) {
        const Value cls = ClassObject(w.name);
        // Ends the test at once when a class is not found, since the calls below need the class
        // object.
        ASSERT_FALSE(cls.isNil()) << w.name;
        const Value o = send(cls, "new");
        EXPECT_EQ(classOf(o)->name(), w.name);
        EXPECT_TRUE(isDerivedFrom(o, Value(w.parent))) << w.name;
        EXPECT_TRUE(IsMemberVar(o, "aTruePos") && IsMemberVar(o, "aTrueSize") && IsMemberVar(o, "nScale"));
        // Protected methods must stay invisible by name, while the logical values and the factor
        // are open to programs as members.
        EXPECT_FALSE(IsMethod(o, "ScalePos"));  // protected
        EXPECT_TRUE(IsMethod(o, "setParentCurrentSize"));
    }
}

}  // namespace
}  // namespace kad
