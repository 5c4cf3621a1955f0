// Pictures: the size follows the bitmap of the library for the scale, the
// always-stretched resources and software-scaled bitmaps are stretched on the
// button face, NIL coordinates are centred in the parent, ustawDana keeps the
// bottom-left corner, and destroy destroys only what still exists.
#include "controls/Rysunek.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpBitmap.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

using RysunekTest = ControlsTest;

TEST_F(RysunekTest, SizeAndLookFollowScaleResourceAndMultiplier) {
    // In each row the screen size is the logical size times dpi / 96, rounded. At 168 dpi the
    // factor is 1.75, so 14 gives 24.5 and then 25, and 25 gives 43.75 and then 44.
    const struct {
        int dpi;
        int resource;
        Value multiplier;
        Pair logical;
        Pair screen;
        bool stretched;
    } cases[] = {
        {96, kOk, Value(), {16, 16}, {16, 16}, false},
        {144, kOk, Value(), {16, 16}, {24, 24}, false},
        {144, kStretched, Value(), {24, 24}, {36, 36}, true},
        {96, kStretched, Value(), {16, 16}, {16, 16}, true},
        // 1.75 has no library of its own: the 150 % picture, software-scaled.
        {168, kOk, Value(), {14, 14}, {25, 25}, true},
        {168, kStretched, Value(), {25, 25}, {44, 44}, true},
        // Multiplier 2 at 1.0 reads the 200 % library.
        {96, kOk, Value(2), {32, 32}, {32, 32}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, resource " << c.resource);
        screen(c.dpi);
        auto picture = made<Rysunek>("Rysunek", area, pair(5, 5), Value(c.resource), c.multiplier);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status(), 1);
        EXPECT_EQ(picture->type, 5);
        EXPECT_EQ(pairOf(picture->currentSize()), c.logical);
        EXPECT_EQ(pairOf(picture->realSize()), c.screen);
        EXPECT_EQ(picture->colorBG(), Value(c.stretched ? clr::SysButtonFace : clr::SysTransparent));
        // One flag picks both the background and the options, so a picture with half of the
        // stretched look fails.
        EXPECT_EQ(picture->options, c.stretched ? 64 : 0);
        ASSERT_TRUE(bitmapOf(picture->caption));
    }
}

TEST_F(RysunekTest, UnsetCoordinatesAreCentredInTheParentAndWrittenBack) {
    const auto [w, h] = pairOf(send(area, "currentSize"));
    // Half of what the 16 x 16 picture leaves free; a parent 400 wide would give (400 - 16) / 2 =
    // 192.
    const double cx = (w - 16) / 2, cy = (h - 16) / 2;
    const struct {
        Value x, y;
        Pair at;
    } cases[] = {
        {Value(), Value(10), {cx, 10}},
        {Value(10), Value(), {10, cy}},
        {Value(), Value(), {cx, cy}},
        {Value(7), Value(9), {7, 9}},
    };
    for (const auto& c : cases) {
        // Kept under a name because the picture fills the NIL elements in this very array: {NIL,
        // 10} comes back as {cx, 10}, which a temporary could not show.
        const Value pos = pair(c.x, c.y);
        auto picture = made<Rysunek>("Rysunek", area, pos, Value(kOk));
        EXPECT_EQ(pairOf(pos), c.at) << "the caller's array holds the computed element";
        EXPECT_EQ(pairOf(picture->aTruePos), c.at);
    }
    // With no array passed there is nothing to write back into, so the result is read from the
    // picture itself.
    auto centred = made<Rysunek>("Rysunek", area, Value(), Value(kOk));
    EXPECT_EQ(pairOf(centred->aTruePos), Pair(cx, cy));
}

TEST_F(RysunekTest, ChangingTheResourceKeepsTheBottomLeftCorner) {
    auto picture = made<Rysunek>("Rysunek", area, pair(30, 40), Value(kOk));
    send(Value(picture), "ustawDana", Value(kWide));
    // The size goes from 16 x 16 to 32 x 20 while the position stays, so the picture grows to the
    // right and upwards.
    EXPECT_EQ(pairOf(picture->currentPos()), Pair(30, 40));
    EXPECT_EQ(pairOf(picture->currentSize()), Pair(32, 20));
    EXPECT_EQ(picture->colorBG(), Value(clr::SysTransparent));
    EXPECT_EQ(bitmapOf(picture->caption)->xSize, 32);
}

TEST_F(RysunekTest, FromStretchedToOrdinaryStaysStretched) {
    screen(144);
    auto picture = made<Rysunek>("Rysunek", area, pair(30, 40), Value(kStretched));
    // Fetched before the change, since caption refers to the new bitmap afterwards.
    const auto old = bitmapOf(picture->caption);
    send(Value(picture), "ustawDana", Value(kOk));
    EXPECT_EQ(old->status(), 0) << "the replaced bitmap is destroyed";
    // The size follows the new resource, but the background and the options below keep the look of
    // the old one.
    EXPECT_EQ(pairOf(picture->currentSize()), Pair(16, 16));
    EXPECT_EQ(picture->colorBG(), Value(clr::SysButtonFace));
    EXPECT_EQ(picture->options, 64);
}

TEST_F(RysunekTest, DestroyTwiceDestroysOnce) {
    auto picture = made<Rysunek>("Rysunek", area, pair(30, 40), Value(kOk));
    // Held here because destroy sets caption to NIL, after which the bitmap could not be reached
    // through the picture.
    const auto bitmap = bitmapOf(picture->caption);
    send(Value(picture), "destroy");
    EXPECT_EQ(picture->status(), 0);
    EXPECT_EQ(bitmap->status(), 0);
    EXPECT_TRUE(picture->caption.isNil());
    // A repeated destroy still answers with the picture, so a caller may chain on it.
    EXPECT_EQ(send(Value(picture), "destroy"), Value(picture));
    EXPECT_EQ(picture->status(), 0);
}

}  // namespace
}  // namespace kad
