// The order's file as a whole: opening, creating and closing it, its header
// (signature, counter, root, free list, key layout, expression) and the marks
// of record changes in flight kept in the header's unused bytes.
//
// Invariants: root_, freeHead_ and the counter are the header as last read
// or written by us; any change of them seen on reading drops the cached
// pages (dropCache moves the generation, so paths held go stale with them).
// The counter's high part lives past what other engines read and is written
// only when it moves.
#include "platform/table/NtxIndexInternal.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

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

}  // namespace kad
