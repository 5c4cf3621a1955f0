// Whole trees written bottom-up, page after page: the build of an order from
// its records, the held appends (sorted, then put into the tree one by one or
// merged with its entries into a new tree past the file's end), and the clear.
//
// Invariants: a tree written here is complete in the file before the header
// names its root; each level is cut into as few pages as hold it, evenly
// filled; the old tree's pages are freed only after the header moved.
#include "platform/table/NtxIndexInternal.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

namespace {

// Sorts entry numbers by key and record: by the keys' sort bytes, then the
// record number (big-endian), all distinct. The bytes all keys share are
// passed over, the 8 after them sorted by a radix sort in 16-bit digits, ties
// by the rest; sort bytes are made only for the bytes looked at.
std::vector<uint32_t> keyOrder(KeyType type, const char* keys, const uint32_t* recnos, uint32_t n, std::size_t ks) {
    std::vector<uint32_t> order(n);
    if (n == 0) return order;
    // Equal bytes have equal sort bytes, so the shared beginning is found on the keys themselves.
    std::size_t common = ks;
    for (uint32_t i = 1; i < n && common > 0; ++i) {
        const char* a = keys;
        const char* b = keys + static_cast<std::size_t>(i) * ks;
        if (std::memcmp(a, b, common) == 0) continue;
        std::size_t k = 0;
        while (k < common && a[k] == b[k]) ++k;
        common = k;
    }
    const std::size_t w = ks + 4;
    // Bytes from..from+count of entry i's sort key, zeros past its end.
    const auto sortKey = [&](uint32_t i, std::size_t from, std::size_t count, unsigned char* out) {
        std::size_t k = 0;
        if (from < ks) {
            k = std::min(count, ks - from);
            IndexKey::sortBytes(type, keys + static_cast<std::size_t>(i) * ks + from, k, out);
        }
        for (; k < count; ++k) {
            const std::size_t at = from + k;
            out[k] = at < w ? static_cast<unsigned char>(recnos[i] >> (24 - 8 * (at - ks))) : 0;
        }
    };
    struct Item {
        uint64_t prefix;
        uint32_t index;
    };
    std::vector<Item> items(n), spare(n);
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char b[8];
        sortKey(i, common, 8, b);
        uint64_t v = 0;
        for (unsigned char c : b) v = (v << 8) | c;
        items[i] = {v, i};
    }
    // Least significant digit first, the counts of all four digits made in
    // one read; a digit the same in every entry needs no pass.
    constexpr std::size_t kDigits = 1u << 16;
    std::vector<uint32_t> count(4 * (kDigits + 1), 0);
    for (const Item& it : items)
        for (std::size_t d = 0; d < 4; ++d) ++count[d * (kDigits + 1) + ((it.prefix >> (16 * d)) & 0xFFFF) + 1];
    for (std::size_t d = 0; d < 4; ++d) {
        uint32_t* c = &count[d * (kDigits + 1)];
        if (std::any_of(c + 1, c + kDigits + 1, [&](uint32_t k) { return k == n; })) continue;
        for (std::size_t b = 0; b < kDigits; ++b) c[b + 1] += c[b];
        for (const Item& it : items) spare[c[(it.prefix >> (16 * d)) & 0xFFFF]++] = it;
        items.swap(spare);
    }
    const std::size_t rest = common + 8;
    std::vector<unsigned char> tail;
    for (uint32_t from = 0; from < n;) {
        uint32_t to = from + 1;
        while (to < n && items[to].prefix == items[from].prefix) ++to;
        if (to - from > 1 && rest < w) {
            const std::size_t tw = w - rest;
            tail.resize(static_cast<std::size_t>(to - from) * tw);
            for (uint32_t k = from; k < to; ++k) {
                sortKey(items[k].index, rest, tw, &tail[(k - from) * tw]);
                items[k].prefix = k - from;  // where its tail stands; the prefix is no longer needed
            }
            std::sort(items.begin() + from, items.begin() + to, [&](const Item& x, const Item& y) {
                return std::memcmp(&tail[x.prefix * tw], &tail[y.prefix * tw], tw) < 0;
            });
        }
        from = to;
    }
    for (uint32_t i = 0; i < n; ++i) order[i] = items[i].index;
    return order;
}

}  // namespace

void NtxIndex::append(const std::string& key, uint32_t recno) {
    if (openUpdates_ > 0) return insert(key, recno);
    if (!writeBehind_ || !lockFree_ || key.size() != keySize_) {
        Update update(*this);
        insert(key, recno);
        update.commit();
        return;
    }
    if (!file_.writable()) raiseError(EG_READONLY, "Plik indeksu otwarty tylko do odczytu "_cp + file_.display(), "OrdKey");
    heldKeys_.insert(heldKeys_.end(), key.begin(), key.end());
    heldRecnos_.push_back(recno);
}

// The held appends in key order, equal keys in append order.
std::vector<uint32_t> NtxIndex::heldOrder() const {
    return keyOrder(type_, heldKeys_.data(), heldRecnos_.data(), static_cast<uint32_t>(heldRecnos_.size()), keySize_);
}

// The held appends go into the batch, in key order, as one update; a failure
// keeps them held.
void NtxIndex::settle() {
    if (heldRecnos_.empty() || openUpdates_ > 0) return;
    const std::vector<uint32_t> order = heldOrder();
    std::vector<char> keys = std::move(heldKeys_);
    std::vector<uint32_t> recnos = std::move(heldRecnos_);
    heldKeys_.clear();
    heldRecnos_.clear();
    try {
        Update update(*this);
        std::string key;
        for (uint32_t i : order) {
            key.assign(&keys[static_cast<std::size_t>(i) * keySize_], keySize_);
            insert(key, recnos[i]);
        }
        update.commit();
    } catch (...) {
        heldKeys_ = std::move(keys);
        heldRecnos_ = std::move(recnos);
        throw;
    }
}

// Against the order's pages as the file has them (an upper bound on its entries).
bool NtxIndex::mergeWanted() const {
    const uint64_t held = heldRecnos_.size();
    // The file also holds the pages of trees replaced before (now free): the
    // entries of the last tree written whole, where known, tell the order's size better.
    const uint64_t pages = mergedEntries_ > 0 ? mergedEntries_ / std::max<uint32_t>(maxItem_, 1) + 1
                                              : static_cast<uint64_t>(file_.size()) / kPageSize;
    // A run of held appends touches nearly every leaf long before it
    // matches the order's size: a new tree written in sequence costs less.
    return held >= kMergeFrom && held * 32 >= pages * maxItem_;
}

// The order's entries, as its tree has them, merged with the held appends
// (each after its equals) into a new tree past the file's end; the header
// then names the new root, and the old pages go to the free list.
void NtxIndex::writeMerged() {
    const std::size_t ks = keySize_;
    std::vector<char> keys;
    std::vector<uint32_t> recnos, old;
    const std::function<void(uint32_t, int, const Bounds&)> walk = [&](uint32_t id, int depth, const Bounds& bounds) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        old.push_back(id);
        // Read past the cache: the whole tree would fill it far past its limit.
        const Page* held = cached(id);
        const Page copy = held ? *held : readPage(id);
        checkWithin(copy, bounds);
        const uint32_t n = copy.size();
        const bool leaf = isLeaf(copy);
        for (uint32_t i = 0; i <= n; ++i) {
            if (!leaf) walk(childAt(copy, i), depth + 1, boundsOf(copy, i));
            if (i == n) break;
            keys.insert(keys.end(), keyAt(copy, i), keyAt(copy, i) + ks);
            recnos.push_back(recAt(copy, i));
        }
    };
    walk(root_, 0, Bounds{});
    if (old.size() > 1 && recnos.size() < old.size() - 1) raiseBroken("pusta strona"_cp);

    const std::vector<uint32_t> held = heldOrder();
    const auto existing = static_cast<uint32_t>(recnos.size());
    const auto total = static_cast<uint64_t>(existing) + held.size();
    if (total >= kTempBase) raiseError(EG_WRITE, "Plik indeksu jest za duży "_cp + file_.display(), "DbCommit");
    // Into an empty order the held keys go as they are sorted.
    std::vector<unsigned char> heldSort(existing > 0 ? held.size() * ks : 0);
    for (std::size_t j = 0; existing > 0 && j < held.size(); ++j)
        IndexKey::sortBytes(type_, &heldKeys_[static_cast<std::size_t>(held[j]) * ks], ks, &heldSort[j * ks]);
    keys.insert(keys.end(), heldKeys_.begin(), heldKeys_.end());
    recnos.insert(recnos.end(), heldRecnos_.begin(), heldRecnos_.end());
    std::vector<uint32_t> items;
    items.reserve(static_cast<std::size_t>(total));
    std::vector<unsigned char> at(ks);
    std::size_t j = 0;
    for (uint32_t i = 0; i < existing; ++i) {
        IndexKey::sortBytes(type_, &keys[static_cast<std::size_t>(i) * ks], ks, at.data());
        // A new key goes after its equals.
        while (j < held.size() && std::memcmp(&heldSort[j * ks], at.data(), ks) < 0) items.push_back(existing + held[j++]);
        items.push_back(i);
    }
    while (j < held.size()) items.push_back(existing + held[j++]);
    heldSort = {};

    const off_t end = (file_.size() + kPageSize - 1) / kPageSize * kPageSize;
    if (end >= static_cast<off_t>(kTempBase)) raiseError(EG_WRITE, "Plik indeksu jest za duży "_cp + file_.display(), "DbCommit");
    try {
        const uint32_t root = writeTree(keys.data(), recnos.data(), std::move(items), static_cast<uint32_t>(end), "DbCommit");
        root_ = root;
        bumpCounter();
        writeHeader(false);
    } catch (...) {
        dropCache();
        headerKnown_ = false;
        throw;
    }
    heldKeys_.clear();
    heldRecnos_.clear();
    mergedEntries_ = total;
    dropCache();
    pushFree(old);
}

void NtxIndex::clear() {
    if (!file_.writable()) raiseError(EG_READONLY, "Plik indeksu otwarty tylko do odczytu "_cp + file_.display(), "OrdKey");
    writeBatch();
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, true);
    refresh();
    root_ = kPageSize;
    freeHead_ = 0;
    Page empty;
    blank(empty, root_);
    file_.writeAt(empty.bytes, kPageSize, root_);
    file_.truncate(2 * kPageSize);
    bumpCounter();
    writeHeader(false);
    dropCache();
}

// Pages are laid out level by level from the sorted entries: each level is cut
// into as few pages as hold it, evenly filled, and the entry between two pages
// goes up to the next level; leaves come first in the file, the root last.
void NtxIndex::build(const char* keys, const uint32_t* recnos, uint32_t n) {
    if (!file_.writable()) raiseError(EG_READONLY, "Plik indeksu otwarty tylko do odczytu "_cp + file_.display(), "OrdCreate");
    std::vector<uint32_t> items = keyOrder(type_, keys, recnos, n, keySize_);
    writeBatch();

    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, true);
    refresh();
    file_.truncate(kPageSize);
    root_ = writeTree(keys, recnos, std::move(items), kPageSize, "OrdCreate");
    freeHead_ = 0;
    bumpCounter();
    writeHeader(false);
    dropCache();
}

// The entries items (indices into keys and recnos, in order) as a tree of
// new pages from `at` on, written in runs; answers the root.
uint32_t NtxIndex::writeTree(const char* keys, const uint32_t* recnos, std::vector<uint32_t> items, uint32_t at,
                             const char* operation) {
    const std::size_t ks = keySize_;
    uint32_t nextPage = at;
    std::vector<unsigned char> run;
    run.reserve(kWriteRun * kPageSize);
    off_t runAt = at;
    const auto flushRun = [&] {
        if (!run.empty()) file_.writeAt(run.data(), run.size(), runAt);
        runAt += static_cast<off_t>(run.size());
        run.clear();
    };
    // Each page is made where it is written from: the offset table as in a
    // blank page, the rest zero but for its items.
    Page blankPage;
    blank(blankPage, 0);
    const uint32_t* levelEnd = nullptr;
    const auto writePage = [&](const uint32_t* entries, uint32_t count, const uint32_t* children) {
        if (nextPage >= kTempBase - kPageSize) raiseError(EG_WRITE, "Plik indeksu jest za duży "_cp + file_.display(), operation);
        const std::size_t used = run.size();
        run.resize(used + kPageSize);
        unsigned char* page = run.data() + used;
        std::memcpy(page, blankPage.bytes, itemBase_);
        put16(page, count);
        // The entries stand all over the keys: the next page's are fetched meanwhile.
        for (const uint32_t* k = entries + count; k < entries + 2 * count && k < levelEnd; ++k) {
            const char* key = keys + static_cast<std::size_t>(*k) * ks;
            __builtin_prefetch(key);
            __builtin_prefetch(key + ks - 1);
            __builtin_prefetch(recnos + *k);
        }
        for (uint32_t k = 0; k < count; ++k) {
            unsigned char* it = page + itemBase_ + static_cast<std::size_t>(k) * itemSize_;
            put32(it + 4, recnos[entries[k]]);
            std::memcpy(it + 8, keys + static_cast<std::size_t>(entries[k]) * ks, ks);
        }
        if (children)
            for (uint32_t k = 0; k <= count; ++k) put32(page + itemBase_ + static_cast<std::size_t>(k) * itemSize_, children[k]);
        if (run.size() >= kWriteRun * kPageSize) flushRun();
        const uint32_t id = nextPage;
        nextPage += kPageSize;
        return id;
    };
    uint32_t root = 0;
    std::vector<uint32_t> children;  // the pages below this level, one more than its entries
    for (;;) {
        const uint32_t m = static_cast<uint32_t>(items.size());
        levelEnd = items.data() + m;
        if (m <= maxItem_) {
            root = writePage(items.data(), m, children.empty() ? nullptr : children.data());
            break;
        }
        const uint32_t pages = (m + 1 + maxItem_) / (maxItem_ + 1);
        const uint32_t held = m - (pages - 1);
        std::vector<uint32_t> up, written;
        up.reserve(pages - 1);
        written.reserve(pages);
        uint32_t from = 0;
        for (uint32_t j = 0; j < pages; ++j) {
            const uint32_t count = held / pages + (j < held % pages ? 1 : 0);
            written.push_back(writePage(&items[from], count, children.empty() ? nullptr : &children[from]));
            from += count;
            if (j + 1 < pages) up.push_back(items[from++]);
        }
        items = std::move(up);
        children = std::move(written);
    }
    flushRun();
    return root;
}

}  // namespace kad
