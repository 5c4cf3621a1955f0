// The fixture of the lookup field tests: the field-test dialog, a data
// dictionary with the country table KRAJ (KRAJ, NAZWA, AKTYWNY, sorted by
// KRAJ) and the accounts table KONTA, KRAJ as a DBF fixture under the data
// folder, optionally over SQLite behind a recording SQL manager, and the
// failures the field reports.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiBrowse.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/browse/PagingFixture.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/KrajTable.h"
#include "tests/support/TempFolder.h"

namespace kad {

class LookupTest : public FieldsTest {
protected:
    LookupTest() {
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back(test::krajOpis());
        d->tables.push_back({"KONTA", false, true, {{"KONTO", 'C', 10, 0, ""}, {"ROK", 'N', 4, 0, ""}},
                             {{"KONTO", "KONTO"}}});
        DataDictionary::install(d);
        std::filesystem::create_directories(data_.path() / "Tabele");
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        Publics::set("RokKsiegowy", Value(2024));
        test::addIconPictures({117, 26, 6, 8, 12, 119, 29, 30, 31, 32});
        setMessageHandler([this](const MessageRecord& m) {
            messages.push_back(m.text);
            return Value();
        });
    }
    ~LookupTest() override {
        setMessageHandler(nullptr);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        callFunction("XqlClose");
        Publics::set("oSqlManager", Value());
        Publics::release("RokKsiegowy");
        DataDictionary::uninstallAll();
    }

    // KRAJ as a DBF file with those {code, name} rows, the third column true.
    void krajDbf(const std::vector<std::pair<std::string, std::string>>& rows) { test::krajDbf(rows); }

    // KRAJ over SQLite with `rows` countries "K1".."Kn" named "Kraj 1".., paged
    // or not, the real SQL manager in oSqlManager.
    std::shared_ptr<SqlManager> krajSql(int rows, bool paging) {
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(data_.path().string()),
                             Value("test"), Value(""), Value(""), arr({Value("KRAJ")}), Value(paging), Value(0));
        Publics::set("oSqlManager", m);
        auto sql = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        sql->createTables({"KRAJ"});
        sql->session()->execute("BEGIN");
        for (int i = 1; i <= rows; ++i)
            sql->session()->execute("INSERT INTO KRAJ (KRAJ, NAZWA, AKTYWNY) VALUES (?, ?, 1)",
                                    {Value("K" + std::to_string(i)), Value("Kraj " + std::to_string(i))});
        sql->session()->execute("COMMIT");
        return sql;
    }

    // A lookup field over KRAJ made by name as a window makes it, configured, not created.
    Value lookup(double x = 60, double y = 150, double w = 200) {
        const Value f = send(ClassObject("PolePrzegladarki"), "new", area, pair(x, y), pair(w, 30));
        set(f, "Plik", Value("KRAJ"));
        set(f, "Pola", arr({Value("KRAJ"), Value("NAZWA")}));
        set(f, "Opis", arr({Value("Kod"), Value("Kraj")}));
        set(f, "Dlugosc", arr({Value(2), Value(30)}));
        set(f, "Rekord", arr({Value(""), Value("")}));
        return f;
    }
    static std::shared_ptr<PolePrzegladarki> as(const Value& f) {
        return std::dynamic_pointer_cast<PolePrzegladarki>(f.asObject());
    }
    static std::vector<std::string> texts(const Value& v) {
        std::vector<std::string> out;
        if (v.isArray())
            for (const Value& e : v.asArray()->items()) out.push_back(e.isText() ? e.asText() : StrTrim(e));
        return out;
    }
    static Value arr(std::initializer_list<Value> v) { return Value(makeArray(v)); }
    static int selected() { return WorkAreaSet::current().selectedNumber(); }

    test::TempFolder data_{"kad_lookup"};
    std::vector<std::string> messages;
};

}  // namespace kad
