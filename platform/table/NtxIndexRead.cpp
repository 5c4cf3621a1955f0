// Finding entries: descents to the first, the last and the searched entry,
// in-order steps, exact finds of a key and record, and the public reads
// (navigation, seek, position, count) with their locking.
//
// Invariants: a path is a list of (page, taken child or entry) from the root;
// it is good only while the generation it was made in stands. A page met on a
// descent has its first and last keys within the parent's separators, or the
// read fails with the collation error. Without the lock a read answers only
// from pages held under the header seen unchanged.
#include "platform/table/NtxIndexInternal.h"


#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

bool NtxIndex::leftmost(uint32_t id, Path& path) {
    Bounds bounds;
    if (!path.empty()) bounds = boundsOf(page(path.back().id), path.back().at);
    for (;;) {
        if (path.size() > static_cast<std::size_t>(kMaxDepth)) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        checkWithin(p, bounds);
        path.push_back({id, 0});
        if (isLeaf(p)) {
            if (p.size() > 0) return true;
            if (path.size() > 1) raiseBroken("pusta strona"_cp);
            return false;
        }
        bounds = boundsOf(p, 0);
        id = childAt(p, 0);
    }
}

bool NtxIndex::rightmost(uint32_t id, Path& path) {
    Bounds bounds;
    if (!path.empty()) bounds = boundsOf(page(path.back().id), path.back().at);
    for (;;) {
        if (path.size() > static_cast<std::size_t>(kMaxDepth)) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        checkWithin(p, bounds);
        if (isLeaf(p)) {
            if (p.size() > 0) {
                path.push_back({id, p.size() - 1});
                return true;
            }
            if (!path.empty()) raiseBroken("pusta strona"_cp);
            return false;
        }
        path.push_back({id, p.size()});
        bounds = boundsOf(p, p.size());
        id = childAt(p, p.size());
    }
}

// The entry after the path's last step: the first of the right subtree, else
// the separator above that the walk comes back to.
bool NtxIndex::stepNext(Path& path) {
    const Page& p = page(path.back().id);
    const uint32_t at = path.back().at;
    if (!isLeaf(p)) {
        path.back().at = at + 1;
        return leftmost(childAt(p, at + 1), path);
    }
    if (at + 1 < p.size()) {
        ++path.back().at;
        return true;
    }
    path.pop_back();
    while (!path.empty()) {
        if (path.back().at < page(path.back().id).size()) return true;
        path.pop_back();
    }
    return false;
}

bool NtxIndex::stepPrev(Path& path) {
    const Page& p = page(path.back().id);
    const uint32_t at = path.back().at;
    if (!isLeaf(p)) return rightmost(childAt(p, at), path);
    if (at > 0) {
        --path.back().at;
        return true;
    }
    path.pop_back();
    while (!path.empty()) {
        if (path.back().at > 0) {
            --path.back().at;
            return true;
        }
        path.pop_back();
    }
    return false;
}

// The path to the first entry for which atOrAfter holds (it holds from some
// entry on): the deepest page where it holds somewhere.
template <class Pred>
bool NtxIndex::lowest(Pred atOrAfter, Path& out) {
    Path path;
    std::size_t best = 0;
    uint32_t id = rootId();
    Bounds bounds;
    for (;;) {
        if (path.size() > static_cast<std::size_t>(kMaxDepth)) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        checkWithin(p, bounds);
        uint32_t lo = 0, hi = p.size();
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (atOrAfter(p, mid)) hi = mid;
            else lo = mid + 1;
        }
        path.push_back({id, lo});
        if (lo < p.size()) best = path.size();
        if (isLeaf(p)) break;
        bounds = boundsOf(p, lo);
        id = childAt(p, lo);
    }
    if (best == 0) return false;
    path.resize(best);
    out = std::move(path);
    return true;
}

template <class Pred>
bool NtxIndex::highest(Pred atOrBefore, Path& out) {
    Path path;
    std::size_t best = 0;
    uint32_t bestAt = 0;
    uint32_t id = rootId();
    Bounds bounds;
    for (;;) {
        if (path.size() > static_cast<std::size_t>(kMaxDepth)) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        checkWithin(p, bounds);
        uint32_t lo = 0, hi = p.size();
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (atOrBefore(p, mid)) lo = mid + 1;
            else hi = mid;
        }
        path.push_back({id, lo});
        if (lo > 0) {
            best = path.size();
            bestAt = lo - 1;
        }
        if (isLeaf(p)) break;
        bounds = boundsOf(p, lo);
        id = childAt(p, lo);
    }
    if (best == 0) return false;
    path.resize(best);
    path.back().at = bestAt;
    out = std::move(path);
    return true;
}

// Equal keys in record order (as builds and appends leave them) are found by
// one descent; otherwise the group is walked from its first entry.
bool NtxIndex::findExact(const std::string& raw, uint32_t recno, Path& out) {
    const Probe key = probe(raw);
    Path path;
    const auto at = [&](const Path& p) -> const Page& { return page(p.back().id); };
    if (lowest([&](const Page& p, uint32_t i) { return compareAt(p, i, key, recno) >= 0; }, path) &&
        recAt(at(path), path.back().at) == recno && compareKey(at(path), path.back().at, key) == 0) {
        out = std::move(path);
        return true;
    }
    if (!lowest([&](const Page& p, uint32_t i) { return compareKey(p, i, key) >= 0; }, path)) return false;
    for (;;) {
        const Page& p = at(path);
        const uint32_t i = path.back().at;
        if (compareKey(p, i, key) != 0) return false;
        if (recAt(p, i) == recno) {
            out = std::move(path);
            return true;
        }
        if (!stepNext(path)) return false;
    }
}

bool NtxIndex::take(Path path, NtxEntry& out) {
    const Page& p = page(path.back().id);
    const uint32_t i = path.back().at;
    out.key.assign(keyAt(p, i), keySize_);
    out.recno = recAt(p, i);
    out.path = std::move(path);
    out.generation = generation_;
    out.leaf = &p;
    return true;
}

// Shared use: the pages held all show one state of the file, the one its
// header showed when they were read. While the header (the marks aside) and
// the file's size and time read as then, no commit has ended since, and a read
// that finds every page it needs among them answers from that state without
// the lock, as a read just before a writer's lock would; a page not held sends
// the read the locked way. The size and time, which only a wrap of another
// program's 16-bit counter needs, are looked at once in 5 ms: 65 536 commits,
// each a lock and two writes at least, take far longer, as they already take
// longer than the step of the file's clock that the witness relies on.
bool NtxIndex::headerUnchanged() {
    unsigned char h[kPageSize] = {};
    if (file_.readAt(h, kPageSize, 0) < 12) return false;
    if (le16(h) != kSignature || le16(h + 2) != counter_ || le32(h + kOffsetCounterHigh) != counterHigh_ ||
        le32(h + 4) != root_ || le32(h + 8) != freeHead_)
        return false;
    const int64_t now = steadyNanos();
    if (now - witnessSeen_ > kWitnessNanos) {
        if (file_.sizeAndTime() != witness_) return false;
        witnessSeen_ = now;
    }
    readIntent(h);
    return true;
}

template <class Body>
auto NtxIndex::reading(Body body) -> decltype(body()) {
    if (batch_) bound();
    if (!lockFree_ && !updating_ && headerKnown_ && headerUnchanged()) {
        cacheOnly_ = true;
        try {
            auto answer = body();
            cacheOnly_ = false;
            return answer;
        } catch (const NotHeld&) {
            cacheOnly_ = false;
        } catch (...) {
            cacheOnly_ = false;
            throw;
        }
    }
    // Under a hold of ours the lock is already exclusive (taking it shared would weaken it).
    ByteRangeLock::Guard readLock(lockFree_ || updating_ || holds_ > 0 ? -1 : file_.fd(), dbf::kLockBase, 1, false);
    if (!updating_) refresh();
    return body();
}

bool NtxIndex::first(NtxEntry& out) {
    settle();
    return reading([&]() -> bool {
        Path path;
        return leftmost(rootId(), path) && take(std::move(path), out);
    });
}

bool NtxIndex::last(NtxEntry& out) {
    settle();
    return reading([&]() -> bool {
        Path path;
        return rightmost(rootId(), path) && take(std::move(path), out);
    });
}

bool NtxIndex::next(NtxEntry& at) {
    settle();
    if (current(at) && at.leaf) {
        const Page& p = *static_cast<const Page*>(at.leaf);
        const uint32_t i = at.path.back().at;
        if (isLeaf(p) && i + 1 < p.size()) {
            ++at.path.back().at;
            at.key.assign(keyAt(p, i + 1), keySize_);
            at.recno = recAt(p, i + 1);
            return true;
        }
    }
    return reading([&]() -> bool {
        Path path;
        if (current(at)) path = at.path;
        else if (!findExact(at.key, at.recno, path)) {
            // The entry is gone: go on after its key.
            const std::string raw = at.key;
            const Probe key = probe(raw);
            return lowest([&](const Page& p, uint32_t i) { return compareKey(p, i, key) > 0; }, path) && take(std::move(path), at);
        }
        return stepNext(path) && take(std::move(path), at);
    });
}

bool NtxIndex::prev(NtxEntry& at) {
    settle();
    if (current(at) && at.leaf) {
        const Page& p = *static_cast<const Page*>(at.leaf);
        const uint32_t i = at.path.back().at;
        if (isLeaf(p) && i > 0) {
            --at.path.back().at;
            at.key.assign(keyAt(p, i - 1), keySize_);
            at.recno = recAt(p, i - 1);
            return true;
        }
    }
    return reading([&]() -> bool {
        Path path;
        if (current(at)) path = at.path;
        else if (!findExact(at.key, at.recno, path)) {
            const std::string raw = at.key;
            const Probe key = probe(raw);
            return highest([&](const Page& p, uint32_t i) { return compareKey(p, i, key) < 0; }, path) && take(std::move(path), at);
        }
        return stepPrev(path) && take(std::move(path), at);
    });
}

bool NtxIndex::seek(const std::string& raw, bool last, NtxEntry& out) {
    settle();
    const Probe search = probe(raw);
    return reading([&]() -> bool {
        Path path;
        if (last && highest([&](const Page& p, uint32_t i) { return comparePrefix(p, i, search) <= 0; }, path)) {
            NtxEntry found;
            take(path, found);
            if (matches(found, raw)) {
                out = std::move(found);
                return true;
            }
        }
        const bool after = last;
        return lowest([&](const Page& p, uint32_t i) { return after ? comparePrefix(p, i, search) > 0 : comparePrefix(p, i, search) >= 0; },
                      path) &&
               take(std::move(path), out);
    });
}

bool NtxIndex::matches(const NtxEntry& e, const std::string& search) const {
    return search.size() <= e.key.size() && IndexKey::compare(type_, e.key.data(), search.data(), search.size()) == 0;
}

uint64_t NtxIndex::subtreeCount(uint32_t id, int depth) {
    if (id == 0) return 0;
    if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
    // Counts are kept outside updates; a batch's are dropped at each of its updates.
    const bool keep = !updating_ || batch_;
    if (keep) {
        auto c = counts_.find(id);
        if (c != counts_.end()) return c->second;
    }
    const Page& p = page(id);
    uint64_t n = p.size();
    const std::vector<uint32_t> children = childrenOf(p);
    for (uint32_t c : children) n += subtreeCount(c, depth + 1);
    if (keep) counts_[id] = n;
    return n;
}

uint64_t NtxIndex::position(const NtxEntry& e) {
    settle();
    return reading([&]() -> uint64_t {
        Path path;
        if (current(e)) path = e.path;
        else if (!findExact(e.key, e.recno, path) &&
                 !lowest([&](const Page& p, uint32_t i) { return compareKey(p, i, probe(e.key)) >= 0; }, path))
            return subtreeCount(rootId(), 0) + 1;
        uint64_t before = 0;
        for (std::size_t level = 0; level < path.size(); ++level) {
            const uint32_t at = path[level].at;
            // Children left of child `at`; on the last step also child `at`, left of entry `at`.
            const uint32_t children = level + 1 == path.size() ? at + 1 : at;
            const std::vector<uint32_t> child = childrenOf(page(path[level].id));
            before += at;
            for (uint32_t c = 0; c < children && c < child.size(); ++c) before += subtreeCount(child[c], static_cast<int>(level) + 1);
        }
        return before + 1;
    });
}

uint64_t NtxIndex::keyCount() {
    settle();
    return reading([&]() -> uint64_t {
        return subtreeCount(rootId(), 0);
    });
}

std::vector<NtxEntry> NtxIndex::entries() {
    settle();
    return reading([&]() -> std::vector<NtxEntry> {
        std::vector<NtxEntry> out;
        Path path;
        if (!leftmost(rootId(), path)) return out;
        do {
            const Page& p = page(path.back().id);
            const uint32_t i = path.back().at;
            out.push_back({std::string(keyAt(p, i), keySize_), recAt(p, i), {}, 0, nullptr});
        } while (stepNext(path));
        return out;
    });
}

}  // namespace kad
