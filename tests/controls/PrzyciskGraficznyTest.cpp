// The field button: an 18 x 18 control one pixel inside its 20 x 20 slot at
// any size asked, the focus frame on the slot's lines at the button's own
// factor, Enter, Space and clicks running `activate` without arguments, and
// PrzyciskPola choosing the class by the theme.
#include "controls/PrzyciskGraficzny.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Functions.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {
namespace {

// Checks a button whose real size is fixed at 18 x 18 while it tells callers about the 20 x 20
// slot around it. Real size and position are therefore compared separately from what the
// currentSize and currentPos messages answer. The frame is read from the recorded drawing, where
// focus, theme, tabStop and the scale of the parent window decide which outlines appear.
class PrzyciskGraficznyTest : public ControlsTest {
protected:
    std::shared_ptr<PrzyciskGraficzny> fieldButton(const Value& pos = pair(95, 0), const Value& size = pair(20, 20),
                                                   const Value& parent = {}) {
        return made<PrzyciskGraficzny>("PrzyciskGraficzny", parent.isNil() ? area : parent, pos, size, Value(kCalendar));
    }
    // The outlines the button drew in the focus colour, or in the face colour.
    static std::vector<std::vector<Point>> frames(const std::shared_ptr<PrzyciskGraficzny>& b) {
        std::vector<std::vector<Point>> out;
        // Takes both colours together, so an empty result means that there is neither a focus
        // frame nor a face ring.
        for (const DrawOp& op : lookOf(b))
            if (op.fill == 1 && (op.ink.colour == Value(GraMakeRGBColor(50, 50, 50)) ||
                                 op.ink.colour == Value(clr::SysButtonFace)))
                out.push_back(op.points);
        return out;
    }
    using Frames = std::vector<std::vector<Point>>;
};

TEST_F(PrzyciskGraficznyTest, AnySizeGivesAnEighteenPixelButtonInATwentyPixelSlot) {
    for (const Value& size : {pair(12, 12), pair(25, 20), pair(20, 20)}) {
        auto b = fieldButton(pair(95, 0), size);
        EXPECT_EQ(pairOf(b->realSize()), Pair(18, 18));
        EXPECT_EQ(pairOf(send(Value(b), "currentSize")), Pair(20, 20));
        EXPECT_EQ(b->type, 5);
        EXPECT_EQ(b->colorBG(), Value(clr::SysTransparent));
        EXPECT_TRUE(b->tabStop);
    }
    auto b = fieldButton();
    // The size asked is ignored, and the position must not drift: the slot stays at 95, 0 and the
    // button at 96, 1.
    send(Value(b), "setSize", pair(30, 30));
    EXPECT_EQ(pairOf(b->realSize()), Pair(18, 18));
    EXPECT_EQ(pairOf(b->realPos()), Pair(96, 1));
    EXPECT_EQ(pairOf(send(Value(b), "currentPos")), Pair(95, 0));
    // The caller gives the slot's corner, so the button itself lands one pixel further, at 41, 11.
    send(Value(b), "setPos", pair(40, 10));
    EXPECT_EQ(pairOf(b->realPos()), Pair(41, 11));
    EXPECT_EQ(pairOf(send(Value(b), "currentPos")), Pair(40, 10));
}

TEST_F(PrzyciskGraficznyTest, FrameLinesLieOnTheSlotsLines) {
    theme(true);
    auto b = fieldButton();
    EXPECT_EQ(frames(b), (Frames{{{0, 0}, {16, 16}}})) << "unfocused under the theme: one face-coloured ring";
    FocusManager::setFocus(b);
    // With the focus a second outline is added one pixel inside the first.
    EXPECT_EQ(frames(b), (Frames{{{0, 0}, {16, 16}}, {{1, 1}, {15, 15}}}));

    screen(144);
    auto large = fieldButton();
    // 18 x 1.5 = 27. The outline now reaches pixel 26, the last of the button, whereas at 96 dpi
    // it ends at 16 of 17.
    EXPECT_EQ(pairOf(large->realSize()), Pair(27, 27));
    EXPECT_EQ(frames(large), (Frames{{{0, 0}, {26, 26}}}));
}

TEST_F(PrzyciskGraficznyTest, AButtonThatDoesNotScaleKeepsItsFrameInsideItself) {
    screen(120);
    theme(true);
    // A window of its own instead of the test's dialog: a button in it is not scaled and stays 18
    // pixels at 120 dpi, where the factor of 1.25 would give 22.5. The frame must follow the
    // button's factor and not the screen's.
    auto plain = std::make_shared<XbpDialog>();
    Args a{Value(), Value(), pair(50, 50), pair(300, 200)};
    plain->create(a);
    auto b = fieldButton(pair(10, 10), pair(20, 20), objectValue(plain->area()));
    EXPECT_EQ(pairOf(b->realSize()), Pair(18, 18));
    EXPECT_EQ(frames(b), (Frames{{{0, 0}, {16, 16}}}));
}

TEST_F(PrzyciskGraficznyTest, TabStopOffOrNoThemeWithoutFocusDrawsNoFrame) {
    auto b = fieldButton();
    EXPECT_TRUE(frames(b).empty());
    FocusManager::setFocus(b);
    const Frames focused = frames(b);
    // Guards the loop below, which would pass without checking anything if no outline had been
    // drawn.
    ASSERT_EQ(focused.size(), 2u);
    for (const DrawOp& op : lookOf(b))
        if (op.fill == 1) {
            EXPECT_EQ(op.ink.colour, Value(GraMakeRGBColor(50, 50, 50)));
        }

    theme(true);
    // With tabStop off neither the focus nor the theme brings a frame, so both states are tried.
    b->tabStop = false;
    EXPECT_TRUE(frames(b).empty());
    FocusManager::setFocus({});
    EXPECT_TRUE(frames(b).empty());
}

TEST_F(PrzyciskGraficznyTest, SpaceEnterAndClicksRunTheBlockOnceWithoutArguments) {
    auto b = fieldButton();
    // Keeps the number of arguments at each call; a 0 stands for a run with none.
    std::vector<std::size_t> calls;
    std::vector<int64_t> passed;
    // Receives what the button leaves to its base: Space and Enter must be missing from it.
    b->keyboardSlot = block([&](Args& a) { passed.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    gui.click(b);
    EXPECT_EQ(errors, std::vector<std::string>{}) << "a click without a block does nothing";
    b->activate = Value(makeBlock([&](Args& a) {
        calls.push_back(a.size());
        return Value();
    }));
    FocusManager::setFocus(b);
    gui.press(key::Space);
    gui.press(key::Enter);
    Screen::advanceClockMs(1000);  // not a double click
    gui.click(b);
    EXPECT_EQ(calls, (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_TRUE(passed.empty()) << "the keys are consumed";
    gui.press(key::Tab);
    // Tab is passed on and does not run the block, so the call count stays at 3.
    EXPECT_EQ(passed, std::vector<int64_t>{key::Tab});
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(PrzyciskGraficznyTest, PrzyciskPolaFollowsTheTheme) {
    theme(true);
    // The function returns the class object itself, which the caller then uses to make the button.
    EXPECT_EQ(callFunction("PrzyciskPola"), ClassObject("PrzyciskGraficzny"));
    theme(false);
    EXPECT_EQ(callFunction("PrzyciskPola"), ClassObject("ProstyPrzycisk"));
}

}  // namespace
}  // namespace kad
