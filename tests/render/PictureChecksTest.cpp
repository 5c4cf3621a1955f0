// The picture checks: a window painted whole passes them; the same picture
// blanked below the title bar, or shifted off its parts, fails them; the
// placement checks tell right-aligned, centred and clipped ink apart.
#include <memory>

#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

using namespace pictures;

using PictureChecks = GuiFixture;

// The picture moved `dx` right and `dy` down, the uncovered strip in `fill`.
Pixels shifted(const Pixels& pic, int dx, int dy, uint32_t fill) {
    Pixels out = pic;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const int fx = x - dx, fy = y - dy;
            out.rgb[std::size_t(y) * pic.width + x] =
                fx >= 0 && fy >= 0 && fx < pic.width && fy < pic.height ? pic.at(fx, fy) : fill;
        }
    return out;
}

// What lies inside `box` moved `dx` right, the uncovered strip in the box's own background:
// a part's content drawn off its place while its frame stays.
Pixels shiftedWithin(const Pixels& pic, Box box, int dx) {
    Pixels out = pic;
    const uint32_t fill = pic.background(box);
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x) {
            const int fx = x - dx;
            out.rgb[std::size_t(y) * pic.width + x] = fx >= box.x && fx < box.right() ? pic.at(fx, y) : fill;
        }
    return out;
}

// Everything from row `from` down painted `fill`.
Pixels blankedBelow(const Pixels& pic, int from, uint32_t fill) {
    Pixels out = pic;
    for (int y = from; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) out.rgb[std::size_t(y) * pic.width + x] = fill;
    return out;
}

struct Painted {
    std::shared_ptr<XbpDialog> dialog;
    std::shared_ptr<XbpStatic> label;
    std::shared_ptr<XbpSLE> right, centred;
    Pixels pic;
};

class PictureChecksOnADialog : public PictureChecks {
protected:
    Painted paint() {
        Painted p;
        p.dialog = dialog({300, 120});
        p.label = part<XbpStatic>(p.dialog, {10, 80}, {120, 24}, [](XbpStatic& s) { s.caption = Value("Nazwa"); });
        p.right = part<XbpSLE>(p.dialog, {10, 44}, {200, 24}, [](XbpSLE& s) {
            s.align = 2;
            s.setData(Value("1234,56"));
        });
        p.centred = part<XbpSLE>(p.dialog, {10, 10}, {200, 24}, [](XbpSLE& s) {
            s.align = 3;
            s.setData(Value("środek"_cp));
        });
        gui.runUntilIdle();
        const auto png = outDir() / "picture-checks.png";
        render::snapshot(p.dialog, png);
        p.pic = Pixels::load(png);
        return p;
    }
};

TEST_F(PictureChecksOnADialog, aWholePicturePassesAndBlankedOrShiftedFails) {
    Painted p = paint();
    ASSERT_EQ(p.pic.width, p.dialog->size().w);
    EXPECT_TRUE(partsInked(*p.dialog, p.pic));

    const Box area = boxOf(*p.dialog, *p.dialog->area());
    const uint32_t face = p.pic.background(area);
    EXPECT_FALSE(partsInked(*p.dialog, blankedBelow(p.pic, area.y, face))) << "blanked below the title bar";
    // Down by more than a field's height: each part's rectangle shows only what was above it.
    EXPECT_FALSE(partsInked(*p.dialog, shifted(p.pic, 0, 40, face))) << "shifted down";
    EXPECT_FALSE(partsInked(*p.dialog, shifted(p.pic, 0, -40, face))) << "shifted up";
}

TEST_F(PictureChecksOnADialog, placementChecksSeeAFewPixelsOfShift) {
    Painted p = paint();
    // The pictures shifted below index the picture's pixels: a picture that did not load fails here.
    ASSERT_EQ(p.pic.width, p.dialog->size().w);
    const Box right = boxOf(*p.dialog, *p.right).inset(2), centred = boxOf(*p.dialog, *p.centred).inset(2),
              label = boxOf(*p.dialog, *p.label);
    EXPECT_TRUE(inkEndsNearRight(p.pic, right, 6));
    EXPECT_FALSE(inkStartsNearLeft(p.pic, right, 20)) << "right-aligned text starts far from the left";
    EXPECT_TRUE(inkCentred(p.pic, centred, 3));
    EXPECT_FALSE(inkEndsNearRight(p.pic, centred, 20));
    EXPECT_TRUE(inkStartsNearLeft(p.pic, label, 6));
    // A place laid out in units: at 96 dpi the field's own rectangle, at 144 half as large again.
    const XbpWindow& area = *p.dialog->area();
    EXPECT_EQ(unitsBoxOf(*p.dialog, area, 10, 44, 200, 24, 96), boxOf(*p.dialog, *p.right));
    const Box big = unitsBoxOf(*p.dialog, area, 10, 44, 200, 24, 144), at = boxOf(*p.dialog, area);
    EXPECT_EQ(big, (Box{at.x + 15, at.bottom() - 102, 300, 36}));

    EXPECT_FALSE(inkEndsNearRight(shiftedWithin(p.pic, right, -8), right, 6)) << "right-aligned text drawn 8 pixels to the left";
    EXPECT_FALSE(inkCentred(shiftedWithin(p.pic, centred, -8), centred, 3)) << "centred text drawn 8 pixels to the left";
    EXPECT_FALSE(inkStartsNearLeft(shiftedWithin(p.pic, label, 12), label, 6)) << "a label's text drawn 12 pixels to the right";

    const uint32_t face = p.pic.background(boxOf(*p.dialog, *p.dialog->area()));

    // Nothing of the fields is drawn right of them; the same strip with the text moved in is not blank.
    const Box pastRight{right.right() + 4, right.y, 60, right.h};
    EXPECT_TRUE(isBlank(p.pic, pastRight, face));
    EXPECT_FALSE(isBlank(shifted(p.pic, 70, 0, face), pastRight, face));
}

TEST_F(PictureChecks, aColourIsFoundOnlyWhereItIs) {
    Pixels pic;
    pic.width = 10, pic.height = 10;
    pic.rgb.assign(100, 0xFFFFFF);
    const uint32_t c = testPictureColour(41);
    for (int y = 2; y < 5; ++y)
        for (int x = 6; x < 9; ++x) pic.rgb[y * 10 + x] = c;
    EXPECT_TRUE(hasColour(pic, {6, 2, 3, 3}, c, 9));
    EXPECT_FALSE(hasColour(pic, {0, 0, 6, 10}, c));
    EXPECT_FALSE(hasColour(pic, pic.whole(), testPictureColour(42)));
    EXPECT_EQ(colourBounds(pic, pic.whole(), c), (Box{6, 2, 3, 3}));
    EXPECT_TRUE(isBlank(pic, {0, 5, 10, 5}));
    EXPECT_FALSE(hasInk(pic, {0, 5, 10, 5}, 1));
    EXPECT_FALSE(hasInk(pic, {20, 20, 5, 5}, 0)) << "a box outside the picture is no ink";
}

}  // namespace
}  // namespace kad
