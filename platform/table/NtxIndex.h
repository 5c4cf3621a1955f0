// One order in a Clipper NTX file: a B-tree of fixed-width keys in 1024-byte
// pages, header page first (signature, update counter, root, free list, item
// and key sizes, key expression). A read that needs a page from the file takes
// the file's byte B shared and every update takes it exclusive; a header that
// changed since the last look drops the cached pages, which is how one program
// sees another's changes without reopening (a read answered from the pages
// held only reads the header). Entries are ordered by key; equal keys stand in any record order
// (other writers put a changed key after its equals), so an entry is found
// within its group by record number, and a new one goes after its equals.
//
// Updates survive the writer being killed at any point: a change that touches
// one page rewrites it in place (a single 1024-byte write); a change that
// splits or merges pages writes new copies of every page it touches and of
// their ancestors, then switches the root in the header, and only then frees
// the old pages. A death in between leaks pages at worst, never breaks the tree.
// With write-behind (exclusive use) the updates are kept in memory as one
// batch, read as they stand, and the batch goes to the file as one such
// shadowed change at writeBatch (a commit, the close, or a batch grown large):
// the file holds the order as at the last batch written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/table/IndexKey.h"
#include "platform/table/RawFile.h"

namespace kad {

struct NtxStep {
    uint32_t id = 0;  // page offset
    uint32_t at = 0;  // the child taken; on the last step, the entry
};

struct NtxEntry {
    std::string key;
    uint32_t recno = 0;
    // Where the entry was met, good while the order's generation stays the
    // same: stepping on from it needs no search.
    std::vector<NtxStep> path;
    uint64_t generation = 0;
    const void* leaf = nullptr;  // the cached page of the path's last step
};

class NtxIndex {
public:
    static constexpr uint32_t kPageSize = 1024;
    static constexpr uint32_t kMaxKeySize = 256;
    static constexpr std::size_t kHeldBytes = std::size_t{64} << 20;

    NtxIndex();
    ~NtxIndex();
    NtxIndex(const NtxIndex&) = delete;
    NtxIndex& operator=(const NtxIndex&) = delete;

    // Creates (or resets) the file as an empty order and opens it.
    void create(const std::filesystem::path& os, const std::string& display, const std::string& expression,
                KeyType type, uint32_t keySize, uint32_t decimals, bool lockFree);
    void open(const std::filesystem::path& os, const std::string& display, bool writable, bool lockFree);
    // What the key expression gives; the file holds no type of its own. Raises
    // when the key width cannot hold that type.
    void setKeyType(KeyType type);
    void close();

    const std::string& expression() const { return expression_; }
    const std::string& display() const { return file_.display(); }
    KeyType type() const { return type_; }
    uint32_t keySize() const { return keySize_; }
    uint32_t decimals() const { return decimals_; }

    // Navigation. A step within the leaf page last read needs no file access;
    // any other reads the header, and pages not held under the shared lock.
    bool first(NtxEntry& out);
    bool last(NtxEntry& out);
    bool next(NtxEntry& at);  // the entry after `at` (which need not exist any more)
    bool prev(NtxEntry& at);
    // The first entry whose key starts with or sorts after `search` (C keys
    // compare over the search text's length); with `last`, the last entry that
    // starts with it, else the first one after. Answers whether an entry exists.
    bool seek(const std::string& search, bool last, NtxEntry& out);
    bool matches(const NtxEntry& e, const std::string& search) const;
    uint64_t position(const NtxEntry& e);  // 1-based
    uint64_t keyCount();
    // Every entry in order (key and record), for a check against the table.
    std::vector<NtxEntry> entries();

    // One group of changes, committed at once. Without commit() the changes are dropped.
    class Update {
    public:
        explicit Update(NtxIndex& index);
        ~Update();
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        void commit();

    private:
        NtxIndex& index_;
        bool done_ = false;
    };
    // The order's lock held over several updates (and whatever its owner
    // writes between them), so a reader that takes the lock, as other xBase
    // engines do, sees none of them or all. Shared use only; a no-op when
    // the file is the process's own.
    class Hold {
    public:
        explicit Hold(NtxIndex& index);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        NtxIndex& index_;
        bool on_ = false;
    };
    // Inside an Update only. insert places the entry after every equal key,
    // or, inRecordOrder, among equal keys by its record number (where an
    // append or a build put it); erase finds the exact entry and answers
    // whether there was one.
    void insert(const std::string& key, uint32_t recno, bool inRecordOrder = false);
    // Outside an Update: the key of a record appended past every other, as
    // one update of its own. With write-behind it is held instead, with the
    // keys of the appends before it, and they go into the order together,
    // sorted, when the order is next read or changed or the batch is written;
    // many of them against the order's size are merged with its entries into
    // a new tree written page after page (see writeBatch).
    void append(const std::string& key, uint32_t recno);
    bool erase(const std::string& key, uint32_t recno);
    bool contains(const std::string& key, uint32_t recno);
    // Record changes in flight, kept in header bytes other engines leave
    // unused: a small table with a slot per change, each holding the record
    // and, when they fit, its old and new keys. A writer claims the slot of
    // its record before its first write and frees it after its last; whoever
    // finds one whose writer is gone (nobody holds the record's lock) brings
    // that record's entries in line and frees the slot. Two writers in flight
    // at once never share a slot, so neither's mark is lost to the other.
    struct Intent {
        uint32_t recno = 0;
        bool keysKnown = false;
        std::string oldKey;
        std::string newKey;
        uint32_t slot = 0;
    };
    // As the header said at its last reading (and as this process changed it since).
    const std::vector<Intent>& intents() const { return intents_; }
    bool pending(uint32_t recno) const;
    // Inside an Update only: the record's slot is claimed and written at once,
    // before any page; false when every slot is another change's in flight.
    bool markIntent(uint32_t recno, const std::string& oldKey, const std::string& newKey);
    // Inside an Update only: the slot is freed at the commit, after the pages.
    void clearIntent(uint32_t recno);

    // Empties the order (under its own lock; no Update).
    void clear();
    // Replaces the order by these entries: n keys of keySize() bytes, one per
    // record number, sorted here and written bottom-up, page after page.
    void build(const char* keys, const uint32_t* recnos, uint32_t n);

    // Exclusive use: updates committed are kept in memory until writeBatch
    // (an update dropped without commit still undoes only its own changes).
    // Turning it off writes what is held; the close drops it.
    void setWriteBehind(bool on);
    bool batchLarge() const;
    // Appended keys held past this much memory wait for no commit: their
    // owner writes its records and then the batch.
    bool heldLarge() const { return heldKeys_.size() >= kHeldBytes; }
    // Held appends many against the order go as a new tree in new pages past
    // the file's end, the old pages freed once the header names the new root;
    // a death before that leaves the order as it was, after it leaks pages at
    // most. Others go into the batch, which is written as one shadowed change.
    void writeBatch();

    // Structural problems found by walking every page; empty when sound.
    std::vector<std::string> verify(uint32_t maxRecno);
    void sync() { file_.sync(); }

private:
    // A page as the file holds it: n keys, items {child, record, key} at
    // fixed places in key order (the offset table counts up; a page another
    // program wrote is put in that form when read), so a page is written as
    // it stands. One item's room past a full page holds the extra key of a
    // page about to split.
    // A page searched also gets the sort bytes of each key a search compares,
    // made when first compared (a seek compares a few keys of each page it
    // passes, not all of them), so later searches compare them with memcmp; a
    // change of the page drops them all.
    struct Page {
        uint32_t id = 0;
        uint32_t n = 0;
        mutable std::bitset<kPageSize / 8> sortMade;  // an item takes at least 9 bytes
        alignas(8) unsigned char bytes[kPageSize + kMaxKeySize + 8];
        mutable unsigned char sort[kPageSize];
        uint32_t size() const { return n; }
    };
    // A key searched for, with its sort bytes made once.
    struct Probe {
        const std::string* raw = nullptr;
        bool sorted = false;
        unsigned char sort[kMaxKeySize];
    };
    Probe probe(const std::string& key) const;
    // Key i's sort bytes, made now if not yet.
    const unsigned char* sortAt(const Page& p, uint32_t i) const;
    using Path = std::vector<NtxStep>;

    void readHeader(bool full);
    bool headerUnchanged();
    template <class Body>
    auto reading(Body body) -> decltype(body());
    struct NotHeld {};
    bool cacheOnly_ = false;
    void readIntent(const unsigned char* h);
    void refresh();
    void bound();
    void writeHeader(bool full);
    void bumpCounter();
    void dropCache();
    [[noreturn]] void raiseBroken(const std::string& why) const;
    [[noreturn]] void raiseUnsupported(const char* kind) const;
    [[noreturn]] void raiseCollation() const;

    const Page& page(uint32_t id);
    Page readPage(uint32_t id);
    // The parent's separators around child i, and the check that a child's
    // first and last keys lie between them: each page in order on its own is
    // not enough when the tree was built in another collation.
    struct Bounds {
        std::string low, high;  // empty when the child has none on that side
    };
    Bounds boundsOf(const Page& parent, uint32_t i) const;
    void checkWithin(const Page& child, const Bounds& b) const;
    void decode(uint32_t off, const unsigned char* buf, Page& out) const;
    void blank(Page& p, uint32_t id) const;
    bool checkedRead(uint32_t id, const unsigned char* buf, Page& out) const;
    const Page* cached(uint32_t id) const;
    const Page& cachePage(const Page& p);
    void uncache(uint32_t id);
    void readRun(uint32_t id);

    // Items of a page.
    const unsigned char* item(const Page& p, uint32_t i) const { return p.bytes + itemBase_ + static_cast<std::size_t>(i) * itemSize_; }
    unsigned char* item(Page& p, uint32_t i) const { return p.bytes + itemBase_ + static_cast<std::size_t>(i) * itemSize_; }
    const char* keyAt(const Page& p, uint32_t i) const { return reinterpret_cast<const char*>(item(p, i) + 8); }
    static uint32_t word(const unsigned char* b) {
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    uint32_t recAt(const Page& p, uint32_t i) const { return word(item(p, i) + 4); }
    uint32_t childAt(const Page& p, uint32_t i) const { return word(item(p, i)); }
    bool isLeaf(const Page& p) const { return childAt(p, 0) == 0; }
    std::vector<uint32_t> childrenOf(const Page& p) const;
    // Changes in place: item i (its left child, record and key) goes in or out.
    void insertItem(Page& p, uint32_t i, uint32_t child, uint32_t rec, const char* key) const;
    void removeItem(Page& p, uint32_t i) const;
    void setEntry(Page& p, uint32_t i, uint32_t rec, const char* key) const;
    void setChild(Page& p, uint32_t i, uint32_t child) const;
    void setCount(Page& p, uint32_t n) const;
    Page& edit(uint32_t id, const Path& path);
    uint32_t newPage(const Path& path);
    void freePage(uint32_t id);
    bool isTemp(uint32_t id) const;

    int compareKey(const Page& p, uint32_t i, const Probe& key) const;
    int compareAt(const Page& p, uint32_t i, const Probe& key, uint32_t recno) const;
    int comparePrefix(const Page& p, uint32_t i, const Probe& search) const;
    void splitUp(uint32_t id, Path path);
    void fixUnderflow(uint32_t id, Path path);
    uint64_t subtreeCount(uint32_t id, int depth);

    // Paths: descents, in-order steps, exact finds.
    uint32_t rootId() const { return updating_ ? updateRoot_ : root_; }
    bool leftmost(uint32_t id, Path& path);
    bool rightmost(uint32_t id, Path& path);
    bool stepNext(Path& path);
    bool stepPrev(Path& path);
    bool findExact(const std::string& key, uint32_t recno, Path& out);
    bool take(Path path, NtxEntry& out);
    bool current(const NtxEntry& e) const { return e.generation == generation_ && !e.path.empty(); }
    template <class Pred>
    bool lowest(Pred atOrAfter, Path& out);
    template <class Pred>
    bool highest(Pred atOrBefore, Path& out);

    void beginUpdate();
    void commitUpdate();
    void abortUpdate();
    void endUpdate();
    // The batch: its state as at the start of the update in progress.
    void remember(uint32_t id);
    void touch(uint32_t id);
    void rollBack();
    void startSavepoint();
    void commitInPlace();
    void commitShadowed();
    // Debug builds: what an update leaves is checked on the pages it changed
    // (and their children), never by a walk of the whole tree.
    const Page* known(uint32_t id) const;
    void checkChanged(const std::vector<uint32_t>& ids) const;
    void checkFreeing(const std::vector<uint32_t>& offsets, const std::vector<Page>& written) const;
    std::vector<uint32_t> allocate(std::size_t n);
    uint32_t writeTree(const char* keys, const uint32_t* recnos, std::vector<uint32_t> items, uint32_t at,
                       const char* operation);
    // Held appends: keys of keySize_ bytes and their records, in append order.
    std::vector<char> heldKeys_;
    std::vector<uint32_t> heldRecnos_;
    int openUpdates_ = 0;  // Update objects alive: held appends wait for them to end
    int holds_ = 0;        // Hold objects alive: the lock stays between updates
    std::vector<uint32_t> heldOrder() const;
    void settle();
    bool mergeWanted() const;
    uint64_t mergedEntries_ = 0;  // entries of the last tree a merge wrote
    void writeMerged();
    void pushFree(const std::vector<uint32_t>& offsets);

    RawFile file_;
    bool lockFree_ = false;
    std::string expression_;
    KeyType type_ = KeyType::Character;
    uint32_t keySize_ = 0;
    uint32_t decimals_ = 0;
    uint32_t itemSize_ = 0;
    uint32_t maxItem_ = 0;
    uint32_t halfPage_ = 0;
    uint16_t counter_ = 0;
    uint32_t counterHigh_ = 0;  // in header bytes other engines leave unused
    uint32_t highOnDisk_ = 0;
    // Another program keeps only the 16-bit counter: after 65 536 of its
    // commits the counter reads as before, but the file's size or time has moved.
    std::pair<off_t, int64_t> witness_{-1, 0};
    int64_t witnessSeen_ = 0;  // steady clock, ns, when the witness was last compared
    uint32_t root_ = 0;
    uint32_t freeHead_ = 0;
    bool headerKnown_ = false;
    bool headerPending_ = false;  // exclusive use: the counter moved, not yet written
    uint64_t generation_ = 1;     // moves whenever cached pages or paths may be stale
    std::vector<Intent> intents_;
    std::vector<uint32_t> slotsCleared_;  // to be written at commit
    uint32_t intentSlotSize() const;
    uint32_t intentSlots() const;
    void writeIntentSlot(uint32_t slot, const Intent* intent);

    // The cache: frames in chunks that never move (an entry keeps a pointer
    // to its leaf), found through a table by page number.
    static constexpr std::size_t kChunk = 64;
    std::vector<std::unique_ptr<Page[]>> chunks_;
    std::size_t framesUsed_ = 0;
    std::vector<uint32_t> frameOf_;  // 1 + frame, 0 when the page is not held
    uint32_t itemBase_ = 0;          // where the items start in a page
    std::unordered_map<uint32_t, uint64_t> counts_;

    // The update in progress.
    bool updating_ = false;
    uint32_t updateRoot_ = 0;
    uint32_t nextTemp_ = 0;
    std::unordered_map<uint32_t, Page> work_;
    std::set<uint32_t> touched_;  // changed pages and their ancestors
    std::set<uint32_t> freed_;    // pages of the file taken out of the tree
    std::unordered_set<uint32_t> reread_;  // shared use: pages read afresh under the update's lock

    bool writeBehind_ = false;
    bool batch_ = false;  // the update state above is a batch of committed updates
    std::unordered_map<uint32_t, std::unique_ptr<Page>> undoPages_;  // null: not held before
    std::vector<uint32_t> undoTouched_, undoUntouched_, undoFreed_;
    uint32_t undoRoot_ = 0;
    uint32_t undoTemp_ = 0;
};

}  // namespace kad
