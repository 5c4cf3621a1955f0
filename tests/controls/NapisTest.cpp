// Labels and lines: made and shown in one step, sized to the text, the
// emphasised marker hidden until shown, exact caption comparison, centring.
#include "controls/Linia.h"
#include "controls/Napis.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontDesc.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

using NapisTest = ControlsTest;

// Makes labels and lines by class name in the fixture's dialog and checks them at once, with no
// separate create call, since new alone has to leave them ready. Sizes are compared in two units:
// currentSize stays in the units the caller gave, while realSize is in pixels of the current
// screen. Whether a caption reached the control is judged by the repaint it leaves due.
TEST_F(NapisTest, ParentAndPositionOnlyGiveAVisibleEmptyLabelSizedToIt) {
    auto label = made<Napis>("Napis", area, pair(10, 20));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->status(), 1);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->caption, Value(""));
    EXPECT_EQ(label->type, 1);
    EXPECT_EQ(sizeOf(label->realSize()), XbpStatic::captionSize(Value(""), label->font()));
    EXPECT_EQ(pairOf(label->currentPos()), Pair(10, 20));
}

// The font height follows the dpi: 20 at 96 becomes 20 * 144 / 96 = 30. Changing the screen also
// makes a new dialog, so the label is made again in each round.
TEST_F(NapisTest, EmphasisedLabelIsHiddenUntilShownThenRedAndLarge) {
    for (const auto& [dpi, height] : {std::pair{96, 20}, std::pair{144, 30}}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        auto star = made<Napis>("Napis", area, pair(10, 20), Value("*"), Value(true));
        EXPECT_FALSE(star->isVisible());
        send(Value(star), "show");
        EXPECT_TRUE(star->isVisible());
        EXPECT_EQ(star->colorFG(), Value(clr::Red));
        EXPECT_EQ(star->font().pixelHeight, height);
        // Sized for the large font, not the standard one.
        EXPECT_EQ(sizeOf(star->realSize()), XbpStatic::captionSize(Value("*"), star->font()));
    }
}

TEST_F(NapisTest, OnlyAChangedCaptionReachesTheControl) {
    auto label = made<Napis>("Napis", area, pair(10, 20), Value("Kwota"));
    // Painting first clears any repaint still due, so paintDue below answers for the setCaption
    // call alone.
    label->paintNow();
    EXPECT_EQ(send(Value(label), "setCaption", Value("Kwota")), Value(true));
    EXPECT_FALSE(label->paintDue()) << "the same text never reaches the control";

    // One trailing space is enough to count as a change.
    send(Value(label), "setCaption", Value("Kwota "));
    EXPECT_EQ(label->caption, Value("Kwota "));
    EXPECT_TRUE(label->paintDue());

    // A caption that is not a text is always handed on, even when equal.
    set(Value(label), "caption", Value(5));
    label->paintNow();
    send(Value(label), "setCaption", Value(5));
    EXPECT_TRUE(label->paintDue());
}

// The width becomes the given 100 plus 2, and the height is the one the text gave before.
TEST_F(NapisTest, CentringWidensByTwoAndKeepsTheHeight) {
    auto label = made<Napis>("Napis", area, pair(10, 20), Value("Nazwa"));
    const double height = pairOf(label->currentSize()).second;
    send(Value(label), "centruj", Value(100));
    EXPECT_EQ(pairOf(label->currentSize()), Pair(102, height));
    EXPECT_EQ(label->options, 1);
}

// The caller's 200 x 2 reads back unchanged at both dpi values, while the real width grows from
// 200 to 200 * 144 / 96 = 300.
TEST_F(NapisTest, LineIsVisibleAtOnceWhereItWasPut) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        auto line = made<Linia>("Linia", area, pair(10, 40), pair(200, 2));
        EXPECT_EQ(line->status(), 1);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->type, 16);
        EXPECT_EQ(pairOf(line->currentSize()), Pair(200, 2));
        EXPECT_EQ(pairOf(line->currentPos()), Pair(10, 40));
        EXPECT_EQ(sizeOf(line->realSize()).w, 200 * dpi / 96);
    }
}

}  // namespace
}  // namespace kad
