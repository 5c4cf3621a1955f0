// The expiring cache against a fake clock: the exact second of expiry, midnight,
// refreshed entries, NIL values, clearing, and a lifetime of zero.
#include "core/Cache.h"
#include "CoreTestSupport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"

namespace kad::coretest {
namespace {

using CacheTest = CoreTest;

// Runs the cache on the fixture's fake clock, so that each expiry can be tested to the hundredth
// of a second. Tests set the clock, store through setItem, move the clock and ask again through
// getItem. All times hang on this one arbitrary day; only the midnight test goes past it.
const Date kDay = Date::fromYmd(2024, 5, 10);

// Gives the live list, not a copy, so a reference taken once also shows later changes. The cache
// value must stay alive while it is used.
const std::vector<Cache::Entry>& entriesOf(const Value& cache) {
    return std::dynamic_pointer_cast<Cache>(cache.asObject())->aCache;
}

// With no argument the lifetime is 60 seconds. Stored at 10:00:00, the entry is still answered at
// exactly 10:01:00 and gone one hundredth later.
TEST_F(CacheTest, EntryIsAnsweredUntilItsLifetimeEndsExactly) {
    Value cache = send(ClassObject("Cache"), "new");
    clock().set(kDay, at(10, 0, 0));
    send(cache, "setItem", "kurs", 4.31);
    clock().set(kDay, at(10, 1, 0));
    EXPECT_EQ(send(cache, "getItem", "kurs").asNumber(), 4.31);
    clock().set(kDay, at(10, 1, 0, 1));
    EXPECT_TRUE(send(cache, "getItem", "kurs").isNil());
}

// 23:59:30 plus 60 seconds is 00:00:30 the next day, so expiry has to take the date into account
// and not just the time of day.
TEST_F(CacheTest, LifetimeRunsOnAcrossMidnight) {
    Value cache = send(ClassObject("Cache"), "new", 60);
    clock().set(kDay, at(23, 59, 30));
    send(cache, "setItem", 1, "x");
    clock().set(kDay.plusDays(1), at(0, 0, 20));
    EXPECT_EQ(send(cache, "getItem", 1).asText(), "x");
    clock().set(kDay.plusDays(1), at(0, 0, 30, 1));
    EXPECT_TRUE(send(cache, "getItem", 1).isNil());
}

TEST_F(CacheTest, StoringAgainReplacesTheValueRestartsTheLifetimeAndKeepsThePlace) {
    Value cache = send(ClassObject("Cache"), "new", 10);
    clock().set(kDay, at(12, 0, 0));
    send(cache, "setItem", "a", 1);
    send(cache, "setItem", "b", 2);
    clock().set(kDay, at(12, 0, 8));
    send(cache, "setItem", "a", 3);
    const auto& entries = entriesOf(cache);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key.asText(), "a");
    // Entry a was stored again 8 seconds after b, and expiry counts in hundredths of a second,
    // hence 800. With a lifetime of 10 seconds, b ends at 12:00:10 and a at 12:00:18, so 12:00:15
    // falls between them.
    EXPECT_EQ(entries[0].expiry - entries[1].expiry, 800);
    clock().set(kDay, at(12, 0, 15));
    EXPECT_EQ(send(cache, "getItem", "a").asNumber(), 3);
    EXPECT_TRUE(send(cache, "getItem", "b").isNil());
    // Asking for the expired b also removed it from the list.
    EXPECT_EQ(entriesOf(cache).size(), 1u);
}

// A stored NIL reads the same as a missing key. Clearing a key that is not there must leave the
// others alone.
TEST_F(CacheTest, NilValuesAndClearing) {
    Value cache = send(ClassObject("Cache"), "new");
    clock().set(kDay, at(8, 0, 0));
    send(cache, "setItem", "n", Value());
    EXPECT_TRUE(send(cache, "getItem", "n").isNil());
    send(cache, "setItem", "k", "v");
    send(cache, "clearItem", "brak");
    EXPECT_EQ(send(cache, "getItem", "k").asText(), "v");
    send(cache, "clearItem", "k");
    EXPECT_TRUE(send(cache, "getItem", "k").isNil());
}

TEST_F(CacheTest, ZeroLifetimeLastsUntilTheClockMoves) {
    Value cache = send(ClassObject("Cache"), "new", 0);
    clock().set(kDay, at(9, 0, 0));
    send(cache, "setItem", "k", "v");
    EXPECT_EQ(send(cache, "getItem", "k").asText(), "v");
    clock().advance(1);
    EXPECT_TRUE(send(cache, "getItem", "k").isNil());
}

}  // namespace
}  // namespace kad::coretest
