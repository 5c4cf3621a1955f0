// One ODBC statement on a connection: prepared with parameters that are always
// bound (never pasted into the text), executed, and read forward row by row.
// Values cross as runtime values; texts are converted 852 <-> UTF-8 here.
// C columns read padded to their width, as DBF fields are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "platform/table/FieldCodec.h"

namespace kad {

class OdbcConnection;

class OdbcStatement {
public:
    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // Runs the text (852) with the parameters bound to its '?' marks in order.
    // A failure raises an Error with the driver's diagnostic.
    void execute(const std::string& sql852, const std::vector<Value>& params = {});
    // The result's columns as fields: C, N, D, L or M.
    const std::vector<FieldInfo>& columns() const { return columns_; }
    // Reads the next row into `row` (one value per column); false at the end.
    bool fetch(std::vector<Value>& row);
    // Rows changed by an UPDATE, INSERT or DELETE.
    long rowsAffected() const;
    void close();

private:
    void describe();
    Value readColumn(int col);
    [[noreturn]] void fail(const char* op, const std::string& sql852);

    OdbcConnection& connection_;
    void* stmt_ = nullptr;
    std::vector<FieldInfo> columns_;
    std::vector<bool> untyped_;  // an expression the driver gave no type (SQLite)
    std::vector<std::string> paramBytes_;
    std::vector<long> paramLengths_;
    bool open_ = false;
};

}  // namespace kad
