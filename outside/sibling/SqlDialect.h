// Turns the T-SQL text the system writes into the connected database's SQL:
// TOP n becomes LIMIT n, [names] are kept (SQLite) or become lower-case
// "names" (PostgreSQL), + between texts becomes ||, LEN/ISNULL/GETDATE() get
// their names there, and on PostgreSQL LIKE becomes ILIKE (SQL Server's
// default collation ignores case). Literals and comments are never touched.
// Every dialect refuses a second statement. SQL Server gets the text unchanged.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace kad {

class SqlDialect {
public:
    enum Kind { Sqlite, Postgres, SqlServer };

    explicit SqlDialect(Kind kind = Sqlite) : kind_(kind) {}
    // From SQLGetInfo(SQL_DBMS_NAME); an unknown name passes the text through.
    static SqlDialect fromDbmsName(std::string_view dbms);

    Kind kind() const { return kind_; }
    // The upper-case names of C and M columns, so that NAME + 'x' is known as text.
    void setTextColumns(std::set<std::string> names) { textColumns_ = std::move(names); }

    std::string translate(std::string_view tsql) const;
    // LIMIT / OFFSET in this database's words, appended to a statement.
    std::string page(long limit, long offset) const;

private:
    Kind kind_;
    std::set<std::string> textColumns_;
};

}  // namespace kad
