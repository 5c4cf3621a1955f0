// A work area: one open table seen through a record pointer, in a controlling
// order, with a filter and the deleted-record setting deciding which records
// are visible. This base holds what every kind of area shares (visible-record
// navigation over raw moves, DbSkipper, DbEval/DbLocate, filters, registered
// clients and their notifications); DBF areas (and later SQL areas) supply
// the storage through the virtual calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "platform/table/FieldCodec.h"

namespace kad {

// The codes of the change notification (event 1049600) sent to clients.
enum NotifyCode : int {
    kNotifyClose = 1,
    kNotifyBatchStart = 2,
    kNotifyBatchEnd = 3,
    kNotifyZap = 4,
    kNotifyWrite = 5,
    kNotifyDelete = 6,
    kNotifyAppend = 7,
    kNotifyMoveStart = 8,
    kNotifyMoveEnd = 9,
    kNotifyAtEof = 10,
    kNotifyAtBof = 11,
    kNotifyFilter = 13,
    kNotifyFocus = 14,
    kNotifyRowset = 15,
};
inline constexpr int kNotifyEvent = 1049600;

class WorkArea {
public:
    virtual ~WorkArea();

    int number() const { return number_; }
    void setNumber(int n) { number_ = n; }
    const std::string& alias() const { return alias_; }
    void setAlias(std::string a) { alias_ = std::move(a); }

    // ---- structure and fields (positions are 1-based)
    virtual int fieldCount() const = 0;
    virtual const FieldInfo& field(int pos) const = 0;  // raises outside 1..fieldCount
    int fieldPos(std::string_view name) const;           // case-insensitive; 0 when absent
    virtual Value fieldGet(int pos) = 0;
    virtual void fieldPut(int pos, const Value& v) = 0;
    ArrayRef structure() const;
    virtual Value info(int what) = 0;

    // ---- position
    virtual uint32_t recNo() const { return recno_; }
    virtual uint32_t lastRec() = 0;
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool found() const { return found_; }
    virtual bool deleted() const = 0;

    // ---- navigation over visible records
    void goTop();
    void goBottom();
    void goTo(uint32_t recno);  // ignores the filter and the deleted setting
    void skip(long n);
    long skipper(long n);
    void evalAll(const Value& block, const Value& forBlock, const Value& whileBlock);
    bool locate(const Value& forBlock);
    virtual bool seek(const Value& key, bool soft, bool last) = 0;

    // ---- orders
    virtual int orderCount() const = 0;
    virtual int orderFocus() const = 0;
    virtual int setOrderFocus(int n) = 0;  // gives the previous one
    virtual std::string orderKey(int n) const = 0;
    virtual Value orderKeyVal() = 0;
    virtual uint64_t orderKeyNo() = 0;

    // ---- filter
    // Text alone is compiled now; a bad text raises here, not at each record.
    void setFilter(const Value& block, const std::string& text);
    const std::string& filterText() const { return filterText_; }
    void clearFilter();

    // ---- locks, writes
    virtual bool fileLock() = 0;
    virtual bool recordLock(uint32_t recno) = 0;
    virtual std::vector<uint32_t> lockList() const = 0;
    virtual void recordUnlock(uint32_t recno) = 0;  // 0: every record lock
    virtual void unlockAll() = 0;
    virtual bool append(bool keepLocks) = 0;
    virtual void commit() = 0;
    virtual void deleteRecord() = 0;
    virtual void zap() = 0;
    virtual void close() = 0;

    // ---- clients, held weakly: a destroyed client is never called
    void registerClient(const ObjectRef& client);
    void deregisterClient(const ObjectRef& client);
    // Forgets every client (a table parked in the sibling library's pool).
    void dropClients() { clients_.clear(); }
    void notify(int code);

protected:
    // Raw moves ignore visibility; each answers false when there is no such record.
    virtual bool rawTop() = 0;
    virtual bool rawBottom() = 0;
    virtual bool rawNext() = 0;
    virtual bool rawPrev() = 0;
    virtual bool rawGoto(uint32_t recno) = 0;
    virtual void rawPhantom() = 0;  // the blank record after the last
    virtual void flush() = 0;
    // Evaluated with this area selected.
    bool visible();
    void landOnPhantom();
    // Moves to the first visible record from the current one in a direction.
    bool settleForward();
    bool settleBackward();
    void skipOnce(bool forward);

    int number_ = 0;
    std::string alias_;
    uint32_t recno_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;

private:
    Value filter_;
    std::string filterText_;
    std::vector<std::weak_ptr<class Object>> clients_;
};

}  // namespace kad
