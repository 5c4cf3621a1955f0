// The batch and the commit: with write-behind the updates stay in memory as
// one batch with a savepoint per update; a commit writes one page in place or
// shadows every page touched into free or new pages, names the new root in the
// header, and only then frees the old pages.
//
// Invariants: a page reaches the free list only after the header no longer
// names a tree that holds it; a page on the free list has no keys and its
// first child offset links to the next free page; an update that cannot be
// written leaves the file as before (pages leaked at worst) and the cache
// dropped.
//
// Debug builds check these at the end of each update, on the pages it changed:
// a page holds no more keys than fit and none only as the root, its keys in
// order and within its parent's separators, its links to live pages only; a
// page freed is freed once and named by no page written.
#include "platform/table/NtxIndexInternal.h"

#include <cassert>
#include <cstring>
#include <map>
#include <unordered_set>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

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
        assert(off != freeHead_ && off != root_);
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
#ifndef NDEBUG
    checkFreeing(released, written);
#endif
    for (uint32_t id : released) uncache(id);
    pushFree(released);
    for (const Page& p : written) cachePage(p);
}

void NtxIndex::commitUpdate() {
    if (batch_) {
        // A freed mark is written after its pages: the batch goes now.
        if (!slotsCleared_.empty()) return writeBatch();
#ifndef NDEBUG
        std::vector<uint32_t> changed;
        for (const auto& kept : undoPages_) changed.push_back(kept.first);
        checkChanged(changed);
#endif
        ++generation_;
        startSavepoint();
        return;
    }
    try {
        if (!work_.empty() || !freed_.empty() || updateRoot_ != root_) {
#ifndef NDEBUG
            checkChanged(std::vector<uint32_t>(touched_.begin(), touched_.end()));
#endif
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

#ifndef NDEBUG
// A page of the update, else one held and known current: in shared use only
// what was read afresh under the update's lock.
const NtxIndex::Page* NtxIndex::known(uint32_t id) const {
    if (auto w = work_.find(id); w != work_.end()) return &w->second;
    if (isTemp(id) || (!lockFree_ && !reread_.count(id))) return nullptr;
    return cached(id);
}

void NtxIndex::checkChanged(const std::vector<uint32_t>& ids) const {
    const auto inOrder = [&](const char* a, const char* b) { return IndexKey::compare(type_, a, b, keySize_) <= 0; };
    assert(!freed_.count(updateRoot_) && (!isTemp(updateRoot_) || work_.count(updateRoot_)));
    for (uint32_t id : ids) {
        const auto w = work_.find(id);
        if (w == work_.end()) continue;  // freed by the update
        const Page& p = w->second;
        assert(p.n <= maxItem_ && le16(p.bytes) == p.n);
        assert(p.n > 0 || id == updateRoot_);
        for (uint32_t i = 1; i < p.n; ++i) assert(inOrder(keyAt(p, i - 1), keyAt(p, i)));
        const bool leaf = isLeaf(p);
        for (uint32_t i = 0; i <= p.n; ++i) {
            const uint32_t c = childAt(p, i);
            assert((c == 0) == leaf);
            if (leaf) continue;
            // A child freed by the update, or new and dropped, would be a dangling link.
            assert(!freed_.count(c) && (!isTemp(c) || work_.count(c)));
            const Page* child = known(c);
            if (!child || child->n == 0) continue;
            assert(i == 0 || inOrder(keyAt(p, i - 1), keyAt(*child, 0)));
            assert(i == p.n || inOrder(keyAt(*child, child->n - 1), keyAt(p, i)));
        }
    }
}

void NtxIndex::checkFreeing(const std::vector<uint32_t>& offsets, const std::vector<Page>& written) const {
    std::unordered_set<uint32_t> going;
    for (uint32_t off : offsets) {
        assert(off >= kPageSize && off % kPageSize == 0 && !isTemp(off));
        assert(going.insert(off).second);
    }
    assert(!going.count(root_));
    for (const Page& p : written) {
        assert(!going.count(p.id));
        for (uint32_t i = 0; i <= p.n; ++i) assert(!going.count(childAt(p, i)));
    }
}
#endif

}  // namespace kad
