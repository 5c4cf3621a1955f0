// The footers of a table browse over a DBF work area of 10^5 records: one
// computation (sumToFooter) with three summed columns and one computed from
// their totals, walking every record through the table browse's iterateRows
// with the default row colours asked for each. Goal: under 300 ms (in an
// optimised build).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "browse/ProstaPrzegladarka.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

constexpr long kRecords = 100000;

Value arr(std::vector<Value> items) { return Value(makeArray(std::move(items))); }
Value pair(double a, double b) { return arr({Value(a), Value(b)}); }
Value fieldRow(const char* name, const char* type, double len, double dec) {
    return arr({Value(name), Value(type), Value(len), Value(dec)});
}

// Google Benchmark may enter the benchmark function several times while it settles the iteration
// count. The static path makes every later call return at once, so the table is filled once per
// process and that cost stays out of the timed loop.
std::string table() {
    static std::string file;
    if (!file.empty()) return file;
    const auto dir = std::filesystem::temp_directory_path() / "kad-footer-bench";
    std::filesystem::create_directories(dir);
    file = (dir / "sprzedaz").string();
    callFunction("DbCreate", Value(file),
                 arr({fieldRow("NAZWA", "C", 20, 0), fieldRow("NETTO", "N", 12, 2), fieldRow("VAT", "N", 12, 2),
                      fieldRow("BRUTTO", "N", 12, 2)}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    for (long r = 1; r <= kRecords; ++r) {
        // The net amounts cycle from 0.25 to 999.25, each value occurring 100 times: record 1 gets
        // 1.25, record 1000 gets 0.25. The NETTO total is therefore 100 * (499500 + 250) =
        // 49975000.
        const double netto = static_cast<double>(r % 1000) + 0.25;
        callFunction("DbAppend");
        // Fields are written by their 1-based position in the structure above. The field numbers
        // in the benchmark's column list rely on the same order.
        callFunction("FieldPut", Value(1), Value("Pozycja " + std::to_string(r)));
        callFunction("FieldPut", Value(2), Value(netto));
        callFunction("FieldPut", Value(3), Value(netto * 0.23));
        callFunction("FieldPut", Value(4), Value(netto * 1.23));
    }
    callFunction("DbCloseArea");
    return file;
}

Value fieldBlock(int n) {
    // The number is captured by value because the block outlives this call. The field is read when
    // the block is evaluated, from the record current at that moment.
    return Value(makeBlock([n](Args&) { return callFunction("FieldGet", Value(n)); }));
}

void SumToFooter(benchmark::State& state) {
    const std::string file = table();
    // Declared ahead of the dialog and the browse, so the lock is released only after those locals
    // are gone.
    GuiGuard hold;
    Screen::resetForTests();
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(0, 0), pair(700, 420)};
    dialog->create(d);
    const Value v = send(ClassObject("ProstaPrzegladarka"), "new", Value(dialog->area()), Value(), pair(0, 0),
                         pair(660, 380), Value(file));
    send(v, "create");
    // The typed pointer lets the timed loop call the method directly, without dispatch by name.
    auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
    struct Column {
        // 0 stands for no field: such a column gets a constant block, as its footer comes from the
        // expression.
        int field;
        const char* heading;
        const char* type;
        const char* total;
        const char* expression;
    };
    for (const Column& c : {Column{1, "Nazwa", "C", nullptr, nullptr}, Column{2, "Netto", "N", "NETTO", nullptr},
                            Column{3, "VAT", "N", "VAT", nullptr}, Column{4, "Brutto", "N", "BRUTTO", nullptr},
                            Column{0, "Kontrola", "C", nullptr, "BRUTTO-NETTO-VAT"}}) {
        const Value link = c.field ? fieldBlock(c.field) : Value(makeBlock([](Args&) { return Value(""); }));
        send(v, "AddColumn", link, Value(12), Value(c.heading), Value(c.type));
        // Neither this call nor the next names a column, so both must directly follow their own
        // AddColumn. The computed column comes last, after the three totals its expression uses.
        if (c.total) send(v, "kolumnaSumowana", Value(c.total));
        if (c.expression) send(v, "kolumnaWyliczeniowa", Value(c.expression));
    }
    // One iteration is one whole walk of the table, so the reported time compares directly with
    // the goal.
    for (auto _ : state) benchmark::DoNotOptimize(b->sumToFooter());
    state.counters["records"] = static_cast<double>(kRecords);
    // The browse goes before the dialog whose area is its parent.
    b->destroy();
    dialog->destroy();
}

BENCHMARK(SumToFooter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
