// NTX layout (Clipper): header page at 0 with the signature 6, the update
// counter, the root and free-list offsets, item size (key + 8), key size and
// decimals, items per page and half of it, the key expression in 256 bytes,
// then the unique, descend and FOR parts, which this engine leaves empty and
// refuses, naming the kind, when set. A page holds its key count, an offset table of max + 1
// entries, and items {child page offset, record number, key}; the item after
// the last key holds only the rightmost child. A free page has no keys and its
// first child offset links to the next free page.
#include "platform/table/NtxIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

constexpr uint16_t kSignature = 6;
constexpr uint32_t kTempBase = 0xFFF00000u;
constexpr int kMaxDepth = 64;
constexpr std::size_t kCacheLimit = 1u << 16;
constexpr int kOffsetExpression = 22;
constexpr int kOffsetUnique = 278;
constexpr int kOffsetDescend = 280;
constexpr int kOffsetFor = 282;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }
void put16(unsigned char* p, uint32_t v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); }

uint32_t maxItemsFor(uint32_t itemSize) {
    uint32_t n = (NtxIndex::kPageSize - 2) / (itemSize + 2) - 1;
    return n & ~1u;
}

}  // namespace

NtxIndex::NtxIndex() = default;
NtxIndex::~NtxIndex() { close(); }

void NtxIndex::close() {
    if (updating_) abortUpdate();
    if (headerPending_ && file_.isOpen()) guarded([&] { writeHeader(false); });
    headerPending_ = false;
    file_.close();
    cache_.clear();
    counts_.clear();
    headerKnown_ = false;
}

void NtxIndex::raiseBroken(const std::string& why) const {
    Error e("Uszkodzony plik indeksu "_cp + file_.display() + " (" + why + ")", EG_CORRUPTION, "OrdListAdd");
    e.filename = file_.display();
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

// A sound file of a kind of order this engine does not keep.
void NtxIndex::raiseUnsupported(const char* kind) const {
    Error e("Nieobsługiwany rodzaj indeksu ("_cp + kind + "): " + file_.display(), EG_UNSUPPORTED, "OrdListAdd");
    e.filename = file_.display();
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

bool NtxIndex::isTemp(uint32_t id) const { return id >= kTempBase; }

// ---- header

void NtxIndex::create(const std::filesystem::path& os, const std::string& display, const std::string& expression,
                      KeyType type, uint32_t keySize, uint32_t decimals, bool lockFree) {
    close();
    if (keySize == 0 || keySize > kMaxKeySize) raiseError(EG_ARG, "Nieprawidłowa długość klucza indeksu"_cp, "OrdCreate");
    if (expression.empty() || expression.size() > 255) raiseError(EG_ARG, "Nieprawidłowe wyrażenie klucza"_cp, "OrdCreate");
    file_.setDisplay(display);
    if (!file_.open(os, true)) file_.create(os, display);
    lockFree_ = lockFree;
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, true);
    unsigned char old[4] = {};
    const bool hadHeader = file_.readAt(old, 4, 0) == 4;
    expression_ = expression;
    type_ = type;
    keySize_ = keySize;
    decimals_ = decimals;
    itemSize_ = keySize + 8;
    maxItem_ = maxItemsFor(itemSize_);
    halfPage_ = maxItem_ / 2;
    counter_ = static_cast<uint16_t>(hadHeader ? le16(old + 2) + 1 : 1);
    root_ = kPageSize;
    freeHead_ = 0;
    file_.truncate(0);
    writeHeader(true);
    Page empty;
    empty.id = root_;
    empty.child = {0};
    unsigned char buf[kPageSize];
    encode(empty, buf);
    file_.writeAt(buf, kPageSize, root_);
    headerKnown_ = true;
}

void NtxIndex::open(const std::filesystem::path& os, const std::string& display, bool writable, bool lockFree) {
    close();
    file_.setDisplay(display);
    if (!file_.open(os, writable)) {
        Error e("Nie można otworzyć pliku indeksu "_cp + display, EG_OPEN, "OrdListAdd");
        e.osCode = errno;
        e.filename = display;
        e.refresh();
        raise(e);
    }
    lockFree_ = lockFree;
    ByteRangeLock::Guard lock(file_.fd(), dbf::kLockBase, 1, false);
    readHeader(true);
}

void NtxIndex::setKeyType(KeyType type) {
    if ((type == KeyType::Logical && keySize_ != 1) || (type == KeyType::Date && keySize_ != 8))
        raiseBroken("typ klucza"_cp);
    type_ = type;
}

void NtxIndex::readHeader(bool full) {
    unsigned char h[kPageSize] = {};
    const std::size_t want = full ? kPageSize : 12;
    if (file_.readAt(h, want, 0) != want) raiseBroken("nagłówek"_cp);
    if (le16(h) != kSignature) raiseBroken("sygnatura"_cp);
    const uint16_t counter = le16(h + 2);
    const uint32_t root = le32(h + 4);
    const uint32_t freeHead = le32(h + 8);
    if (root < kPageSize || root % kPageSize != 0 || root >= kTempBase) raiseBroken("korzeń"_cp);
    if (freeHead % kPageSize != 0 || freeHead >= kTempBase) raiseBroken("lista wolnych stron"_cp);
    if (full) {
        const uint32_t itemSize = le16(h + 12), keySize = le16(h + 14), decimals = le16(h + 16);
        const uint32_t maxItem = le16(h + 18), half = le16(h + 20);
        if (keySize == 0 || keySize > kMaxKeySize || itemSize != keySize + 8) raiseBroken("długość klucza"_cp);
        if (maxItem < 2 || 2 + (maxItem + 1) * (itemSize + 2) > kPageSize || half < 1 || half > maxItem / 2)
            raiseBroken("liczba kluczy strony"_cp);
        if (h[kOffsetUnique] != 0) raiseUnsupported("UNIQUE");
        if (h[kOffsetDescend] != 0) raiseUnsupported("DESCEND");
        if (h[kOffsetFor] != 0) raiseUnsupported("FOR");
        const char* expr = reinterpret_cast<const char*>(h + kOffsetExpression);
        expression_.assign(expr, strnlen(expr, 256));
        if (expression_.empty()) raiseBroken("brak wyrażenia klucza"_cp);
        if (file_.size() < static_cast<off_t>(2 * kPageSize)) raiseBroken("za krótki plik"_cp);
        keySize_ = keySize;
        decimals_ = decimals;
        itemSize_ = itemSize;
        maxItem_ = maxItem;
        halfPage_ = half;
    }
    if (!headerKnown_ || counter != counter_) {
        cache_.clear();
        counts_.clear();
    }
    counter_ = counter;
    root_ = root;
    freeHead_ = freeHead;
    headerKnown_ = true;
}

void NtxIndex::refresh() {
    if (lockFree_ && headerKnown_) return;
    if (cache_.size() > kCacheLimit) {
        cache_.clear();
        counts_.clear();
    }
    readHeader(false);
}

void NtxIndex::writeHeader(bool full) {
    headerPending_ = false;
    unsigned char h[kPageSize] = {};
    put16(h, kSignature);
    put16(h + 2, counter_);
    put32(h + 4, root_);
    put32(h + 8, freeHead_);
    if (!full) {
        file_.writeAt(h, 12, 0);
        return;
    }
    put16(h + 12, itemSize_);
    put16(h + 14, keySize_);
    put16(h + 16, decimals_);
    put16(h + 18, maxItem_);
    put16(h + 20, halfPage_);
    std::memcpy(h + kOffsetExpression, expression_.data(), expression_.size());
    file_.writeAt(h, kPageSize, 0);
}

// ---- pages

NtxIndex::Page NtxIndex::decode(uint32_t off, const unsigned char* buf) const {
    const uint32_t n = le16(buf);
    if (n > maxItem_) raiseBroken("strona " + std::to_string(off));
    Page p;
    p.id = off;
    p.child.resize(n + 1);
    p.rec.resize(n);
    p.keys.resize(static_cast<std::size_t>(n) * keySize_);
    for (uint32_t i = 0; i <= n; ++i) {
        const uint32_t at = le16(buf + 2 + 2 * i);
        if (at < 2 || at + itemSize_ > kPageSize) raiseBroken("strona " + std::to_string(off));
        p.child[i] = le32(buf + at);
        if (i == n) break;
        p.rec[i] = le32(buf + at + 4);
        std::memcpy(&p.keys[static_cast<std::size_t>(i) * keySize_], buf + at + 8, keySize_);
    }
    return p;
}

void NtxIndex::encode(const Page& p, unsigned char* buf) const {
    std::memset(buf, 0, kPageSize);
    const uint32_t n = p.size();
    put16(buf, n);
    const uint32_t base = 2 + 2 * (maxItem_ + 1);
    for (uint32_t i = 0; i <= maxItem_; ++i) put16(buf + 2 + 2 * i, base + i * itemSize_);
    for (uint32_t i = 0; i <= n; ++i) {
        unsigned char* item = buf + base + i * itemSize_;
        put32(item, p.child[i]);
        if (i == n) break;
        put32(item + 4, p.rec[i]);
        std::memcpy(item + 8, &p.keys[static_cast<std::size_t>(i) * keySize_], keySize_);
    }
}

const NtxIndex::Page& NtxIndex::page(uint32_t id) {
    if (updating_) {
        auto w = work_.find(id);
        if (w != work_.end()) return w->second;
    }
    auto c = cache_.find(id);
    if (c != cache_.end()) return c->second;
    if (id == 0 || id % kPageSize != 0 || isTemp(id)) raiseBroken("odwołanie do strony "_cp + std::to_string(id));
    unsigned char buf[kPageSize];
    if (file_.readAt(buf, kPageSize, id) != kPageSize) raiseBroken("strona poza końcem pliku"_cp);
    return cache_.emplace(id, decode(id, buf)).first->second;
}

void NtxIndex::cachePage(Page p) {
    const uint32_t id = p.id;
    cache_.insert_or_assign(id, std::move(p));
}

int NtxIndex::compareAt(const Page& p, uint32_t i, const std::string& key, uint32_t recno) const {
    const int c = IndexKey::compare(type_, &p.keys[static_cast<std::size_t>(i) * keySize_], key.data(), keySize_);
    if (c != 0) return c;
    return p.rec[i] < recno ? -1 : p.rec[i] > recno ? 1 : 0;
}

int NtxIndex::comparePrefix(const Page& p, uint32_t i, const std::string& search) const {
    return IndexKey::compare(type_, &p.keys[static_cast<std::size_t>(i) * keySize_], search.data(), search.size());
}

uint32_t NtxIndex::lowerIndex(const Page& p, const std::string& key, uint32_t recno) const {
    uint32_t lo = 0, hi = p.size();
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        if (compareAt(p, mid, key, recno) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// ---- reading

template <class Pred>
bool NtxIndex::lowest(Pred atOrAfter, NtxEntry& out) {
    bool have = false;
    uint32_t id = updating_ ? updateRoot_ : root_;
    for (int depth = 0; id != 0; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        uint32_t lo = 0, hi = p.size();
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (atOrAfter(p, mid)) hi = mid;
            else lo = mid + 1;
        }
        if (lo < p.size()) {
            out.key.assign(&p.keys[static_cast<std::size_t>(lo) * keySize_], keySize_);
            out.recno = p.rec[lo];
            have = true;
        }
        id = p.child[lo];
    }
    return have;
}

template <class Pred>
bool NtxIndex::highest(Pred atOrBefore, NtxEntry& out) {
    bool have = false;
    uint32_t id = updating_ ? updateRoot_ : root_;
    for (int depth = 0; id != 0; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        uint32_t lo = 0, hi = p.size();
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (atOrBefore(p, mid)) lo = mid + 1;
            else hi = mid;
        }
        if (lo > 0) {
            out.key.assign(&p.keys[static_cast<std::size_t>(lo - 1) * keySize_], keySize_);
            out.recno = p.rec[lo - 1];
            have = true;
        }
        id = p.child[lo];
    }
    return have;
}

#define KAD_NTX_READ_LOCK                                                                    \
    ByteRangeLock::Guard readLock(lockFree_ || updating_ ? -1 : file_.fd(), dbf::kLockBase, 1, false); \
    if (!updating_) refresh()

bool NtxIndex::first(NtxEntry& out) {
    KAD_NTX_READ_LOCK;
    return lowest([](const Page&, uint32_t) { return true; }, out);
}

bool NtxIndex::last(NtxEntry& out) {
    KAD_NTX_READ_LOCK;
    return highest([](const Page&, uint32_t) { return true; }, out);
}

bool NtxIndex::next(NtxEntry& at) {
    KAD_NTX_READ_LOCK;
    const NtxEntry from = at;
    return lowest([&](const Page& p, uint32_t i) { return compareAt(p, i, from.key, from.recno) > 0; }, at);
}

bool NtxIndex::prev(NtxEntry& at) {
    KAD_NTX_READ_LOCK;
    const NtxEntry from = at;
    return highest([&](const Page& p, uint32_t i) { return compareAt(p, i, from.key, from.recno) < 0; }, at);
}

bool NtxIndex::seek(const std::string& search, bool last, NtxEntry& out) {
    KAD_NTX_READ_LOCK;
    if (last && highest([&](const Page& p, uint32_t i) { return comparePrefix(p, i, search) <= 0; }, out) &&
        matches(out, search))
        return true;
    const bool after = last;
    return lowest([&](const Page& p, uint32_t i) { return after ? comparePrefix(p, i, search) > 0 : comparePrefix(p, i, search) >= 0; }, out);
}

bool NtxIndex::matches(const NtxEntry& e, const std::string& search) const {
    return search.size() <= e.key.size() && IndexKey::compare(type_, e.key.data(), search.data(), search.size()) == 0;
}

uint64_t NtxIndex::subtreeCount(uint32_t id, int depth) {
    if (id == 0) return 0;
    if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
    if (!updating_) {
        auto c = counts_.find(id);
        if (c != counts_.end()) return c->second;
    }
    const Page& p = page(id);
    uint64_t n = p.size();
    const std::vector<uint32_t> children = p.child;
    for (uint32_t c : children) n += subtreeCount(c, depth + 1);
    if (!updating_) counts_[id] = n;
    return n;
}

uint64_t NtxIndex::position(const NtxEntry& e) {
    KAD_NTX_READ_LOCK;
    uint64_t before = 0;
    uint32_t id = root_;
    for (int depth = 0; id != 0; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        const uint32_t i = lowerIndex(p, e.key, e.recno);
        const std::vector<uint32_t> children(p.child.begin(), p.child.begin() + i);
        before += i;
        for (uint32_t c : children) before += subtreeCount(c, depth + 1);
        id = page(id).child[i];
    }
    return before + 1;
}

uint64_t NtxIndex::keyCount() {
    KAD_NTX_READ_LOCK;
    return subtreeCount(root_, 0);
}

#undef KAD_NTX_READ_LOCK

// ---- updates

NtxIndex::Update::Update(NtxIndex& index) : index_(index) { index_.beginUpdate(); }

NtxIndex::Update::~Update() {
    if (!done_) index_.abortUpdate();
}

void NtxIndex::Update::commit() {
    done_ = true;
    index_.commitUpdate();
}

void NtxIndex::beginUpdate() {
    if (!file_.writable()) raiseError(EG_READONLY, "Plik indeksu otwarty tylko do odczytu "_cp + file_.display(), "OrdKey");
    if (!lockFree_) ByteRangeLock::lockWait(file_.fd(), dbf::kLockBase, 1, true);
    try {
        refresh();
    } catch (...) {
        if (!lockFree_) ByteRangeLock::unlock(file_.fd(), dbf::kLockBase, 1);
        throw;
    }
    updating_ = true;
    fresh_ = false;
    updateRoot_ = root_;
    nextTemp_ = 0;
    work_.clear();
    touched_.clear();
    freed_.clear();
}

void NtxIndex::abortUpdate() {
    updating_ = false;
    work_.clear();
    touched_.clear();
    freed_.clear();
    if (fresh_) {
        cache_.clear();
        counts_.clear();
    }
    fresh_ = false;
    if (!lockFree_ && file_.isOpen()) ByteRangeLock::unlock(file_.fd(), dbf::kLockBase, 1);
}

NtxIndex::Page& NtxIndex::edit(uint32_t id, const Path& path) {
    auto it = work_.find(id);
    if (it == work_.end()) {
        Page copy = page(id);
        it = work_.emplace(id, std::move(copy)).first;
    }
    if (!fresh_) {
        for (const Step& s : path) touched_.insert(s.id);
        touched_.insert(id);
    }
    return it->second;
}

uint32_t NtxIndex::newPage(const Path& path) {
    const uint32_t id = kTempBase + nextTemp_++;
    Page p;
    p.id = id;
    p.child = {0};
    work_.emplace(id, std::move(p));
    if (!fresh_) {
        for (const Step& s : path) touched_.insert(s.id);
        touched_.insert(id);
    }
    return id;
}

void NtxIndex::freePage(uint32_t id) {
    work_.erase(id);
    touched_.erase(id);
    if (!isTemp(id)) freed_.insert(id);
}

void NtxIndex::insert(const std::string& key, uint32_t recno) {
    Path path;
    uint32_t id = updateRoot_;
    uint32_t i = 0;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        i = lowerIndex(p, key, recno);
        if (i < p.size() && compareAt(p, i, key, recno) == 0) return;
        if (p.child[i] == 0) break;
        path.push_back({id, i});
        id = p.child[i];
    }
    Page& leaf = edit(id, path);
    leaf.rec.insert(leaf.rec.begin() + i, recno);
    leaf.keys.insert(static_cast<std::size_t>(i) * keySize_, key, 0, keySize_);
    leaf.child.insert(leaf.child.begin() + i, 0);
    if (leaf.size() > maxItem_) splitUp(id, std::move(path));
}

void NtxIndex::splitUp(uint32_t id, Path path) {
    const std::size_t ks = keySize_;
    for (;;) {
        Page& full = edit(id, path);
        if (full.size() <= maxItem_) return;
        const uint32_t keep = fresh_ ? maxItem_ : halfPage_;
        const uint32_t rightId = newPage(path);
        Page& left = work_.at(id);
        Page& right = work_.at(rightId);
        right.rec.assign(left.rec.begin() + keep + 1, left.rec.end());
        right.keys = left.keys.substr((keep + 1) * ks);
        right.child.assign(left.child.begin() + keep + 1, left.child.end());
        const std::string sepKey = left.keys.substr(keep * ks, ks);
        const uint32_t sepRec = left.rec[keep];
        left.rec.resize(keep);
        left.keys.resize(keep * ks);
        left.child.resize(keep + 1);
        if (path.empty()) {
            const uint32_t rootId = newPage(path);
            Page& top = work_.at(rootId);
            top.rec = {sepRec};
            top.keys = sepKey;
            top.child = {id, rightId};
            updateRoot_ = rootId;
            return;
        }
        const Step up = path.back();
        path.pop_back();
        Page& parent = edit(up.id, path);
        parent.rec.insert(parent.rec.begin() + up.child, sepRec);
        parent.keys.insert(up.child * ks, sepKey);
        parent.child.insert(parent.child.begin() + up.child + 1, rightId);
        id = up.id;
    }
}

bool NtxIndex::erase(const std::string& key, uint32_t recno) {
    Path path;
    uint32_t id = updateRoot_;
    uint32_t i = 0;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = page(id);
        i = lowerIndex(p, key, recno);
        if (i < p.size() && compareAt(p, i, key, recno) == 0) break;
        if (p.child[i] == 0) return false;
        path.push_back({id, i});
        id = p.child[i];
    }
    const std::size_t ks = keySize_;
    if (page(id).leaf()) {
        Page& leaf = edit(id, path);
        leaf.rec.erase(leaf.rec.begin() + i);
        leaf.keys.erase(i * ks, ks);
        leaf.child.erase(leaf.child.begin() + i);
        fixUnderflow(id, std::move(path));
        return true;
    }
    // An inner entry takes the place of its predecessor, the last entry of the
    // rightmost leaf of its left subtree.
    Path leafPath = path;
    leafPath.push_back({id, i});
    uint32_t leafId = page(id).child[i];
    for (int depth = 0; !page(leafId).leaf(); ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const uint32_t n = page(leafId).size();
        leafPath.push_back({leafId, n});
        leafId = page(leafId).child[n];
    }
    Page& leaf = edit(leafId, leafPath);
    if (leaf.size() == 0) raiseBroken("pusta strona"_cp);
    const uint32_t lastAt = leaf.size() - 1;
    const std::string predKey = leaf.keys.substr(lastAt * ks, ks);
    const uint32_t predRec = leaf.rec[lastAt];
    leaf.rec.pop_back();
    leaf.keys.resize(lastAt * ks);
    leaf.child.pop_back();
    Page& inner = edit(id, path);
    inner.keys.replace(i * ks, ks, predKey);
    inner.rec[i] = predRec;
    fixUnderflow(leafId, std::move(leafPath));
    return true;
}

void NtxIndex::fixUnderflow(uint32_t id, Path path) {
    const std::size_t ks = keySize_;
    while (!path.empty()) {
        if (work_.at(id).size() >= halfPage_) return;
        const Step up = path.back();
        path.pop_back();
        Page& parent = edit(up.id, path);
        Path siblingPath = path;
        siblingPath.push_back(up);
        const uint32_t ci = up.child;
        if (ci > 0 && page(parent.child[ci - 1]).size() > halfPage_) {
            Page& left = edit(parent.child[ci - 1], siblingPath);
            Page& me = work_.at(id);
            me.rec.insert(me.rec.begin(), parent.rec[ci - 1]);
            me.keys.insert(0, parent.keys, (ci - 1) * ks, ks);
            me.child.insert(me.child.begin(), left.child.back());
            const uint32_t last = left.size() - 1;
            parent.rec[ci - 1] = left.rec[last];
            parent.keys.replace((ci - 1) * ks, ks, left.keys, last * ks, ks);
            left.rec.pop_back();
            left.keys.resize(last * ks);
            left.child.pop_back();
            return;
        }
        if (ci < parent.size() && page(parent.child[ci + 1]).size() > halfPage_) {
            Page& right = edit(parent.child[ci + 1], siblingPath);
            Page& me = work_.at(id);
            me.rec.push_back(parent.rec[ci]);
            me.keys.append(parent.keys, ci * ks, ks);
            me.child.push_back(right.child.front());
            parent.rec[ci] = right.rec.front();
            parent.keys.replace(ci * ks, ks, right.keys, 0, ks);
            right.rec.erase(right.rec.begin());
            right.keys.erase(0, ks);
            right.child.erase(right.child.begin());
            return;
        }
        // Merge with a sibling through the separator; the right page of the pair goes.
        const uint32_t sep = ci > 0 ? ci - 1 : ci;
        const uint32_t leftId = parent.child[sep];
        const uint32_t rightId = parent.child[sep + 1];
        Page& left = edit(leftId, siblingPath);
        const Page right = page(rightId);
        left.rec.push_back(parent.rec[sep]);
        left.keys.append(parent.keys, sep * ks, ks);
        left.rec.insert(left.rec.end(), right.rec.begin(), right.rec.end());
        left.keys += right.keys;
        left.child.insert(left.child.end(), right.child.begin(), right.child.end());
        parent.rec.erase(parent.rec.begin() + sep);
        parent.keys.erase(sep * ks, ks);
        parent.child.erase(parent.child.begin() + sep + 1);
        freePage(rightId);
        id = up.id;
    }
    Page& top = work_.at(id);
    if (top.size() == 0 && top.child[0] != 0) {
        updateRoot_ = top.child[0];
        freePage(id);
    }
}

void NtxIndex::resetForBuild() {
    work_.clear();
    touched_.clear();
    freed_.clear();
    cache_.clear();
    counts_.clear();
    file_.truncate(kPageSize);
    root_ = updateRoot_ = kPageSize;
    freeHead_ = 0;
    ++counter_;
    writeHeader(false);
    Page empty;
    empty.id = root_;
    empty.child = {0};
    unsigned char buf[kPageSize];
    encode(empty, buf);
    file_.writeAt(buf, kPageSize, root_);
    fresh_ = true;
}

// After a build in ascending order every page on the right edge may be short;
// each borrows from its full left neighbour until it holds half a page.
void NtxIndex::rebalanceRightSpine() {
    const std::size_t ks = keySize_;
    uint32_t id = updateRoot_;
    for (int depth = 0; id != 0 && !page(id).leaf(); ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        Page& parent = edit(id, {});
        const uint32_t n = parent.size();
        const uint32_t meId = parent.child[n];
        if (n > 0) {
            Page& left = edit(parent.child[n - 1], {});
            Page& me = edit(meId, {});
            while (me.size() < halfPage_ && left.size() > halfPage_) {
                me.rec.insert(me.rec.begin(), parent.rec[n - 1]);
                me.keys.insert(0, parent.keys, (n - 1) * ks, ks);
                me.child.insert(me.child.begin(), left.child.back());
                const uint32_t last = left.size() - 1;
                parent.rec[n - 1] = left.rec[last];
                parent.keys.replace((n - 1) * ks, ks, left.keys, last * ks, ks);
                left.rec.pop_back();
                left.keys.resize(last * ks);
                left.child.pop_back();
            }
        }
        id = meId;
    }
}

// ---- commit

std::vector<uint32_t> NtxIndex::allocate(std::size_t n) {
    std::vector<uint32_t> slots;
    uint32_t head = freeHead_;
    const off_t size = file_.size();
    while (slots.size() < n && head != 0) {
        if (head % kPageSize != 0 || static_cast<off_t>(head) + kPageSize > size || slots.size() > static_cast<std::size_t>(size / kPageSize))
            raiseBroken("lista wolnych stron"_cp);
        unsigned char buf[kPageSize];
        if (file_.readAt(buf, kPageSize, head) != kPageSize) raiseBroken("lista wolnych stron"_cp);
        slots.push_back(head);
        head = decode(head, buf).child[0];
    }
    off_t end = (size + kPageSize - 1) / kPageSize * kPageSize;
    while (slots.size() < n) {
        if (end + kPageSize >= static_cast<off_t>(kTempBase)) raiseError(EG_WRITE, "Plik indeksu jest za duży "_cp + file_.display(), "OrdKey");
        slots.push_back(static_cast<uint32_t>(end));
        end += kPageSize;
    }
    freeHead_ = head;
    ++counter_;
    writeHeader(false);
    return slots;
}

void NtxIndex::pushFree(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return;
    unsigned char buf[kPageSize];
    for (uint32_t off : offsets) {
        Page link;
        link.id = off;
        link.child = {freeHead_};
        encode(link, buf);
        file_.writeAt(buf, kPageSize, off);
        freeHead_ = off;
        cache_.erase(off);
        counts_.erase(off);
    }
    writeHeader(false);
}

void NtxIndex::commitInPlace() {
    Page& p = work_.begin()->second;
    ++counter_;
    // Nobody else reads a file in exclusive use: its counter is written at close.
    if (lockFree_) headerPending_ = true;
    else writeHeader(false);
    unsigned char buf[kPageSize];
    encode(p, buf);
    file_.writeAt(buf, kPageSize, p.id);
    for (uint32_t id : touched_) counts_.erase(id);
    cachePage(std::move(p));
}

void NtxIndex::commitShadowed() {
    const std::vector<uint32_t> moving(touched_.begin(), touched_.end());
    const std::vector<uint32_t> slots = allocate(moving.size());
    std::map<uint32_t, uint32_t> moved;
    for (std::size_t k = 0; k < moving.size(); ++k) moved[moving[k]] = slots[k];
    std::vector<Page> written;
    unsigned char buf[kPageSize];
    for (uint32_t id : moving) {
        Page p = page(id);
        for (uint32_t& c : p.child)
            if (auto m = moved.find(c); m != moved.end()) c = m->second;
        p.id = moved[id];
        encode(p, buf);
        file_.writeAt(buf, kPageSize, p.id);
        written.push_back(std::move(p));
    }
    auto m = moved.find(updateRoot_);
    root_ = m != moved.end() ? m->second : updateRoot_;
    writeHeader(false);
    std::vector<uint32_t> released;
    for (uint32_t id : moving)
        if (!isTemp(id)) released.push_back(id);
    released.insert(released.end(), freed_.begin(), freed_.end());
    for (uint32_t id : released) {
        cache_.erase(id);
        counts_.erase(id);
    }
    pushFree(released);
    for (Page& p : written) cachePage(std::move(p));
}

void NtxIndex::commitUpdate() {
    try {
        if (fresh_) {
            rebalanceRightSpine();
            std::map<uint32_t, uint32_t> placed;
            off_t end = file_.size();
            for (auto& [id, p] : work_) {
                if (!isTemp(id)) continue;
                placed[id] = static_cast<uint32_t>(end);
                end += kPageSize;
            }
            std::vector<unsigned char> buf(kPageSize);
            for (auto& [id, p] : work_) {
                for (uint32_t& c : p.child)
                    if (auto m = placed.find(c); m != placed.end()) c = m->second;
                const uint32_t at = isTemp(id) ? placed[id] : id;
                encode(p, buf.data());
                file_.writeAt(buf.data(), kPageSize, at);
            }
            auto m = placed.find(updateRoot_);
            root_ = m != placed.end() ? m->second : updateRoot_;
            ++counter_;
            writeHeader(false);
            cache_.clear();
            counts_.clear();
        } else if (!work_.empty() || !freed_.empty() || updateRoot_ != root_) {
            const bool simple = work_.size() == 1 && freed_.empty() && updateRoot_ == root_ && !isTemp(work_.begin()->first);
            if (simple) commitInPlace();
            else commitShadowed();
        }
    } catch (...) {
        cache_.clear();
        counts_.clear();
        headerKnown_ = false;
        abortUpdate();
        throw;
    }
    abortUpdate();
}

// ---- verify

std::vector<std::string> NtxIndex::verify(uint32_t maxRecno) {
    std::vector<std::string> problems;
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, false);
    if (auto e = guarded([&] { readHeader(true); })) {
        problems.push_back(e->description);
        return problems;
    }
    cache_.clear();
    counts_.clear();
    const off_t size = file_.size();
    std::set<uint32_t> seen;
    int leafDepth = -1;
    auto cmp = [&](const NtxEntry& a, const NtxEntry& b) {
        const int c = IndexKey::compare(type_, a.key.data(), b.key.data(), keySize_);
        if (c != 0) return c;
        return a.recno < b.recno ? -1 : a.recno > b.recno ? 1 : 0;
    };
    std::function<void(uint32_t, int, const NtxEntry*, const NtxEntry*)> walk =
        [&](uint32_t id, int depth, const NtxEntry* low, const NtxEntry* high) {
            const std::string where = "strona " + std::to_string(id) + ": ";
            if (depth > kMaxDepth) return problems.push_back(where + "za głęboko"_cp);
            if (id % kPageSize != 0 || id == 0 || static_cast<off_t>(id) + kPageSize > size)
                return problems.push_back(where + "odwołanie poza plikiem"_cp);
            if (!seen.insert(id).second) return problems.push_back(where + "odwołanie powtórzone"_cp);
            Page p;
            if (auto e = guarded([&] { p = page(id); })) return problems.push_back(where + e->description);
            const bool leaf = p.leaf();
            for (uint32_t c : p.child)
                if ((c == 0) != leaf) return problems.push_back(where + "mieszane strony"_cp);
            if (p.size() == 0 && id != root_) problems.push_back(where + "pusta strona"_cp);
            if (leaf) {
                if (leafDepth < 0) leafDepth = depth;
                else if (leafDepth != depth) problems.push_back(where + "liście na różnych poziomach"_cp);
            }
            std::vector<NtxEntry> entries(p.size());
            for (uint32_t i = 0; i < p.size(); ++i) {
                entries[i].key.assign(&p.keys[static_cast<std::size_t>(i) * keySize_], keySize_);
                entries[i].recno = p.rec[i];
                if (p.rec[i] == 0 || p.rec[i] > maxRecno) problems.push_back(where + "numer rekordu " + std::to_string(p.rec[i]));
                const NtxEntry* before = i > 0 ? &entries[i - 1] : low;
                if (before && cmp(*before, entries[i]) >= 0) problems.push_back(where + "klucze nie po kolei"_cp);
            }
            if (high && !entries.empty() && cmp(entries.back(), *high) >= 0) problems.push_back(where + "klucze nie po kolei"_cp);
            if (leaf) return;
            for (uint32_t i = 0; i <= p.size(); ++i)
                walk(p.child[i], depth + 1, i > 0 ? &entries[i - 1] : low, i < p.size() ? &entries[i] : high);
        };
    walk(root_, 0, nullptr, nullptr);
    std::set<uint32_t> freeSeen;
    for (uint32_t head = freeHead_; head != 0;) {
        const std::string where = "wolna strona " + std::to_string(head) + ": ";
        if (head % kPageSize != 0 || static_cast<off_t>(head) + kPageSize > size) {
            problems.push_back(where + "poza plikiem"_cp);
            break;
        }
        if (seen.count(head) || !freeSeen.insert(head).second) {
            problems.push_back(where + "w drzewie lub zapętlona"_cp);
            break;
        }
        unsigned char buf[kPageSize];
        file_.readAt(buf, kPageSize, head);
        Page link;
        if (auto e = guarded([&] { link = decode(head, buf); })) {
            problems.push_back(where + e->description);
            break;
        }
        head = link.child[0];
    }
    cache_.clear();
    counts_.clear();
    return problems;
}

}  // namespace kad
