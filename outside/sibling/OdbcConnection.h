// One ODBC connection (environment and connection handles) over unixODBC's
// ANSI API. Text crosses this edge as UTF-8: callers hand in and get back code
// page 852, converted here, so that nothing else of the library speaks UTF-8.
// Diagnostics are returned with any password part removed, so a password never
// reaches a message or a trace.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace kad {

class OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // "" on success, else the driver's first diagnostic (852, password removed).
    std::string connect(const std::string& connectionString);
    void disconnect();
    bool connected() const { return connected_; }
    // SQLGetInfo(SQL_DBMS_NAME), as the driver reports it.
    std::string dbmsName() const;

    void* handle() const { return dbc_; }
    // Every statement of one connection runs under this lock: a manager is
    // shared by the threads of the program.
    std::recursive_mutex& lock() { return lock_; }

    // The first diagnostic record of a handle, 852, without any password part.
    static std::string diagnostic(short handleType, void* handle);
    // Removes "PWD=...;" and "PASSWORD=...;" (any case, blanks around "=")
    // from a text, a braced value whole.
    static std::string withoutPassword(std::string text);

private:
    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool connected_ = false;
    std::recursive_mutex lock_;
};

}  // namespace kad
