// What SQL work areas share with their manager: two connections to one
// database (rows are read through long-lived cursors on the first, while
// writes, single-row reads, counts and row locks go through the second and are
// committed at once), the dialect picked from the DBMS name, and row locks
// that end with their holder (PostgreSQL advisory locks on the writer session;
// for SQLite OFD byte locks in "<database>.locks" beside the file).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/sibling/OdbcConnection.h"
#include "outside/sibling/SqlDialect.h"
#include "platform/runtime/Value.h"
#include "platform/table/ProcessLockRegistry.h"

namespace kad {

class OdbcStatement;

class SqlSession {
public:
    // Connects both connections; "" on success, else the reason (PWD= removed).
    // `lockFile` is the SQLite row-lock file (empty for a server).
    std::string open(const std::string& connectionString, const std::string& lockFile);
    ~SqlSession();

    OdbcConnection& reader() { return reader_; }
    OdbcConnection& writer() { return writer_; }
    const SqlDialect& dialect() const { return dialect_; }
    SqlDialect& dialect() { return dialect_; }

    // Runs a translated statement on the writer and gives its first column of
    // the first row (NIL when there is none).
    Value scalar(const std::string& sql, const std::vector<Value>& params = {});
    long execute(const std::string& sql, const std::vector<Value>& params = {});
    // INSERT of a row with default values; gives the new ID.
    double insertDefault(const std::string& table);

    // Row locks; id 0 stands for the whole table. Try once; true when granted
    // (and at once when this holder has it already).
    bool tryLock(const std::string& table, uint32_t id, LockHolder holder);
    void unlock(const std::string& table, uint32_t id, LockHolder holder);
    // The area of this program holding a row, if any.
    std::optional<LockHolder> holderOf(const std::string& table, uint32_t id) const;

private:
    OdbcConnection reader_;
    OdbcConnection writer_;
    SqlDialect dialect_;
    std::string space_;  // which database the registry entries belong to
    int lockFd_ = -1;
};

}  // namespace kad
