// The help-tip thread with the display on: the pointer resting on a control
// (real X motion) brings the tip up, and the tip, a part of the help thread's
// own, comes onto the screen as a window of its own.
#include <memory>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "scaling/SystemPomocy.h"
#include "tests/display/LiveDisplayFixture.h"

namespace kad {
namespace {

TEST_F(LiveDisplay, theHelpTipThreadShowsItsTipOnTheScreenWhenThePointerRests) {
    auto d = dialog({300, 120});
    d->title = "Podpowiedzi"_cp;
    auto label = part<XbpStatic>(d, {20, 40}, {150, 24}, [](XbpStatic& s) {
        s.caption = Value("Kontrahent"_cp);
        s.helpLink = send(ClassObject("Pomoc"), "new", Value("Wybierz kontrahenta"_cp));
    });
    auto help = std::make_shared<SystemPomocy>();
    Args none;
    help->init(none);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(help->start());

    ASSERT_TRUE(user("mousemove --window " + std::to_string(w) + " " + centreInWindow(*d, *label)));
    unsigned long tipWindow = 0;
    EXPECT_TRUE(waitFor([&] {
        Screen::advanceClockMs(100);
        auto tip = windowOf(help->oTip);
        if (!help->lTipIsShown || !tip) return false;
        GuiRelease r;
        tipWindow = GtkDisplay::nativeWindowOf(*tip);
        return tipWindow != 0;
    }));
    EXPECT_NE(tipWindow, w);

    help->requestStop();
    GuiRelease r;
    help->synchronize();
}

}  // namespace
}  // namespace kad
