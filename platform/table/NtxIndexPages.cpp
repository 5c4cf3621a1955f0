// Pages and the cache of them: decoding a page as the file holds it into the
// fixed layout (items at fixed places, in key order), the in-place item
// changes, the frames that hold pages read, and key comparison on a page.
//
// A page read from the file is checked once (until the header moves) for keys
// in the order of the text collation in force, so an order another program
// built in another collation fails clearly instead of being walked wrong.
//
// Invariants: a frame never moves once made (an entry keeps a pointer to its
// leaf); frameOf_ names a page's frame or none; a page's sort bytes are good
// only while its `sorted` flag stands, and every change of a key drops it.
#include "platform/table/NtxIndexInternal.h"

#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

void NtxIndex::blank(Page& p, uint32_t id) const {
    p.id = id;
    p.n = 0;
    p.sortMade.reset();
    std::memset(p.bytes, 0, sizeof p.bytes);
    for (uint32_t i = 0; i <= maxItem_; ++i) put16(p.bytes + 2 + 2 * i, itemBase_ + i * itemSize_);
}

void NtxIndex::decode(uint32_t off, const unsigned char* buf, Page& p) const {
    const uint32_t n = le16(buf);
    if (n > maxItem_) raiseBroken("strona " + std::to_string(off));
    p.id = off;
    p.n = n;
    p.sortMade.reset();
    bool inPlace = true;
    for (uint32_t i = 0; i <= n; ++i) {
        const uint32_t at = le16(buf + 2 + 2 * i);
        if (at < 2 || at + itemSize_ > kPageSize) raiseBroken("strona " + std::to_string(off));
        inPlace &= at == itemBase_ + i * itemSize_;
    }
    if (inPlace) {
        std::memcpy(p.bytes, buf, kPageSize);
        for (uint32_t i = n + 1; i <= maxItem_; ++i) put16(p.bytes + 2 + 2 * i, itemBase_ + i * itemSize_);
        return;
    }
    blank(p, off);
    setCount(p, n);
    for (uint32_t i = 0; i <= n; ++i) std::memcpy(item(p, i), buf + le16(buf + 2 + 2 * i), i == n ? 4 : itemSize_);
}

std::vector<uint32_t> NtxIndex::childrenOf(const Page& p) const {
    std::vector<uint32_t> c(p.n + 1);
    for (uint32_t i = 0; i <= p.n; ++i) c[i] = childAt(p, i);
    return c;
}

void NtxIndex::setCount(Page& p, uint32_t n) const {
    p.sortMade.reset();
    p.n = n;
    put16(p.bytes, n);
}

void NtxIndex::insertItem(Page& p, uint32_t i, uint32_t child, uint32_t rec, const char* key) const {
    unsigned char* at = item(p, i);
    std::memmove(at + itemSize_, at, static_cast<std::size_t>(p.n + 1 - i) * itemSize_);
    put32(at, child);
    put32(at + 4, rec);
    std::memcpy(at + 8, key, keySize_);
    setCount(p, p.n + 1);
}

void NtxIndex::removeItem(Page& p, uint32_t i) const {
    unsigned char* at = item(p, i);
    std::memmove(at, at + itemSize_, static_cast<std::size_t>(p.n - i) * itemSize_);
    setCount(p, p.n - 1);
    std::memset(item(p, p.n) + 4, 0, itemSize_ - 4);
    std::memset(item(p, p.n + 1), 0, itemSize_);
}

void NtxIndex::setEntry(Page& p, uint32_t i, uint32_t rec, const char* key) const {
    unsigned char* at = item(p, i);
    p.sortMade.reset();
    put32(at + 4, rec);
    std::memmove(at + 8, key, keySize_);
}

void NtxIndex::setChild(Page& p, uint32_t i, uint32_t child) const { put32(item(p, i), child); }

// A page from the file, its keys checked against the collation in force.
bool NtxIndex::checkedRead(uint32_t id, const unsigned char* buf, Page& p) const {
    decode(id, buf, p);
    if (type_ == KeyType::Character)
        for (uint32_t i = 1; i < p.n; ++i)
            if (IndexKey::compare(type_, keyAt(p, i - 1), keyAt(p, i), keySize_) > 0) return false;
    return true;
}

NtxIndex::Page NtxIndex::readPage(uint32_t id) {
    if (id == 0 || id % kPageSize != 0 || isTemp(id)) raiseBroken("odwołanie do strony "_cp + std::to_string(id));
    unsigned char buf[kPageSize];
    if (file_.readAt(buf, kPageSize, id) != kPageSize) raiseBroken("strona poza końcem pliku"_cp);
    Page p;
    if (!checkedRead(id, buf, p)) raiseCollation();
    return p;
}

NtxIndex::Bounds NtxIndex::boundsOf(const Page& parent, uint32_t i) const {
    Bounds b;
    if (type_ != KeyType::Character) return b;
    if (i > 0) b.low.assign(keyAt(parent, i - 1), keySize_);
    if (i < parent.size()) b.high.assign(keyAt(parent, i), keySize_);
    return b;
}

void NtxIndex::checkWithin(const Page& child, const Bounds& b) const {
    if (child.size() == 0) return;
    if (!b.low.empty() && IndexKey::compare(type_, b.low.data(), keyAt(child, 0), keySize_) > 0) raiseCollation();
    if (!b.high.empty() && IndexKey::compare(type_, keyAt(child, child.size() - 1), b.high.data(), keySize_) > 0)
        raiseCollation();
}

const NtxIndex::Page* NtxIndex::cached(uint32_t id) const {
    const std::size_t at = id / kPageSize;
    if (at >= frameOf_.size() || frameOf_[at] == 0) return nullptr;
    const std::size_t f = frameOf_[at] - 1;
    return &chunks_[f / kChunk][f % kChunk];
}

// A page held before is overwritten where it stands.
const NtxIndex::Page& NtxIndex::cachePage(const Page& p) {
    const std::size_t at = p.id / kPageSize;
    if (at >= frameOf_.size()) frameOf_.resize(at + 1 + at / 4, 0);
    if (frameOf_[at] == 0) {
        if (framesUsed_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Page[]>(kChunk));
        frameOf_[at] = static_cast<uint32_t>(++framesUsed_);
    }
    const std::size_t f = frameOf_[at] - 1;
    Page& frame = chunks_[f / kChunk][f % kChunk];
    frame.id = p.id;
    frame.n = p.n;
    std::memcpy(frame.bytes, p.bytes, kPageSize);
    frame.sortMade.reset();
    return frame;
}

void NtxIndex::uncache(uint32_t id) {
    const std::size_t at = id / kPageSize;
    if (at < frameOf_.size()) frameOf_[at] = 0;
    counts_.erase(id);
}

// A page missing from the cache comes with the pages after it in one read
// (a build writes leaves in sequence, so a walk finds its next leaves held);
// those are taken only when whole and in order, else read again when asked.
void NtxIndex::readRun(uint32_t id) {
    if (id == 0 || id % kPageSize != 0 || isTemp(id)) raiseBroken("odwołanie do strony "_cp + std::to_string(id));
    unsigned char buf[kReadRun * kPageSize];
    const std::size_t got = file_.readAt(buf, sizeof buf, id);
    if (got < kPageSize) raiseBroken("strona poza końcem pliku"_cp);
    Page p;
    if (!checkedRead(id, buf, p)) raiseCollation();
    cachePage(p);
    for (std::size_t k = 1; k < got / kPageSize; ++k) {
        const uint32_t next = id + static_cast<uint32_t>(k * kPageSize);
        if (isTemp(next) || cached(next)) continue;
        bool sound = false;
        guarded([&] { sound = checkedRead(next, buf + k * kPageSize, p); });
        if (sound) cachePage(p);
    }
}

const NtxIndex::Page& NtxIndex::page(uint32_t id) {
    if (updating_) {
        auto w = work_.find(id);
        if (w != work_.end()) return w->second;
        // Shared use: what the update changes is read afresh under its lock,
        // whatever the header said; a cached copy that differs means every
        // cached page may be stale.
        if (!lockFree_ && !isTemp(id) && reread_.insert(id).second) {
            const Page fresh = readPage(id);
            const Page* c = cached(id);
            if (c && (c->n != fresh.n || std::memcmp(c->bytes, fresh.bytes, kPageSize) != 0)) dropCache();
            return cachePage(fresh);
        }
    }
    if (const Page* c = cached(id)) return *c;
    if (cacheOnly_) throw NotHeld{};
    if (updating_) return cachePage(readPage(id));
    readRun(id);
    return *cached(id);
}

NtxIndex::Probe NtxIndex::probe(const std::string& key) const {
    Probe k;
    k.raw = &key;
    k.sorted = type_ == KeyType::Character && !IndexKey::plainByteOrder() && key.size() <= kMaxKeySize;
    if (k.sorted) IndexKey::sortBytes(type_, key.data(), key.size(), k.sort);
    return k;
}

const unsigned char* NtxIndex::sortAt(const Page& p, uint32_t i) const {
    unsigned char* s = p.sort + static_cast<std::size_t>(i) * keySize_;
    if (!p.sortMade.test(i)) {
        IndexKey::sortBytes(type_, keyAt(p, i), keySize_, s);
        p.sortMade.set(i);
    }
    return s;
}

int NtxIndex::compareKey(const Page& p, uint32_t i, const Probe& key) const {
    if (key.sorted) return std::memcmp(sortAt(p, i), key.sort, keySize_);
    return IndexKey::compare(type_, keyAt(p, i), key.raw->data(), keySize_);
}

int NtxIndex::compareAt(const Page& p, uint32_t i, const Probe& key, uint32_t recno) const {
    const int c = compareKey(p, i, key);
    if (c != 0) return c;
    const uint32_t r = recAt(p, i);
    return r < recno ? -1 : r > recno ? 1 : 0;
}

int NtxIndex::comparePrefix(const Page& p, uint32_t i, const Probe& search) const {
    const std::size_t n = search.raw->size();
    if (search.sorted) return std::memcmp(sortAt(p, i), search.sort, n);
    return IndexKey::compare(type_, keyAt(p, i), search.raw->data(), n);
}

}  // namespace kad
