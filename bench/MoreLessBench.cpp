// The more/less frame and the scrolling panel at the sizes a large form
// reaches: a frame of 300 controls in four levels, one level change and 50
// held-hidden controls each with its refresh; a panel's arrange over 1,000
// children, and 1,000 tracking notifications at the position already placed.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"

namespace kad {
namespace {

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

// Each benchmark function builds one of these before its timed loop. The library may call such a
// function several times while it settles the iteration count, so the screen reset and the new
// dialog keep one call's windows out of the next.
struct Desk {
    Desk() {
        Screen::resetForTests();
        Args d{Value(), Value(), pointValue({0, 0}), sizeValue({1200, 9000})};
        dialog->create(d);
        area = objectValue(dialog->area());
    }
    // Values declared after the Desk in a benchmark are released first, since locals die in
    // reverse order; the dialog is then destroyed explicitly.
    ~Desk() { dialog->destroy(); }
    std::shared_ptr<XbpDialog> dialog = std::make_shared<XbpDialog>();
    Value area;
};

Value control(const Value& parent, double x, double y) {
    const Value c = send(ClassObject("XbpStaticScalable"), "new", parent, Value(), pair(x, y), pair(100, 20));
    send(c, "create");
    return c;
}

// 300 controls, three to a row 25 apart, rows taking levels 0..3 in turn.
Value bigFrame(const Value& area, std::vector<Value>& controls) {
    const Value frame = send(ClassObject("RamkaWiecejMniej"), "new", area, pair(0, 0), pair(1000, 2600));
    for (int i = 0; i < 300; ++i) {
        const int row = i / 3;
        // Control 299 is in column 2 of row 99, so it sits at x 250, y 2485 and, at 100 by 20,
        // still ends inside the 1000 by 2600 frame.
        const Value c = control(frame, 10 + 120 * (i % 3), 10 + 25 * row);
        controls.push_back(c);
        // Only the first control of a row is registered with a level: control 15 opens row 5 and
        // gets level 1, while 16 and 17 are never passed.
        if (i % 3 == 0) send(frame, "dodajPoleWiecejMniej", c, Value(row % 4));
    }
    send(frame, "przygotujWiecejMniej", Value(), Value(3));
    return frame;
}

void MoreLessLevelChange(benchmark::State& state) {
    Desk desk;
    std::vector<Value> controls;
    const Value frame = bigFrame(desk.area, controls);
    double level = 0;
    for (auto _ : state) {
        send(frame, "zmienPoziomWiecejMniejNaKonkretny", Value(level));
        // Alternating 0 and 3 keeps two successive iterations from asking for the same level.
        level = level == 0 ? 3 : 0;
    }
}
BENCHMARK(MoreLessLevelChange)->Unit(benchmark::kMillisecond);

void MoreLessFiftyHiddenWithRefresh(benchmark::State& state) {
    Desk desk;
    std::vector<Value> controls;
    const Value frame = bigFrame(desk.area, controls);
    for (auto _ : state) {
        // Indices run 1, 7, up to 295, the middle column of every second row, so none of these
        // controls was registered with a level of its own.
        for (int i = 0; i < 50; ++i) send(frame, "ukryjPole", controls[static_cast<std::size_t>(i * 6 + 1)]);
        // Showing the controls again is left out of the time, yet has to happen, or the next
        // iteration would hide controls already hidden.
        state.PauseTiming();
        for (int i = 0; i < 50; ++i)
            send(frame, "pokazPole", controls[static_cast<std::size_t>(i * 6 + 1)], Value(false));
        state.ResumeTiming();
    }
    state.counters["ms/change"] = benchmark::Counter(50.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MoreLessFiftyHiddenWithRefresh)->Unit(benchmark::kMillisecond);

Value bigPanel(const Value& area) {
    const Value panel = send(ClassObject("Panel"), "new", area, pair(0, 0), pair(600, 400));
    for (int i = 0; i < 1000; ++i) control(panel, 10, 30 * i);
    return panel;
}

void PanelArrangeThousandChildren(benchmark::State& state) {
    Desk desk;
    const Value panel = bigPanel(desk.area);
    for (auto _ : state) send(panel, "arrange");
}
BENCHMARK(PanelArrangeThousandChildren)->Unit(benchmark::kMillisecond);

void PanelThousandTrackingNotificationsAtOnePosition(benchmark::State& state) {
    Desk desk;
    const Value panel = bigPanel(desk.area);
    send(panel, "arrange");
    // The container's first child is the scroll bar.
    const Value scroll = send(send(panel, "setParent"), "childList").asArray()->get(1);
    // Placing position 5 once before the loop keeps the first, real move out of the measurement.
    send(scroll, "setData", Value(5));
    send(scroll, "scroll", pair(5, 5));
    // Built once, so the timed loop doesn't pay for a new array per notification.
    const Value note = pair(5, 5);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) send(scroll, "scroll", note);
}
BENCHMARK(PanelThousandTrackingNotificationsAtOnePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
