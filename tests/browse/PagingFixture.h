// The fixture of the paging, position and keyboard tests: a table browse that
// records what it hands to type-to-search and to goToRowPos, an SQL manager
// in front of the real one that records every re-query with the count-only
// flag in force, and KLIENT over SQLite with numbered rows, shown 20 rows a
// page by a paged browse of {560, 472}: a data area of 400 with rows of 20.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browse/Pager.h"
#include "browse/ProstaPrzegladarka.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/browse/SqlKlient.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {

// Type-to-search stands in by the browse's own hook: a stored text starts a
// search with that text, as the search window does; failSearch raises. The
// search window's extension is counted.
class RecordingBrowse : public ProstaPrzegladarka {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingBrowse, ProstaPrzegladarka>("RecordingBrowse");
    }
    KAD_LATER_VIEW(RecordingBrowse)

    Value przedluzOknoWyszukiwania() override {
        ++prolonged;
        return Value(self());
    }

    Value szukaj(Args& a) override {
        const Value key = arg(a, 0);
        searched.push_back(key);
        if (failSearch) raiseError(EG_ARG, "szukaj failed", "szukaj");
        if (key.isText() && !key.asText().empty()) cScan = key;
        return {};
    }
    Value goToRowPos(int n) override {
        rowsAbove.push_back(n);
        return ProstaPrzegladarka::goToRowPos(n);
    }

    std::vector<Value> searched;
    std::vector<int> rowsAbove;
    bool failSearch = false;
    int prolonged = 0;
};

// One re-query as the manager received it.
struct Requery {
    Value where, orderBy, flag, page, size, count;
    bool onlyCount = false;
};

// Forwards everything the browse asks of the SQL manager to the real one.
class RecordingSqlManager : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingSqlManager>("RecordingSqlManager", [](ClassBuilder<RecordingSqlManager>& c) {
            for (const char* name : {"isPaging", "BeginTag", "EndTag", "isTag", "removeTag", "cutTag", "getCurrentID", "goToID"})
                c.method(name, [n = std::string(name)](RecordingSqlManager& m, Args& a) { return send(m.real, n, a); });
            c.method("Requery", [](RecordingSqlManager& m, Args& a) {
                a.resize(6);
                m.requeries.push_back({a[0], a[1], a[2], a[3], a[4], a[5], get(m.real, "onlyGetCountOnRequery").toLogical()});
                return send(m.real, "Requery", a);
            });
            c.access("nMinSeek", [](RecordingSqlManager& m, Args&) { return get(m.real, "nMinSeek"); });
            c.access("onlyGetCountOnRequery", [](RecordingSqlManager& m, Args&) { return get(m.real, "onlyGetCountOnRequery"); });
            c.assign("onlyGetCountOnRequery", [](RecordingSqlManager& m, Args& a) {
                set(m.real, "onlyGetCountOnRequery", arg(a, 0));
                return arg(a, 0);
            });
        });
    }
    KAD_LATER_VIEW(RecordingSqlManager)
    Value real;
    std::vector<Requery> requeries;
};

class PagingTest : public BrowseTest {
protected:
    PagingTest() {
        screenAt(96);
        std::filesystem::create_directories(folder.path() / "Tabele");
    }
    ~PagingTest() override { forgetScreenScale(); }

    test::SqlKlient klient{folder.path()};

    // KLIENT with rows "Klient 1001".."Klient 1000+n": ID and sorted place are both the number less 1000.
    void numbered(int n, bool paging = true) {
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder.path().string()),
                             Value("test"), Value(""), Value(""), arr({Value("KLIENT")}), Value(paging), Value(0));
        manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        Publics::set("oSqlManager", m);
        manager->createTables({"KLIENT"});
        manager->session()->execute("BEGIN");
        for (int i = 1; i <= n; ++i)
            manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES (?, 1)",
                                        {Value("Klient " + std::to_string(1000 + i))});
        manager->session()->execute("COMMIT");
    }

    // The manager in oSqlManager records from now on.
    std::shared_ptr<RecordingSqlManager> recordRequeries() {
        const Value r = send(ClassObject("RecordingSqlManager"), "new");
        auto rec = std::dynamic_pointer_cast<RecordingSqlManager>(r.asObject());
        rec->real = Value(std::static_pointer_cast<Object>(manager));
        Publics::set("oSqlManager", r);
        return rec;
    }

    // A created recording browse of `table` in `into` (the dialog's area by default),
    // with a NAZWA column sorted by the table's first order.
    std::shared_ptr<RecordingBrowse> open(const Value& table, Value into = {}) {
        if (!dlg) dlg = dialog({600, 520});
        if (into.isNil()) into = Value(dlg->area());
        auto b = std::make_shared<RecordingBrowse>();
        Args a{into, Value(), pairOf(0, 0), pairOf(560, 472), table, Value()};
        b->init(a);
        b->create();
        std::vector<Value> args{field("NAZWA"), Value(15), Value("Nazwa"), Value(), Value(), Value(1), Value(), Value()};
        Args c(args.begin(), args.end());
        b->AddColumn(c);
        b->Indeksuj(Value(1), Value(false));
        return b;
    }

    static double currentId(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        return callFunction("FieldGet", callFunction("FieldPos", Value("ID"))).toNumber(0);
    }
    static int rowsHeld(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        const Value record = callFunction("RecNo");
        int n = 0;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++n;
        callFunction("DbGoto", record);
        return n;
    }

    std::shared_ptr<SqlManager> manager;
    ScopedClass recording_{RecordingSqlManager::later()};
};

}  // namespace kad
