// What the Parts draw and measure: Gra* calls recorded in order with the
// attributes in force, attribute setters that answer what they replace, the
// fixed text metrics, colour numbers, presentation bundles, the clipboard,
// fonts and bitmaps.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/ImageCodec.h"
#include "platform/gui/PresParams.h"
#include "platform/gui/ResourceStore.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using Drawing = GuiFixture;

// The Gra* functions are called by name and take their arguments as Value, so points are wrapped
// here.
Value pt(int x, int y) { return pointValue({x, y}); }

// Six calls leave three operations: the colour and position setters record nothing themselves and
// show only in what the later drawing calls record.
TEST_F(Drawing, graCallsOnALockedPsAreRecordedInOrderWithTheirColours) {
    auto d = dialog();
    auto surface = part<XbpStatic>(d, {0, 0}, {100, 100}, [](XbpStatic& s) { s.type = 7; });
    gui.runUntilIdle();
    const Value ps = send(objectValue(surface), "lockPS");
    ASSERT_TRUE(ps.isObject());
    // The part has already been shown and may have drawn its own look, so the new operations are
    // counted from here and not from 0.
    const std::size_t before = gui.drawn(surface).size();
    callFunction("GraSetColor", ps, Value(3), Value(2));
    callFunction("GraBox", ps, pt(0, 0), pt(10, 10), Value(3));
    callFunction("GraPos", ps, pt(5, 5));
    // The start is left nil, so the line begins at the position GraPos set and is recorded as
    // (5,5) to (20,20).
    callFunction("GraLine", ps, Value(), pt(20, 20));
    // The colour changes after the box is drawn. The box must still answer 3 on 2 afterwards, so
    // an operation keeps the attributes of its own moment and not the latest ones.
    callFunction("GraSetColor", ps, Value(1));
    callFunction("GraStringAt", ps, pt(1, 2), Value("Łódź"_cp));
    send(objectValue(surface), "unlockPS");

    const auto ops = gui.drawn(surface);
    ASSERT_EQ(ops.size(), before + 3);
    const DrawOp& box = ops[before];
    EXPECT_EQ(box.kind, DrawKind::Box);
    EXPECT_EQ(box.fill, 3);
    EXPECT_EQ(box.points, (std::vector<Point>{{0, 0}, {10, 10}}));
    EXPECT_EQ(box.attrs->fg, Value(3));
    EXPECT_EQ(box.attrs->bg, Value(2));
    const DrawOp& line = ops[before + 1];
    EXPECT_EQ(line.kind, DrawKind::Line);
    EXPECT_EQ(line.points, (std::vector<Point>{{5, 5}, {20, 20}}));
    const DrawOp& text = ops[before + 2];
    EXPECT_EQ(text.kind, DrawKind::StringAt);
    EXPECT_EQ(text.text, "Łódź"_cp);
    EXPECT_EQ(text.attrs->fg, Value(1));
    // Operations drawn by the program are not marked as look. That mark is for what the part draws
    // of itself.
    EXPECT_FALSE(text.look);
}

// An operation's points are held in place up to three; a longer list moves to
// the heap whole. Either way a copy and a move keep them, and the list moved
// from takes a new one.
TEST(PointListTest, KeepsEveryPointInOrderInPlaceAndPastIt) {
    // The lengths run across the limit of three, so the step from 3 to 4 and the empty list are
    // both covered.
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        std::vector<Point> want;
        PointList pushed;
        for (int i = 0; i < n; ++i) {
            // Every point is different and its two coordinates have opposite signs, so a lost,
            // repeated or swapped one shows. For n = 3 the list is (0,0), (1,-1), (2,-2).
            want.push_back({i, -i});
            pushed.push_back({i, -i});
        }
        const PointList built(want);
        EXPECT_EQ(pushed, built);
        EXPECT_EQ(static_cast<std::vector<Point>>(built), want);
        EXPECT_EQ(built.size(), want.size());
        EXPECT_EQ(std::vector<Point>(built.begin(), built.end()), want);

        PointList copy = built;
        PointList moved = std::move(copy);
        EXPECT_EQ(moved, built);
        // The list that was moved from is assigned to, which must work whether its points had been
        // in place or on the heap.
        copy = moved;
        EXPECT_EQ(copy, built);
        if (n > 0) {
            EXPECT_EQ(moved.back(), (Point{n - 1, 1 - n}));
            EXPECT_EQ(moved.at(0), (Point{0, 0}));
        }
        // Index n is one past the end and must throw, also for the empty list, where even index 0
        // is out of range.
        EXPECT_THROW(moved.at(static_cast<std::size_t>(n)), std::out_of_range);
        // Clearing must leave a list that can be filled again, including one that had grown past
        // three.
        moved.clear();
        EXPECT_TRUE(moved.empty());
        moved.push_back({7, 7});
        EXPECT_EQ(moved, (PointList{{7, 7}}));
    }
}

TEST_F(Drawing, aPaintStartsAFreshRecordAndTheLookIsToldApart) {
    auto d = dialog();
    int paints = 0;
    auto surface = part<XbpStatic>(d, {0, 0}, {50, 20}, [&](XbpStatic& s) {
        s.caption = Value("Tekst");
        // The slot gets the part as its third argument and locks a presentation space on it, as a
        // program would. The counter is captured by reference, so it must outlive the part's last
        // paint.
        s.paintSlot = block([&](Args& a) {
            ++paints;
            const Value ps = send(arg(a, 2), "lockPS");
            callFunction("GraBox", ps, pt(0, 0), pt(3, 3), Value(2));
        });
    });
    gui.runUntilIdle();
    surface->invalidateRect();
    surface->invalidateRect(rectValue({0, 0, 5, 5}));
    gui.runUntilIdle();
    EXPECT_EQ(paints, 2) << "one paint at show, one for both invalidations";
    const auto ops = gui.drawn(surface);
    // Two paints have run, each with a caption and a box, yet only two operations are held: a
    // paint drops the record of the one before. The part's own look comes first and the slot's
    // drawing after it.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_TRUE(ops[0].look);
    EXPECT_EQ(ops[0].kind, DrawKind::CaptionStr);
    EXPECT_EQ(ops[0].text, "Tekst");
    EXPECT_FALSE(ops[1].look);

    // While updates are locked the mark is kept but no paint runs. Unlocking is enough to bring
    // that paint, with no second invalidateRect.
    surface->lockUpdate(Value(true));
    surface->invalidateRect();
    gui.runUntilIdle();
    EXPECT_EQ(paints, 2);
    surface->lockUpdate(Value(false));
    gui.runUntilIdle();
    EXPECT_EQ(paints, 3);
}

// The rect a paint is given: what was marked since the last paint; for a part
// drawn at once meanwhile, what was marked when its paint was posted; for a
// paint event posted by the program, its own rect, or the whole part.
TEST_F(Drawing, aPaintIsGivenTheRectItWasPostedFor) {
    auto d = dialog();
    std::vector<Rect> painted;
    auto surface = part<XbpStatic>(d, {0, 0}, {50, 20}, [&](XbpStatic& s) {
        s.paintSlot = block([&](Args& a) { painted.push_back(rectOf(arg(a, 0))); });
    });
    gui.runUntilIdle();
    // The paint made when the part was shown is dropped, so each case sees only its own.
    painted.clear();
    // A fatal check leaves only this lambda, so the case would go on and then fail on its missing
    // rect.
    const auto post = [&](const Value& rect) {
        ASSERT_TRUE(PostAppEvent(ev::Paint, rect, Value(), objectValue(surface)));
    };
    // The actions are only stored here and run in the loop below, one after another on the same
    // part. Each must therefore leave no paint pending for the next.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<Rect> rects;
    } cases[] = {
        {"two marks, one paint of both",
         [&] {
             surface->invalidateRect(rectValue({0, 0, 5, 5}));
             // The two marks are joined into the smallest rect around both: (0,0,5,5) and
             // (10,10,20,15) give (0,0,20,15), which also takes in ground neither had marked.
             surface->invalidateRect(rectValue({10, 10, 20, 15}));
         },
         {{0, 0, 20, 15}}},
        {"drawn at once after the mark",
         [&] {
             surface->invalidateRect(rectValue({2, 3, 7, 9}));
             // Drawing at once covers the whole 50 by 20 part but does not take back the paint
             // already posted. That one still arrives with its own rect, so two rects are
             // expected, in this order.
             surface->paintNow();
         },
         {{0, 0, 50, 20}, {2, 3, 7, 9}}},
        {"the program's paint with a rect", [&] { post(rectValue({1, 1, 4, 4})); }, {{1, 1, 4, 4}}},
        {"the program's paint without one", [&] { post(Value()); }, {{0, 0, 50, 20}}},
    };
    for (const auto& c : cases) {
        painted.clear();
        c.act();
        gui.runUntilIdle();
        EXPECT_EQ(painted, c.rects) << c.what;
    }
}

// The role an entry field's frame is recorded in.
StyleRole frameRole(const std::vector<DrawOp>& ops) {
    // The frame is recognised as the first box of the part's own look with fill 1. With no such
    // box the answer is None, which fails the comparisons in the test below.
    for (const DrawOp& op : ops)
        if (op.look && op.kind == DrawKind::Box && op.fill == 1) return op.ink.role;
    return StyleRole::None;
}

TEST_F(Drawing, theRecordedLookFollowsStateTheModelChangesOnItsOwn) {
    auto d = dialog();
    auto first = part<XbpSLE>(d, {10, 10}, {100, 20});
    auto second = part<XbpSLE>(d, {10, 40}, {100, 20});
    // No invalidateRect is called for either focus change, so the field losing the focus and the
    // one gaining it must both be recorded anew without being asked.
    FocusManager::setFocus(first);
    gui.runUntilIdle();
    EXPECT_EQ(frameRole(gui.drawn(first)), StyleRole::Focus);
    EXPECT_EQ(frameRole(gui.drawn(second)), StyleRole::ControlBorder);
    FocusManager::setFocus(second);
    gui.runUntilIdle();
    EXPECT_EQ(frameRole(gui.drawn(first)), StyleRole::ControlBorder) << "the focus ring goes with the focus";
    EXPECT_EQ(frameRole(gui.drawn(second)), StyleRole::Focus);

    // A colour the part was given is recorded as that colour, not as a role.
    second->setColorFG(Colour{clr::Red});
    // The new text makes the field due for a paint and also gives the search below a text to find.
    second->setData(Value("x"));
    EXPECT_TRUE(second->paintDue()) << "changed and not yet painted";
    gui.runUntilIdle();
    EXPECT_FALSE(second->paintDue());
    bool redText = false;
    // The text and the colour must be on the same operation, since a red frame or a text in
    // another colour would prove nothing.
    for (const DrawOp& op : gui.drawn(second)) redText = redText || (op.text == "x" && op.ink.colour == Value(clr::Red));
    EXPECT_TRUE(redText);
}

TEST_F(Drawing, attributeSettersAnswerThePreviousSetSoItCanBeRestored) {
    auto ps = std::make_shared<XbpPresSpace>();
    const Value v = objectValue(ps);
    // The setter answers the set it replaces, so original holds the values in force before this
    // call.
    const Value original = callFunction("GraSetAttrLine", v, Value(makeArray({Value(0), Value(7), Value(2), Value()})));
    callFunction("GraLine", v, pt(0, 0), pt(1, 1));
    // Passing the earlier answer back restores it, and this call in turn answers the set just
    // given. Array positions count from 1 here, so 7 is at 2, while the recorded vector below
    // counts from 0 and has it at 1.
    const Value xor_ = callFunction("GraSetAttrLine", v, original);
    EXPECT_EQ(xor_.asArray()->get(2), Value(7));
    EXPECT_EQ(xor_.asArray()->get(3), Value(2));
    callFunction("GraLine", v, pt(0, 0), pt(1, 1));
    const auto ops = ps->ops();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].attrs->line[1], Value(7));
    // The whole set is compared, so a restore that skipped a slot, such as the one given as nil,
    // would show.
    EXPECT_EQ(ops[1].attrs->line, original.asArray()->items());
}

TEST_F(Drawing, textBoxFollowsTheFixedMetricModel) {
    auto ps = std::make_shared<XbpPresSpace>();
    const Value box = callFunction("GraQueryTextBox", objectValue(ps), Value("abc"));
    // 8 points at 96 dpi: 11 px, 9 above the baseline and 2 below, 6 px a character.
    std::vector<Point> corners;
    // The corners come as upper left, lower left, upper right, lower right, with y growing upwards
    // from the baseline. Three characters of 6 px make the right edge 18.
    for (const Value& p : box.asArray()->items()) corners.push_back(pointOf(p));
    EXPECT_EQ(corners, (std::vector<Point>{{0, 9}, {0, -2}, {18, 9}, {18, -2}}));
    // At 144 dpi a character is 8 px wide and not 9, so widths do not simply grow by the ratio of
    // the resolutions. The third corner is the upper right one, at x = 24.
    Screen::setDpi(144);
    const Value bigger = callFunction("GraQueryTextBox", objectValue(ps), Value("abc"));
    EXPECT_EQ(pointOf(bigger.asArray()->get(3)).x, 3 * 8);
}

// In the first case the longer line, "pozycji", has 7 characters, so the width is 42 and two lines
// make 22. A break at the very end still opens a line, which gives "abc" and a break 22 as well,
// and an empty text keeps the height of one line.
TEST_F(Drawing, aTextOfSeveralLinesIsAsWideAsItsLongestAndALineHigherForEachBreak) {
    // 11 px a line at 96 dpi, 6 px a character; CR LF counts as one break.
    const FixedTextMetrics m;
    const FontDesc f;
    const struct {
        const char* text;
        int width, height;
    } cases[] = {{"Kod\rpozycji", 42, 22}, {"ab\r\ncd\nefg", 18, 33}, {"abc\r", 18, 22}, {"", 0, 11}};
    for (const auto& c : cases) {
        const TextExtent e = m.measure(c.text, f, 96);
        EXPECT_EQ(e.width, c.width) << c.text;
        EXPECT_EQ(e.height(), c.height) << c.text;
        EXPECT_EQ(e.ascent, 9) << "the first line's baseline";
    }
    // The label asks for 10 by 10, less than one line, so the height can only come from measuring
    // the caption.
    auto label = part<XbpStatic>(dialog(), {2, 5}, {10, 10}, [](XbpStatic& s) {
        s.autoSize = true;
        s.caption = Value("Kod\rpozycji");
    });
    EXPECT_GE(label->size().h, 22) << "an auto-sized label holds both lines";
}

TEST_F(Drawing, rgbNumbersRoundTripAndPaletteColoursHaveNoIntensity) {
    // Red is the lowest byte, then green, then blue. The added 16777216, one above the largest
    // 24-bit value, marks the number as RGB, so that small numbers stay free for palette colours.
    const Value rgb = callFunction("GraMakeRGBColor", Value(makeArray({144, 158, 194})));
    EXPECT_EQ(rgb, Value(144 + 256 * 158 + 65536 * 194 + 16777216));
    EXPECT_EQ(callFunction("GraGetRGBIntensity", rgb).asArray()->items(), (std::vector<Value>{144, 158, 194}));
    // Palette numbers carry no such mark, so their intensity is nil and not three zeros, which
    // would read as black.
    EXPECT_TRUE(callFunction("GraGetRGBIntensity", Value(3)).isNil());
    EXPECT_TRUE(callFunction("GraGetRGBIntensity", Value(-34)).isNil());
    // Palette colours still have a screen colour. It is asked from Screen and not from the
    // intensity function.
    EXPECT_EQ(Screen::rgbOf(clr::Transparent), 0xFF00FFu);
    EXPECT_EQ(Screen::rgbOf(clr::Black), 0u);
}

TEST_F(Drawing, bundlesFillOnlyEmptySlotsAndAnswerWhatTheyReplaced) {
    const Value own(makeArray({Value(), Value(5), Value()}));
    const Value from(makeArray({Value(1), Value(2), Value(3)}));
    // The first array is filled in place. Its 5 stays because the slot was taken, while the nil
    // slots on both sides get 1 and 3.
    callFunction("XBPINHERITBUNDLE", own, from);
    EXPECT_EQ(own.asArray()->items(), (std::vector<Value>{1, 5, 3}));

    const Value layout(makeArray({Value(), Value("x"), Value()}));
    // The last argument is the base that is taken off each pair's number to find its slot. Number
    // 2 lies below base 100 and reaches no slot, so nothing is replaced and the answer is an empty
    // array, not nil.
    const Value none = callFunction("XBPASSIGNPPBUNDLE", layout, Value(makeArray({Value(makeArray({2, 9}))})), Value(100));
    EXPECT_TRUE(none.asArray()->empty());
    // With base 100 the numbers 102 and 103 mean slots 2 and 3, and 120 would be slot 20 of a
    // layout that has three, so it is left out.
    const Value pp(makeArray({Value(makeArray({102, Value("y")})), Value(makeArray({103, 7})), Value(makeArray({120, 1}))}));
    const Value replaced = callFunction("XBPASSIGNPPBUNDLE", layout, pp, Value(100));
    ASSERT_EQ(replaced.asArray()->size(), 2u);
    // The answer uses the same numbered pairs as the input, here 102 with the old "x", so it can
    // be handed back to restore the layout.
    EXPECT_EQ(replaced.asArray()->get(1).asArray()->items(), (std::vector<Value>{102, Value("x")}));
    EXPECT_EQ(layout.asArray()->items(), (std::vector<Value>{Value(), Value("y"), Value(7)}));
    // Slot 1 is still nil and is left out, so three slots give two pairs, and the second one is
    // 103.
    const Value pairs = callFunction("XBPGETPPBUNDLE", layout, Value(100));
    EXPECT_EQ(pairs.asArray()->size(), 2u);
    EXPECT_EQ(pairs.asArray()->get(2).asArray()->items(), (std::vector<Value>{103, 7}));
}

// Two clipboard objects stand for two users of the same clipboard: while one has it open the other
// is refused, and it gets in only after close.
TEST_F(Drawing, clipboardRoundTripsCodePage852TextAndHasOneHolder) {
    auto a = std::make_shared<XbpClipboard>();
    auto b = std::make_shared<XbpClipboard>();
    a->create();
    b->create();
    EXPECT_TRUE(a->getBuffer(Value(1)).isNil());
    EXPECT_TRUE(a->open());
    EXPECT_FALSE(b->open());
    EXPECT_TRUE(a->setBuffer(Value("Gęś"_cp), Value(1)));
    EXPECT_EQ(a->getBuffer(Value(1)), Value("Gęś"_cp));
    a->close();
    EXPECT_TRUE(b->open());
    // The holder must have the clipboard open before it empties it, which is why the clear follows
    // the successful open.
    b->clear();
    EXPECT_TRUE(b->getBuffer(Value(1)).isNil());
}

TEST_F(Drawing, fontsComeFromTheScreenModelAndParseCompoundNames) {
    // The family list is set by hand, so the result does not depend on the fonts installed on the
    // machine.
    Screen::setFontFamilies({"Segoe UI", "Tahoma"});
    auto font = std::make_shared<XbpFont>();
    const Value list = font->list();
    ASSERT_EQ(list.asArray()->size(), 2u);
    EXPECT_EQ(get(list.asArray()->get(1), "familyName"), Value("Segoe UI"));
    // The name holds a dot inside its size: 12.15 is the size, Arial the family, and Bold becomes
    // a flag instead of staying in the family name. At 96 dpi 12.15 points are 16.2 px, held as a
    // height of 16.
    Args name{Value("12.15.Arial Bold")};
    font->create(name);
    EXPECT_EQ(font->familyName, "Arial");
    EXPECT_DOUBLE_EQ(font->nominalPointSize, 12.15);
    EXPECT_TRUE(font->bold);
    EXPECT_EQ(font->height, 16);
}

// Builds an uncompressed 24-bit BMP of one colour in memory, so the tests need no picture files.
// The caller can damage the returned bytes to get a broken one.
std::string bmp24(int w, int h, uint32_t rgb) {
    // BMP rows are padded to a multiple of four bytes. A width of 3 needs 9 bytes and takes 12, a
    // width of 1 needs 3 and takes 4.
    const int stride = (w * 3 + 3) & ~3;
    // The file header of 14 bytes and the info header of 40 make 54. Everything starts as zero, so
    // header fields not written below, such as the compression, stay 0.
    std::string b(54 + static_cast<std::size_t>(stride * h), '\0');
    // Writes the n lowest bytes of v, lowest first, as BMP stores its numbers. For a pixel this
    // turns 0x123456 into 56 34 12, which is the format's order of blue, green, red.
    auto put = [&](std::size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // BMP stores its rows from the bottom up, which makes no difference here because all pixels
    // are alike.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(54 + static_cast<std::size_t>(y * stride + x * 3), rgb, 3);
    return b;
}

TEST_F(Drawing, imagesAreDecodedWithinTheCapsAndBrokenOnesAnswerNothing) {
    auto img = ImageCodec::decode(bmp24(3, 2, 0x123456));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 3);
    // Pixel 5 is the last of the 3 by 2 picture, so it is right only if the row padding was
    // skipped. The file has no alpha, and the decoder fills in FF.
    EXPECT_EQ(img->argb.at(5), 0xFF123456u);

    std::string huge = bmp24(1, 1, 0);
    huge[18] = '\xff';
    huge[19] = '\xff';  // width 65535: over the cap before any allocation
    EXPECT_FALSE(ImageCodec::decode(huge));
    // The full file has 54 + 48 = 102 bytes, so cutting it at 70 leaves a whole header but only 16
    // bytes of pixels.
    EXPECT_FALSE(ImageCodec::decode(bmp24(4, 4, 0).substr(0, 70))) << "truncated";
    EXPECT_FALSE(ImageCodec::decode("GIF89a\x10\x27\x10\x27"));

    // The length is given because the data contains zero bytes. Without it the string would end at
    // the first of them.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                          "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 43);
    auto small = ImageCodec::decode(gif);
    ASSERT_TRUE(small) << "decoded by the system's image library";
    EXPECT_EQ(small->width, 1);
}

TEST_F(Drawing, bitmapsLoadFromTheResourceStoreAndFromFiles) {
    ResourceStore::addBitmap("Emblara100.dll", 5, *ImageCodec::decode(bmp24(16, 8, 0xFF0000)));
    auto bmp = std::make_shared<XbpBitmap>();
    // The library name is written in another case than when it was added, and must still be found.
    Args lib{Value("emblara100.DLL"), Value(5)};
    EXPECT_TRUE(bmp->load(lib));
    EXPECT_EQ(bmp->xSize, 16);
    EXPECT_EQ(bmp->ySize, 8);
    // The library is known but the number is not, so load answers false and the bitmap keeps a
    // size of 0.
    Args missing{Value("Emblara100.dll"), Value(6)};
    auto empty = std::make_shared<XbpBitmap>();
    EXPECT_FALSE(empty->load(missing));
    EXPECT_EQ(empty->xSize, 0);

    // The process number in the name keeps test runs at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("kad_gui_bitmaps_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "logo.bmp", std::ios::binary) << bmp24(4, 3, 0x00FF00); }
    { std::ofstream(dir / "broken.dat", std::ios::binary) << "not an image"; }
    // The braces around each stream above close it, so the bytes are on disk before they are read
    // here.
    auto fromFile = std::make_shared<XbpBitmap>();
    EXPECT_TRUE(fromFile->loadFile(Value((dir / "logo.bmp").string())));
    EXPECT_EQ(fromFile->xSize, 4);
    // A failed load only answers false, whether the file holds no image or the name leads to none.
    EXPECT_FALSE(fromFile->loadFile(Value((dir / "broken.dat").string())));
    EXPECT_FALSE(fromFile->loadFile(Value("..\\..\\etc\\passwd")));

    // "żółw.bmp" (UTF-8 on disk) by the name the file dialogs and File() give,
    // in 1250: ż BF, ó F3, ł B3.
    { std::ofstream(dir / "\xC5\xBC\xC3\xB3\xC5\x82w.bmp", std::ios::binary) << bmp24(5, 2, 0x0000FF); }
    auto polish = std::make_shared<XbpBitmap>();
    EXPECT_TRUE(polish->loadFile(Value(dir.string() + "/\xBF\xF3\xB3w.bmp")));
    // The width of 5 belongs to this file alone, so it proves that the 1250 name reached the right
    // file.
    EXPECT_EQ(polish->xSize, 5);
    // The checks above are not fatal, so a failed one still lets the directory be removed.
    std::filesystem::remove_all(dir);
}

// The static goes on holding the bitmap object as its caption after destroy, so painting must cope
// with a caption that is still an object but has no picture.
TEST_F(Drawing, aStaticWhoseCaptionBitmapWasDestroyedDrawsNothing) {
    auto d = dialog();
    auto bmp = std::make_shared<XbpBitmap>();
    bmp->make(Value(10), Value(10));
    auto picture = part<XbpStatic>(d, {0, 0}, {10, 10}, [&](XbpStatic& s) {
        s.type = 5;
        s.caption = objectValue(bmp);
    });
    picture->paintNow();
    // The first paint proves that the bitmap is drawn at all. Without it the empty record at the
    // end would mean nothing.
    ASSERT_EQ(gui.drawn(picture).size(), 1u);
    EXPECT_EQ(gui.drawn(picture)[0].kind, DrawKind::Bitmap);
    bmp->destroy();
    EXPECT_NO_THROW(picture->paintNow());
    // The record is empty and does not keep the earlier bitmap operation, because this paint too
    // began a new one.
    EXPECT_TRUE(gui.drawn(picture).empty());
}

}  // namespace
}  // namespace kad
