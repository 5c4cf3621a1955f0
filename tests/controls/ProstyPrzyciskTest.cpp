// Push buttons: text, picture and block captions, Enter and movement along a
// button bar, the F2..F11 badge and where it sits, the coloured frame and the
// focus outline as recorded, and that every press goes through the platform's
// activation, which a disabled button refuses.
#include "controls/ProstyPrzycisk.h"
#include "controls/RamkaPrzyciskow.h"
#include "controls/Rysunek.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpBitmap.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Exercises a push button through the messages and input events a program would send it, then
// looks at its parts: the caption, the picture in oIkona, the badge in oIkonaSkrotu and the
// recorded drawing. Presses are counted in activateSlot, and keys the button passes on to its base
// show up in keyboardSlot. So a test can tell a key that was consumed from one that was handed on.
// Theme, screen scale and options are set before the step that reads them, as they decide which
// parts the button creates.
class ProstyPrzyciskTest : public ControlsTest {
protected:
    std::shared_ptr<ProstyPrzycisk> button(const Value& caption, const Value& parent = {}, Value pos = pair(10, 10),
                                           Value size = pair(100, 25)) {
        // An omitted parent means the test's drawing area; a button bar is passed to test movement
        // between buttons.
        auto b = made<ProstyPrzycisk>("ProstyPrzycisk", parent.isNil() ? area : parent, pos, size, caption);
        b->activateSlot = block([this](Args&) { ++presses; });
        return b;
    }
    // Gives null when the button has no picture object, so a test can use the result as a yes or
    // no.
    static std::shared_ptr<Rysunek> picture(const ProstyPrzycisk& b) {
        return b.oIkona.isObject() ? std::dynamic_pointer_cast<Rysunek>(b.oIkona.asObject()) : nullptr;
    }
    static std::shared_ptr<XbpStatic> badge(const ProstyPrzycisk& b) {
        return b.oIkonaSkrotu.isObject() ? std::dynamic_pointer_cast<XbpStatic>(b.oIkonaSkrotu.asObject()) : nullptr;
    }
    // Keys that reached the button's platform keyboard handling.
    static Value recorder(std::vector<int64_t>& keys) {
        // The vector is held by reference and must outlive the button's use of the block.
        return block([&keys](Args& a) { keys.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    }

    later::LaterClasses later;
    int presses = 0;
};

TEST_F(ProstyPrzyciskTest, BlockGivingANumberUnderTheThemeMakesACentredPictureThatBindReplaces) {
    theme(true);
    // The caption block reads this variable by reference, so changing it later changes what the
    // block returns at the next bind.
    Value resource(kOk);
    Value seen;
    auto b = button(Value(makeBlock([&](Args& a) {
        seen = arg(a, 0);
        return resource;
    })));
    EXPECT_EQ(seen.asObject().get(), b.get()) << "the block is handed the button";
    EXPECT_EQ(b->caption, Value(""));
    auto first = picture(*b);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nResource, Value(kOk));
    // Centring in the 100 x 25 button: a 16 x 16 picture leaves (100 - 16) / 2 = 42 and (25 - 16)
    // / 2 = 4.5.
    EXPECT_EQ(pairOf(first->aTruePos), Pair(42, 4.5));

    resource = Value(kWide);
    // Evaluates the block again. The old picture is destroyed and a new one made, here 32 x 20,
    // which sits at 34 and 2.5.
    send(Value(b), "bind");
    auto second = picture(*b);
    ASSERT_TRUE(second);
    // The test still holds the first picture, so its address cannot have been reused and the
    // comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->status(), 0);
    EXPECT_EQ(second->nResource, Value(kWide));
    EXPECT_EQ(pairOf(second->aTruePos), Pair(34, 2.5));
    EXPECT_EQ(b->caption, Value(""));
}

TEST_F(ProstyPrzyciskTest, NumberWithoutTheThemeIsABitmapCaptionUntilATextReplacesIt) {
    auto b = button(Value(kOk));
    // Held here so that its status can still be asked after the button has let it go.
    const auto bitmap = bitmapOf(b->caption);
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(picture(*b));
    // Handing the same bitmap back keeps it alive.
    send(Value(b), "setCaption", b->caption);
    EXPECT_EQ(bitmap->status(), 1);
    EXPECT_EQ(bitmapOf(b->caption), bitmap);

    send(Value(b), "setCaption", Value("Drukuj"));
    // The button owns the bitmap it made from the number and destroys it once a text takes its
    // place.
    EXPECT_EQ(bitmap->status(), 0);
    EXPECT_EQ(b->caption, Value("Drukuj"));
}

TEST_F(ProstyPrzyciskTest, TextCaptionOnAPictureButtonKeepsThePicture) {
    theme(true);
    auto b = button(Value(kOk));
    auto shown = picture(*b);
    ASSERT_TRUE(shown);
    // Unlike the bitmap caption, the picture is an object of its own beside the caption, so a new
    // text leaves it standing.
    send(Value(b), "setCaption", Value("Drukuj"));
    EXPECT_EQ(picture(*b), shown);
    EXPECT_EQ(shown->status(), 1);
    EXPECT_EQ(b->caption, Value("Drukuj"));
}

TEST_F(ProstyPrzyciskTest, EnterPostsOneActivationAndNeverReachesTheBase) {
    auto b = button(Value("Zapisz"));
    std::vector<int64_t> own, parent;
    b->keyboardSlot = recorder(own);
    // The parent is watched too, so a key passed upwards would be noticed as well as one left to
    // the button's base.
    dlg->area()->keyboardSlot = recorder(parent);
    FocusManager::setFocus(b);
    gui.press(key::Enter);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(own.empty());
    EXPECT_TRUE(parent.empty());
}

TEST_F(ProstyPrzyciskTest, LeftAndRightMoveAlongABarWithoutWrappingOrJumping) {
    auto bar = made<RamkaPrzyciskow>("RamkaPrzyciskow", area);
    const Value in(bar);
    auto first = button(Value("Nowy"), in);
    auto second = button(Value("Popraw"), in);
    auto third = button(Value("Usuń"), in);
    std::vector<int64_t> keys;
    // All three buttons write to one vector, which therefore gives the order in which keys were
    // handed on.
    for (auto& b : {first, second, third}) b->keyboardSlot = recorder(keys);

    FocusManager::setFocus(first);
    gui.press(key::Right);
    EXPECT_EQ(gui.focused(), second);
    EXPECT_TRUE(keys.empty());

    FocusManager::setFocus(third);
    // The last button has nothing to its right: the focus stays and the key goes on to the base
    // instead of wrapping to the first.
    gui.press(key::Right);
    EXPECT_EQ(gui.focused(), third);
    FocusManager::setFocus(first);
    gui.press(key::Left);
    EXPECT_EQ(gui.focused(), first);
    EXPECT_EQ(keys, (std::vector<int64_t>{key::Right, key::Left})) << "both ends hand the key to the base";

    // A neighbour that is not a button stops the move.
    keys.clear();
    auto other = std::make_shared<XbpStatic>();
    Args s{in, Value(), pair(300, 5), pair(20, 20)};
    other->init(s);
    other->create();
    // Made after the static, which is thus its neighbour on the left. The move must not skip over
    // it to the button Usuń.
    auto last = button(Value("Zamknij"), in);
    last->keyboardSlot = recorder(keys);
    FocusManager::setFocus(last);
    gui.press(key::Left);
    EXPECT_EQ(gui.focused(), last);
    EXPECT_EQ(keys, std::vector<int64_t>{key::Left});
}

TEST_F(ProstyPrzyciskTest, OutsideABarLeftAndRightGoStraightToTheBase) {
    auto one = button(Value("A"));
    // It lies directly to the right of the first button, 10 pixels beyond its edge, so it is the
    // parent and not the lack of a neighbour that keeps the focus in place.
    auto two = button(Value("B"), {}, pair(120, 10));
    std::vector<int64_t> keys;
    one->keyboardSlot = recorder(keys);
    FocusManager::setFocus(one);
    gui.press(key::Right);
    gui.press(key::Left);
    EXPECT_EQ(keys, (std::vector<int64_t>{key::Right, key::Left}));
    EXPECT_EQ(gui.focused(), one);
}

TEST_F(ProstyPrzyciskTest, BadgeShowsF2ToF11AndOtherKeysAreOnlyStored) {
    auto b = button(Value("Zapisz"));
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2));
    auto f2 = badge(*b);
    ASSERT_TRUE(f2);
    EXPECT_EQ(f2->caption, Value("F2"));
    EXPECT_EQ(f2->colorFG(), Value(2));
    EXPECT_TRUE(f2->font().bold);

    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F1));
    // A key outside the range removes the badge of the earlier key but is still stored as the
    // shortcut.
    EXPECT_FALSE(badge(*b));
    EXPECT_EQ(f2->status(), 0);
    // A read reaches the member, a call the method.
    EXPECT_EQ(get(Value(b), "skrotKlawiszowy"), Value(key::F1));
    // The key codes run on from F2, so 9 more is F11, the last key with a badge, and 10 more is
    // F12.
    send(Value(b), "skrotKlawiszowy", Value(key::F2 + 9));
    ASSERT_TRUE(badge(*b));
    EXPECT_EQ(badge(*b)->caption, Value("F11"));
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2 + 10));
    EXPECT_FALSE(badge(*b)) << "F12 has no badge";

    // The option hides the badge even for F2, while the shortcut itself is stored as before.
    option("ukryjIkony", true);
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2));
    EXPECT_FALSE(badge(*b));
    EXPECT_EQ(b->SkrotKlawiszowy, Value(key::F2));
}

// The heights are 11 and 15 at 96 dpi. At 144 dpi they are multiplied by 1.5, which gives 16.5 and
// 22.5, rounded up to 17 and 23.
TEST_F(ProstyPrzyciskTest, EnlargedBadgesUseHeight15BeforeScaling) {
    for (const auto& [dpi, enlarged, height] : {std::tuple{96, false, 11}, std::tuple{96, true, 15},
                                                std::tuple{144, false, 17}, std::tuple{144, true, 23}}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi, enlarged " << enlarged);
        screen(dpi);
        // Set before the shortcut, because the badge is created with the font height chosen at
        // that moment.
        option("powiekszoneIkonySkrotowKlawiszowych", enlarged);
        auto b = button(Value("Zapisz"));
        send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2));
        ASSERT_TRUE(badge(*b));
        EXPECT_EQ(badge(*b)->font().pixelHeight, height);
    }
}

TEST_F(ProstyPrzyciskTest, BadgeKeepsItsCornerThroughResizes) {
    auto b = button(Value("Zapisz"));
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2 + 3));
    auto f5 = badge(*b);
    const double w = pairOf(f5->currentSize()).first;
    const Value sizes[] = {pair(120, 30), pair(80, 22), pair(200, 40)};
    for (const Value& s : sizes) {
        send(Value(b), "setSize", s);
        // The badge keeps 2 pixels to the right edge and 2 in height: in a button 120 wide it
        // stands at 118 less its own width.
        EXPECT_EQ(pairOf(f5->currentPos()), Pair(pairOf(s).first - w - 2, 2));
        // The second way of resizing must move the badge too; 10 is added so that the width really
        // changes again.
        send(Value(b), "setPosAndSize", pair(5, 5), pair(pairOf(s).first + 10, 30));
        EXPECT_EQ(pairOf(f5->currentPos()), Pair(pairOf(s).first + 10 - w - 2, 2));
    }
}

TEST_F(ProstyPrzyciskTest, BesideAPictureTheBadgeSitsOnItsLowerRightCorner) {
    theme(true);
    auto b = button(Value(kOk), {}, pair(10, 10), pair(60, 40));
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2));
    const auto [px, py] = pairOf(picture(*b)->aTruePos);
    const double w = pairOf(badge(*b)->currentSize()).first;
    // The picture is centred, so its right edge is as far from the button's right edge as px is
    // from the left. A 16 x 16 picture at 22, 12 ends at 60 - 22 = 38; the badge ends there too
    // and stands at height 12 - 2 = 10.
    EXPECT_EQ(pairOf(get(b->oIkonaSkrotu, "aTruePos")), Pair(60 - px - w, py - 2));
}

TEST_F(ProstyPrzyciskTest, APressOnTheBadgeOrThePicturePressesTheButtonOnceUnlessDisabled) {
    theme(true);
    auto b = button(Value(kOk), {}, pair(10, 10), pair(80, 40));
    send(Value(b), "ustawSkrotKlawiszowy", Value(key::F2));
    gui.click(badge(*b));
    EXPECT_EQ(presses, 1);
    // Away from the badge, which covers the picture's lower right corner.
    gui.click(picture(*b), Point{2, 13});
    EXPECT_EQ(presses, 2);

    // The same presses are repeated on the disabled button, and the count must stay at 2.
    send(Value(b), "disable");
    gui.click(badge(*b));
    gui.click(picture(*b), Point{2, 13});
    FocusManager::setFocus(b);
    // Enter goes straight to the keyboard method, so the refusal is tested whatever the focus call
    // did. It posts its activation, so the queue has to run empty before the count is read.
    send(Value(b), "keyboard", Value(key::Enter));
    gui.runUntilIdle();
    EXPECT_EQ(presses, 2);
}

TEST_F(ProstyPrzyciskTest, FrameBandsAreFourDevicePixelsAndTheFocusOutlineTwo) {
    for (int dpi : {96, 120, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        auto b = button(Value("Zapisz"));
        const Size s = sizeOf(b->realSize());
        // These are device pixels, and the numbers below are the same at all three scales: neither
        // the bands nor the outline grow with the dpi.
        const int W = s.w, H = s.h;
        send(Value(b), "ustawKolorRamki", Value(clr::Red));
        std::vector<std::vector<Point>> bands, outlines;
        for (const DrawOp& op : lookOf(b)) {
            if (op.ink.colour == Value(clr::Red) && op.fill == 2) bands.push_back(op.points);
            if (op.ink.colour == Value(GraMakeRGBColor(50, 50, 50))) outlines.push_back(op.points);
        }
        // The bands run along the four sides in the order they are drawn. With inclusive corners,
        // H - 4 to H - 1 and 0 to 3 are both four pixels.
        EXPECT_EQ(bands, (std::vector<std::vector<Point>>{{{0, H - 4}, {W - 1, H - 1}},
                                                          {{0, 0}, {W - 1, 3}},
                                                          {{W - 4, 0}, {W - 1, H - 1}},
                                                          {{0, 0}, {3, H - 1}}}));
        EXPECT_TRUE(outlines.empty()) << "no outline without focus and theme";

        FocusManager::setFocus(b);
        for (const DrawOp& op : lookOf(b))
            if (op.ink.colour == Value(GraMakeRGBColor(50, 50, 50)) && op.fill == 1) outlines.push_back(op.points);
        // Two boxes one pixel thick, the second set in by one on every side, make up the outline
        // of two.
        EXPECT_EQ(outlines, (std::vector<std::vector<Point>>{{{0, 0}, {W - 1, H - 1}}, {{1, 1}, {W - 2, H - 2}}}));
    }
}

TEST_F(ProstyPrzyciskTest, UnderTheThemeAnUnfocusedButtonHasAOnePixelFaceRing) {
    theme(true);
    auto b = button(Value("Zapisz"));
    const Size s = sizeOf(b->realSize());
    std::vector<std::vector<Point>> rings;
    for (const DrawOp& op : lookOf(b))
        if (op.ink.colour == Value(clr::SysButtonFace) && op.fill == 1) rings.push_back(op.points);
    // The ring lies on the outermost pixels and there is just one, where the focus outline has
    // two.
    EXPECT_EQ(rings, (std::vector<std::vector<Point>>{{{0, 0}, {s.w - 1, s.h - 1}}}));
}

TEST_F(ProstyPrzyciskTest, FrameColourRepaintsOnlyWhenItChanges) {
    auto b = button(Value("Zapisz"));
    send(Value(b), "ustawKolorRamki", Value(clr::Blue));
    // Clears the pending paint of the first colour, so one found later must come from the second
    // call.
    b->paintNow();
    send(Value(b), "ustawKolorRamki", Value(clr::Blue));
    EXPECT_FALSE(b->paintDue());
    // An empty colour takes the frame away, which is a change and so asks for a paint.
    send(Value(b), "ustawKolorRamki", Value());
    EXPECT_TRUE(b->paintDue());
    for (const DrawOp& op : lookOf(b)) EXPECT_NE(op.ink.colour, Value(clr::Blue));
}

TEST_F(ProstyPrzyciskTest, EnableChangesOnlyADifferentState) {
    auto b = button(Value("Zapisz"));
    b->paintNow();
    send(Value(b), "enable");
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(b->paintDue());
    // The argument turns the call into its opposite: false disables the button.
    send(Value(b), "enable", Value(false));
    EXPECT_FALSE(b->isEnabled());
    // Disabling may have asked for a paint; it is done here so that the repeated call is judged
    // alone.
    b->paintNow();
    send(Value(b), "enable", Value(false));
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->paintDue());
    send(Value(b), "enable", Value(true));
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(ProstyPrzyciskTest, DestroyTakesThePictureWithIt) {
    theme(true);
    auto b = button(Value(kOk));
    // The pointer keeps the picture object readable after the button is gone, so its status can
    // show that it was destroyed.
    auto shown = picture(*b);
    send(Value(b), "destroy");
    EXPECT_EQ(shown->status(), 0);
    EXPECT_EQ(b->status(), 0);
    EXPECT_EQ(b->cNazwaWyszukiwania, Value(""));
}

}  // namespace
}  // namespace kad
