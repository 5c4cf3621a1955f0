// A private X server for the live display's tests: Xvfb on a display number it
// picks itself (so test programs running side by side never meet), started
// once per test program with a window manager (openbox) on it, as a person's
// desktop has, and the live display opened on it; both stopped by pid at exit,
// after the display has closed, and ended with the program when it aborts. Also the desktop tools the tests act
// with: xdotool for the user's keys and pointer, ImageMagick's import for
// screenshots, the window manager's close box and the clipboard's owner.
#pragma once

#include <filesystem>
#include <string>

namespace kad {

class XvfbScreen {
public:
    // Opens the screen once; false (with the reason in `why`) when it cannot.
    static bool ensure(std::string& why);
    static std::string displayName();
    // Whether a window manager manages the screen.
    static bool managed();
};

// Runs a command line on the private screen; answers its standard output, or
// none when it failed.
bool runTool(const std::string& command, std::string* out = nullptr);
// Where an X window's inside lies on the screen: absolute x, y, width, height
// (-1, -1, 0, 0 when unknown), whether the server shows it and whether it is
// a pop-up the window manager leaves alone. From xwininfo: xdotool reports a
// framed window's frame under a window manager.
struct WindowGeometry {
    int x = -1, y = -1, w = 0, h = 0;
    bool viewable = false;
    bool overrideRedirect = false;
};
WindowGeometry windowGeometry(unsigned long window);
// Whether a window shows where it stays: viewable and, under the window
// manager, framed and placed by it (pop-ups are never framed).
bool placed(unsigned long window);
// What the desktop's close box sends a window: WM_DELETE_WINDOW.
bool pressCloseBox(unsigned long window);
// The X window owning the desktop's clipboard, 0 for none.
unsigned long clipboardOwner();

}  // namespace kad
