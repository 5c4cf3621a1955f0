// The SQL side of the table-browse tests: a data dictionary with the table
// KLIENT (NAZWA, sorted by NAZWA, and ILOSC) for as long as the object lives,
// and an SQL manager over a SQLite file holding "Klient 101", "Klient 102" ...
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::test {

class SqlKlient {
public:
    explicit SqlKlient(const std::filesystem::path& folder) : folder_(folder) {
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"KLIENT", false, true, {{"NAZWA", 'C', 20, 0, ""}, {"ILOSC", 'N', 10, 0, ""}}, {{"NAZWA", "NAZWA"}}});
        DataDictionary::install(d);
        Publics::set("KatalogKorzenia", Value(folder.string() + "/"));
    }
    ~SqlKlient() {
        WorkAreaSet::current().closeAll();
        callFunction("XqlClose");
        Publics::set("oSqlManager", Value());
        DataDictionary::uninstallAll();
    }
    SqlKlient(const SqlKlient&) = delete;
    SqlKlient& operator=(const SqlKlient&) = delete;

    // The manager in oSqlManager, over a database of its own name with `rows` clients.
    std::shared_ptr<SqlManager> manager(bool paging, int minSeek, int rows, const char* database = "test") {
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder_.string()), Value(database),
                             Value(""), Value(""), Value(makeArray({Value("KLIENT")})), Value(paging), Value(minSeek));
        Publics::set("oSqlManager", m);
        auto sql = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        sql->createTables({"KLIENT"});
        for (int i = 1; i <= rows; ++i)
            sql->session()->execute("INSERT INTO KLIENT (NAZWA) VALUES (?)", {Value("Klient " + std::to_string(100 + i))});
        return sql;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace kad::test
