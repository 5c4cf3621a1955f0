// The table browse over SQLite through the real SQL manager: the opening
// placeholder and the page strip, paged re-queries, the typed search as a
// LIKE condition (quotes doubled, the wildcards as typed), the
// minimum-characters rule, grouped queries, hidden browses and the page the
// strip falls back to; and the seek of a DBF browse.
#include <gtest/gtest.h>

#include "browse/Pager.h"
#include "browse/ProstaPrzegladarka.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {
namespace {

class TableBrowseSqlTest : public BrowseTest {
protected:
    TableBrowseSqlTest() {
        screenAt(96);
        std::filesystem::create_directories(folder.path() / "Tabele");
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"KLIENT", false, true, {{"NAZWA", 'C', 20, 0, ""}, {"ILOSC", 'N', 10, 0, ""}}, {{"NAZWA", "NAZWA"}}});
        DataDictionary::install(d);
        Publics::set("KatalogKorzenia", Value(folder.path().string() + "/"));
    }
    ~TableBrowseSqlTest() override {
        WorkAreaSet::current().closeAll();
        callFunction("XqlClose");
        Publics::set("oSqlManager", Value());
        DataDictionary::uninstallAll();
        forgetScreenScale();
    }

    // The manager on a SQLite file, KLIENT holding the given names (ILOSC 1 each).
    void rows(const std::vector<std::string>& names, bool paging = true, int minSeek = 0) {
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder.path().string()),
                             Value("test"), Value(""), Value(""), arr({Value("KLIENT")}), Value(paging), Value(minSeek));
        Publics::set("oSqlManager", m);
        manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        manager->createTables({"KLIENT"});
        for (const std::string& n : names)
            manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES (?, 1)", {Value(n)});
    }
    void numbered(int n) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) names.push_back("Pozycja " + std::to_string(1000 + i));
        rows(names);
    }

    // A created browse of `table` with a NAZWA column sorted by the table's first order.
    std::shared_ptr<ProstaPrzegladarka> open(const Value& table) {
        if (!dlg) dlg = dialog({500, 400});
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                             pairOf(480, 300), table);
        send(b, "create");
        auto g = std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
        std::vector<Value> args{field("NAZWA"), Value(15), Value("Nazwa"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        g->AddColumn(a);
        g->Indeksuj(Value(1), Value(false));
        return g;
    }

    static int rowsShown(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        int n = 0;
        callFunction("DbGoTop");
        while (!callFunction("Eof").toLogical(true)) {
            ++n;
            callFunction("DbSkip");
        }
        return n;
    }
    static std::vector<std::string> names(const std::shared_ptr<ProstaPrzegladarka>& b) {
        callFunction("DbSelectArea", b->WorkSpace);
        std::vector<std::string> out;
        callFunction("DbGoTop");
        while (!callFunction("Eof").toLogical(true)) {
            out.push_back(trimBlanks(callFunction("FieldGet", callFunction("FieldPos", Value("NAZWA"))).toText()));
            callFunction("DbSkip");
        }
        return out;
    }
    std::string tagged(const char* name, const std::string& s) const {
        return SqlStatement::beginTag(name) + s + SqlStatement::endTag(name);
    }

    std::shared_ptr<SqlManager> manager;
};

TEST_F(TableBrowseSqlTest, AnSqlTableOpensOnATaggedOneRowPlaceholderWithItsPageStrip) {
    numbered(3);
    auto b = open(Value("KLIENT"));
    EXPECT_TRUE(b->lIsSQLTable);
    EXPECT_TRUE(b->lPaging);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("DbInfo", Value(1)).toText(), "SELECT " + tagged("TOP", "TOP 1") + " * FROM KLIENT");
    EXPECT_EQ(rowsShown(b), 1);
    ASSERT_TRUE(b->oPager.isObject());
    EXPECT_EQ(Var2Char(send(b->oPager, "currentPos")), "{0, 275}");
    EXPECT_EQ(Var2Char(send(b->oPager, "currentSize")), "{480, 25}");
    EXPECT_EQ(Var2Char(send(Value(b), "currentSize")), "{480, 265}");
    EXPECT_EQ(get(b->oPager, "oPrzegladarka").asObject(), b);
    // The query of {name, query} is used for an SQL table.
    auto q = open(arr({Value("KLIENT"), Value("SELECT NAZWA FROM KLIENT")}));
    callFunction("DbSelectArea", q->WorkSpace);
    EXPECT_EQ(callFunction("DbInfo", Value(1)).toText(), "SELECT " + tagged("TOP", "TOP 1") + " NAZWA FROM KLIENT");
    q->destroy();
    b->destroy();
}

TEST_F(TableBrowseSqlTest, RefreshAllReadsThePageOfTheStripAndSetsThePageCount) {
    numbered(45);
    auto b = open(Value("KLIENT"));
    const double size = b->PageSize().toNumber();
    ASSERT_GT(size, 5);
    set(b->oPager, "nMaxStrona", Value(9));
    set(b->oPager, "nStrona", Value(2));
    b->RefreshAll();
    EXPECT_TRUE(b->cWhere.isEmpty());
    EXPECT_EQ(rowsShown(b), std::min<int>(static_cast<int>(size), 45 - static_cast<int>(size)));
    EXPECT_EQ(get(b->oPager, "nMaxStrona"), Value(Pager::pagesOf(45, size)));
    EXPECT_EQ(names(b).front(), "Pozycja " + std::to_string(1001 + static_cast<int>(size)));
    EXPECT_FALSE(b->lOdswiez);
    // Turning the page through the strip re-queries that page.
    send(b->oPager, "PierwszaStrona");
    EXPECT_EQ(names(b).front(), "Pozycja 1001");
    b->destroy();
}

TEST_F(TableBrowseSqlTest, TheTypedTextBecomesALikeConditionWithItsQuotesDoubled) {
    rows({"O'Brien", "Obrazy", "Zofia O'Brien", "x' OR '1'='1 tu", "Ala", "10% rabatu", "100 sztuk"});
    auto b = open(Value("KLIENT"));
    struct Case {
        const char* typed;
        bool fromStart;
        const char* like;
        std::vector<std::string> found;
    } cases[] = {
        {"O'Br", false, "'%O''Br%'", {"O'Brien", "Zofia O'Brien"}},
        {"O'Br", true, "'O''Br%'", {"O'Brien"}},
        {"10%", false, "'10%'", {"10% rabatu", "100 sztuk"}},
        {"x' OR '1'='1", false, "'%x'' OR ''1''=''1%'", {"x' OR '1'='1 tu"}},
        {"a;", false, "'%a;%'", {}},
    };
    for (const Case& c : cases) {
        set(opcje, "szukajPoZnakachPoczatkowych", Value(c.fromStart));
        b->cScan = Value(c.typed);
        b->RefreshAll();
        EXPECT_EQ(b->cWhere.toText(), tagged("SCAN", "NAZWA LIKE " + std::string(c.like))) << c.typed;
        auto found = names(b);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << c.typed;
    }
    // A typed tag marker stays inside the pattern and never cuts the condition.
    b->cScan = Value(SqlStatement::endTag("SCAN") + "x");
    b->RefreshAll();
    EXPECT_TRUE(names(b).empty());
    // The search ends: an empty WHERE takes the SCAN part out again.
    b->cScan = Value();
    b->RefreshAll(Value(""));
    EXPECT_EQ(b->cWhere, Value(""));
    EXPECT_EQ(rowsShown(b), 7);
    b->destroy();
}

TEST_F(TableBrowseSqlTest, TooFewCharactersShowNoRowsUntilTheMinimumIsReached) {
    rows({"Ala", "Alan", "Bolek"}, false, 3);
    auto b = open(Value("KLIENT"));
    b->lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = true;
    b->cScan = Value("Al");
    b->RefreshAll();
    EXPECT_EQ(b->cWhere.toText(), tagged("PHANTOM", "ID=0") + " AND " + tagged("SCAN", "NAZWA LIKE '%Al%'"));
    EXPECT_EQ(rowsShown(b), 0);
    const Value where = b->cWhere;
    b->lOdswiez = true;
    b->RefreshAll();
    EXPECT_EQ(b->cWhere, where) << "a second short search re-queries nothing";
    EXPECT_TRUE(b->lOdswiez);
    // The third character, typed: the search goes through scan.
    b->cScan = Value("Ala");
    b->scan();
    EXPECT_EQ(b->cWhere.toText(), tagged("SCAN", "NAZWA LIKE '%Ala%'"));
    EXPECT_EQ(names(b), (std::vector<std::string>{"Ala", "Alan"}));
    b->destroy();
}

TEST_F(TableBrowseSqlTest, APhantomConditionLeftStartingWithAndStillRuns) {
    rows({"Ala", "Bolek"}, false, 3);
    auto b = open(Value("KLIENT"));
    b->lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = true;
    // A short search through scan: the PHANTOM part then begins with " AND".
    b->cScan = Value("Al");
    b->scan();
    EXPECT_EQ(b->cWhere.toText().rfind(SqlStatement::beginTag("PHANTOM") + " AND ID=0", 0), 0u) << b->cWhere.toText();
    EXPECT_EQ(rowsShown(b), 0);
    b->destroy();
}

TEST_F(TableBrowseSqlTest, AGroupedQueryTakesTheSearchBeforeItsGroupBy) {
    rows({"Ala", "Ala", "Alan", "Bolek", "Bolek"});
    auto b = open(arr({Value("KLIENT"),
                       Value("SELECT NAZWA, COUNT(*) AS ILE FROM KLIENT WHERE ILOSC=1 GROUP BY NAZWA HAVING COUNT(*)>1")}));
    b->cScan = Value("Al");
    b->scan();
    EXPECT_EQ(names(b), (std::vector<std::string>{"Ala"}));
    b->destroy();
}

TEST_F(TableBrowseSqlTest, AHiddenBrowseRefreshesOnlyWhileItHoldsItsPlaceholder) {
    numbered(30);
    auto b = open(Value("KLIENT"));
    b->hide();
    b->RefreshAll();
    EXPECT_GT(rowsShown(b), 1) << "the placeholder forces the re-query";
    EXPECT_TRUE(b->lOdswiez);
    const Value where = b->cWhere;
    b->cScan = Value("1001");
    b->RefreshAll();
    EXPECT_EQ(b->cWhere, where) << "a hidden browse past its placeholder waits";
    b->destroy();
}

TEST_F(TableBrowseSqlTest, ASortClickWhileVisibleReQueriesAndWhileHiddenWaits) {
    rows({"B", "A", "C"}, false);
    auto b = open(Value("KLIENT"));
    std::vector<Value> args{field("ILOSC"), Value(5), Value("Ilość"), Value("N"), Value(), Value("ILOSC DESC, NAZWA")};
    args.resize(8);
    Args a(args.begin(), args.end());
    b->AddColumn(a);
    b->RefreshAll();
    b->Indeksuj(Value(1), Value(true));
    b->Indeksuj(Value(2), Value(true));
    EXPECT_EQ(b->cOrderBy, Value("ORDER BY ILOSC DESC, NAZWA"));
    EXPECT_EQ(names(b), (std::vector<std::string>{"A", "B", "C"}));
    b->hide();
    b->lOdswiez = false;
    b->Indeksuj(Value(1));
    EXPECT_EQ(b->cOrderBy, Value("ORDER BY NAZWA"));
    EXPECT_TRUE(b->lOdswiez);
    b->destroy();
}

TEST_F(TableBrowseSqlTest, ANarrowerSearchShowsTheClampedFirstPageWithItsRows) {
    numbered(60);
    auto b = open(Value("KLIENT"));
    b->RefreshAll();
    const Value last = get(b->oPager, "nMaxStrona");
    ASSERT_GE(last.toNumber(), 3);
    set(b->oPager, "nStrona", last);
    b->RefreshAll();
    b->cScan = Value("Pozycja 100");
    b->RefreshAll();
    EXPECT_EQ(get(b->oPager, "nStrona"), Value(1));
    EXPECT_EQ(rowsShown(b), 9);
    b->destroy();
}

// DBF seek ----------------------------------------------------------------------------

class TableBrowseSeekTest : public BrowseTest {};

TEST_F(TableBrowseSeekTest, AScanSeeksTheTypedTextInTheControllingOrder) {
    const std::string file = (folder.path() / "miasta").string();
    callFunction("DbCreate", Value(file), arr({fieldRow("NAZWA", "C", 20)}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    for (const std::string& n : std::vector<std::string>{"Lublin", "Łódź"_cp, "Kraków"_cp, "Opole"}) {
        callFunction("DbAppend");
        callFunction("FieldPut", Value(1), Value(n));
    }
    callFunction("OrdCreate", Value(file + "_n"), Value("NAZWA"));
    callFunction("DbCloseArea");
    dlg = dialog({500, 400});
    const Value bv = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                          pairOf(480, 300), Value(file));
    send(bv, "create");
    auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(bv.asObject());
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdListAdd", Value(file + "_n"));
    callFunction("OrdSetFocus", Value(1));
    int marked = 0;
    b->ItemMarkedSlot = Value(makeBlock([&](Args&) {
        ++marked;
        return Value();
    }));
    auto current = [&] {
        callFunction("DbSelectArea", b->WorkSpace);
        return trimBlanks(callFunction("FieldGet", Value(1)).toText());
    };
    callFunction("DbGoTop");
    const std::string first = current();
    b->cScan = Value("Zz");
    b->scan();
    EXPECT_EQ(current(), first) << "nothing begins with the text";
    b->cScan = Value("Łó"_cp);
    b->scan();
    EXPECT_EQ(current(), "Łódź"_cp) << "a Polish prefix after Lublin in the Polish order";
    EXPECT_EQ(marked, 1);
    b->cScan = Value("Łód"_cp);
    b->scan();
    EXPECT_EQ(marked, 1) << "found on the same record: no redraw";
    b->cScan = Value("");
    b->scan();
    EXPECT_EQ(current(), "Łódź"_cp) << "an empty text seeks nothing";
    b->destroy();
}

}  // namespace
}  // namespace kad
