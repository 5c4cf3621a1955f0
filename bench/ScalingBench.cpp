// One poll of the help-tip thread with 200 controls on the screen, in the two
// states a poll is nearly always in: the pointer resting before its tip is up,
// and resting with the tip shown. The allocs/poll counter counts operator new
// calls made during the measured polls (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/gui/Screen.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "scaling/SystemPomocy.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replacements pair malloc with free; GCC cannot see that across the
// inlined benchmark registrations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kad {
namespace {

template <class T>
std::shared_ptr<T> made(const Value& parent, Point pos, Size size) {
    auto p = std::make_shared<T>();
    Args a{parent, Value(), pointValue(pos), sizeValue(size)};
    p->create(a);
    return p;
}

struct Screenful {
    Screenful() {
        Screen::resetForTests();
        dialog = made<XbpDialog>(Value(), {0, 0}, {1900, 1000});
        for (int i = 0; i < 200; ++i) {
            auto s = made<XbpStatic>(dialog->drawingArea(), {(i % 20) * 90, (i / 20) * 90}, {80, 25});
            // By name: a make_shared of it next to the parts draws a false -Warray-bounds from GCC 12.
            s->helpLink = send(ClassObject("Pomoc"), "new", Value("Pomoc do kontrolki"));
            controls.push_back(s);
        }
        help = std::make_shared<SystemPomocy>();
        Args none;
        help->init(none);
        help->atStart();
        ThreadQueue::current()->recordFetched(
            AppEventResult{SystemPomocy::kMotion, pointValue({10, 10}), Value(), controls[137]});
    }
    ~Screenful() {
        help->destroyTip();
        dialog->destroy();
    }
    void polls(int n) {
        for (int i = 0; i < n; ++i) {
            Screen::advanceClockMs(100);
            help->poll();
        }
    }

    std::shared_ptr<XbpDialog> dialog;
    std::vector<std::shared_ptr<XbpStatic>> controls;
    std::shared_ptr<SystemPomocy> help;
};

void run(benchmark::State& state, Screenful& screen) {
    const long before = allocations.load();
    long polls = 0;
    for (auto _ : state) {
        screen.help->poll();
        ++polls;
    }
    state.counters["allocs/poll"] = static_cast<double>(allocations.load() - before) / static_cast<double>(polls);
}

void HelpPollResting(benchmark::State& state) {
    Screenful screen;
    screen.polls(1);  // the pointer has arrived; the clock stands still, so the tip never comes
    run(state, screen);
}
BENCHMARK(HelpPollResting);

void HelpPollTipShown(benchmark::State& state) {
    Screenful screen;
    screen.polls(12);
    run(state, screen);
}
BENCHMARK(HelpPollTipShown);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
