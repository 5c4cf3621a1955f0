// Cost of the macro compiler on the system's hot paths: a cached "Diagnostyka()"
// lookup and call, a filter evaluated per record against an in-memory field
// source, and compiling a 200-character expression from scratch.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/macro/FieldAccess.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/NameMap.h"

namespace kad {

class BenchDiagnostyka : public virtual Object {
    KAD_CLASS(BenchDiagnostyka)
public:
    double traces = 0;
    void trace(const Value&) { ++traces; }
};
KAD_REGISTER(BenchDiagnostyka, "BenchDiagnostyka") { c.method("trace", &BenchDiagnostyka::trace); }

namespace {

// One work area of records with a few fields; the benchmark moves the record.
class BenchFields : public FieldAccess {
public:
    std::vector<std::string> names{"SYMBOL", "NIP", "NAZWA", "STAN"};
    std::vector<std::vector<Value>> records;
    std::size_t recno = 0;

    int aliasArea(std::string_view) override { return 0; }
    int fieldPos(int, std::string_view name) override {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (namesEqual(names[i], name)) return static_cast<int>(i + 1);
        return 0;
    }
    Value fieldGet(int, int pos) override { return records[recno][static_cast<std::size_t>(pos - 1)]; }
    void fieldPut(int, int pos, const Value& v) override { records[recno][static_cast<std::size_t>(pos - 1)] = v; }
};

void registerDiagnostyka() {
    static const bool once = [] {
        static ObjectRef d = BenchDiagnostyka::staticClass().create();
        // Stands in for the library's Diagnostyka for the whole run.
        static ScopedFunction fake("Diagnostyka", [](Args&) { return Value(d); });
        return true;
    }();
    (void)once;
}

void CachedDiagnostykaLookup(benchmark::State& state) {
    registerDiagnostyka();
    for (auto _ : state) benchmark::DoNotOptimize(evaluate("Diagnostyka()"));
}
BENCHMARK(CachedDiagnostykaLookup);

void CachedDiagnostykaTrace(benchmark::State& state) {
    registerDiagnostyka();
    for (auto _ : state) benchmark::DoNotOptimize(evaluate("Diagnostyka():trace(1)"));
}
BENCHMARK(CachedDiagnostykaTrace);

BenchFields& benchFields() {
    static BenchFields f = [] {
        BenchFields b;
        const char* names[] = {"Kowalski Jan", "Nowak Anna", "KOWALCZYK", "  kowal  ", "Wiśniewski", "Zieliński"};
        for (int i = 0; i < 1000; ++i)
            b.records.push_back({Value("S" + std::to_string(i)), Value("123456789" + std::to_string(i % 10)),
                                 Value(names[i % 6]), Value(i % 3)});
        return b;
    }();
    return f;
}

constexpr const char* kFilter = "(Left(AllTrim(Lower(NAZWA)),3) == \"kow\")";

// The compiled filter held by the caller, as a table engine holds its filter.
void FilterPerRecord(benchmark::State& state) {
    BenchFields& f = benchFields();
    FieldAccess* previous = FieldAccess::install(&f);
    const auto filter = compile(kFilter);
    std::size_t matched = 0;
    for (auto _ : state) {
        f.recno = (f.recno + 1) % f.records.size();
        matched += filter->evaluate().asLogical();
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations());
    FieldAccess::install(previous);
}
BENCHMARK(FilterPerRecord);

// The same filter found by its text in the cache on every record.
void FilterPerRecordByText(benchmark::State& state) {
    BenchFields& f = benchFields();
    FieldAccess* previous = FieldAccess::install(&f);
    std::size_t matched = 0;
    for (auto _ : state) {
        f.recno = (f.recno + 1) % f.records.size();
        matched += evaluate(kFilter).asLogical();
    }
    benchmark::DoNotOptimize(matched);
    state.SetItemsProcessed(state.iterations());
    FieldAccess::install(previous);
}
BENCHMARK(FilterPerRecordByText);

// A small filter without function calls: fields, literals, comparisons, logic.
void SmallFilterNoCalls(benchmark::State& state) {
    BenchFields& f = benchFields();
    FieldAccess* previous = FieldAccess::install(&f);
    const auto filter = compile("(FIELD->STAN==2 .OR. FIELD->STAN==1) .AND. NIP # \"0\"");
    std::size_t matched = 0;
    for (auto _ : state) {
        f.recno = (f.recno + 1) % f.records.size();
        matched += filter->evaluate().asLogical();
    }
    benchmark::DoNotOptimize(matched);
    FieldAccess::install(previous);
}
BENCHMARK(SmallFilterNoCalls);

std::string expression200() {
    std::string e = "(Left(AllTrim(Lower(NAZWA)),3) == \"kow\") .OR. (\"abc\" $ Lower(NIP)) .OR. "
                    "IIf(STAN > 1, {|x, y| x + y * 2}:eval(STAN, 3) >= 7, .F.) .OR. (Len(AllTrim(SYMBOL)) + 12.5 * 4 - 3 / 2 < 100) .OR. STAN == 2";
    while (e.size() < 200) e += " ";
    return e.substr(0, 200);
}

void Compile200Characters(benchmark::State& state) {
    const std::string text = expression200();
    for (auto _ : state) {
        MacroCompiler::instance().clear();
        benchmark::DoNotOptimize(compile(text));
    }
    state.SetLabel(std::to_string(text.size()) + " chars");
}
BENCHMARK(Compile200Characters);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
