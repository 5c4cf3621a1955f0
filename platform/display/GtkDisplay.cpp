// The display thread, the notes the model posts to it, the queue of work it
// does on the model, its windows, and the clipboard between the model and the
// desktop.
#include "platform/display/GtkDisplay.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/display/MenuSurface.h"
#include "platform/display/ScreenWindow.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/MenuWindow.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/gui/XbpWindow.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

enum class Phase { Off, Starting, On, Failed, Closed };

// What the model said about one top-level window since the display last looked.
struct Note {
    std::weak_ptr<XbpWindow> top;
    bool destroyed = false;
};

// A GLib callback that runs a C++ callable once.
gboolean runOnce(gpointer data) {
    std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(data));
    (*f)();
    return G_SOURCE_REMOVE;
}

void onDisplayThread(std::function<void()> f, int delayMs = 0) {
    auto* boxed = new std::function<void()>(std::move(f));
    if (delayMs > 0)
        g_timeout_add(delayMs, runOnce, boxed);
    else
        g_idle_add(runOnce, boxed);
}

struct State {
    std::mutex phaseLock;
    std::condition_variable phaseChanged;
    Phase phase = Phase::Off;
    std::thread thread;
    GMainLoop* loop = nullptr;

    // Posted from any thread.
    std::mutex noteLock;
    std::map<const XbpWindow*, Note> notes;
    bool flushPosted = false;
    // How many times the display took the notes: a part noted since then
    // needs no second note.
    std::atomic<std::uint64_t> notesTaken{0};
    bool clipboardPosted = false;

    // Display thread only.
    std::deque<std::function<void()>> work;
    std::vector<std::function<void()>> then;
    bool retryPosted = false;
    bool drainPosted = false;
    bool drainingNow = false;
    std::map<const XbpWindow*, std::unique_ptr<ScreenWindow>> windows;
    std::map<const XbpWindow*, std::unique_ptr<MenuSurface>> menus;  // open pull-downs, over their windows
    GdkClipboard* clipboard = nullptr;
    bool settingClipboard = false;
};

State& state() {
    static State* s = new State;  // never freed: model threads may still post at exit
    return *s;
}

bool onDesktop(XbpWindow& top) {
    auto parent = top.parentPart();
    return parent && dynamic_cast<Desktop*>(parent.get()) != nullptr;
}

void drain();
void drainSoon();

void retryLater() {
    State& s = state();
    if (s.retryPosted) return;
    s.retryPosted = true;
    onDisplayThread(
        [] {
            state().retryPosted = false;
            drain();
        },
        2);
}

// Runs the queued model work while the lock is free; never waits for it.
void drain() {
    State& s = state();
    if (s.work.empty() && s.then.empty()) return;
    s.drainingNow = true;
    if (!s.work.empty()) {
        if (!guiMutex().try_lock()) {
            s.drainingNow = false;
            retryLater();
            return;
        }
        ++guiLockDepth();
        while (!s.work.empty()) {
            auto f = std::move(s.work.front());
            s.work.pop_front();
            f();
        }
        --guiLockDepth();
        guiMutex().unlock();
    }
    auto then = std::move(s.then);
    s.then.clear();
    for (auto& f : then) f();
    s.drainingNow = false;
    // Work queued by what just ran (input handed on, a window synced) goes on now.
    if (!s.work.empty() || !s.then.empty()) drainSoon();
}

GtkWindow* windowFor(const XbpWindow* top) {
    if (!top) return nullptr;
    auto it = state().windows.find(top);
    return it == state().windows.end() ? nullptr : it->second->window();
}

// A window's menus go before it: a pop-up surface must not outlive its parent.
void dropWindow(const XbpWindow* top) {
    State& s = state();
    s.menus.erase(top);
    for (auto it = s.menus.begin(); it != s.menus.end();)
        it = it->second->owner() == top ? s.menus.erase(it) : std::next(it);
    s.windows.erase(top);
}

// Under the model lock: where an open pull-down shows, then it shows there.
void syncMenu(std::weak_ptr<XbpWindow> weak, const XbpWindow* key, std::shared_ptr<XbpWindow> over) {
    auto menu = weak.lock();
    const MenuSurfaceState ms =
        menu && over ? MenuSurface::read(*menu, over, ScreenWindow::read(*over).client) : MenuSurfaceState{};
    GtkDisplay::afterModel([weak, key, ms] {
        State& s = state();
        // A pop-up shown as a window until now (it had no window under it) changes to a surface.
        if (ms.exists && s.windows.count(key)) dropWindow(key);
        auto it = s.menus.find(key);
        auto owner = s.windows.find(ms.owner);
        // A surface hangs on one window: one opening over another window is made anew there.
        if (!ms.exists || owner == s.windows.end() || (it != s.menus.end() && it->second->owner() != ms.owner)) {
            if (it != s.menus.end()) s.menus.erase(it);
            if (!ms.exists || owner == s.windows.end()) return;
            it = s.menus.end();
        }
        if (it == s.menus.end()) it = s.menus.emplace(key, std::make_unique<MenuSurface>(weak, owner->second->area())).first;
        it->second->apply(ms);
    });
}

// Under the model lock: reads the window's state, then shows it on the screen.
void sync(std::weak_ptr<XbpWindow> weak, const XbpWindow* key) {
    auto top = weak.lock();
    if (auto* m = dynamic_cast<MenuWindow*>(top.get())) return syncMenu(weak, key, m->over());
    if (auto anchor = top ? ScreenWindow::anchorOf(*top) : nullptr) return syncMenu(weak, key, anchor);
    const WindowState ws = top ? ScreenWindow::read(*top) : WindowState{};
    GtkDisplay::afterModel([weak, key, ws] {
        State& s = state();
        if (!ws.exists) return dropWindow(key);
        s.menus.erase(key);
        auto it = s.windows.find(key);
        if (!ws.shown && it == s.windows.end()) return;
        if (it == s.windows.end()) it = s.windows.emplace(key, std::make_unique<ScreenWindow>(weak)).first;
        it->second->apply(ws, windowFor(ws.owner));
    });
}

// Under the model lock: takes the notes and reads each noted window. The notes
// are taken only once the model is free, since nothing can be read before:
// a move that holds the lock throughout is one note per window, and the
// parts it marks again find theirs still waiting.
void takeNotes() {
    State& s = state();
    std::map<const XbpWindow*, Note> notes;
    {
        std::lock_guard g(s.noteLock);
        notes.swap(s.notes);
        s.flushPosted = false;
        s.notesTaken.fetch_add(1, std::memory_order_release);
    }
    for (auto& [key, note] : notes) {
        if (note.destroyed) GtkDisplay::afterModel([key = key] { dropWindow(key); });
        sync(note.top, key);
    }
}

void flushNotes() {
    State& s = state();
    {
        // A part going takes its window off in this same turn, before any
        // input for it; the rest waits for the model.
        std::lock_guard g(s.noteLock);
        for (auto& [key, note] : s.notes)
            if (note.destroyed) dropWindow(key);
    }
    GtkDisplay::underModel(takeNotes);
    drain();
}

// The windows made before the display came up.
void scanDesktop() {
    GtkDisplay::underModel([] {
        for (auto& child : Desktop::instance()->children())
            if (auto w = std::dynamic_pointer_cast<XbpWindow>(child)) sync(w, w.get());
    });
}

// Clipboard: the system's text goes to the desktop; text copied elsewhere comes into the model.
void clipboardToDesktop() {
    State& s = state();
    {
        std::lock_guard g(s.noteLock);
        s.clipboardPosted = false;
    }
    if (!s.clipboard) return;
    s.settingClipboard = true;
    if (auto text = XbpClipboard::text())
        gdk_clipboard_set_text(s.clipboard, convert(*text, CodePage::Cp852, CodePage::Utf8).c_str());
    else
        gdk_clipboard_set_content(s.clipboard, nullptr);
    s.settingClipboard = false;
}

void clipboardTextRead(GObject* source, GAsyncResult* result, gpointer) {
    char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr);
    if (!text) return;
    XbpClipboard::setText(convert(text, CodePage::Utf8, CodePage::Cp852));
    g_free(text);
}

void clipboardFromDesktop(GdkClipboard* clip, gpointer) {
    if (state().settingClipboard || gdk_clipboard_is_local(clip)) return;
    gdk_clipboard_read_text_async(clip, nullptr, clipboardTextRead, nullptr);
}

class Observer : public DisplayObserver {
public:
    void partChanged(XbpWindow& part, Change what) override {
        State& s = state();
        // A part noted since the display last took the notes needs no second
        // note: the display reads its window as it stands then, under the
        // model lock this thread holds now. A move marks and paints some
        // hundred parts, and finding the top-level window of each was most of
        // what the screen added to it. A part moved under another parent
        // starts the set afresh, and so does every flush.
        thread_local std::unordered_set<const XbpWindow*> noted;
        thread_local std::uint64_t notedTaken = 0, notedTree = 0;
        const std::uint64_t taken = s.notesTaken.load(std::memory_order_acquire);
        const std::uint64_t tree = XbpPartHandler::treeChanges();
        if (taken != notedTaken || tree != notedTree) {
            noted.clear();
            notedTaken = taken;
            notedTree = tree;
        }
        if (what == Destroyed)
            noted.erase(&part);
        else if (noted.count(&part))
            return;
        if (dynamic_cast<Desktop*>(&part)) return;
        auto top = part.topLevel();
        if (!onDesktop(*top)) return;
        bool post = false;
        {
            std::lock_guard g(s.noteLock);
            Note& n = s.notes[top.get()];
            n.top = top;
            if (what == Destroyed && top.get() == &part) n.destroyed = true;
            post = !s.flushPosted;
            s.flushPosted = true;
        }
        if (what != Destroyed) noted.insert(&part);
        if (post) onDisplayThread(flushNotes);
    }
    bool showsWindows() const override { return true; }
    void clipboardChanged() override {
        State& s = state();
        std::lock_guard g(s.noteLock);
        if (s.clipboardPosted) return;
        s.clipboardPosted = true;
        onDisplayThread(clipboardToDesktop);
    }
};

Observer& observer() {
    static Observer* o = new Observer;
    return *o;
}

void setPhase(Phase p) {
    State& s = state();
    {
        std::lock_guard g(s.phaseLock);
        s.phase = p;
    }
    s.phaseChanged.notify_all();
}

std::optional<std::string> whyUnreachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY";
    if (!gtk_init_check()) return std::string("nie można otworzyć ekranu ") + (x11 && *x11 ? x11 : wayland);
    return std::nullopt;
}

// The desktop's size and scale as the model's screen.
void readScreen() {
    GdkDisplay* display = gdk_display_get_default();
    GListModel* monitors = gdk_display_get_monitors(display);
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    if (!monitor) return;
    GdkRectangle r;
    gdk_monitor_get_geometry(monitor, &r);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    g_object_unref(monitor);
    GtkDisplay::underModel([r, scale] {
        Screen::setDesktopSize({r.width * scale, r.height * scale});
        if (scale > 1) Screen::setDpi(96 * scale);
    });
}

void run() {
    // The model work done here is the parts' threads' own: what it makes is theirs.
    const ForeignModelWork onBehalf;
    if (auto why = whyUnreachable()) {
        std::fprintf(stderr, "kadmoria: brak ekranu (%s); okna działają bez niego\n", why->c_str());
        setPhase(Phase::Failed);
        return;
    }
    State& s = state();
    s.loop = g_main_loop_new(nullptr, FALSE);
    s.clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    g_signal_connect(s.clipboard, "changed", G_CALLBACK(clipboardFromDesktop), nullptr);
    DisplayObserver::install(&observer());
    readScreen();
    scanDesktop();
    drain();
    setPhase(Phase::On);
    g_main_loop_run(s.loop);
    DisplayObserver::install(nullptr);
    s.menus.clear();
    s.windows.clear();
    s.work.clear();
    s.then.clear();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void closeAtExit() { GtkDisplay::close(); }

// Starts the display thread unless it ran already; the caller holds phaseLock.
void startLocked(State& s) {
    if (s.phase != Phase::Off) return;
    s.phase = Phase::Starting;
    // On the screen text is measured with the faces it is painted in, from
    // the first window on, so an auto-sized caption holds all of its text.
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    s.thread = std::thread(run);
    std::atexit(closeAtExit);
}

// Stands in the observer slot from the start and acts on KADMORIA_DISPLAY at
// the first window, on the thread that made it: it starts the display without
// waiting for it (that thread holds the model lock) and steps aside. The
// display looks over the desktop once up, so no window is missed.
class Launcher : public DisplayObserver {
public:
    void partChanged(XbpWindow&, Change) override {
        if (DisplayObserver::installed() == this) DisplayObserver::install(nullptr);
        if (!GtkDisplay::askedForByEnvironment()) return;
        State& s = state();
        std::lock_guard g(s.phaseLock);
        startLocked(s);
    }
};

[[maybe_unused]] const bool launcherInstalled = [] {
    static Launcher* l = new Launcher;
    DisplayObserver::install(l);
    return true;
}();

}  // namespace

bool GtkDisplay::open() {
    State& s = state();
    std::unique_lock g(s.phaseLock);
    startLocked(s);
    s.phaseChanged.wait(g, [&] { return s.phase != Phase::Starting; });
    return s.phase == Phase::On;
}

bool GtkDisplay::tried() {
    State& s = state();
    std::unique_lock g(s.phaseLock);
    s.phaseChanged.wait(g, [&] { return s.phase != Phase::Starting; });
    return s.phase != Phase::Off;
}

bool GtkDisplay::askedForByEnvironment() {
    const char* v = std::getenv("KADMORIA_DISPLAY");
    return v && std::string(v) == "gtk";
}

void GtkDisplay::close() {
    State& s = state();
    {
        std::unique_lock g(s.phaseLock);
        s.phaseChanged.wait(g, [&] { return s.phase != Phase::Starting; });
        if (s.phase == Phase::On) s.phase = Phase::Closed;
    }
    if (!s.thread.joinable()) return;
    if (s.loop) onDisplayThread([] { g_main_loop_quit(state().loop); });
    s.thread.join();
}

bool GtkDisplay::isOpen() {
    State& s = state();
    std::lock_guard g(s.phaseLock);
    return s.phase == Phase::On;
}

bool GtkDisplay::settle(int timeoutMs) {
    if (!isOpen()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto done = std::make_shared<std::atomic<int>>(0);
        onDisplayThread([done] {
            State& s = state();
            bool quiet;
            {
                std::lock_guard g(s.noteLock);
                quiet = !s.flushPosted && !s.clipboardPosted;
            }
            bool drawn = true;
            for (auto& [key, w] : s.windows) drawn = drawn && !w->drawPending();
            for (auto& [key, m] : s.menus) drawn = drawn && !m->drawPending();
            done->store(quiet && drawn && s.work.empty() && s.then.empty() ? 1 : 2);
        });
        while (done->load() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (done->load() == 1) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

namespace {
// Asks the display thread about a top-level part's window and waits for the answer.
template <class T>
T askAboutWindow(const XbpWindow& top, T none, std::function<T(const ScreenWindow&)> ask) {
    if (!GtkDisplay::isOpen()) return none;
    struct Answer {
        std::mutex lock;
        std::condition_variable ready;
        std::optional<T> value;
    };
    auto answer = std::make_shared<Answer>();
    onDisplayThread([answer, key = &top, none, ask] {
        auto it = state().windows.find(key);
        std::lock_guard g(answer->lock);
        answer->value = it == state().windows.end() ? none : ask(*it->second);
        answer->ready.notify_all();
    });
    // A display closing meanwhile never answers.
    std::unique_lock g(answer->lock);
    answer->ready.wait_for(g, std::chrono::seconds(2), [&] { return answer->value.has_value(); });
    return answer->value.value_or(none);
}
}  // namespace

unsigned long GtkDisplay::nativeWindowOf(const XbpWindow& top) {
    if (dynamic_cast<const MenuWindow*>(&top)) return nativeMenuOf(top);
    if (auto id = askAboutWindow<unsigned long>(top, 0, [](const ScreenWindow& w) { return w.nativeId(); })) return id;
    // A pop-up shows on a surface over its window.
    return nativeMenuOf(top);
}

unsigned long GtkDisplay::nativeMenuOf(const XbpWindow& menu) {
    if (!GtkDisplay::isOpen()) return 0;
    auto answer = std::make_shared<std::atomic<long>>(-1);
    onDisplayThread([answer, key = &menu] {
        auto it = state().menus.find(key);
        answer->store(it == state().menus.end() ? 0 : static_cast<long>(it->second->nativeId()));
    });
    for (int i = 0; i < 2000 && answer->load() < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return answer->load() < 0 ? 0 : static_cast<unsigned long>(answer->load());
}

std::string GtkDisplay::cursorOf(const XbpWindow& top) {
    return askAboutWindow<std::string>(top, "", [](const ScreenWindow& w) { return w.cursorName(); });
}

namespace {
void drainSoon() {
    State& s = state();
    if (s.drainPosted || s.drainingNow) return;
    s.drainPosted = true;
    onDisplayThread([] {
        state().drainPosted = false;
        drain();
    });
}
}  // namespace

void GtkDisplay::present(const XbpWindow* top) {
    if (GtkWindow* w = windowFor(top)) ScreenWindow::present(w);
}

void GtkDisplay::underModel(std::function<void()> work) {
    state().work.push_back(std::move(work));
    drainSoon();
}

void GtkDisplay::afterModel(std::function<void()> then) {
    state().then.push_back(std::move(then));
    drainSoon();
}

}  // namespace kad
