// Asked for with no screen to be had, the display says why in one line and the
// layer goes on headless. Run in a child process of its own: a program opens
// the screen at most once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/GtkDisplay.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Array.h"

namespace kad {
namespace {

bool headlessWindowWorks() {
    GuiGuard g;
    auto d = std::make_shared<XbpDialog>();
    Args a{Value(), Value(), pointValue({10, 10}), sizeValue({200, 100})};
    d->create(a);
    const bool alive = d->status() == 1;
    d->destroy();
    return alive;
}

TEST(DisplayOff, askedForWithNoScreenTheLayerStaysHeadlessAndSaysWhyInOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("KADMORIA_DISPLAY", "gtk", 1);
            const bool first = headlessWindowWorks();
            const bool tried = GtkDisplay::tried();
            const bool second = headlessWindowWorks();
            std::exit(first && second && tried && !GtkDisplay::isOpen() && !GtkDisplay::open() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^kadmoria: brak ekranu \\(nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY\\); okna działają bez niego\n$");
}

TEST(DisplayOff, withoutTheSettingTheFirstWindowOpensNoScreen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::unsetenv("KADMORIA_DISPLAY");
            const bool works = headlessWindowWorks();
            std::exit(works && !GtkDisplay::tried() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace kad
