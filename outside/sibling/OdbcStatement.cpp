// Statements: parameters are bound with SQLBindParameter (a text parameter is
// never part of the statement text), columns are read as text and turned into
// runtime values by their SQL type, so every driver answers the same way.
#include "outside/sibling/OdbcStatement.h"

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>

#include "outside/sibling/OdbcConnection.h"
#include "platform/runtime/Error.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Runs one SQL statement at a time on a shared connection and hands its rows back as runtime
// values. The path is execute, which prepares, binds and runs, then describe, which records the
// columns, then fetch, which reads each row through readColumn. A later execute closes the earlier
// result first, so rows must be read before the statement is used again. Errors go through fail,
// which closes the statement and raises a runtime error with the SQL text, where the caller passed
// it.
constexpr uint32_t kMaxCharWidth = 65535;

std::string toUtf8(const std::string& text852) { return convert(text852, CodePage::Cp852, CodePage::Utf8); }
std::string to852(const std::string& utf8) { return convert(utf8, CodePage::Utf8, CodePage::Cp852); }

FieldInfo fieldOf(const std::string& name, SQLSMALLINT type, SQLULEN size, SQLSMALLINT digits) {
    FieldInfo f;
    f.name = Upper852(name);
    switch (type) {
        case SQL_CHAR:
        case SQL_WCHAR:
        case SQL_VARCHAR:
        case SQL_WVARCHAR:
            // A width of 0 or one above the limit cannot be a fixed-width field, so the column
            // leaves the switch and becomes a memo.
            if (size == 0 || size > kMaxCharWidth) break;
            f.type = 'C';
            f.length = static_cast<uint32_t>(size);
            return f;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            f.type = 'N';
            f.decimals = digits > 0 ? static_cast<uint32_t>(digits) : 0;
            // Adds room for the sign, and for the point when there are decimals: DECIMAL(10,2)
            // gets a length of 12. The total stops at 20.
            f.length = std::min<uint32_t>(20, static_cast<uint32_t>(size) + (f.decimals ? 2 : 1));
            return f;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
            f.type = 'N';
            f.length = 11;
            return f;
        case SQL_BIGINT:
            f.type = 'N';
            f.length = 20;
            return f;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            f.type = 'N';
            f.length = 20;
            f.decimals = 6;
            return f;
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            f.type = 'D';
            f.length = 8;
            return f;
        case SQL_BIT:
            f.type = 'L';
            f.length = 1;
            return f;
        default:
            break;
    }
    f.type = 'M';
    f.length = 10;
    return f;
}

Value dateOf(const std::string& text) {
    int y = 0, m = 0, d = 0;
    // Reads just the leading three numbers, so "2024-03-05 10:20:30" gives 5 March 2024 and the
    // time is dropped. Text that does not start that way gives an empty date.
    if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return Value(Date());
    return Value(Date::fromYmd(y, m, d));
}

Value logicalOf(const std::string& text) {
    return Value(!text.empty() && (text[0] == '1' || text[0] == 't' || text[0] == 'T' || text[0] == 'y'));
}

}  // namespace

// Keeps a reference to the connection, which must outlive this statement: the destructor still
// takes its lock.
OdbcStatement::OdbcStatement(OdbcConnection& connection) : connection_(connection) {
    if (!connection.connected()) raiseError(EG_OPEN, "Brak połączenia z bazą danych"_cp, "SqlManager");
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &stmt_)))
        raiseError(EG_OPEN, OdbcConnection::diagnostic(SQL_HANDLE_DBC, connection.handle()), "SqlManager");
}

OdbcStatement::~OdbcStatement() {
    close();
    std::lock_guard guard(connection_.lock());
    if (stmt_) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

// Ends the cursor and unbinds the parameters but keeps the handle, so the statement can be
// executed again. Callers may already hold the connection's lock; it is recursive.
void OdbcStatement::close() {
    if (!open_) return;
    std::lock_guard guard(connection_.lock());
    SQLFreeStmt(stmt_, SQL_CLOSE);
    SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
    open_ = false;
}

void OdbcStatement::fail(const char* op, const std::string& sql852) {
    // The diagnostic is read before close, because further calls on the handle discard its
    // records.
    std::string why = OdbcConnection::diagnostic(SQL_HANDLE_STMT, stmt_);
    close();
    Error e("Błąd zapytania SQL: "_cp + why, EG_READ, op);
    e.subSystem = "SQL";
    e.args = Value(sql852);
    e.refresh();
    raise(e);
}

void OdbcStatement::execute(const std::string& sql852, const std::vector<Value>& params) {
    close();
    std::lock_guard guard(connection_.lock());
    const std::string sql = toUtf8(sql852);
    if (!SQL_SUCCEEDED(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)))
        fail("SQLPrepare", sql852);
    // The driver keeps the addresses of these buffers and lengths until SQLExecute reads them.
    // Both vectors therefore get their full size before the loop; growing them inside it would
    // move elements already bound.
    paramBytes_.assign(params.size(), std::string());
    paramLengths_.assign(params.size(), 0);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        std::string& bytes = paramBytes_[i];
        SQLLEN& length = reinterpret_cast<SQLLEN&>(paramLengths_[i]);
        SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR;
        SQLULEN size = 1;
        if (v.isText()) {
            bytes = toUtf8(v.asText());
            length = static_cast<SQLLEN>(bytes.size());
            // An empty text is sent with length 0 but declared with size 1, as a column size of 0
            // is not valid for a character type.
            size = std::max<SQLULEN>(1, bytes.size());
            if (bytes.size() > 4000) sqlType = SQL_LONGVARCHAR;
        } else if (v.isNumber() && std::nearbyint(v.asNumber()) == v.asNumber() && std::fabs(v.asNumber()) < 9e15) {
            // Whole numbers below 9e15 lie within the range a double holds exactly (up to 2^53),
            // so the conversion loses nothing: 3.0 goes as the integer 3, while 3.5 goes as a
            // double.
            const int64_t n = static_cast<int64_t>(v.asNumber());
            bytes.assign(reinterpret_cast<const char*>(&n), sizeof n);
            cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, length = sizeof n, size = 19;
        } else if (v.isNumber()) {
            const double d = v.asNumber();
            bytes.assign(reinterpret_cast<const char*>(&d), sizeof d);
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, length = sizeof d, size = 15;
        } else if (v.isDate() && !v.asDate().isEmpty()) {
            SQL_DATE_STRUCT d{static_cast<SQLSMALLINT>(v.asDate().year()), static_cast<SQLUSMALLINT>(v.asDate().month()),
                              static_cast<SQLUSMALLINT>(v.asDate().day())};
            bytes.assign(reinterpret_cast<const char*>(&d), sizeof d);
            cType = SQL_C_TYPE_DATE, sqlType = SQL_TYPE_DATE, length = sizeof d, size = 10;
        } else if (v.isLogical()) {
            bytes.assign(1, v.asLogical() ? 1 : 0);
            cType = SQL_C_BIT, sqlType = SQL_BIT, length = 1;
        } else if (v.isNil() || v.isDate()) {
            // NIL and the empty date both go to the database as NULL; the empty date has to fail
            // the date branch above to get here.
            length = SQL_NULL_DATA;
        } else {
            raiseError(EG_ARG, "Nieobsługiwany typ parametru zapytania"_cp, "SqlManager", v);
        }
        // Any reallocation happens here, before data() is taken; the string must not change
        // between the binding and SQLExecute.
        bytes.reserve(bytes.size() + 1);
        if (!SQL_SUCCEEDED(SQLBindParameter(stmt_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType, sqlType,
                                            size, 0, bytes.data(), static_cast<SQLLEN>(bytes.size()), &length)))
            fail("SQLBindParameter", sql852);
    }
    const SQLRETURN rc = SQLExecute(stmt_);
    // Set before the result is checked, since close does nothing while open_ is false and fail
    // relies on it to reset the statement.
    open_ = true;
    // SQL_NO_DATA is what an UPDATE or DELETE that matched no rows returns, so it is not an error.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) fail("SQLExecute", sql852);
    describe();
}

void OdbcStatement::describe() {
    // columns_ and untyped_ run in parallel, column c of ODBC at index c - 1. Both stay empty for
    // a statement without a result set, which is how fetch knows there is nothing to read.
    columns_.clear();
    untyped_.clear();
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt_, &count);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(stmt_, static_cast<SQLUSMALLINT>(c), name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
        columns_.push_back(fieldOf(to852(reinterpret_cast<char*>(name)), type, size, digits));
        // SQLite types a computed column (COUNT(*), last_insert_rowid()) as a
        // lower-case "varchar" of 255; its values are read by their look.
        SQLCHAR typeName[64] = {};
        SQLSMALLINT typeLength = 0;
        SQLColAttribute(stmt_, static_cast<SQLUSMALLINT>(c), SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &typeLength, nullptr);
        // The comparison respects case, so a column whose type name is reported as "VARCHAR" stays
        // an ordinary text column and is padded.
        untyped_.push_back(type == SQL_VARCHAR && size == 255 && std::strcmp(reinterpret_cast<char*>(typeName), "varchar") == 0);
    }
}

long OdbcStatement::rowsAffected() const {
    SQLLEN n = 0;
    SQLRowCount(stmt_, &n);
    return static_cast<long>(n);
}

bool OdbcStatement::fetch(std::vector<Value>& row) {
    if (!open_ || columns_.empty()) return false;
    std::lock_guard guard(connection_.lock());
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) fail("SQLFetch", {});
    row.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) row[c] = readColumn(static_cast<int>(c + 1));
    return true;
}

// Reads a column as text in pieces and converts it once it is whole, so a UTF-8 character split
// between two pieces does no harm.
Value OdbcStatement::readColumn(int col) {
    const FieldInfo& f = columns_[static_cast<std::size_t>(col - 1)];
    std::string text;
    char chunk[4096];
    bool isNull = false;
    for (;;) {
        SQLLEN got = 0;
        const SQLRETURN rc = SQLGetData(stmt_, static_cast<SQLUSMALLINT>(col), SQL_C_CHAR, chunk, sizeof chunk, &got);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) fail("SQLGetData", {});
        if (got == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        const std::size_t room = sizeof chunk - 1;
        // The reported length is what remained before this call, and each full piece carries 4095
        // bytes plus a terminator. A value of 10000 bytes reports 10000, 5905 and 1810, and is put
        // together from 4095 + 4095 + 1810.
        if (got == SQL_NO_TOTAL || static_cast<std::size_t>(got) > room) {
            text.append(chunk, room);
            continue;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        break;
    }
    if (isNull) return FieldCodec::blankValue(f);
    switch (f.type) {
        case 'N':
            return Value(std::strtod(text.c_str(), nullptr));
        case 'D':
            return dateOf(text);
        case 'L':
            return logicalOf(text);
        case 'M':
            return Value::memo(to852(text));
        default: {
            std::string t = to852(text);
            if (untyped_[static_cast<std::size_t>(col - 1)]) {
                char* end = nullptr;
                const double n = std::strtod(t.c_str(), &end);
                // Counts as a number just when strtod uses up the whole text: "12" becomes 12,
                // while "12a" and an empty text stay text. Blanks are refused separately because
                // strtod skips leading ones.
                if (!t.empty() && end && *end == '\0' && t.find_first_of(" \t") == std::string::npos) return Value(n);
                return Value(std::move(t));
            }
            // Pads to the declared width as in a table's fixed-width field: "abc" from a
            // VARCHAR(10) gets seven blanks. This follows the conversion to 852, where a character
            // takes one byte.
            if (t.size() < f.length) t.append(f.length - t.size(), ' ');
            return Value(std::move(t));
        }
    }
}

}  // namespace kad
