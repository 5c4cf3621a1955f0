// NTX layout (Clipper): header page at 0 with the signature 6, the update
// counter, the root and free-list offsets, item size (key + 8), key size and
// decimals, items per page and half of it, the key expression in 256 bytes,
// then the unique, descend and FOR parts, which this engine leaves empty and
// refuses, naming the kind, when set. The last four header bytes, which other
// engines leave alone, carry the counter's high part, so 65 536 commits of ours
// never look like none. A page holds its key count, an offset table of max + 1
// entries, and items {child page offset, record number, key}; the item after
// the last key holds only the rightmost child. A free page has no keys and its
// first child offset links to the next free page.
//
// A page read from the file is checked once (until the header moves) for keys
// in the order of the text collation in force, so an order another program
// built in another collation fails clearly instead of being walked wrong.
#include "platform/table/NtxIndex.h"

#include <algorithm>
#include <chrono>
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
// Other programs set this bit of the signature on an order with a FOR condition.
constexpr uint16_t kSignatureFor = 1;
constexpr uint32_t kTempBase = 0xFFF00000u;
constexpr int kMaxDepth = 64;
constexpr std::size_t kCacheLimit = 1u << 16;
constexpr int kOffsetExpression = 22;
constexpr int kOffsetUnique = 278;
constexpr int kOffsetDescend = 280;
constexpr int kOffsetFor = 282;
constexpr int kOffsetCounterHigh = 1020;
constexpr int kOffsetIntent = 560;  // 'K' 'I', record, flags, old key, new key
constexpr unsigned char kIntentKeys = 1;
constexpr std::size_t kWriteRun = 256;  // pages written at once by a build
constexpr std::size_t kReadRun = 16;    // pages read at once on a miss outside updates
constexpr std::size_t kBatchPages = 2048;  // pages changed in memory before a batch is written
constexpr int64_t kWitnessNanos = 5'000'000;
constexpr std::size_t kMergeFrom = 64;  // held appends worth a new tree, when many against the order

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(unsigned char* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); }
void put16(unsigned char* p, uint32_t v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); }

uint32_t maxItemsFor(uint32_t itemSize) {
    uint32_t n = (NtxIndex::kPageSize - 2) / (itemSize + 2) - 1;
    return n & ~1u;
}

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

NtxIndex::NtxIndex() = default;
NtxIndex::~NtxIndex() { close(); }

// What a batch holds goes only through writeBatch, where its owner has put
// the table's records first; the close drops it.
void NtxIndex::close() {
    heldKeys_.clear();
    heldRecnos_.clear();
    if (updating_) endUpdate();
    if (headerPending_ && file_.isOpen()) guarded([&] { writeHeader(false); });
    headerPending_ = false;
    file_.close();
    dropCache();
    chunks_.clear();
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

void NtxIndex::raiseCollation() const {
    const std::string order = IndexKey::plainByteOrder() ? "bajtowym 852"_cp : "alfabetycznym polskim"_cp;
    Error e("Porządek kluczy indeksu "_cp + file_.display() + " nie zgadza się z porządkiem tekstu w użyciu ("_cp + order +
                "); trzeba go odbudować"_cp,
            EG_UNSUPPORTED, "OrdListAdd");
    e.filename = file_.display();
    e.subSystem = "DBFNTX";
    e.refresh();
    raise(e);
}

bool NtxIndex::isTemp(uint32_t id) const { return id >= kTempBase; }

void NtxIndex::dropCache() {
    frameOf_.clear();
    framesUsed_ = 0;
    counts_.clear();
    ++generation_;
}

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
    unsigned char old[kPageSize] = {};
    const bool hadHeader = file_.readAt(old, kPageSize, 0) == kPageSize;
    expression_ = expression;
    type_ = type;
    keySize_ = keySize;
    decimals_ = decimals;
    itemSize_ = keySize + 8;
    maxItem_ = maxItemsFor(itemSize_);
    halfPage_ = maxItem_ / 2;
    itemBase_ = 2 + 2 * (maxItem_ + 1);
    counter_ = hadHeader ? le16(old + 2) : 0;
    counterHigh_ = hadHeader ? le32(old + kOffsetCounterHigh) : 0;
    bumpCounter();
    root_ = kPageSize;
    freeHead_ = 0;
    intents_.clear();
    file_.truncate(0);
    writeHeader(true);
    Page empty;
    blank(empty, root_);
    file_.writeAt(empty.bytes, kPageSize, root_);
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
    if (type != type_) dropCache();
    type_ = type;
}

void NtxIndex::readHeader(bool full) {
    unsigned char h[kPageSize] = {};
    if (file_.readAt(h, kPageSize, 0) < 12) raiseBroken("nagłówek"_cp);
    if (le16(h) == (kSignature | kSignatureFor)) raiseUnsupported("FOR");
    if (le16(h) != kSignature) raiseBroken("sygnatura"_cp);
    const uint16_t counter = le16(h + 2);
    const uint32_t high = le32(h + kOffsetCounterHigh);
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
        itemBase_ = 2 + 2 * (maxItem_ + 1);
    }
    readIntent(h);
    // The counter alone could come round to the value seen before.
    const auto witness = file_.sizeAndTime();
    if (!headerKnown_ || counter != counter_ || high != counterHigh_ || root != root_ || freeHead != freeHead_ ||
        witness != witness_)
        dropCache();
    witness_ = witness;
    witnessSeen_ = steadyNanos();
    counter_ = counter;
    counterHigh_ = high;
    highOnDisk_ = high;
    root_ = root;
    freeHead_ = freeHead;
    headerKnown_ = true;
}

// The table of marks fills the bytes from kOffsetIntent up to the counter's
// high part; its first slot has the layout a single mark had before.
uint32_t NtxIndex::intentSlotSize() const {
    const uint32_t withKeys = 8 + 2 * keySize_;
    return withKeys <= static_cast<uint32_t>(kOffsetCounterHigh - kOffsetIntent) ? withKeys : 8;
}

uint32_t NtxIndex::intentSlots() const { return (kOffsetCounterHigh - kOffsetIntent) / intentSlotSize(); }

void NtxIndex::readIntent(const unsigned char* h) {
    intents_.clear();
    const uint32_t size = intentSlotSize();
    for (uint32_t slot = 0; slot < intentSlots(); ++slot) {
        const unsigned char* p = h + kOffsetIntent + slot * size;
        if (p[0] != 'K' || p[1] != 'I') continue;
        Intent i;
        i.recno = le32(p + 2);
        i.slot = slot;
        i.keysKnown = (p[6] & kIntentKeys) != 0 && size > 8;
        if (i.keysKnown) {
            i.oldKey.assign(reinterpret_cast<const char*>(p + 8), keySize_);
            i.newKey.assign(reinterpret_cast<const char*>(p + 8 + keySize_), keySize_);
        }
        if (i.recno != 0) intents_.push_back(std::move(i));
    }
}

void NtxIndex::writeIntentSlot(uint32_t slot, const Intent* intent) {
    const uint32_t size = intentSlotSize();
    unsigned char b[kOffsetCounterHigh - kOffsetIntent] = {};
    if (intent) {
        b[0] = 'K';
        b[1] = 'I';
        put32(b + 2, intent->recno);
        if (intent->keysKnown) {
            b[6] = kIntentKeys;
            std::memcpy(b + 8, intent->oldKey.data(), keySize_);
            std::memcpy(b + 8 + keySize_, intent->newKey.data(), keySize_);
        }
    }
    file_.writeAt(b, size, kOffsetIntent + slot * size);
}

bool NtxIndex::pending(uint32_t recno) const {
    return std::any_of(intents_.begin(), intents_.end(), [&](const Intent& i) { return i.recno == recno; });
}

bool NtxIndex::markIntent(uint32_t recno, const std::string& oldKey, const std::string& newKey) {
    auto mine = std::find_if(intents_.begin(), intents_.end(), [&](const Intent& i) { return i.recno == recno; });
    if (mine == intents_.end()) {
        std::vector<bool> taken(intentSlots(), false);
        for (const Intent& i : intents_) taken[i.slot] = true;
        // A slot freed in this update is still taken on disk until the commit:
        // written over now, a death before the commit would lose the mark
        // it holds while the repair of that mark's entries is lost too.
        for (uint32_t slot : slotsCleared_) taken[slot] = true;
        const auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) return false;
        Intent i;
        i.slot = static_cast<uint32_t>(free - taken.begin());
        mine = intents_.insert(intents_.end(), std::move(i));
    }
    mine->recno = recno;
    mine->keysKnown = intentSlotSize() > 8;
    mine->oldKey = oldKey;
    mine->newKey = newKey;
    writeIntentSlot(mine->slot, &*mine);
    return true;
}

void NtxIndex::clearIntent(uint32_t recno) {
    auto mine = std::find_if(intents_.begin(), intents_.end(), [&](const Intent& i) { return i.recno == recno; });
    if (mine == intents_.end()) return;
    slotsCleared_.push_back(mine->slot);
    intents_.erase(mine);
}

// The pages held stay under their limit in exclusive use too, where the
// header is never read again: dropped only where no caller holds a page, at
// the start of a read or an update.
void NtxIndex::bound() {
    if (framesUsed_ > kCacheLimit) dropCache();
}

void NtxIndex::refresh() {
    bound();
    if (lockFree_ && headerKnown_) return;
    readHeader(false);
}

void NtxIndex::bumpCounter() {
    if (++counter_ == 0) ++counterHigh_;
}

void NtxIndex::writeHeader(bool full) {
    headerPending_ = false;
    unsigned char h[kPageSize] = {};
    put16(h, kSignature);
    put16(h + 2, counter_);
    put32(h + 4, root_);
    put32(h + 8, freeHead_);
    put32(h + kOffsetCounterHigh, counterHigh_);
    if (!full) {
        file_.writeAt(h, 12, 0);
        // The high part changes once in 65 536 commits.
        if (counterHigh_ != highOnDisk_) file_.writeAt(h + kOffsetCounterHigh, 4, kOffsetCounterHigh);
        highOnDisk_ = counterHigh_;
        witness_ = file_.sizeAndTime();
        return;
    }
    put16(h + 12, itemSize_);
    put16(h + 14, keySize_);
    put16(h + 16, decimals_);
    put16(h + 18, maxItem_);
    put16(h + 20, halfPage_);
    std::memcpy(h + kOffsetExpression, expression_.data(), expression_.size());
    file_.writeAt(h, kPageSize, 0);
    highOnDisk_ = counterHigh_;
    witness_ = file_.sizeAndTime();
}

// ---- pages

void NtxIndex::blank(Page& p, uint32_t id) const {
    p.id = id;
    p.n = 0;
    p.sorted = false;
    std::memset(p.bytes, 0, sizeof p.bytes);
    for (uint32_t i = 0; i <= maxItem_; ++i) put16(p.bytes + 2 + 2 * i, itemBase_ + i * itemSize_);
}

void NtxIndex::decode(uint32_t off, const unsigned char* buf, Page& p) const {
    const uint32_t n = le16(buf);
    if (n > maxItem_) raiseBroken("strona " + std::to_string(off));
    p.id = off;
    p.n = n;
    p.sorted = false;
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
    p.sorted = false;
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
    p.sorted = false;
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
    frame.sorted = false;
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

const NtxIndex::Page& NtxIndex::searched(const Page& p) const {
    if (p.sorted || type_ != KeyType::Character || IndexKey::plainByteOrder()) return p;
    for (uint32_t i = 0; i < p.n; ++i) IndexKey::sortBytes(type_, keyAt(p, i), keySize_, p.sort + static_cast<std::size_t>(i) * keySize_);
    p.sorted = true;
    return p;
}

int NtxIndex::compareKey(const Page& p, uint32_t i, const Probe& key) const {
    if (p.sorted && key.sorted) return std::memcmp(p.sort + static_cast<std::size_t>(i) * keySize_, key.sort, keySize_);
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
    if (p.sorted && search.sorted) return std::memcmp(p.sort + static_cast<std::size_t>(i) * keySize_, search.sort, n);
    return IndexKey::compare(type_, keyAt(p, i), search.raw->data(), n);
}

// ---- paths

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
        const Page& p = searched(page(id));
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
        const Page& p = searched(page(id));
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

// ---- reading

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

// ---- updates

NtxIndex::Update::Update(NtxIndex& index) : index_(index) {
    index_.beginUpdate();
    ++index_.openUpdates_;
}

NtxIndex::Update::~Update() {
    if (done_) return;
    --index_.openUpdates_;
    index_.abortUpdate();
}

void NtxIndex::Update::commit() {
    done_ = true;
    --index_.openUpdates_;
    index_.commitUpdate();
}

void NtxIndex::beginUpdate() {
    if (!file_.writable()) raiseError(EG_READONLY, "Plik indeksu otwarty tylko do odczytu "_cp + file_.display(), "OrdKey");
    settle();
    if (batch_) {
        bound();
        return startSavepoint();
    }
    const bool lockHere = !lockFree_ && holds_ == 0;
    if (lockHere) ByteRangeLock::lockWait(file_.fd(), dbf::kLockBase, 1, true);
    try {
        refresh();
    } catch (...) {
        if (lockHere) ByteRangeLock::unlock(file_.fd(), dbf::kLockBase, 1);
        throw;
    }
    updating_ = true;
    updateRoot_ = root_;
    nextTemp_ = 0;
    work_.clear();
    touched_.clear();
    freed_.clear();
    reread_.clear();
    if (writeBehind_ && lockFree_) {
        batch_ = true;
        startSavepoint();
    }
}

// ---- the batch

void NtxIndex::startSavepoint() {
    undoPages_.clear();
    undoTouched_.clear();
    undoUntouched_.clear();
    undoFreed_.clear();
    undoRoot_ = updateRoot_;
    undoTemp_ = nextTemp_;
    counts_.clear();
}

void NtxIndex::remember(uint32_t id) {
    if (!batch_ || undoPages_.count(id)) return;
    auto w = work_.find(id);
    undoPages_.emplace(id, w == work_.end() ? nullptr : std::make_unique<Page>(w->second));
}

void NtxIndex::touch(uint32_t id) {
    if (touched_.insert(id).second && batch_) undoTouched_.push_back(id);
}

// The update in progress is undone; the batch's earlier updates stay.
void NtxIndex::rollBack() {
    for (auto& [id, before] : undoPages_) {
        if (before) work_[id] = *before;
        else work_.erase(id);
    }
    for (uint32_t id : undoTouched_) touched_.erase(id);
    for (uint32_t id : undoUntouched_) touched_.insert(id);
    for (uint32_t id : undoFreed_) freed_.erase(id);
    updateRoot_ = undoRoot_;
    nextTemp_ = undoTemp_;
    slotsCleared_.clear();
    ++generation_;
    startSavepoint();
}

void NtxIndex::setWriteBehind(bool on) {
    if (!on) writeBatch();
    writeBehind_ = on;
}

bool NtxIndex::batchLarge() const { return batch_ && work_.size() >= kBatchPages; }

// The batch as one update: pages changed in place or shadowed, as any update's.
void NtxIndex::writeBatch() {
    if (!heldRecnos_.empty()) {
        if (!mergeWanted()) settle();
        else {
            if (batch_) {
                batch_ = false;
                startSavepoint();
                commitUpdate();
            }
            return writeMerged();
        }
    }
    if (!batch_) return;
    batch_ = false;
    startSavepoint();
    commitUpdate();
}

void NtxIndex::abortUpdate() {
    if (batch_) return rollBack();
    endUpdate();
}

void NtxIndex::endUpdate() {
    batch_ = false;
    updating_ = false;
    slotsCleared_.clear();
    work_.clear();
    touched_.clear();
    freed_.clear();
    reread_.clear();
    if (!lockFree_ && holds_ == 0 && file_.isOpen()) ByteRangeLock::unlock(file_.fd(), dbf::kLockBase, 1);
}

NtxIndex::Hold::Hold(NtxIndex& index) : index_(index) {
    if (index_.lockFree_ || index_.updating_ || !index_.file_.isOpen()) return;
    if (index_.holds_ == 0) ByteRangeLock::lockWait(index_.file_.fd(), dbf::kLockBase, 1, true);
    ++index_.holds_;
    on_ = true;
}

NtxIndex::Hold::~Hold() {
    if (on_ && --index_.holds_ == 0 && index_.file_.isOpen()) ByteRangeLock::unlock(index_.file_.fd(), dbf::kLockBase, 1);
}

NtxIndex::Page& NtxIndex::edit(uint32_t id, const Path& path) {
    remember(id);
    auto it = work_.find(id);
    if (it == work_.end()) {
        Page copy = page(id);
        it = work_.emplace(id, std::move(copy)).first;
    }
    for (const NtxStep& s : path) touch(s.id);
    touch(id);
    return it->second;
}

uint32_t NtxIndex::newPage(const Path& path) {
    const uint32_t id = kTempBase + nextTemp_++;
    remember(id);
    blank(work_[id], id);
    for (const NtxStep& s : path) touch(s.id);
    touch(id);
    return id;
}

// A page made in this batch and freed in it never reaches the file.
void NtxIndex::freePage(uint32_t id) {
    remember(id);
    work_.erase(id);
    if (touched_.erase(id) && batch_) undoUntouched_.push_back(id);
    if (!isTemp(id) && freed_.insert(id).second && batch_) undoFreed_.push_back(id);
}

// After every equal key, as other writers place a new or changed key (or in
// record order among them, where an append or a build puts it).
void NtxIndex::insert(const std::string& raw, uint32_t recno, bool inRecordOrder) {
    const Probe key = probe(raw);
    Path path;
    uint32_t id = updateRoot_;
    uint32_t i = 0;
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const Page& p = searched(page(id));
        uint32_t lo = 0, hi = p.size();
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            const int c = inRecordOrder ? compareAt(p, mid, key, recno) : compareKey(p, mid, key);
            if (c <= 0) lo = mid + 1;
            else hi = mid;
        }
        i = lo;
        if (childAt(p, i) == 0) break;
        path.push_back({id, i});
        id = childAt(p, i);
    }
    Page& leaf = edit(id, path);
    insertItem(leaf, i, 0, recno, raw.data());
    if (leaf.size() > maxItem_) splitUp(id, std::move(path));
}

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

bool NtxIndex::contains(const std::string& key, uint32_t recno) {
    Path path;
    return findExact(key, recno, path);
}

void NtxIndex::splitUp(uint32_t id, Path path) {
    const std::size_t ks = keySize_;
    for (;;) {
        Page& full = edit(id, path);
        if (full.size() <= maxItem_) return;
        const uint32_t keep = halfPage_;
        const uint32_t rightId = newPage(path);
        Page& left = work_.at(id);
        Page& right = work_.at(rightId);
        // Items after the separator, with the last child, go right.
        const uint32_t moving = left.n - keep - 1;
        std::memcpy(item(right, 0), item(left, keep + 1), static_cast<std::size_t>(moving + 1) * itemSize_);
        setCount(right, moving);
        const std::string sepKey(keyAt(left, keep), ks);
        const uint32_t sepRec = recAt(left, keep);
        const uint32_t oldCount = left.n;
        setCount(left, keep);
        std::memset(item(left, keep) + 4, 0, itemSize_ - 4);
        std::memset(item(left, keep + 1), 0, static_cast<std::size_t>(oldCount - keep) * itemSize_);
        if (path.empty()) {
            const uint32_t rootId = newPage(path);
            Page& top = work_.at(rootId);
            insertItem(top, 0, id, sepRec, sepKey.data());
            setChild(top, 1, rightId);
            updateRoot_ = rootId;
            return;
        }
        const NtxStep up = path.back();
        path.pop_back();
        Page& parent = edit(up.id, path);
        insertItem(parent, up.at, childAt(parent, up.at), sepRec, sepKey.data());
        setChild(parent, up.at + 1, rightId);
        id = up.id;
    }
}

bool NtxIndex::erase(const std::string& key, uint32_t recno) {
    Path path;
    if (!findExact(key, recno, path)) return false;
    const uint32_t id = path.back().id;
    const uint32_t i = path.back().at;
    path.pop_back();
    if (isLeaf(page(id))) {
        Page& leaf = edit(id, path);
        removeItem(leaf, i);
        fixUnderflow(id, std::move(path));
        return true;
    }
    // An inner entry takes the place of its predecessor, the last entry of the
    // rightmost leaf of its left subtree.
    Path leafPath = path;
    leafPath.push_back({id, i});
    uint32_t leafId = childAt(page(id), i);
    for (int depth = 0; !isLeaf(page(leafId)); ++depth) {
        if (depth > kMaxDepth) raiseBroken("zapętlone strony"_cp);
        const uint32_t n = page(leafId).size();
        leafPath.push_back({leafId, n});
        leafId = childAt(page(leafId), n);
    }
    Page& leaf = edit(leafId, leafPath);
    if (leaf.size() == 0) raiseBroken("pusta strona"_cp);
    const uint32_t lastAt = leaf.size() - 1;
    const std::string predKey(keyAt(leaf, lastAt), keySize_);
    const uint32_t predRec = recAt(leaf, lastAt);
    removeItem(leaf, lastAt);
    Page& inner = edit(id, path);
    setEntry(inner, i, predRec, predKey.data());
    fixUnderflow(leafId, std::move(leafPath));
    return true;
}

void NtxIndex::fixUnderflow(uint32_t id, Path path) {
    while (!path.empty()) {
        if (work_.at(id).size() >= halfPage_) return;
        const NtxStep up = path.back();
        path.pop_back();
        Page& parent = edit(up.id, path);
        Path siblingPath = path;
        siblingPath.push_back(up);
        const uint32_t ci = up.at;
        if (ci > 0 && page(childAt(parent, ci - 1)).size() > halfPage_) {
            Page& left = edit(childAt(parent, ci - 1), siblingPath);
            Page& me = work_.at(id);
            insertItem(me, 0, childAt(left, left.n), recAt(parent, ci - 1), keyAt(parent, ci - 1));
            const uint32_t last = left.size() - 1;
            setEntry(parent, ci - 1, recAt(left, last), keyAt(left, last));
            // The last key goes; its left child stays as the last child.
            setCount(left, last);
            std::memset(item(left, last) + 4, 0, itemSize_ - 4);
            std::memset(item(left, last + 1), 0, itemSize_);
            return;
        }
        if (ci < parent.size() && page(childAt(parent, ci + 1)).size() > halfPage_) {
            Page& right = edit(childAt(parent, ci + 1), siblingPath);
            Page& me = work_.at(id);
            setEntry(me, me.n, recAt(parent, ci), keyAt(parent, ci));
            setChild(me, me.n + 1, childAt(right, 0));
            setCount(me, me.n + 1);
            setEntry(parent, ci, recAt(right, 0), keyAt(right, 0));
            removeItem(right, 0);
            return;
        }
        // Merge with a sibling through the separator; the right page of the pair goes.
        const uint32_t sep = ci > 0 ? ci - 1 : ci;
        const uint32_t leftId = childAt(parent, sep);
        const uint32_t rightId = childAt(parent, sep + 1);
        Page& left = edit(leftId, siblingPath);
        const Page right = page(rightId);
        const uint32_t n = left.n;
        setEntry(left, n, recAt(parent, sep), keyAt(parent, sep));
        std::memcpy(item(left, n + 1), item(right, 0), static_cast<std::size_t>(right.n + 1) * itemSize_);
        setCount(left, n + 1 + right.n);
        // The separator's item goes with the right page's link; the left child stays.
        setChild(parent, sep + 1, childAt(parent, sep));
        removeItem(parent, sep);
        freePage(rightId);
        id = up.id;
    }
    Page& top = work_.at(id);
    if (top.size() == 0 && childAt(top, 0) != 0) {
        updateRoot_ = childAt(top, 0);
        freePage(id);
    }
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
        Page link;
        decode(head, buf, link);
        head = childAt(link, 0);
    }
    off_t end = (size + kPageSize - 1) / kPageSize * kPageSize;
    while (slots.size() < n) {
        if (end + kPageSize >= static_cast<off_t>(kTempBase)) raiseError(EG_WRITE, "Plik indeksu jest za duży "_cp + file_.display(), "OrdKey");
        slots.push_back(static_cast<uint32_t>(end));
        end += kPageSize;
    }
    freeHead_ = head;
    bumpCounter();
    writeHeader(false);
    return slots;
}

void NtxIndex::pushFree(const std::vector<uint32_t>& offsets) {
    if (offsets.empty()) return;
    Page link;
    for (uint32_t off : offsets) {
        blank(link, off);
        setChild(link, 0, freeHead_);
        file_.writeAt(link.bytes, kPageSize, off);
        freeHead_ = off;
        uncache(off);
    }
    writeHeader(false);
}

void NtxIndex::commitInPlace() {
    Page& p = work_.begin()->second;
    bumpCounter();
    // Nobody else reads a file in exclusive use: its counter is written at close.
    if (lockFree_) headerPending_ = true;
    else writeHeader(false);
    file_.writeAt(p.bytes, kPageSize, p.id);
    for (uint32_t id : touched_) counts_.erase(id);
    cachePage(p);
}

void NtxIndex::commitShadowed() {
    const std::vector<uint32_t> moving(touched_.begin(), touched_.end());
    const std::vector<uint32_t> slots = allocate(moving.size());
    std::map<uint32_t, uint32_t> moved;
    for (std::size_t k = 0; k < moving.size(); ++k) moved[moving[k]] = slots[k];
    std::vector<Page> written;
    written.reserve(moving.size());
    for (uint32_t id : moving) {
        written.push_back(page(id));
        Page& p = written.back();
        for (uint32_t i = 0; i <= p.n; ++i)
            if (auto m = moved.find(childAt(p, i)); m != moved.end()) setChild(p, i, m->second);
        p.id = moved[id];
        file_.writeAt(p.bytes, kPageSize, p.id);
    }
    auto m = moved.find(updateRoot_);
    root_ = m != moved.end() ? m->second : updateRoot_;
    writeHeader(false);
    std::vector<uint32_t> released;
    for (uint32_t id : moving)
        if (!isTemp(id)) released.push_back(id);
    released.insert(released.end(), freed_.begin(), freed_.end());
    for (uint32_t id : released) uncache(id);
    pushFree(released);
    for (const Page& p : written) cachePage(p);
}

void NtxIndex::commitUpdate() {
    if (batch_) {
        // A freed mark is written after its pages: the batch goes now.
        if (!slotsCleared_.empty()) return writeBatch();
        ++generation_;
        startSavepoint();
        return;
    }
    try {
        if (!work_.empty() || !freed_.empty() || updateRoot_ != root_) {
            const bool simple = work_.size() == 1 && freed_.empty() && updateRoot_ == root_ && !isTemp(work_.begin()->first);
            if (simple) commitInPlace();
            else commitShadowed();
            ++generation_;
        }
        for (uint32_t slot : slotsCleared_) writeIntentSlot(slot, nullptr);
        slotsCleared_.clear();
        // Our own writes are no sign of another program's.
        if (!lockFree_) witness_ = file_.sizeAndTime();
    } catch (...) {
        dropCache();
        headerKnown_ = false;
        endUpdate();
        throw;
    }
    endUpdate();
}

// ---- verify

std::vector<std::string> NtxIndex::verify(uint32_t maxRecno) {
    std::vector<std::string> problems;
    // The file is checked as it stands: what is held goes to it first.
    writeBatch();
    ByteRangeLock::Guard lock(lockFree_ ? -1 : file_.fd(), dbf::kLockBase, 1, false);
    if (auto e = guarded([&] { readHeader(true); })) {
        problems.push_back(e->description);
        return problems;
    }
    dropCache();
    const off_t size = file_.size();
    std::set<uint32_t> seen;
    std::vector<bool> recordSeen(static_cast<std::size_t>(maxRecno) + 1, false);
    int leafDepth = -1;
    std::set<uint32_t> pendingSecond;
    auto cmp = [&](const NtxEntry& a, const NtxEntry& b) { return IndexKey::compare(type_, a.key.data(), b.key.data(), keySize_); };
    std::function<void(uint32_t, int, const NtxEntry*, const NtxEntry*)> walk =
        [&](uint32_t id, int depth, const NtxEntry* low, const NtxEntry* high) {
            const std::string where = "strona " + std::to_string(id) + ": ";
            if (depth > kMaxDepth) return problems.push_back(where + "za głęboko"_cp);
            if (id % kPageSize != 0 || id == 0 || static_cast<off_t>(id) + kPageSize > size)
                return problems.push_back(where + "odwołanie poza plikiem"_cp);
            if (!seen.insert(id).second) return problems.push_back(where + "odwołanie powtórzone"_cp);
            Page p;
            if (auto e = guarded([&] { p = page(id); })) return problems.push_back(where + e->description);
            const bool leaf = isLeaf(p);
            const std::vector<uint32_t> children = childrenOf(p);
            for (uint32_t c : children)
                if ((c == 0) != leaf) return problems.push_back(where + "mieszane strony"_cp);
            if (p.size() == 0 && id != root_) problems.push_back(where + "pusta strona"_cp);
            if (leaf) {
                if (leafDepth < 0) leafDepth = depth;
                else if (leafDepth != depth) problems.push_back(where + "liście na różnych poziomach"_cp);
            }
            std::vector<NtxEntry> entries(p.size());
            for (uint32_t i = 0; i < p.size(); ++i) {
                const uint32_t rec = recAt(p, i);
                entries[i].key.assign(keyAt(p, i), keySize_);
                entries[i].recno = rec;
                if (rec == 0 || rec > maxRecno) problems.push_back(where + "numer rekordu " + std::to_string(rec));
                // The record of a change in flight may stand twice: under its
                // old key and its new one (the check against the table says
                // which of them is current).
                else if (recordSeen[rec] && (!pending(rec) || !pendingSecond.insert(rec).second))
                    problems.push_back(where + "rekord " + std::to_string(rec) + " drugi raz"_cp);
                else recordSeen[rec] = true;
                const NtxEntry* before = i > 0 ? &entries[i - 1] : low;
                if (before && cmp(*before, entries[i]) > 0) problems.push_back(where + "klucze nie po kolei"_cp);
            }
            if (high && !entries.empty() && cmp(entries.back(), *high) > 0) problems.push_back(where + "klucze nie po kolei"_cp);
            if (leaf) return;
            for (uint32_t i = 0; i <= p.size(); ++i)
                walk(children[i], depth + 1, i > 0 ? &entries[i - 1] : low, i < p.size() ? &entries[i] : high);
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
        if (auto e = guarded([&] { decode(head, buf, link); })) {
            problems.push_back(where + e->description);
            break;
        }
        head = childAt(link, 0);
    }
    dropCache();
    return problems;
}

}  // namespace kad
