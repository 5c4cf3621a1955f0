// The ODBC environment and connection. Connection strings may carry a password;
// they are never traced, and the driver's diagnostics lose any password part
// (PWD= or PASSWORD=, in any spelling) before they are returned.
#include "outside/sibling/OdbcConnection.h"

#include <sql.h>
#include <sqlext.h>

#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

OdbcConnection::OdbcConnection() {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

OdbcConnection::~OdbcConnection() {
    disconnect();
    if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

namespace {

bool keyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// Where a password keyword's value begins when one stands at `at` (the
// keyword whole, in any case, blanks allowed around "="); npos otherwise.
std::size_t valueAfterKeyword(const std::string& upper, std::size_t at) {
    if (at > 0 && keyChar(upper[at - 1])) return std::string::npos;
    for (const std::string_view key : {"PASSWORD", "PWD"}) {
        if (upper.compare(at, key.size(), key) != 0) continue;
        std::size_t i = at + key.size();
        while (i < upper.size() && blank(upper[i])) ++i;
        if (i >= upper.size() || upper[i] != '=') return std::string::npos;
        for (++i; i < upper.size() && blank(upper[i]);) ++i;
        return i;
    }
    return std::string::npos;
}

}  // namespace

// Every spelling drivers accept: PWD or PASSWORD in any case, blanks around
// "=". A value in braces runs to the "}" that is not doubled ("}}" stands for
// one "}" inside) and may hold ";" and "=", so it is scrubbed to its closing
// brace; one with no closing brace is scrubbed to the end of the text.
std::string OdbcConnection::withoutPassword(std::string text) {
    std::string upper = Upper852(text);  // byte for byte, so positions agree
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = valueAfterKeyword(upper, at);
        if (end == std::string::npos) {
            ++at;
            continue;
        }
        if (end < text.size() && text[end] == '{') {
            for (++end; end < text.size(); ++end) {
                if (text[end] != '}') continue;
                if (end + 1 < text.size() && text[end + 1] == '}') {
                    ++end;
                    continue;
                }
                break;
            }
            if (end < text.size()) ++end;
        } else {
            end = text.find(';', end);
        }
        if (end < text.size() && text[end] == ';') ++end;
        const std::size_t count = end == std::string::npos ? std::string::npos : end - at;
        text.erase(at, count);
        upper.erase(at, count);
    }
    return text;
}

std::string OdbcConnection::diagnostic(short handleType, void* handle) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length)))
        return "brak opisu błędu"_cp;
    const std::string text = std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(message);
    return withoutPassword(convert(text, CodePage::Utf8, CodePage::Cp852));
}

std::string OdbcConnection::connect(const std::string& connectionString) {
    std::lock_guard guard(lock_);
    disconnect();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) return diagnostic(SQL_HANDLE_ENV, env_);
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    const std::string utf8 = convert(connectionString, CodePage::Cp852, CodePage::Utf8);
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(utf8.c_str())),
                                          static_cast<SQLSMALLINT>(utf8.size()), out, sizeof out, &outLength,
                                          SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        std::string why = diagnostic(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = nullptr;
        return why;
    }
    connected_ = true;
    return {};
}

void OdbcConnection::disconnect() {
    std::lock_guard guard(lock_);
    if (!dbc_) return;
    if (connected_) SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
    connected_ = false;
}

std::string OdbcConnection::dbmsName() const {
    if (!connected_) return {};
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &length))) return {};
    return reinterpret_cast<char*>(name);
}

}  // namespace kad
