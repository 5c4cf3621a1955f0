// Cost of reaching members and methods by name against a direct C++ call.
#include <benchmark/benchmark.h>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

// With Object as a virtual base, a static_cast from Object down to this class is ill-formed, so
// getting from an Object pointer to the members takes a run-time cast.
class BenchBase : public virtual Object {
    KAD_CLASS(BenchBase)
public:
    double licznik = 0;
    // Returns the new total: from 0, calls with 1 give 1, 2, 3.
    virtual double dodaj(double n) { return licznik += n; }
};
KAD_REGISTER(BenchBase, "BenchBase") {
    c.member("licznik", &BenchBase::licznik).method("dodaj", &BenchBase::dodaj);
}

// A few levels down, so that inherited entries pay their cast path.
class BenchMid : public BenchBase {
    KAD_CLASS(BenchMid)
public:
    Value cargo;
};
KAD_REGISTER(BenchMid, "BenchMid") { c.parents<BenchBase>().member("cargo", &BenchMid::cargo); }

class BenchLeaf : public BenchMid {
    KAD_CLASS(BenchLeaf)
};
// Adds no entries of its own: licznik and dodaj are registered two levels up, on BenchBase.
KAD_REGISTER(BenchLeaf, "BenchLeaf") { c.parents<BenchMid>(); }

namespace {

void DirectCall(benchmark::State& state) {
    auto o = std::make_shared<BenchLeaf>();
    BenchBase* b = o.get();
    for (auto _ : state) benchmark::DoNotOptimize(b->dodaj(1));
}
BENCHMARK(DirectCall);

void SendByName(benchmark::State& state) {
    Value o(std::static_pointer_cast<Object>(std::make_shared<BenchLeaf>()));
    // Built once, outside the timed loop, so its construction stays out of the figure.
    Args a{Value(1)};
    // Registered as "dodaj", so this send relies on names matching regardless of case.
    for (auto _ : state) benchmark::DoNotOptimize(send(o, "DODAJ", a));
}
BENCHMARK(SendByName);

void GetByName(benchmark::State& state) {
    Value o(std::static_pointer_cast<Object>(std::make_shared<BenchLeaf>()));
    for (auto _ : state) benchmark::DoNotOptimize(get(o, "licznik"));
}
BENCHMARK(GetByName);

void SetByName(benchmark::State& state) {
    Value o(std::static_pointer_cast<Object>(std::make_shared<BenchLeaf>()));
    // A double, like licznik itself.
    const Value v(2.5);
    for (auto _ : state) set(o, "licznik", v);
}
BENCHMARK(SetByName);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
