// The fixture of the live display's tests: the GUI fixture (the model reset,
// its lock held by the test body) on a private Xvfb screen with the display
// open. Acting as the user (xdotool, the close box, screenshots) and waiting
// for the model give the lock up meanwhile, so the display thread can work.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "grid/XbpBrowse.h"
#include "platform/display/GtkDisplay.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Dispatch.h"
#include "tests/display/XvfbScreen.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"
#include "tests/support/GuiFixture.h"

namespace kad {

class LiveDisplay : public GuiFixture {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(XvfbScreen::ensure(why)) << why;
    }

    // Runs this thread's events until `done` holds or twenty seconds pass: a
    // loaded machine (a whole test run in parallel) can take seconds to map a
    // window or deliver a key, and a passing case never waits that long.
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            gui.runUntilIdle();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            GuiRelease r;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // A browse of three columns over 500 array rows (`source`, `columns`),
    // twelve rows shown, created and stable, its paints run.
    std::shared_ptr<XbpBrowse> arrayBrowse(const std::shared_ptr<XbpDialog>& d) {
        source = ArraySource::make(500);
        auto g = std::make_shared<XbpBrowse>();
        Args a{Value(d->area()), Value(), pointValue({10, 10}),
               sizeValue({300, 17 + FakeColumn::kHeading + 12 * FakeColumn::kRowHeight})};
        g->init(a);
        source->install(Value(g));
        for (int i = 0; i < 3; ++i) {
            columns.push_back(FakeColumn::make(source->link(), 80));
            send(Value(g), "AddColumn", Value(columns.back()));
        }
        g->create();
        g->ForceStable();
        gui.runUntilIdle();
        return g;
    }

    std::shared_ptr<ArraySource> source;
    std::vector<std::shared_ptr<FakeColumn>> columns;

    // Runs this thread's events until the display has caught up with them.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            gui.runUntilIdle();
            GuiRelease r;
            GtkDisplay::settle();
        }
        gui.runUntilIdle();
    }

    // The X window showing a top-level part, once it is on the screen and drawn.
    // GTK counts a window mapped once it has asked for the map; under a window
    // manager the window shows only after the manager has framed and placed
    // it, and the pointer aimed at it before then lands where it stood.
    // The manager may still move or resize a window it has framed (placing it,
    // maximising a main window): the window counts as shown once it stands
    // where it stood at the look before.
    unsigned long onScreen(const std::shared_ptr<XbpWindow>& top) {
        unsigned long id = 0;
        WindowGeometry before;
        bool looked = false;
        const bool shown = waitFor([&] {
            GuiRelease r;
            id = GtkDisplay::nativeWindowOf(*top);
            if (id == 0 || !placed(id)) return false;
            const WindowGeometry now = windowGeometry(id);
            const bool still = looked && now.x == before.x && now.y == before.y && now.w == before.w &&
                               now.h == before.h;
            before = now;
            looked = true;
            return still;
        });
        // Said here: the checks that follow would fail on the missing
        // window's pixels under another name.
        if (!shown) {
            GuiRelease r;
            ADD_FAILURE() << "the window " << id << " did not stand placed on the screen within the wait"
                          << (id == 0 ? " (no window yet)" : !placed(id) ? " (not framed and mapped)" : "");
        }
        settle();
        return id;
    }

    // xdotool with these arguments; the events it sends are then waited for with waitFor.
    bool user(const std::string& args) {
        GuiRelease r;
        return runTool("xdotool " + args);
    }

    // Where a part's centre shows in a framed dialog's window (pixels from the top-left).
    static std::string centreInWindow(XbpDialog& d, XbpWindow& part) {
        const FrameInsets in = XbpDialog::insetsFor(d.border, d.titleBar);
        const Point o = part.screenOrigin();
        const Point dialog = d.screenOrigin();
        const int x = o.x - dialog.x + part.size().w / 2 - in.left;
        const int y = (d.size().h - in.top) - 1 - (o.y - dialog.y + part.size().h / 2);
        return std::to_string(x) + " " + std::to_string(y);
    }
};

}  // namespace kad
