// Xvfb started with -displayfd: the server writes the display number it took
// to a pipe once it accepts clients; openbox manages it.
#include "tests/display/XvfbScreen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/GtkDisplay.h"
#include "platform/gui/Screen.h"

// Last: its macros (None, Bool, Status) would change the names above.
#include <X11/Xlib.h>

namespace kad {

namespace {

struct Server {
    pid_t pid = 0;
    pid_t wm = 0;
    bool managed = false;  // the window manager named itself
    std::string display;
    std::string failure;
    bool tried = false;

    ~Server() {
        // The display goes first: GTK ends the program when its server vanishes.
        GtkDisplay::close();
        if (wm > 0) {
            ::kill(wm, SIGTERM);
            ::waitpid(wm, nullptr, 0);
        }
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

Server& server() {
    static Server s;
    return s;
}

// Starts a program of the screen tied to this one: it gets SIGTERM when this
// program ends, however it ends (an abort, a crash, a kill), so no server or
// window manager outlives a test program. Its error output goes nowhere, and
// its standard output too when `quiet`. Answers its pid, or 0 when it could
// not be started.
pid_t startTied(const char* const argv[], bool quiet) {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return 0;
    if (pid > 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(126);  // this program ended before the signal was asked for
    const int null = ::open("/dev/null", O_WRONLY);
    if (quiet) ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
}

// Whether a program started with startTied ended because it could not be run.
bool notFound(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 127;
}

// Whether the window manager frames windows by the deadline. It names itself
// on the root window before its loop takes requests, and a window mapped in
// between is never framed nor shown (a test program's first window stayed
// unmapped for good on a loaded machine). So windows of the screen's own are
// mapped, a new one each half second, until the manager frames one of them.
bool framesWindows(std::chrono::steady_clock::time_point deadline) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    std::vector<Window> probes;
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        const Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
        probes.push_back(probe);
        XSelectInput(x, probe, StructureNotifyMask);
        XMapWindow(x, probe);
        XFlush(x);
        const auto next = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
        while (!framed && std::chrono::steady_clock::now() < next) {
            while (!framed && XPending(x) > 0) {
                XEvent e;
                XNextEvent(x, &e);
                framed = e.type == ReparentNotify;
            }
            if (!framed) ::usleep(10000);
        }
    }
    for (Window w : probes) XDestroyWindow(x, w);
    XSync(x, True);
    XCloseDisplay(x);
    return framed;
}

// A person's desktop always has a window manager, which places new windows,
// frames them and decides activation: the screen has one too. Without openbox
// the tests still run, on a bare screen.
void startWindowManager(Server& s) {
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    s.wm = startTied(argv, true);
    if (s.wm == 0) {
        std::fprintf(stderr, "openbox cannot be started (scripts/setup installs it): no window manager\n");
        return;
    }
    // Managing once it names itself on the root window. A window mapped before
    // that shows unmanaged at first; when the manager takes it over later it
    // moves it into a frame, away from where the test aims the pointer. So the
    // wait lasts as long as openbox runs, however slowly a loaded machine
    // starts it; the minute is only a guard against a manager that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out;
        if (runTool("xprop -root _NET_SUPPORTING_WM_CHECK", &out) && out.find("window id") != std::string::npos) {
            s.managed = framesWindows(deadline);
            if (s.managed) return;
            break;
        }
        int status = 0;
        if (::waitpid(s.wm, &status, WNOHANG) == s.wm) {
            s.wm = 0;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                std::fprintf(stderr, "openbox cannot be started (scripts/setup installs it): no window manager\n");
                return;
            }
            break;
        }
        ::usleep(10000);
    }
    std::fprintf(stderr, "openbox did not start managing the screen\n");
}

bool start(Server& s) {
    int fds[2];
    if (::pipe(fds) != 0) {
        s.failure = "no pipe for Xvfb";
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                          "-noreset", nullptr};
    s.pid = startTied(argv, false);
    ::close(fds[1]);
    if (s.pid == 0) {
        ::close(fds[0]);
        s.failure = "Xvfb cannot be started (scripts/setup installs it)";
        return false;
    }
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        s.failure = notFound(s.pid) ? "Xvfb cannot be started (scripts/setup installs it)" : "Xvfb named no display";
        return false;
    }
    s.display = ":" + number;
    ::setenv("DISPLAY", s.display.c_str(), 1);
    // The Polish layout, as the system's users type: the Polish letters are on
    // the keyboard map, so xdotool need not remap a key for each of them (the
    // first letter after such a remap can arrive before the new map).
    runTool("setxkbmap pl");
    startWindowManager(s);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("GDK_BACKEND", "x11", 1);
    ::setenv("GSK_RENDERER", "cairo", 1);
    // No OpenGL probing: the software GL drivers it loads and unloads leave
    // allocations that leak checking can no longer name.
    ::setenv("GDK_DEBUG", "gl-disable", 1);
    ::setenv("GTK_A11Y", "none", 1);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkDisplay::open()) {
        s.failure = "the live display did not open on " + s.display;
        return false;
    }
    // The display measures with the painter's fonts; the tests keep the fixed
    // metric of the GUI fixture, the first one as much as those after it.
    Screen::setTextMetrics(nullptr);
    return true;
}

}  // namespace

bool XvfbScreen::ensure(std::string& why) {
    Server& s = server();
    if (!s.tried) {
        s.tried = true;
        start(s);
    }
    why = s.failure;
    return s.failure.empty();
}

std::string XvfbScreen::displayName() { return server().display; }

bool XvfbScreen::managed() { return server().managed; }

bool runTool(const std::string& command, std::string* out) {
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return false;
    std::string text;
    std::array<char, 256> buf;
    while (std::fgets(buf.data(), buf.size(), p)) text += buf.data();
    const int status = ::pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

WindowGeometry windowGeometry(unsigned long window) {
    std::string out;
    WindowGeometry g;
    if (!runTool("xwininfo -id " + std::to_string(window), &out)) return g;
    auto value = [&out](const char* name, int& to) {
        if (auto at = out.find(name); at != std::string::npos) to = std::atoi(out.c_str() + at + std::strlen(name));
    };
    value("Absolute upper-left X:", g.x);
    value("Absolute upper-left Y:", g.y);
    value("Width:", g.w);
    value("Height:", g.h);
    g.viewable = out.find("IsViewable") != std::string::npos;
    g.overrideRedirect = out.find("Override Redirect State: yes") != std::string::npos;
    return g;
}

bool placed(unsigned long window) {
    const WindowGeometry g = windowGeometry(window);
    if (!g.viewable) return false;
    if (g.overrideRedirect || !XvfbScreen::managed()) return true;
    std::string out;
    return runTool("xprop -id " + std::to_string(window) + " _NET_FRAME_EXTENTS", &out) &&
           out.find(" = ") != std::string::npos;
}

namespace {
// Runs a Python script through Debian's own interpreter, which reaches libX11
// with ctypes; answers its standard output, or none when it failed.
bool runXlibScript(const std::string& name, const std::string& script, const std::string& args, std::string* out) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kad-" + name + "-" + std::to_string(::getpid()) + ".py")).string();
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    const bool ok = runTool("/usr/bin/python3 " + path + " " + args, out);
    std::remove(path.c_str());
    return ok;
}
}  // namespace

unsigned long clipboardOwner() {
    const std::string script = R"(
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
if not d: sys.exit(1)
print(x.XGetSelectionOwner(d, x.XInternAtom(d, b"CLIPBOARD", 0)))
)";
    std::string out;
    if (!runXlibScript("owner", script, "", &out)) return 0;
    try {
        return std::stoul(out);
    } catch (...) {
        return 0;
    }
}

bool pressCloseBox(unsigned long window) {
    // The client message a window manager sends when its close box is clicked,
    // sent through libX11 from Debian's own Python.
    const std::string script = R"(
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
if not d: sys.exit(1)
e = ClientMessage()
e.type = 33
e.window = int(sys.argv[1])
e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.format = 32
e.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, e.window, 0, 0, ctypes.byref(e))
x.XSync(d, 0)
)";
    return runXlibScript("closebox", script, std::to_string(window), nullptr);
}

}  // namespace kad
