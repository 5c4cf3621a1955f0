// The check-box field: which values and calls notify, the "t"/"n" and other
// keys, dependents and their order, the size from the caption and the themed
// focus frame.
#include <algorithm>
#include <cmath>

#include "platform/gui/Gra.h"
#include "platform/text/CodePage.h"
#include "platform/gui/XbpPresSpace.h"
#include "scaling/DpiScale.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleZaznaczeniaTest = FieldsTest;

TEST_F(PoleZaznaczeniaTest, SettingValuesNotifiesTheFirstTimeThenOnlyOnAChange) {
    const Value f = box();
    auto dep = recorder();
    // The last argument asks for the dependent to be cleared when it is disabled. The box still
    // reads false, so registration disables the dependent at once but leaves its data alone.
    send(f, "kontroluje", Value(dep), Value(true));
    EXPECT_EQ(*dep->log, (std::vector<std::string>{"disable()"})) << "registration never clears";
    dep->log->clear();
    int callbacks = 0;
    set(f, "selected", block([&](Args&) { ++callbacks; }));

    // NIL, a number and a text are ignored: nobody is notified, and the box still counts as never
    // set.
    for (const Value& bad : {Value(), Value(1), Value("x")}) send(f, "UstawDana", bad);
    EXPECT_EQ(*dep->log, std::vector<std::string>{});
    // The box already reads false, yet this call notifies because it is the first logical value
    // given. The dependent is disabled again and this time cleared.
    send(f, "UstawDana", Value(false));
    EXPECT_EQ(*dep->log, (std::vector<std::string>{"disable()", "ustawDana()"}))
        << "the non-logicals did not count as a first value";
    EXPECT_EQ(callbacks, 1);
    send(f, "UstawDana", Value(false));
    EXPECT_EQ(callbacks, 1) << "second .F. notifies nobody";
    // The second argument asks for notification and the third forces it even though the value
    // stays false.
    send(f, "UstawDana", Value(false), Value(true), Value(true));
    EXPECT_EQ(callbacks, 2) << "forced";
    dep->log->clear();
    // With false as the second argument the value changes to true, but neither the dependents nor
    // the block hear of it.
    send(f, "UstawDana", Value(true), Value(false));
    EXPECT_EQ(send(f, "pobierzDana"), Value(true));
    EXPECT_EQ(*dep->log, std::vector<std::string>{});
    EXPECT_EQ(callbacks, 2);
    set(f, "UstawDana", Value(false));
    // The silent call above left true behind, so assigning false is a change and raises the count
    // from 2 to 3.
    EXPECT_EQ(callbacks, 3) << "the assignment form";

    // A fresh box set once without notifying has been set: the next equal value is quiet.
    const Value g = box(200, 160);
    send(g, "UstawDana", Value(false), Value(false));
    int quiet = 0;
    set(g, "selected", block([&](Args&) { ++quiet; }));
    send(g, "UstawDana", Value(false));
    EXPECT_EQ(quiet, 0);
}

TEST_F(PoleZaznaczeniaTest, NonLogicalDataReadsFalse) {
    const Value f = box();
    EXPECT_EQ(get(f, "PobierzDana"), Value(false));
    send(f, "UstawDana", Value(true));
    EXPECT_EQ(get(f, "PobierzDana"), Value(true));
}

TEST_F(PoleZaznaczeniaTest, DependentsInOrderBeforeTheLibrarysHandlingAndCheckBoxesClearedToFalse) {
    const Value f = box();
    // Both recorders and the selected block write to one log, so their order relative to each
    // other can be checked.
    auto log = std::make_shared<std::vector<std::string>>();
    auto a = recorder("a:", log);
    auto b = recorder("b:", log);
    const Value inner = box(200, 160, "Inny");
    send(inner, "UstawDana", Value(true));
    // The box starts checked, so that the click below turns it off and makes the dependents
    // disabled.
    send(f, "UstawDana", Value(true));
    send(f, "kontroluje", Value(a), Value(true));
    send(f, "kontroluje", Value(b));
    send(f, "kontroluje", inner, Value(true));
    set(f, "selected", block([&](Args&) { log->push_back("slot"); }));
    // Registration has already written entries of its own, and only those caused by the click are
    // wanted.
    log->clear();
    gui.click(win(f));
    // Only a was registered with clearing, so b is disabled without losing its data. The block
    // comes last, when the dependents are already up to date.
    EXPECT_EQ(*log, (std::vector<std::string>{"a:disable()", "a:ustawDana()", "b:disable()", "slot"}));
    EXPECT_EQ(send(inner, "pobierzDana"), Value(false));
    log->clear();
    focus(f);
    gui.press(' ');
    EXPECT_EQ(*log, (std::vector<std::string>{"a:enable", "b:enable", "slot"})) << "Space toggles";
}

TEST_F(PoleZaznaczeniaTest, Keys) {
    const struct {
        int64_t key;
        bool before;
        bool after;
        int blockRuns;
    } cases[] = {
        {'t', false, true, 1}, {'T', false, true, 1}, {'t', true, true, 0}, {'n', true, false, 1},
        {'N', true, false, 1}, {'n', false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Value f = box();
        // The starting value is set before the block is attached, so its notification is not
        // counted.
        send(f, "UstawDana", Value(c.before));
        std::vector<Value> direct;
        int slotRuns = 0;
        set(f, "selected", block([&](Args& a) {
                ++slotRuns;
                // Each run overwrites the arguments of the one before, so what remains belongs to
                // the second, direct call.
                direct.assign(a.begin(), a.end());
            }));
        // The parent's block counts the keys the box passes on. A letter the box handles must not
        // arrive there, even when the value was already right.
        int reachedParent = 0;
        set(area, "keyboard", block([&](Args&) { ++reachedParent; }));
        win(f)->keyboard(Value(c.key));
        EXPECT_EQ(send(f, "pobierzDana"), Value(c.after));
        EXPECT_EQ(reachedParent, 0) << "swallowed";
        // Through selected and then directly.
        EXPECT_EQ(slotRuns, 2 * c.blockRuns);
        // When the key changes nothing the block never runs and direct stays empty, so there are
        // no arguments to check.
        if (c.blockRuns) {
            ASSERT_EQ(direct.size(), 3u);
            EXPECT_EQ(direct[0], Value(c.after));
            EXPECT_EQ(direct[2], f);
        }
        set(area, "keyboard", Value());
        // The block refers to locals of this pass, so the box is destroyed before they go out of
        // scope.
        send(f, "destroy");
    }
}

TEST_F(PoleZaznaczeniaTest, EnterPostsTabAndSpecialKeysGoToTheParent) {
    const Value f = box();
    const Value next = text(20, 100);
    focus(f);
    gui.press(key::Enter);
    EXPECT_EQ(send(f, "pobierzDana"), Value(false)) << "Enter never toggles";
    EXPECT_EQ(gui.focused(), win(next));
    std::vector<Value> keys;
    set(area, "keyboard", block([&](Args& a) { keys.push_back(a[0]); }));
    // The keys go straight to the control. The casts give the list one element type, which the
    // loop needs to deduce it.
    for (int64_t k : {int64_t{0}, int64_t{255}, key::F2}) win(f)->keyboard(Value(k));
    EXPECT_EQ(keys, (std::vector<Value>{Value(0), Value(255), Value(key::F2)}));
}

// The width is the caption's and an allowance for the box: 20 logical pixels,
// or what the GUI's check box puts before its caption when that is more (its
// box of 14 one pixel in and a gap of 6, scaled: 21, 31 and 41 device pixels),
// so that the caption's last letter is never cut.
TEST_F(PoleZaznaczeniaTest, SizeFollowsTheCaption) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        // The divisions are done on integers before the result becomes a double. At 144 dpi, 14 *
        // 144 / 96 is 21 and 6 * 144 / 96 is 9, which with the leading 1 makes 31.
        const double beforeCaption = 1 + 14 * dpi / 96 + 6 * dpi / 96;
        for (const char* caption : {"Drukuj kopie", "Płatnik VAT"}) {
            SCOPED_TRACE(caption);
            const std::string text = convert(caption, CodePage::Utf8, CodePage::Cp852);
            // The added spaces must be trimmed before the caption is stored and measured, or the
            // box would come out wider than the text needs.
            const Value f = box(20, 160, "  " + text + "  ");
            EXPECT_EQ(get(f, "caption"), Value(text));
            const auto corners = GraQueryTextBox(*win(f)->windowPS(), text);
            const double allowance = std::max(DpiScale::Scale(Value(20)).toNumber(), beforeCaption);
            // Corners 0 and 2 give the text's left and right edges, and corners 2 and 3 its top
            // and bottom.
            const double w = corners[2].x - corners[0].x + allowance;
            const double h = corners[2].y - corners[3].y + 4;
            EXPECT_EQ(pairOf(send(f, "currentSize")), pairOf(DpiScale::Descale(pair(w, h))));
            // The size above is compared in logical units, where rounding could hide a missing
            // pixel, so the room for the caption is also checked on the device size.
            EXPECT_GE(win(f)->size().w, corners[2].x - corners[0].x + beforeCaption) << "device pixels";
        }
    }
}

TEST_F(PoleZaznaczeniaTest, FocusFrameOnlyWithStylesAtInitAndFocus) {
    // Of all that the box draws, only lines in the highlight colour belong to the focus frame.
    const auto frameLines = [](const Value& f) {
        std::vector<std::pair<Point, Point>> out;
        for (const DrawOp& op : lookOf(win(f)))
            if (op.kind == DrawKind::Line && op.ink.colour == Value(kHighlight)) out.emplace_back(op.points[0], op.points[1]);
        return out;
    };
    theme(false);
    // This box is created with styles off and stays without a frame when they are turned on later,
    // because the choice is made once at init.
    const Value plain = box(20, 160);
    theme(true);
    focus(plain);
    EXPECT_TRUE(frameLines(plain).empty()) << "styles were off at init";

    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const Value f = box(20, 160);
        EXPECT_TRUE(frameLines(f).empty()) << "no focus";
        focus(f);
        // currentSize answers in logical units while drawing is recorded in device pixels, so the
        // size is scaled back before comparing.
        const Value size = DpiScale::Scale(send(f, "currentSize"));
        const int w = static_cast<int>(size.asArray()->get(1).toNumber());
        const int h = static_cast<int>(size.asArray()->get(2).toNumber());
        const int s = static_cast<int>(DpiScale::Scale(Value(15)).toNumber());
        using L = std::pair<Point, Point>;
        // The frame is drawn as four lines from the bottom left corner: up, right along the top,
        // down, and back along the bottom. It starts at s, 15 logical pixels in, and ends at w - 1
        // and h - 1, the last pixels inside the control.
        EXPECT_EQ(frameLines(f), (std::vector<L>{L{{s, 0}, {s, h - 1}}, L{{s, h - 1}, {w - 1, h - 1}},
                                                 L{{w - 1, h - 1}, {w - 1, 0}}, L{{w - 1, 0}, {s, 0}}}));
    }
}

}  // namespace
}  // namespace kad
