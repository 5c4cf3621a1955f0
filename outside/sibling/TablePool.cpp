// The pool's entries are this thread's areas that went through the pool: parked
// ones, and reused ones until they are closed for real or parked again.
#include "outside/sibling/TablePool.h"

#include <atomic>

#include "platform/runtime/ClassBuilder.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

// Shared by the pools of all threads, hence atomic. It starts at 0, so nothing is parked until a
// size is set.
std::atomic<double> gMax{0};

}  // namespace

// Each thread has its own pool, because the entries hold area numbers that mean something only in
// that thread's WorkAreaSet.
std::shared_ptr<TablePool> TablePool::current() {
    thread_local std::shared_ptr<TablePool> pool = std::make_shared<TablePool>();
    return pool;
}

double TablePool::nMax() { return gMax.load(); }
void TablePool::setNMax(double n) { gMax.store(n < 0 ? 0 : n); }

// Only parked entries use up room; reused ones do not count. With nMax 2 and two areas parked, the
// third is refused and ZamknijZbior closes it. An area parked again overwrites its old entry.
bool TablePool::park(int n, const std::string& key) {
    int parked = 0;
    for (const auto& [k, e] : entries_) parked += e.parked ? 1 : 0;
    if (parked >= nMax()) return false;
    entries_[n] = {key, true};
    return true;
}

int TablePool::reuse(const std::string& key) {
    for (auto& [n, e] : entries_) {
        if (!e.parked || e.key != key) continue;
        // An entry may outlive an area that was closed past the pool, so the area itself is
        // checked as well.
        if (!WorkAreaSet::current().area(n)) continue;
        e.parked = false;
        return n;
    }
    return 0;
}

void TablePool::forget(int n) { entries_.erase(n); }

void TablePool::zamknijWszystkie() {
    WorkAreaSet& set = WorkAreaSet::current();
    // Closing works on other areas, so the caller's selection is noted and restored at the end.
    const int selected = set.selectedNumber();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Reused areas are open in the program's hands and must stay.
        if (!it->second.parked) {
            ++it;
            continue;
        }
        set.close(it->first);
        it = entries_.erase(it);
    }
    set.select(selected);
}

bool TablePool::otwartyWPuli() const {
    auto it = entries_.find(WorkAreaSet::current().selectedNumber());
    // The entry alone is no proof: an area must still be open under the selected number.
    return it != entries_.end() && !it->second.parked && WorkAreaSet::current().selected();
}

bool TablePool::oczekujeWPuli() const {
    auto it = entries_.find(WorkAreaSet::current().selectedNumber());
    return it != entries_.end() && it->second.parked && WorkAreaSet::current().selected();
}

KAD_REGISTER(TablePool, "TablePool") {
    c.access("nMax", [](TablePool&, Args&) { return TablePool::nMax(); });
    c.assign("nMax", [](TablePool&, Args& a) { TablePool::setNMax(arg(a, 0).toNumber()); });
    c.access("otwartyWPuli", [](TablePool& p, Args&) { return p.otwartyWPuli(); });
    c.access("oczekujeWPuli", [](TablePool& p, Args&) { return p.oczekujeWPuli(); });
    c.method("zamknijWszystkie", [](TablePool& p, Args&) { p.zamknijWszystkie(); });
}

}  // namespace kad
