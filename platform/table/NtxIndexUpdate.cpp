// Changes to the tree inside an update: its start and its lock, the pages
// copied for change, inserting and erasing an entry, and the splits, borrows
// and merges that keep each page between half full and full.
//
// Invariants: inside an update every changed page is a copy in work_ (the
// file and the cache keep the state before), touched_ names it and all its
// ancestors, pages new in the update have temporary numbers from kTempBase
// on, and the root is updateRoot_ until the commit.
#include "platform/table/NtxIndexInternal.h"

#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace ntx;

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
        const Page& p = page(id);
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

}  // namespace kad
