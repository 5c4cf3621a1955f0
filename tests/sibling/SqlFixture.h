// What the table and SQL tests of the sibling library share: a per-test
// folder (mapped as the root data folder), a small test dictionary, managers
// on SQLite (a file in the folder) and on the test PostgreSQL server, and a
// table of the three back ends for tests that run one body on each.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/PgServer.h"
#include "tests/support/TempFolder.h"

namespace kad::sqltest {

template <class... A>
Value call(std::string_view name, A&&... a) {
    return callFunction(name, std::forward<A>(a)...);
}

inline XdlField fld(const char* name, char type, int len, int dec = 0, const char* label = "") {
    return {name, type, len, dec, label};
}

// KLIENT (single, SQL possible): NAZWA C20, ILOSC N10.2, DATA D, AKT L, OPIS M,
// order 1 NAZWA; SEKW (single): NAZWA C20, NUMER N10; FAKTURY (by year): NR N8.
inline std::shared_ptr<DataDictionary> testDictionary() {
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KLIENT", false, true,
                         {fld("NAZWA", 'C', 20, 0, "Nazwa klienta"), fld("ILOSC", 'N', 10, 2), fld("DATA", 'D', 8),
                          fld("AKT", 'L', 1), fld("OPIS", 'M', 10)},
                         {{"NAZWA", "NAZWA"}}});
    d->tables.push_back({"SEKW", false, true, {fld("NAZWA", 'C', 20), fld("NUMER", 'N', 10)}, {{"NAZWA", "NAZWA"}}});
    d->tables.push_back({"FAKTURY", true, false, {fld("NR", 'N', 8)}, {}});
    d->definitions.push_back({"KLIENCI", "KLIENT", {"ILOSC", "ID", "NAZWA"}});
    return d;
}

enum class Backend { Dbf, Sqlite, Postgres };
inline const char* backendName(Backend b) {
    return b == Backend::Dbf ? "Dbf" : b == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "Tabele");
        std::filesystem::create_directories(dir_ / "2024");
        DataDictionary::uninstallAll();
        DataDictionary::install(testDictionary());
        Publics::set("KatalogKorzenia", Value(dir_.string() + "/"));
        Publics::set("RokKsiegowy", Value(2024));
        Publics::set("oSqlManager", Value());
    }
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        call("XqlClose");
        Publics::set("oSqlManager", Value());
        manager_.reset();
    }

    // A manager made by name, as the system makes it, put into oSqlManager.
    std::shared_ptr<SqlManager> useManager(const std::string& driver, const std::string& server,
                                           const std::string& db, const std::string& user = "",
                                           const std::string& password = "") {
        const Value m = send(ClassObject("SqlManager"), "new", driver, server, db, user, password,
                             makeArray({Value("KLIENT"), Value("SEKW")}), true, 3);
        Publics::set("oSqlManager", m);
        manager_ = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        return manager_;
    }
    std::shared_ptr<SqlManager> useSqlite() { return useManager("SQLite3", dir_.string(), "test"); }
    // Null (and the test skipped by the caller) when no server could be started.
    std::shared_ptr<SqlManager> usePostgres() {
        const test::PgServer* pg = test::PgServer::get();
        if (!pg) return nullptr;
        auto m = useManager("PostgreSQL ANSI", "127.0.0.1:" + std::to_string(pg->port()), pg->database(), "postgres", "x");
        m->session()->execute("DROP TABLE IF EXISTS KLIENT");
        m->session()->execute("DROP TABLE IF EXISTS SEKW");
        return m;
    }
    // The back end's KLIENT and SEKW tables, empty; DBF ones under "Tabele".
    bool prepare(Backend b) {
        if (b == Backend::Dbf) {
            for (const char* name : {"KLIENT", "SEKW"}) {
                const XdlTableDef t = xdlTable(name);
                ArrayRef s = makeArray();
                for (const XdlField& f : t.fields)
                    s->add(Value(makeArray({Value(f.name), Value(std::string(1, f.type)), Value(f.length), Value(f.decimals)})));
                call("DbCreate", (dir_ / "Tabele" / name).string(), s);
            }
            return true;
        }
        auto m = b == Backend::Sqlite ? useSqlite() : usePostgres();
        if (!m) return false;
        m->createTables({"KLIENT", "SEKW"});
        return true;
    }

    test::TempFolder folder_{"kadsql"};
    const std::filesystem::path dir_ = folder_.path();
    std::shared_ptr<SqlManager> manager_;
};

#define KAD_NEED_BACKEND(b)                                                              \
    do {                                                                                 \
        if (!prepare(b)) GTEST_SKIP() << "no PostgreSQL server could be started here";  \
    } while (0)

}  // namespace kad::sqltest
