// Buttons and check boxes: Space, clicks and event 1048609, the selected
// method protocol, buttons that must not be pressed by any route while
// disabled or hidden, and a small dialog driven end to end like a user would.
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"

namespace kad {

// A check box that replaces `selected` and does not call the base.
class QuietCheckBox : public XbpCheckBox {
    KAD_CLASS(QuietCheckBox)
public:
    int overrides = 0;
    // The base method is what runs selectedSlot, so leaving it out keeps the slot silent. The
    // state still toggles, because that happens outside this method.
    void selected(const Value&, const Value&) override { ++overrides; }
};

KAD_REGISTER(QuietCheckBox, "QuietCheckBox") { c.parents<XbpCheckBox>(); }

namespace {

using Buttons = GuiFixture;

TEST_F(Buttons, spaceTogglesACheckBoxAndItsSelectedMethodRunsTheSlot) {
    auto d = dialog();
    std::vector<Value> states;
    auto box = part<XbpCheckBox>(d, {10, 10}, {100, 20}, [&](XbpCheckBox& b) {
        // The slot's first argument is the state after the toggle: true for Space, then false for
        // the click.
        b.selectedSlot = block([&](Args& a) { states.push_back(arg(a, 0)); });
    });
    FocusManager::setFocus(box);
    gui.press(key::Space);
    EXPECT_TRUE(box->getData());
    gui.click(box);
    EXPECT_FALSE(box->getData());
    EXPECT_EQ(states, (std::vector<Value>{Value(true), Value(false)}));
    box->setData(Value(true));
    EXPECT_EQ(states.size(), 2u) << "setData from code does not call selected";
}

TEST_F(Buttons, anOverriddenSelectedThatSkipsTheBaseKeepsTheSlotQuiet) {
    auto d = dialog();
    int slotRuns = 0;
    auto box = part<QuietCheckBox>(d, {10, 10}, {100, 20}, [&](QuietCheckBox& b) {
        b.selectedSlot = block([&](Args&) { ++slotRuns; });
    });
    FocusManager::setFocus(box);
    gui.press(key::Space);
    EXPECT_EQ(box->overrides, 1);
    EXPECT_EQ(slotRuns, 0);
    EXPECT_TRUE(box->getData());
}

TEST_F(Buttons, aButtonThatIsDisabledOrHiddenCannotBePressedByAnyRoute) {
    auto d = dialog();
    int presses = 0;
    auto b = part<XbpPushButton>(d, {10, 10}, {80, 24}, [&](XbpPushButton& p) {
        p.caption = Value("Usuń"_cp);
        p.isDefault = true;
        p.activateSlot = block([&](Args&) { ++presses; });
    });
    auto other = part<XbpSLE>(d, {10, 50}, {80, 20});
    // Four routes, one press each: the posted event, a click, Space with the focus on the button,
    // and Enter from another field, which reaches the button only because it is the default one.
    // The focus is moved away before Enter so that route is not just a key on the button itself.
    auto pressEveryWay = [&] {
        PostAppEvent(ev::Activate, Value(), Value(), objectValue(b));
        gui.runUntilIdle();
        gui.click(b);
        FocusManager::setFocus(b);
        gui.press(key::Space);
        FocusManager::setFocus(other);
        gui.press(key::Enter);
    };
    pressEveryWay();
    // All four routes must work first. Without this, the zeros below could come from a route that
    // never pressed anything.
    EXPECT_EQ(presses, 4);

    struct Case {
        const char* name;
        std::function<void()> off, on;
    };
    // Each case undoes itself before the next one, so only one cause is in force at a time. In the
    // last, the button's own state is untouched and the refusal comes from the area it lies in.
    const std::vector<Case> cases = {
        {"disabled", [&] { b->disable(); }, [&] { b->enable(); }},
        {"hidden", [&] { b->hide(); }, [&] { b->show(); }},
        {"parent disabled", [&] { d->area()->disable(); }, [&] { d->area()->enable(); }},
    };
    for (const auto& c : cases) {
        presses = 0;
        c.off();
        pressEveryWay();
        EXPECT_EQ(presses, 0) << c.name;
        c.on();
    }
}

// As on the system's desktop, a second click soon after the first on the
// same spot presses the button again: it is a double click to the desktop,
// and a push button takes each of its clicks.
TEST_F(Buttons, eachClickOfADoubleClickPressesAPushButtonThatMayBePressed) {
    auto d = dialog();
    int presses = 0;
    auto b = part<XbpPushButton>(d, {10, 10}, {80, 24}, [&](XbpPushButton& p) {
        p.activateSlot = block([&](Args&) { ++presses; });
    });
    auto other = part<XbpSLE>(d, {10, 50}, {80, 20});
    // The focus starts elsewhere, so finding it on the button afterwards shows that the clicks
    // moved it.
    FocusManager::setFocus(other);
    gui.doubleClick(b);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(gui.focused(), b);
    // The clock passes the double-click time, so the next two clicks form a pair of their own and
    // do not continue the first.
    Screen::advanceClockMs(Screen::doubleClickMs() + 1);
    b->disable();
    gui.doubleClick(b);
    EXPECT_EQ(presses, 2);
}

TEST_F(Buttons, eachClickOfADoubleClickTogglesACheckBox) {
    auto d = dialog();
    std::vector<Value> states;
    auto box = part<XbpCheckBox>(d, {10, 10}, {100, 20}, [&](XbpCheckBox& b) {
        b.selectedSlot = block([&](Args& a) { states.push_back(arg(a, 0)); });
    });
    auto other = part<XbpSLE>(d, {10, 50}, {80, 20});
    FocusManager::setFocus(other);
    gui.doubleClick(box);
    EXPECT_EQ(states, (std::vector<Value>{Value(true), Value(false)}));
    EXPECT_EQ(gui.focused(), box);
    Screen::advanceClockMs(Screen::doubleClickMs() + 1);
    box->disable();
    gui.doubleClick(box);
    // The count is the telling check. Two toggles cancel out, so the box would read false below
    // even if both clicks had got through.
    EXPECT_EQ(states.size(), 2u) << "a disabled box is never toggled";
    EXPECT_FALSE(box->getData());
}

TEST_F(Buttons, aDialogDrivenLikeAUserEndsWithTheTextTheBoxAndOneActivation) {
    auto d = dialog();
    auto name = part<XbpSLE>(d, {10, 100}, {200, 20});
    // Created right after the name field, so Tab from there lands on it and Space ticks it.
    auto agree = part<XbpCheckBox>(d, {10, 70}, {200, 20}, [](XbpCheckBox& b) { b.caption = Value("Zgoda"); });
    int ok = 0, cancel = 0;
    part<XbpPushButton>(d, {10, 10}, {80, 24}, [&](XbpPushButton& b) {
        b.caption = Value("OK");
        b.isDefault = true;
        b.activateSlot = block([&](Args&) { ++ok; });
    });
    part<XbpPushButton>(d, {100, 10}, {80, 24}, [&](XbpPushButton& b) {
        b.caption = Value("Anuluj");
        b.activateSlot = block([&](Args&) { ++cancel; });
    });
    gui.click(name);
    gui.type("Łucja Wójcik"_cp);
    gui.press(key::Tab);
    gui.press(key::Space);
    // The focus is still on the check box, so Enter goes to the default button, OK, and not to
    // Anuluj, which must stay at 0.
    gui.press(key::Enter);
    EXPECT_EQ(name->getData(), Value("Łucja Wójcik"_cp));
    EXPECT_TRUE(agree->getData());
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    // The lookup goes by class name and caption. Anuluj was the last part created, so it is the
    // last child of the area.
    EXPECT_EQ(gui.find(d, "XbpPushButton", "Anuluj"), d->area()->children().back());
}

TEST_F(Buttons, autoSizeFollowsTheCaptionUnderTheFixedMetrics) {
    auto d = dialog();
    // 8 points at 96 dpi: 11 px high, 6 px a character; the static pads 2 and 1 on each side.
    auto label = part<XbpStatic>(d, {0, 0}, {1, 1}, [](XbpStatic& s) {
        s.autoSize = true;
        s.caption = Value("Nazwa");
    });
    // Five characters: 5 * 6 + 2 * 2 = 34 wide and 11 + 2 * 1 = 13 high, replacing the 1 by 1 it
    // was created with.
    EXPECT_EQ(label->size(), (Size{34, 13}));
    label->setCaption(Value("Nazwisko"));
    // A caption changed after creation is measured again: 8 * 6 + 4 = 52, with the height
    // unchanged.
    EXPECT_EQ(label->size(), (Size{52, 13}));
}

}  // namespace
}  // namespace kad
