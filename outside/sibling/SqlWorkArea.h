// A work area on the result of an SQL statement. RecNo() is the row's ID (the
// 1-based position when the result has no ID), so positions survive a
// re-query. Rows come forward in blocks of 500 as navigation needs them;
// GoBottom and LastRec fetch the rest. Writes go back by ID: FieldPut under
// the row's lock, flushed as an UPDATE; append is an INSERT. Requery replaces
// the rows in place and the area keeps its number.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/table/ProcessLockRegistry.h"
#include "platform/table/WorkArea.h"

namespace kad {

class SqlSession;
class OdbcStatement;
class Compiled;

class SqlWorkArea final : public WorkArea {
public:
    static constexpr std::size_t kBlockRows = 500;

    // `statement` is the system's T-SQL text (852); params bind to its '?' marks.
    static std::shared_ptr<SqlWorkArea> open(std::shared_ptr<SqlSession> session, const std::string& statement,
                                             const std::vector<Value>& params, bool readOnly);
    ~SqlWorkArea() override;

    // Runs another statement in this area: rows replaced, notification 15.
    // `executable` is the translated, paged text actually run.
    void requery(const std::string& statement, const std::string& executable, const std::vector<Value>& params);
    const std::string& statement() const { return statement_; }
    const std::vector<Value>& params() const { return params_; }
    SqlSession& session() { return *session_; }
    const std::string& table() const { return table_; }
    // Orders of a dictionary table: NTX-style key expression and ORDER BY text.
    void setOrders(std::vector<std::pair<std::string, std::string>> orders, int focus);
    Value currentId() const;

    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    const FieldInfo& field(int pos) const override;
    Value fieldGet(int pos) override;
    void fieldPut(int pos, const Value& v) override;
    Value info(int what) override;

    uint32_t lastRec() override;
    bool deleted() const override;
    bool seek(const Value& key, bool soft, bool last) override;

    int orderCount() const override { return static_cast<int>(orders_.size()); }
    int orderFocus() const override { return focus_; }
    int setOrderFocus(int n) override;
    std::string orderKey(int n) const override;
    Value orderKeyVal() override;
    uint64_t orderKeyNo() override;

    bool fileLock() override;
    bool recordLock(uint32_t recno) override;
    std::vector<uint32_t> lockList() const override { return {locked_.begin(), locked_.end()}; }
    void recordUnlock(uint32_t recno) override;
    void unlockAll() override;
    bool append(bool keepLocks) override;
    void commit() override { flush(); }
    void deleteRecord() override;
    void zap() override;
    void close() override;

protected:
    bool rawTop() override;
    bool rawBottom() override;
    bool rawNext() override;
    bool rawPrev() override;
    bool rawGoto(uint32_t recno) override;
    void rawPhantom() override;
    void flush() override;

private:
    SqlWorkArea() = default;
    void run(const std::string& executable);
    bool fetchBlock();
    void fetchAll();
    bool ensure(std::size_t pos);
    void load(std::size_t pos);
    uint32_t idAt(std::size_t pos) const;
    void requireWritable(const char* op) const;
    void reloadCurrent();
    LockHolder holder() const;
    std::string rowSelect() const;

    std::shared_ptr<SqlSession> session_;
    std::string statement_;
    std::vector<Value> params_;
    std::string table_;
    bool readOnly_ = false;
    bool closed_ = false;

    std::unique_ptr<OdbcStatement> cursor_;
    bool done_ = true;
    std::vector<FieldInfo> fields_;
    int idCol_ = -1;
    std::vector<std::vector<Value>> rows_;
    std::unordered_map<uint32_t, std::size_t> byId_;
    std::set<uint32_t> deleted_;
    std::size_t pos_ = 0;

    std::vector<Value> buf_;
    std::set<int> dirty_;

    std::vector<std::pair<std::string, std::string>> orders_;
    std::vector<std::shared_ptr<const Compiled>> keys_;
    int focus_ = 0;

    std::set<uint32_t> locked_;
    bool tableLocked_ = false;
};

}  // namespace kad
