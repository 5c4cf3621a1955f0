// Type-to-search: a burst of 20 keys already queued for the browse while the
// second key of a search is handled. The key-ahead takes them all into the
// text, so the burst costs one scan after the first key's: the counter
// "scansPerBurst" must read exactly 1. The time is that of the key with its
// burst (the wait of a hundredth before the key-ahead included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "browse/XbpCustomBrowse.h"
#include "browse/XbpCustomColumn.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

Value arr(std::vector<Value> items) { return Value(makeArray(std::move(items))); }
Value pair(double a, double b) { return arr({Value(a), Value(b)}); }

// A browse whose search only counts.
class CountingBrowse : public XbpCustomBrowse {
public:
    Value scan() override {
        ++scans;
        return {};
    }
    long scans = 0;
};

void press(const std::shared_ptr<XbpCustomBrowse>& b, int64_t key) {
    Args a{Value(static_cast<double>(key))};
    b->szukaj(a);
}

void BurstOfQueuedKeys(benchmark::State& state) {
    GuiGuard hold;
    Screen::resetForTests();
    const auto dir = std::filesystem::temp_directory_path() / "kad-search-bench";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "nazwy").string();
    callFunction("DbCreate", Value(file), arr({arr({Value("NAZWA"), Value("C"), Value(20), Value(0)})}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    callFunction("DbAppend");
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(0, 0), pair(600, 400)};
    dialog->create(d);
    auto b = std::make_shared<CountingBrowse>();
    Args init{Value(dialog->area()), Value(), pair(0, 0), pair(560, 300)};
    b->init(init);
    b->WorkSpace = callFunction("Select");
    const Value pp = arr({pair(107, 16), arr({Value(123), Value("Nazwa")}), pair(122, 20), pair(106, 200)});
    const Value column = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
    set(column, "DataLink", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(1)); })));
    send(Value(b), "addColumn", column);
    b->colType->add(Value("C"));
    b->nIndeks = 1;
    b->create();
    processPendingEvents();
    long bursts = 0, burstScans = 0;
    std::size_t typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        press(b, 'a');
        // What opening the window queued is handled before the burst arrives.
        processPendingEvents();
        for (int k = 0; k < 20; ++k)
            PostAppEvent(ev::Keyboard, Value(static_cast<double>('c' + k % 20)), Value(), Value(b));
        const long before = b->scans;
        state.ResumeTiming();
        press(b, 'b');
        state.PauseTiming();
        burstScans += b->scans - before;
        typed = b->cScan.toText().size();
        ++bursts;
        press(b, key::Esc);
        processPendingEvents();
        state.ResumeTiming();
    }
    state.counters["scansPerBurst"] = static_cast<double>(burstScans) / static_cast<double>(bursts);
    state.counters["typed"] = static_cast<double>(typed);
    b->destroy();
    dialog->destroy();
    WorkAreaSet::current().closeAll();
}

BENCHMARK(BurstOfQueuedKeys)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
