// The array browse's column summary over 100,000 rows whose column has a
// colour callback (goal: under 100 ms). The cells are read in place through
// the column's data callback, no row is copied, and the colour callback is
// looked up once per walk and only evaluated per row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "arraybrowse/Przegladarka.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"

namespace kad {
namespace {

void SumOf100000RowsWithAColourCallback(benchmark::State& state) {
    GuiGuard hold;
    Screen::resetForTests();
    std::string shown;
    setMessageHandler([&shown](const MessageRecord& m) -> Value {
        shown = m.text;
        return {};
    });
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pointValue({0, 0}), sizeValue({400, 300})};
    dialog->create(d);
    auto browse = std::make_shared<Przegladarka>();
    Args a{Value(dialog->area()), pointValue({0, 0}), sizeValue({380, 260})};
    browse->init(a);
    const ArrayRef rows = makeArray();
    for (long i = 0; i < 100000; ++i)
        rows->add(Value(makeArray({Value(i % 3 == 0 ? Value(std::to_string(i) + ",5") : Value(static_cast<double>(i)))})));
    browse->aArray = Value(rows);
    std::weak_ptr<Przegladarka> w = browse;
    Args c{Value(makeBlock([w](Args&) -> Value {
               auto b = w.lock();
               const Value r = b ? b->wiersz() : Value();
               return r.isArray() ? r.asArray()->get(1) : Value();
           })),
           Value(10), Value("Kwota")};
    browse->addColumn(c);
    browse->create();
    set(browse->GetColumn(1), "ColorBlock", Value(makeBlock([w](Args&) -> Value {
            auto b = w.lock();
            const bool footer = b && static_cast<long>(b->nPos.toNumber(0)) % 1000 == 0;
            return Value(makeArray({Value(), Value(footer ? GraMakeRGBColor(91, 192, 222) : GraMakeRGBColor(201, 222, 245))}));
        })));
    for (auto _ : state) {
        browse->sumuj(Value(1));
        benchmark::DoNotOptimize(shown);
    }
    state.SetLabel("goal: under 100 ms");
    setMessageHandler(nullptr);
    dialog->destroy();
}
BENCHMARK(SumOf100000RowsWithAColourCallback)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
