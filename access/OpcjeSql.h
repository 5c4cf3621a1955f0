// OpcjeSql: the settings of the connection to the SQL database through which
// the SQL manager serves the company tables that live there, read from
// "SqlDb.xml" and saved through the manager; the window that edits them, with
// the data moved between DBF and SQL on OK; and the tools that set up the
// server side (connection test, database, login, console, firewall rules).
// Only the host creates these objects; nothing is held between calls.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class OpcjeSql : public virtual Object {
    KAD_CLASS(OpcjeSql)
public:
    OpcjeSql();

    std::string Driver, Server, Database, User, Password;
    bool Paging = true;
    double MinSeek = 0;
    Value Tables;  // upper-case names of the tables kept in SQL

    void Reset();
    void wczytaj();
    void zapisz() const;

    // The settings window (fields in the order driver, server, database,
    // authentication box, user, password, paging, minimum search length).
    Value edytuj();
    void edytujOK(const Value& fields, const Value& window);

    void test(const Value& fields);
    void utworzBazeDanych(const Value& fields);
    void utworzUzytkownika(const Value& fields);
    bool konfigurujSerwerSQL();
    void konfigurujZaporeSieciowa();
};

}  // namespace kad
