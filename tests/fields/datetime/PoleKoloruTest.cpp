// The colour field: the value shown as a text and a swatch, the colour dialog
// with its kept custom colours, restoring the default, and the darkness test
// that the side menu asks.
#include "fields/datetime/PoleKoloru.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/UiScript.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

// Builds a colour field in the fixture's area, sends it messages by name and reads back its text,
// its swatch window and the state of its two buttons. The colour dialog is answered by the
// thread's UI script, so an answer has to be queued before the choosing button is pressed. One
// test swaps that script for a recorder to see what the field asks the dialog for.
constexpr int kChoose = 8, kRestore = 12;

// Red sits in the lowest byte, then green, then blue, and 16777216 (2^24) lies above all three, so
// a full colour can't be mistaken for a small palette number. rgb(18, 52, 86) gives 16777216 + 18
// + 13312 + 5636096 = 22426642.
double rgb(int r, int g, int b) { return 16777216.0 + r + 256.0 * g + 65536.0 * b; }

class PoleKoloruTest : public DatesTest {
protected:
    PoleKoloruTest() { test::addIconPictures({kChoose, kRestore}); }
    // The size goes in as the caller's own Value because the field lowers the width inside it: 120
    // becomes 80, and the buttons then stand at x 100 and 120. The default argument is built anew
    // at each call, so one test's change can't reach another.
    std::shared_ptr<PoleKoloru> colourField(Value size = pair(120, 20)) {
        const Value f = send(ClassObject("PoleKoloru"), "new", area, pair(20, 200), size);
        send(f, "create", area);
        return std::dynamic_pointer_cast<PoleKoloru>(f.asObject());
    }
    static std::shared_ptr<XbpWindow> swatch(const std::shared_ptr<PoleKoloru>& f) { return win(f->oColor); }
    void press(const Value& button) {
        Screen::advanceClockMs(1000);
        gui.click(win(button));
    }
};

TEST_F(PoleKoloruTest, TheValueShowsAsTextAndSwatch) {
    const Value size = pair(120, 20);
    const auto f = colourField(size);
    const Value v(f);
    EXPECT_EQ(pairOf(size), Pair(80, 20)) << "the caller's width is 40 lower";
    EXPECT_EQ(send(v, "pobierzDana"), Value());
    EXPECT_EQ(shown(v), "");
    EXPECT_FALSE(swatch(f)->isVisible());
    // In a field 80 wide and 20 high, a swatch of 16 by 18 at (60, 1) leaves 4 free on its right
    // and 1 above and below.
    EXPECT_EQ(pairOf(swatch(f)->currentPos()), Pair(60, 1));
    EXPECT_EQ(pairOf(send(f->oColor, "currentSize")), Pair(16, 18));
    EXPECT_FALSE(win(v)->tabStop) << "nobody types into it";
    EXPECT_EQ(pairOf(send(f->oSelectColor, "currentPos")), Pair(100, 200));
    EXPECT_EQ(pairOf(send(f->oDiscardColor, "currentPos")), Pair(120, 200));

    send(v, "ustawDana", Value(rgb(18, 52, 86)));
    EXPECT_EQ(shown(v), "#123456");
    EXPECT_EQ(swatch(f)->colorBG(), Value(rgb(18, 52, 86)));
    EXPECT_TRUE(swatch(f)->isVisible());
    send(v, "ustawDana", Value(rgb(10, 11, 12)));
    EXPECT_EQ(shown(v), "#0A0B0C");
    // 5 lies below 2^24, so no hex text is made; the swatch stays visible with the field's own
    // background, and the value is still kept as 5.
    send(v, "ustawDana", Value(5));
    EXPECT_EQ(shown(v), "") << "a palette colour is not taken apart";
    EXPECT_EQ(swatch(f)->colorBG(), win(v)->colorBG());
    EXPECT_TRUE(swatch(f)->isVisible());
    EXPECT_EQ(send(v, "pobierzDana"), Value(5));
    send(v, "ustawDana", Value());
    EXPECT_FALSE(swatch(f)->isVisible());
    EXPECT_EQ(send(v, "pobierzDana"), Value());
}

TEST_F(PoleKoloruTest, TheDialogKeepsTheCustomColoursOfAChoice) {
    const auto f = colourField();
    const Value v(f);
    send(v, "ustawDana", Value(rgb(1, 2, 3)));
    std::vector<Value> custom;
    // Twenty entries, four more than come back from an accepted choice. Each grey is different, so
    // the loop further down proves the order as well as the count.
    for (int i = 1; i <= 20; ++i) custom.push_back(Value(rgb(i, i, i)));
    f->aCustom = Value(makeArray(custom));
    const Value before = f->aCustom;

    gui.script().answerColorDialog(std::nullopt);
    press(f->oSelectColor);
    EXPECT_EQ(send(v, "pobierzDana"), Value(rgb(1, 2, 3))) << "cancel keeps the value";
    EXPECT_EQ(f->aCustom, before) << "and the custom colours";

    gui.script().answerColorDialog(static_cast<int64_t>(rgb(255, 0, 0)));
    press(f->oSelectColor);
    EXPECT_EQ(send(v, "pobierzDana"), Value(rgb(255, 0, 0)));
    EXPECT_EQ(shown(v), "#FF0000");
    ASSERT_TRUE(f->aCustom.isArray());
    EXPECT_EQ(f->aCustom.asArray()->size(), 16u) << "the dialog's sixteen";
    for (std::size_t i = 1; i <= 16; ++i) EXPECT_EQ(f->aCustom.asArray()->get(i), custom[i - 1]);

    press(f->oDiscardColor);
    EXPECT_EQ(send(v, "pobierzDana"), Value());
    EXPECT_EQ(shown(v), "");
}

TEST_F(PoleKoloruTest, TheDialogOpensOnColourZero) {
    struct Seen : UiScript {
        ColorDialogRequest last;
        std::optional<int64_t> colorDialog(const ColorDialogRequest& r) override {
            last = r;
            return std::nullopt;
        }
    };
    const auto f = colourField();
    send(Value(f), "ustawDana", Value(rgb(9, 9, 9)));
    auto seen = std::make_shared<Seen>();
    // The recorder replaces the script for this thread, so the fixture's script is kept and put
    // back straight after the call. The recorder answers nullopt, which the field takes as a
    // cancel.
    const auto script = UiHooks::forThisThread();
    UiHooks::install(seen);
    f->selectColor();
    UiHooks::install(script);
    EXPECT_EQ(seen->last.title, "Wybierz kolor");
    // The field holds rgb(9, 9, 9) at this point, yet the dialog is asked to start at 0.
    EXPECT_EQ(seen->last.defaultColor, 0);
}

TEST_F(PoleKoloruTest, TooDarkIsALuminanceBelowForty) {
    // Greys 39 and 41 stand on either side of the limit. Full blue is dark and full red is not, so
    // the channels don't weigh the same. NIL, a text and numbers without the 2^24 part are never
    // dark: plain 0 gives false although rgb(0, 0, 0) gives true.
    const struct {
        Value colour;
        bool dark;
    } cases[] = {
        {Value(rgb(0, 0, 0)), true},      {Value(rgb(0, 0, 255)), true},     {Value(rgb(39, 39, 39)), true},
        {Value(rgb(255, 0, 0)), false},   {Value(rgb(255, 255, 255)), false}, {Value(rgb(41, 41, 41)), false},
        {Value(), false},                  {Value("#000000"), false},          {Value(1), false},
        {Value(0), false},                 {Value(-5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.toText());
        EXPECT_EQ(send(ClassObject("PoleKoloru"), "jestZbytCiemny", c.colour), Value(c.dark));
    }
}

TEST_F(PoleKoloruTest, DestroyTakesTheButtons) {
    const auto f = colourField();
    // The windows are taken before the destroy, and these pointers keep them alive so that their
    // status can still be read.
    const auto choose = win(f->oSelectColor), restore = win(f->oDiscardColor);
    send(Value(f), "destroy");
    EXPECT_EQ(choose->status(), 0);
    EXPECT_EQ(restore->status(), 0);
    EXPECT_EQ(win(Value(f))->status(), 0);
}

}  // namespace
}  // namespace kad
