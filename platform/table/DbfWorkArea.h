// A work area on a DBF table with its memo file and NTX orders. The current
// record lives in a buffer: FieldPut changes the buffer and the buffer is
// written (with the orders brought in line and notification 5) when the
// pointer moves, at commit, unlock, append and close. A record is read from
// the file when first looked at after each positioning, so another program's
// writes are seen; an exclusive append is written once, whole, at its flush,
// and its record, keys and the table's count wait for the next commit, lock
// or close, or for 16 MB of such records, which go to the files then.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/table/DbfFile.h"
#include "platform/table/MemoFile.h"
#include "platform/table/NtxIndex.h"
#include "platform/table/WorkArea.h"

namespace kad {

class Compiled;

class DbfWorkArea final : public WorkArea {
public:
    // Opens a table (path in the system's form, ".dbf" added when it has no
    // extension). Shared opens take the open-mode byte and a whole-file flock
    // shared, exclusive ones both exclusive; a conflict, a missing file or a
    // broken one raises.
    static std::shared_ptr<DbfWorkArea> open(const std::string& path, bool shared, bool readOnly);
    // DbCreate: rows {name, type, length, decimals}; a DBT is written beside
    // the table when a memo field is present.
    static void create(const std::string& path, const ArrayRef& structure);

    ~DbfWorkArea() override;

    int fieldCount() const override { return static_cast<int>(dbf_.fields().size()); }
    const FieldInfo& field(int pos) const override;
    Value fieldGet(int pos) override;
    void fieldPut(int pos, const Value& v) override;
    Value info(int what) override;

    uint32_t lastRec() override { return appendPending_ ? recno_ : dbf_.refreshCount(); }
    bool deleted() const override {
        ensureLoaded();
        return !buf_.empty() && buf_[0] == '*';
    }
    bool seek(const Value& key, bool soft, bool last) override;

    int orderCount() const override { return static_cast<int>(orders_.size()); }
    int orderFocus() const override { return focus_; }
    int setOrderFocus(int n) override;
    std::string orderKey(int n) const override;
    Value orderKeyVal() override;
    uint64_t orderKeyNo() override;
    // OrdListAdd: opens an existing order file; OrdCreate: builds one (both
    // with ".ntx" added when the name has no extension) and gives it focus.
    void addOrder(const std::string& path);
    void createOrder(const std::string& path, const std::string& expression);
    void reindex();
    // Problems of order n, empty when sound: its page structure, and with
    // `withTable` also every record found once under its current key.
    std::vector<std::string> verifyOrder(int n, bool withTable = false);
    // Crash tests stop a writer between the two halves of a record change:
    // the hook runs after the orders gained the new keys, before the record
    // is written. Null for none.
    static void setBeforeRecordWrite(std::function<void()> hook);

    bool fileLock() override;
    bool recordLock(uint32_t recno) override;
    std::vector<uint32_t> lockList() const override;
    void recordUnlock(uint32_t recno) override;
    void unlockAll() override;
    bool append(bool keepLocks) override;
    void commit() override;
    void deleteRecord() override;
    void zap() override;
    void close() override;

    bool shared() const { return shared_; }
    bool readOnly() const { return readOnly_; }
    FileId fileId() const { return fileId_; }
    const std::string& path() const { return display_; }
    // For a reader that knows the file has changed since it last read: the
    // next reads come from the file, not from what was read ahead.
    void readAfresh() { reload(); }
    // The record's bytes as the file holds them now, for a reader that keeps
    // where a row lies and looks at it again at each use: one positioned
    // read, no lock (as every record read), never from a run read ahead.
    // False when the file holds no such record.
    bool readRecordNow(uint32_t recno, std::string& bytes) const {
        bytes.resize(dbf_.recordLength());
        return dbf_.readRecordNow(recno, bytes.data());
    }

protected:
    bool rawTop() override;
    bool rawBottom() override;
    bool rawNext() override;
    bool rawPrev() override;
    bool rawGoto(uint32_t recno) override;
    void rawPhantom() override;
    void flush() override;

private:
    struct Order {
        NtxIndex ntx;
        std::shared_ptr<const Compiled> key;
        const FieldInfo* bare = nullptr;  // the key is this field's bytes
    };

    DbfWorkArea() = default;
    void openFiles(const std::filesystem::path& os, bool shared, bool readOnly);
    void load(uint32_t recno);
    void reload();
    void lockTaken(uint32_t recno);
    void ensureLoaded() const;
    void positioned();
    bool landForward(NtxEntry& e);
    bool landBackward(NtxEntry& e);
    bool appendExclusive(bool keepLocks);
    void flushAppend();
    void writeBehind();
    void dropKeysPastCount(Order& o);
    void setBatching(bool on);
    // Exclusive use: a record change writes what is held, then goes to the
    // files at once, as in shared use.
    class WriteThrough {
    public:
        explicit WriteThrough(DbfWorkArea& area);
        ~WriteThrough();
        WriteThrough(const WriteThrough&) = delete;
        WriteThrough& operator=(const WriteThrough&) = delete;

    private:
        DbfWorkArea& area_;
        bool on_ = false;
    };
    Order* focused() { return focus_ > 0 ? orders_[focus_ - 1].get() : nullptr; }
    std::string keyOf(Order& o);
    std::string keyOfBuffer(Order& o, const std::vector<char>& record);
    void syncCursor();
    void beginChange();
    void requireWritable(const char* op) const;
    void requireLockable(const char* op) const;
    void dropLeftoverKeys(uint32_t recno);
    void repairIntents(Order& o);
    void repairIntent(Order& o, const NtxIndex::Intent& intent);
    bool entryCurrent(Order& o, const NtxEntry& e);
    void buildOrder(Order& o);
    void compareWithTable(Order& o, std::vector<std::string>& problems);
    // The record buffer replaced for one scope (keys of other records).
    class BufferSwap {
    public:
        BufferSwap(DbfWorkArea& area, const std::vector<char>& record);
        ~BufferSwap();
        BufferSwap(const BufferSwap&) = delete;
        BufferSwap& operator=(const BufferSwap&) = delete;

    private:
        DbfWorkArea& area_;
        std::vector<char> saved_;
        bool loaded_;
    };
    const FieldInfo* bareKeyField(const NtxIndex& ntx) const;
    std::unique_ptr<Order> openOrder(const std::filesystem::path& os, const std::string& display);
    LockHolder holder() const;
    void releaseRecordLock(uint32_t recno);

    DbfFile dbf_;
    MemoFile memo_;
    std::vector<std::unique_ptr<Order>> orders_;
    int focus_ = 0;
    std::string display_;  // the full path in the system's form, as the table reports it
    std::string given_;    // the name as the caller gave it, for messages
    std::filesystem::path os_;
    FileId fileId_;
    bool shared_ = true;
    bool readOnly_ = false;
    bool closed_ = false;
    bool leftoverChecked_ = false;

    // The current record, read when first looked at.
    mutable std::vector<char> buf_;
    mutable bool loaded_ = true;
    bool dirty_ = false;
    bool appendPending_ = false;  // exclusive: the appended record is not written yet
    bool appendChanged_ = false;
    bool batching_ = true;  // exclusive: orders keep their changes until the commit
    std::vector<std::string> oldKeys_;
    NtxEntry cursor_;

    std::set<uint32_t> locked_;
    bool fileLocked_ = false;
};

}  // namespace kad
