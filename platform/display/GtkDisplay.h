// The live screen: the GUI model on a real desktop through GTK 4. One display
// thread runs the GTK main loop and makes every GTK call; the model's threads
// only post to it (through the model's display observer) and never wait for
// it. The display never waits for the model either: it works on the model
// only when the model lock is free at that moment, and tries again shortly
// otherwise. Off unless asked for: KADMORIA_DISPLAY=gtk in the environment
// (acted on at the first top-level window) or a host calling open().
#pragma once

#include <functional>
#include <string>

namespace kad {

class XbpWindow;

class GtkDisplay {
public:
    // Opens the screen and waits until it is up. With no screen reachable it
    // says so in one line on stderr and the layer stays headless. A run opens
    // the screen at most once: after close, or a failure, open answers false.
    static bool open();
    // Whether KADMORIA_DISPLAY asks for the screen.
    static bool askedForByEnvironment();
    static void close();
    static bool isOpen();
    // Whether this run asked for the screen (open, or the environment at the
    // first window); waits while the screen is still opening.
    static bool tried();
    // Waits (up to the time given) until the display has caught up with what the
    // model told it and has run the input it received. Call it without the model lock.
    static bool settle(int timeoutMs = 5000);
    // The native X11 id of a top-level part's window, 0 when it has none on screen.
    static unsigned long nativeWindowOf(const XbpWindow& top);
    // The native X11 id of an open pull-down's pop-up surface, 0 when it has none.
    static unsigned long nativeMenuOf(const XbpWindow& menu);
    // The name of the cursor a top-level part's window shows ("" with no window).
    static std::string cursorOf(const XbpWindow& top);

    // For the display's windows (display thread only): runs `work` with the
    // model lock held, after the work queued before it; `then` runs after the
    // lock is given back (GTK calls belong there).
    static void underModel(std::function<void()> work);
    static void afterModel(std::function<void()> then);
    // Brings a top-level part's window to the front (display thread only).
    static void present(const XbpWindow* top);
};

}  // namespace kad
