// The screen model's state, behind its own small lock (it is read from every
// thread, often with the model lock not held). The dpi stands apart, read
// without the lock: a move of a grid asks for it a thousand times.
#include "platform/gui/Screen.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include "platform/gui/Colors.h"
#include "platform/gui/SystemFonts.h"
#include "platform/gui/TextMetrics.h"
#include "platform/runtime/Clock.h"

namespace kad {

namespace {

struct State {
    Size desktop{1920, 1080};
    bool theme = false;
    std::map<int, int> metrics;
    std::map<int64_t, uint32_t> colours = defaultColourTable();
    std::optional<std::vector<std::string>> fonts;
    std::shared_ptr<const TextMetrics> metricsProvider = std::make_shared<FixedTextMetrics>();
};

std::mutex& lock() {
    static std::mutex m;
    return m;
}

State& state() {
    static State s;
    return s;
}

constexpr int kScrollBarThickness = 17;
constexpr int kDefaultDpi = 96;

std::atomic<int>& dpiNow() {
    static std::atomic<int> d{kDefaultDpi};
    return d;
}

}  // namespace

Size Screen::desktopSize() {
    std::lock_guard g(lock());
    return state().desktop;
}

void Screen::setDesktopSize(Size s) {
    std::lock_guard g(lock());
    state().desktop = s;
}

int Screen::dpi() { return dpiNow().load(std::memory_order_acquire); }

void Screen::setDpi(int d) {
    if (d > 0) dpiNow().store(d, std::memory_order_release);
}

int Screen::systemMetric(int n) {
    std::lock_guard g(lock());
    const State& s = state();
    if (auto it = s.metrics.find(n); it != s.metrics.end()) return it->second;
    switch (n) {
        case 0: return s.desktop.w;
        case 1: return s.desktop.h;
        // A system that scales for its screen gives the bars in its pixels:
        // at 144 dpi they are half as thick again, beside text as large again.
        case 2:
        case 3: return kScrollBarThickness * dpi() / kDefaultDpi;
        default: return 0;
    }
}

void Screen::setSystemMetric(int n, int value) {
    std::lock_guard g(lock());
    state().metrics[n] = value;
}

bool Screen::themeActive() {
    std::lock_guard g(lock());
    return state().theme;
}

void Screen::setThemeActive(bool on) {
    std::lock_guard g(lock());
    state().theme = on;
}

uint32_t Screen::rgbOf(int64_t colour) {
    if (isRgbColour(colour)) return rgbFromNumber(colour);
    std::lock_guard g(lock());
    const auto& table = state().colours;
    auto it = table.find(colour);
    return it == table.end() ? 0 : it->second;
}

std::vector<std::string> Screen::fontFamilies() {
    {
        std::lock_guard g(lock());
        if (state().fonts) return *state().fonts;
    }
    std::vector<std::string> found = SystemFonts::families();  // outside the lock: it may be slow
    std::lock_guard g(lock());
    if (!state().fonts) state().fonts = std::move(found);
    return *state().fonts;
}

void Screen::setFontFamilies(std::vector<std::string> families) {
    std::lock_guard g(lock());
    state().fonts = std::move(families);
}

std::shared_ptr<const TextMetrics> Screen::textMetrics() {
    std::lock_guard g(lock());
    return state().metricsProvider;
}

void Screen::setTextMetrics(std::shared_ptr<const TextMetrics> m) {
    std::lock_guard g(lock());
    state().metricsProvider = m ? std::move(m) : std::make_shared<FixedTextMetrics>();
}

int64_t Screen::nowMs() { return currentClock()->monotonicMilliseconds(); }

bool Screen::manualClock() { return dynamic_cast<FakeClock*>(currentClock().get()) != nullptr; }

void Screen::useManualClock() {
    if (manualClock()) return;
    setCurrentClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 1, 15), 8 * 360000));
}

void Screen::advanceClockMs(int64_t ms) {
    auto clock = std::dynamic_pointer_cast<FakeClock>(currentClock());
    if (!clock || ms <= 0) return;
    clock->advance((ms + 9) / 10);  // the fake clock counts hundredths
}

void Screen::resetForTests() {
    {
        std::lock_guard g(lock());
        state() = State{};
        state().fonts = std::vector<std::string>{"Arial", "Courier New", "Tahoma", "Times New Roman"};
    }
    dpiNow().store(kDefaultDpi, std::memory_order_release);
    setCurrentClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 1, 15), 8 * 360000));
}

}  // namespace kad
