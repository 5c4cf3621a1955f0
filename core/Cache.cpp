// Cache: linear lists, as the system keeps them; expired entries are dropped only
// by getItem. Times are whole hundredths, so "expires at" compares exactly.
#include "core/Cache.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"

namespace kad {

namespace {

// Hundredths since the start of the calendar: keeps counting across midnight.
int64_t clockHundredths() {
    const ClockReading now = currentClock()->now();
    // The day number carries the count over midnight: with 8,640,000 hundredths in a day, the last
    // hundredth of one day and the first of the next differ by exactly 1.
    return static_cast<int64_t>(now.date.dayNumber()) * ClockReading::kHundredthsPerDay + now.hundredths;
}

}  // namespace

// Starts the cache empty; a lifetime that is not a number means 60 seconds.
void Cache::init(const Value& lifetime) {
    aCache.clear();
    nCacheTime = lifetime.isNumber() ? lifetime.asNumber() : 60;
}

// The pointer leads into the vector, so it holds only until the next insertion or erasure.
Cache::Entry* Cache::find(const Value& key) {
    auto it = std::find_if(aCache.begin(), aCache.end(), [&](const Entry& e) { return exactEquals(e.key, key); });
    return it == aCache.end() ? nullptr : &*it;
}

void Cache::setItem(const Value& key, const Value& value) {
    Entry* e = find(key);
    const int64_t now = clockHundredths();
    // A known key is refreshed in place, which keeps keys unique; a new one is appended with a
    // placeholder expiry that the next line replaces.
    if (!e) e = &aCache.emplace_back(Entry{key, 0, {}});
    // A lifetime of 1.5 seconds adds 150 hundredths.
    e->expiry = now + std::llround(nCacheTime * 100);
    e->value = value;
}

Value Cache::getItem(const Value& key) {
    const int64_t now = clockHundredths();
    // Purging comes before the lookup because find does not look at the expiry. An entry with
    // expiry 500 is still returned at 500 and dropped at 501.
    std::erase_if(aCache, [now](const Entry& e) { return e.expiry < now; });
    const Entry* e = find(key);
    return e ? e->value : Value();
}

void Cache::clearItem(const Value& key) {
    auto it = std::find_if(aCache.begin(), aCache.end(), [&](const Entry& e) { return exactEquals(e.key, key); });
    if (it != aCache.end()) aCache.erase(it);
}

KAD_REGISTER(Cache, "Cache") {
    using C = Cache;
    c.computed(
         "aCache",
         [](C& cache) {
             // Each entry is shown as key, expiry in seconds and value, in a fresh array.
             auto out = makeArray();
             for (const auto& e : cache.aCache)
                 out->add(Value(makeArray({e.key, Value(static_cast<double>(e.expiry) / 100.0), e.value})));
             return out;
         },
         Vis::Hidden)
        .member("nCacheTime", &C::nCacheTime, Vis::Hidden)
        .method("init",
                [](C& cache, Args& a) {
                    cache.init(arg(a, 0));
                    return cache.self();
                })
        .method("getItem", [](C& cache, Args& a) { return cache.getItem(arg(a, 0)); })
        .method("setItem", [](C& cache, Args& a) { cache.setItem(arg(a, 0), arg(a, 1)); })
        .method("clearItem", [](C& cache, Args& a) { cache.clearItem(arg(a, 0)); });
}

}  // namespace kad
