// SqlManager: the sibling library's SQL manager, reachable by name, whose
// instance the library keeps in the public variable oSqlManager. It knows the
// database settings and which tables live there, connects over ODBC on first
// use, opens SQL work areas, re-runs the selected area's statement with a new
// condition, order and page (Requery), and marks parts of statements with tags.
// Its settings are saved in "SqlDb.xml" (new() reads them back, save() writes
// them), and it moves the company tables' rows between DBF and SQL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class SqlSession;
struct XdlTableDef;

class SqlManager : public virtual Object {
    KAD_CLASS(SqlManager)
public:
    SqlManager() = default;
    ~SqlManager() override;

    std::string cDriver, cServer, cDatabase, cUser;
    bool lPaging = false;
    double nMinSeek = 0;
    bool forceSQL = false;
    bool onlyGetCountOnRequery = false;
    bool ignoreCountOnRequery = false;

    // new(driver, server, database, user, password, aTables, lPaging,
    // nMinSeek); without arguments the manager of the saved "SqlDb.xml".
    void init(Args& a);
    // The manager in oSqlManager, or null.
    static std::shared_ptr<SqlManager> inPublic();

    bool hasDriver() const { return !cDriver.empty(); }
    const std::vector<std::string>& aTable() const { return tables_; }
    void setTables(const Value& list);
    bool isSqlTable(const std::string& name) const;
    bool isPaging(const std::string& tableOrStatement) const;

    std::string connect();
    void disconnect();
    bool connected() const { return session_ != nullptr; }
    // The session, connecting first when needed; raises when that fails.
    std::shared_ptr<SqlSession> session();

    // Opens the statement (T-SQL, 852; params bound to '?') in a new work
    // area, selected; gives its number.
    int openArea(const std::string& statement, const std::vector<Value>& params, bool readOnly,
                 const XdlTableDef* orders = nullptr, int focus = 0);
    // Requery(cWhere, cOrderBy, lKeep, nPage, nSize, @nCount) on the selected area.
    int Requery(Args& a);
    Value getCurrentID();
    void goToID(const Value& id);
    Value buildQuery(const Value& where, const std::string& mark);
    // CREATE TABLE for dictionary tables (ID identity key, fields, ROK when split).
    void createTables(const std::vector<std::string>& names);
    std::string connectionString() const;

    // Where the settings live: Ustawienia:plik("SqlDb.xml").
    static std::string settingsPath();
    // Reads "SqlDb.xml"; a missing or foreign file leaves the blank manager.
    void load();
    // Writes the settings to "SqlDb.xml" atomically, readable by its owner only.
    bool save();

    // Move the listed tables' rows into the SQL database or back into DBF
    // tables. Each table moves whole or not at all; false when any failed,
    // with the reason in lastError().
    bool updateSql(const std::vector<std::string>& tables);
    bool updateDbf(const std::vector<std::string>& tables);
    const std::string& lastError() const { return cError_; }

    // What the managers of this process were asked by name, in order ("new",
    // "new()", "connect", "disconnect", "save", "updateSql", "updateDbf",
    // "CreateDatabase", "CreateLoginAndUser"), for the
    // tests that can see a wrong order only this way.
    static std::vector<std::string>& callLog();
    // A manager with these settings on another database (the same login).
    std::shared_ptr<SqlManager> onDatabase(const std::string& driver, const std::string& server, const std::string& db) const;

private:
    bool moveTable(const std::string& name, bool toSql);
    void moveToSql(const XdlTableDef& table);
    void moveToDbf(const XdlTableDef& table);

    std::string cPassword_;
    std::string cError_;
    std::vector<std::string> tables_;
    std::shared_ptr<SqlSession> session_;
};

}  // namespace kad
