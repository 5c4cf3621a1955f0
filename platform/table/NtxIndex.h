// One order in a Clipper NTX file: a B-tree of fixed-width keys in 1024-byte
// pages, header page first (signature, update counter, root, free list, item
// and key sizes, key expression). Every read takes the file's byte B shared and
// every update exclusive; a header counter that moved since the last look
// drops the cached pages, which is how one program sees another's changes
// without reopening. Entries are ordered by key, then record number.
//
// Updates survive the writer being killed at any point: a change that touches
// one page rewrites it in place (a single 1024-byte write); a change that
// splits or merges pages writes new copies of every page it touches and of
// their ancestors, then switches the root in the header, and only then frees
// the old pages. A death in between leaks pages at worst, never breaks the tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/table/IndexKey.h"
#include "platform/table/RawFile.h"

namespace kad {

struct NtxEntry {
    std::string key;
    uint32_t recno = 0;
};

class NtxIndex {
public:
    static constexpr uint32_t kPageSize = 1024;
    static constexpr uint32_t kMaxKeySize = 256;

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

    // Navigation; each call is one short read under the shared lock.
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
    // Inside an Update only.
    void insert(const std::string& key, uint32_t recno);
    bool erase(const std::string& key, uint32_t recno);
    // Empties the order; the following inserts must come in ascending order.
    void resetForBuild();

    // Structural problems found by walking every page; empty when sound.
    std::vector<std::string> verify(uint32_t maxRecno);
    void sync() { file_.sync(); }

private:
    // A page decoded: n keys and n + 1 children (all 0 in a leaf).
    struct Page {
        uint32_t id = 0;
        std::vector<uint32_t> child;
        std::vector<uint32_t> rec;
        std::string keys;
        uint32_t size() const { return static_cast<uint32_t>(rec.size()); }
        bool leaf() const { return child.empty() || child[0] == 0; }
    };
    struct Step {
        uint32_t id;
        uint32_t child;  // index of the child taken
    };
    using Path = std::vector<Step>;

    void readHeader(bool full);
    void refresh();
    void writeHeader(bool full);
    [[noreturn]] void raiseBroken(const std::string& why) const;
    [[noreturn]] void raiseUnsupported(const char* kind) const;

    const Page& page(uint32_t id);
    Page decode(uint32_t off, const unsigned char* buf) const;
    void encode(const Page& p, unsigned char* buf) const;
    Page& edit(uint32_t id, const Path& path);
    uint32_t newPage(const Path& path);
    void freePage(uint32_t id);
    bool isTemp(uint32_t id) const;

    int compareAt(const Page& p, uint32_t i, const std::string& key, uint32_t recno) const;
    int comparePrefix(const Page& p, uint32_t i, const std::string& search) const;
    uint32_t lowerIndex(const Page& p, const std::string& key, uint32_t recno) const;
    void splitUp(uint32_t id, Path path);
    void fixUnderflow(uint32_t id, Path path);
    void rebalanceRightSpine();
    uint64_t subtreeCount(uint32_t id, int depth);

    void beginUpdate();
    void commitUpdate();
    void abortUpdate();
    void commitInPlace();
    void commitShadowed();
    std::vector<uint32_t> allocate(std::size_t n);
    void pushFree(const std::vector<uint32_t>& offsets);
    void cachePage(Page p);

    template <class Pred>
    bool lowest(Pred atOrAfter, NtxEntry& out);
    template <class Pred>
    bool highest(Pred atOrBefore, NtxEntry& out);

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
    uint32_t root_ = 0;
    uint32_t freeHead_ = 0;
    bool headerKnown_ = false;
    bool headerPending_ = false;  // exclusive use: the counter moved, not yet written

    std::unordered_map<uint32_t, Page> cache_;
    std::unordered_map<uint32_t, uint64_t> counts_;

    // The update in progress.
    bool updating_ = false;
    bool fresh_ = false;
    uint32_t updateRoot_ = 0;
    uint32_t nextTemp_ = 0;
    std::unordered_map<uint32_t, Page> work_;
    std::set<uint32_t> touched_;  // changed pages and their ancestors
    std::set<uint32_t> freed_;    // pages of the file taken out of the tree
};

}  // namespace kad
