// A multimap keyed by (file, record); entries are few (the locks held right now).
#include "platform/table/ProcessLockRegistry.h"

#include <map>
#include <mutex>
#include <utility>

namespace kad {
namespace {

using Key = std::pair<FileId, uint32_t>;

// Each method holds the mutex for its whole run, so a search and the erase after it see one state.
struct Registry {
    std::mutex mutex;
    std::multimap<Key, LockHolder> held;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Repeated adds are kept as separate entries: the same holder added twice needs two calls of
// remove.
void ProcessLockRegistry::add(FileId file, uint32_t recno, LockHolder holder) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.held.emplace(Key{file, recno}, holder);
}

void ProcessLockRegistry::remove(FileId file, uint32_t recno, LockHolder holder) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto [from, to] = r.held.equal_range(Key{file, recno});
    for (auto it = from; it != to; ++it) {
        if (it->second == holder) {
            // One matching entry goes, and the loop must end here, as the erase leaves `it`
            // invalid.
            r.held.erase(it);
            return;
        }
    }
}

void ProcessLockRegistry::removeAll(FileId file, LockHolder holder) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Keys sort by file, then record, and 0 is the lowest record number, so the walk starts at the
    // file's first entry.
    for (auto it = r.held.lower_bound(Key{file, 0}); it != r.held.end() && it->first.first == file;) {
        it = it->second == holder ? r.held.erase(it) : std::next(it);
    }
}

// The record's own entry wins; failing that, one under record 0 answers for the whole file. With
// only {file, 0} held, asking for record 7 gives that holder, but with only record 7 held, asking
// for 0 gives nullopt.
std::optional<LockHolder> ProcessLockRegistry::holderOf(FileId file, uint32_t recno) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.held.find(Key{file, recno});
    if (it != r.held.end()) return it->second;
    it = r.held.find(Key{file, 0});
    if (it != r.held.end()) return it->second;
    return std::nullopt;
}

}  // namespace kad
