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
#include "platform/gui/ResourceStore.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/browse/SqlKlient.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

// Each SQL test follows one path: rows fills KLIENT and publishes the manager, open builds a
// browse over the table, and rowsShown and names then read the work area the browse queried into.
// The DBF browse of the picture test uses the same published setup but reads its own file.
class TableBrowseSqlTest : public BrowseTest {
protected:
    // The scale is fixed at 96 dpi because the tests compare exact positions and sizes, such as
    // {0, 275} for the page strip. The destructor drops the scale again so that it doesn't carry
    // over to another fixture.
    TableBrowseSqlTest() {
        screenAt(96);
        std::filesystem::create_directories(folder.path() / "Tabele");
    }
    ~TableBrowseSqlTest() override { forgetScreenScale(); }

    test::SqlKlient klient{folder.path()};

    // The manager on a SQLite file, KLIENT holding the given names (ILOSC 1 each).
    void rows(const std::vector<std::string>& names, bool paging = true, int minSeek = 0) {
        // The last two arguments are the paging switch and the least number of characters a search
        // needs; with 3, typing "Al" is still too short and "Ala" is enough.
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder.path().string()),
                             Value("test"), Value(""), Value(""), arr({Value("KLIENT")}), Value(paging), Value(minSeek));
        // The manager is published under its global name before the tests open a browse, since
        // open passes only a table name and no manager.
        Publics::set("oSqlManager", m);
        manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        manager->createTables({"KLIENT"});
        // The name is bound as a parameter, so O'Brien is stored as written. The only quote
        // doubling a test sees is therefore the one in the search condition.
        for (const std::string& n : names)
            manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES (?, 1)", {Value(n)});
    }
    // Numbering from 1001 keeps four digits in each name, so text order equals insertion order:
    // "Pozycja 1002" sorts before "Pozycja 1010", while plain 2 and 10 would change places.
    void numbered(int n) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) names.push_back("Pozycja " + std::to_string(1000 + i));
        rows(names);
    }

    // A created browse of `table` with a NAZWA column sorted by the table's first order.
    std::shared_ptr<ProstaPrzegladarka> open(const Value& table) {
        // A second browse opened in the same test shares the first one's dialog.
        if (!dlg) dlg = dialog({500, 400});
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                             pairOf(480, 300), table);
        send(b, "create");
        auto g = std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
        std::vector<Value> args{field("NAZWA"), Value(15), Value("Nazwa"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        g->AddColumn(a);
        // With false as its second argument Indeksuj sets the order without querying. The
        // placeholder test relies on this: KLIENT holds three rows, and the browse returned from
        // here still shows one.
        g->Indeksuj(Value(1), Value(false));
        return g;
    }

    // Counts the records of the last query's result, not the lines of the grid. The walk leaves
    // the browse's area selected and positioned past its end, so a test that needs a current
    // record afterwards has to move there first.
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
    // Lists NAZWA in query order, which lets a test check the sorting as well as the content. The
    // field is looked up by name because a query may select other columns too, and the blanks
    // around the value are trimmed before comparing. Like rowsShown, it ends past the last record.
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
    // The markers come from SqlStatement itself, so the expected texts don't depend on how a
    // marker is spelled.
    std::string tagged(const char* name, const std::string& s) const {
        return SqlStatement::beginTag(name) + s + SqlStatement::endTag(name);
    }

    // Null until rows has run; only then may a test use its session.
    std::shared_ptr<SqlManager> manager;
};

TEST_F(TableBrowseSqlTest, AnSqlTableOpensOnATaggedOneRowPlaceholderWithItsPageStrip) {
    numbered(3);
    auto b = open(Value("KLIENT"));
    EXPECT_TRUE(b->lIsSQLTable);
    EXPECT_TRUE(b->lPaging);
    // DbInfo answers for the selected area, so the browse's own area has to be selected before its
    // query text is read.
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("DbInfo", Value(1)).toText(), "SELECT " + tagged("TOP", "TOP 1") + " * FROM KLIENT");
    EXPECT_EQ(rowsShown(b), 1);
    ASSERT_TRUE(b->oPager.isObject());
    // The strip takes the last 25 units of the 300 (275 + 25 = 300) at the full width of 480.
    EXPECT_EQ(Var2Char(send(b->oPager, "currentPos")), "{0, 275}");
    EXPECT_EQ(Var2Char(send(b->oPager, "currentSize")), "{480, 25}");
    EXPECT_EQ(Var2Char(send(Value(b), "currentSize")), "{480, 300}") << "the whole area, the bar included";
    EXPECT_EQ(get(b->oPager, "oPrzegladarka").asObject(), b);
    // The query of {name, query} is used for an SQL table.
    auto q = open(arr({Value("KLIENT"), Value("SELECT NAZWA FROM KLIENT")}));
    // This browse has a work area of its own; without the switch DbInfo would still report the
    // query of the first one.
    callFunction("DbSelectArea", q->WorkSpace);
    EXPECT_EQ(callFunction("DbInfo", Value(1)).toText(), "SELECT " + tagged("TOP", "TOP 1") + " NAZWA FROM KLIENT");
    q->destroy();
    b->destroy();
}

TEST_F(TableBrowseSqlTest, RefreshAllReadsThePageOfTheStripAndSetsThePageCount) {
    numbered(45);
    auto b = open(Value("KLIENT"));
    const double size = b->PageSize().toNumber();
    // The expectations below are computed from the real page size, which depends on the grid's
    // layout.
    ASSERT_GT(size, 5);
    set(b->oPager, "nMaxStrona", Value(9));
    set(b->oPager, "nStrona", Value(2));
    b->RefreshAll();
    EXPECT_TRUE(b->cWhere.isEmpty());
    // A page size of 20 gives min(20, 25) = 20 rows on page 2, starting at Pozycja 1021; a page
    // size of 30 gives min(30, 15) = 15 rows, starting at Pozycja 1031.
    EXPECT_EQ(rowsShown(b), std::min<int>(static_cast<int>(size), 45 - static_cast<int>(size)));
    // The 9 set above was only there to let the strip stand on page 2; the refresh replaces it
    // with the count worked out from the 45 rows.
    EXPECT_EQ(get(b->oPager, "nMaxStrona"), Value(Pager::pagesOf(45, size)));
    EXPECT_EQ(names(b).front(), "Pozycja " + std::to_string(1001 + static_cast<int>(size)));
    EXPECT_FALSE(b->lOdswiez);
    // Turning the page through the strip re-queries that page.
    send(b->oPager, "PierwszaStrona");
    // PierwszaStrona has re-queried by itself, as no RefreshAll is called in between.
    EXPECT_EQ(names(b).front(), "Pozycja 1001");
    b->destroy();
}

TEST_F(TableBrowseSqlTest, TheTypedTextBecomesALikeConditionWithItsQuotesDoubled) {
    // The names are near misses of one another: "Obrazy" must not match O'Br, "Zofia O'Brien"
    // matches only away from the start, and "100 sztuk" shows that a typed % works as a wildcard.
    rows({"O'Brien", "Obrazy", "Zofia O'Brien", "x' OR '1'='1 tu", "Ala", "10% rabatu", "100 sztuk"});
    auto b = open(Value("KLIENT"));
    // The field like is the whole quoted pattern expected after LIKE. The typed 10% already has
    // its own wildcard, so the pattern stays '10%' with nothing added in front, although the
    // search isn't limited to the start. The names in found must be listed in sorted order,
    // because the result is sorted before it is compared.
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
    // One browse serves all cases, so each refresh has to replace the previous SCAN part. If the
    // parts added up, 10% would be searched among the O'Br rows and find nothing.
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
    // If the typed marker were taken for the end of the SCAN part, the rest of the pattern would
    // be left outside it and the next search could no longer replace the whole condition.
    b->RefreshAll();
    EXPECT_TRUE(names(b).empty());
    // The search ends: an empty WHERE takes the SCAN part out again.
    b->cScan = Value();
    b->RefreshAll(Value(""));
    EXPECT_EQ(b->cWhere, Value(""));
    // All seven names inserted at the start are back.
    EXPECT_EQ(rowsShown(b), 7);
    b->destroy();
}

TEST_F(TableBrowseSqlTest, TooFewCharactersShowNoRowsUntilTheMinimumIsReached) {
    rows({"Ala", "Alan", "Bolek"}, false, 3);
    auto b = open(Value("KLIENT"));
    b->lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = true;
    b->cScan = Value("Al");
    b->RefreshAll();
    // No row has ID 0, so the PHANTOM part empties the result while the SCAN part still records
    // what was typed.
    EXPECT_EQ(b->cWhere.toText(), tagged("PHANTOM", "ID=0") + " AND " + tagged("SCAN", "NAZWA LIKE '%Al%'"));
    EXPECT_EQ(rowsShown(b), 0);
    const Value where = b->cWhere;
    // A refresh that queries clears this flag, so finding it still raised after the next call
    // shows that RefreshAll returned before querying.
    b->lOdswiez = true;
    b->RefreshAll();
    EXPECT_EQ(b->cWhere, where) << "a second short search re-queries nothing";
    EXPECT_TRUE(b->lOdswiez);
    // The third character, typed: the search goes through scan.
    b->cScan = Value("Ala");
    b->scan();
    // Three characters meet the minimum, so the PHANTOM part is gone and the SCAN part holds the
    // new text instead of a second condition.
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
    // Searching backwards from position 0 can match only at position 0, which makes this a test
    // for how the text begins. The leading AND would be invalid right after WHERE, so the row
    // count that follows also depends on the query being built without it.
    EXPECT_EQ(b->cWhere.toText().rfind(SqlStatement::beginTag("PHANTOM") + " AND ID=0", 0), 0u) << b->cWhere.toText();
    EXPECT_EQ(rowsShown(b), 0);
    b->destroy();
}

TEST_F(TableBrowseSqlTest, ADanglingAndIsCutAndAPendingLocateRunsOnce) {
    rows({"Ala", "Bolek", "Cezary"}, false);
    auto b = open(Value("KLIENT"));
    // The trailing AND has nothing to join and would break the statement, so it is cut before the
    // condition is stored.
    b->RefreshAll(Value("ILOSC=1 AND"));
    EXPECT_EQ(b->cWhere, Value("ILOSC=1"));
    EXPECT_EQ(rowsShown(b), 3);
    auto current = [&] {
        callFunction("DbSelectArea", b->WorkSpace);
        return trimBlanks(callFunction("FieldGet", callFunction("FieldPos", Value("NAZWA"))).toText());
    };
    int runs = 0;
    // The block is the test applied to records while locating; it counts its calls so that the
    // test can tell a second run from a single one.
    b->bDbLocate = Value(makeBlock([&](Args&) {
        ++runs;
        return Value(current() == "Bolek");
    }));
    b->RefreshAll();
    EXPECT_EQ(current(), "Bolek");
    // The block is dropped after its use, which is why the next refresh leaves the counter alone.
    EXPECT_TRUE(b->bDbLocate.isNil());
    const int once = runs;
    b->RefreshAll();
    EXPECT_EQ(runs, once) << "used once";
    b->bDbLocate = Value(makeBlock([](Args&) { return Value(false); }));
    callFunction("DbSelectArea", b->WorkSpace);
    // Moving to the last record first makes the final check meaningful: the cursor can't be on
    // "Ala" merely because it was left there.
    callFunction("DbGoBottom");
    b->RefreshAll(Value("ILOSC=1"), Value(), Value(), Value(true));
    EXPECT_EQ(current(), "Ala") << "no match ends at the top";
    b->destroy();
}

TEST_F(TableBrowseSqlTest, AGroupedQueryTakesTheSearchBeforeItsGroupBy) {
    rows({"Ala", "Ala", "Alan", "Bolek", "Bolek"});
    auto b = open(arr({Value("KLIENT"),
                       Value("SELECT NAZWA, COUNT(*) AS ILE FROM KLIENT WHERE ILOSC=1 GROUP BY NAZWA HAVING COUNT(*)>1")}));
    // Without the search both Ala and Bolek have a count of 2 and pass HAVING. The search must
    // filter rows before they are grouped: Bolek drops out, Alan matches but counts only 1, and
    // Ala remains.
    b->cScan = Value("Al");
    b->scan();
    EXPECT_EQ(names(b), (std::vector<std::string>{"Ala"}));
    b->destroy();
}

TEST_F(TableBrowseSqlTest, AHiddenBrowseRefreshesOnlyWhileItHoldsItsPlaceholder) {
    // This local list hides the fixture's names() until the end of the test. The rows equal those
    // of numbered(30), which can't be used because it passes no minimum.
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i) names.push_back("Pozycja " + std::to_string(1000 + i));
    rows(names, true, 3);
    auto b = open(Value("KLIENT"));
    set(Value(b), "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    b->hide();
    // Seven characters are above the minimum of 3, and the text matches all 30 rows, so a real
    // query must show more than one.
    b->cScan = Value("Pozycja");
    b->RefreshAll();
    EXPECT_GT(rowsShown(b), 1) << "the placeholder forces the re-query";
    // The browse still owes a refresh for the time it becomes visible.
    EXPECT_TRUE(b->lOdswiez);
    const Value where = b->cWhere;
    b->cScan = Value("P");
    b->RefreshAll();
    EXPECT_EQ(b->cWhere, where) << "a hidden browse past its placeholder waits";
    // One character typed out of three leaves two, the number in the caption.
    EXPECT_EQ(get(b->oStatic, "caption"), Value("Wprowadź jeszcze 2 znaki, aby rozpocząć wyszukiwanie..."_cp))
        << "and only its bar follows the text";
    b->destroy();
}

TEST_F(TableBrowseSqlTest, ASortClickWhileVisibleReQueriesAndWhileHiddenWaits) {
    rows({"B", "A", "C"}, false);
    auto b = open(Value("KLIENT"));
    std::vector<Value> args{field("ILOSC"), Value(5), Value("Ilość"), Value("N"), Value(), Value("ILOSC DESC, NAZWA")};
    // The initialiser gives six arguments; the resize fills the remaining two with empty values,
    // so AddColumn gets eight as elsewhere.
    args.resize(8);
    Args a(args.begin(), args.end());
    b->AddColumn(a);
    b->RefreshAll();
    b->Indeksuj(Value(1), Value(true));
    b->Indeksuj(Value(2), Value(true));
    EXPECT_EQ(b->cOrderBy, Value("ORDER BY ILOSC DESC, NAZWA"));
    // ILOSC is 1 in each row, so the first sort key ties and NAZWA decides the order.
    EXPECT_EQ(names(b), (std::vector<std::string>{"A", "B", "C"}));
    b->hide();
    // Lowered by hand so that the raised flag below can only come from the Indeksuj call on the
    // hidden browse. The ORDER BY text changes at once; only the query waits.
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
    // The strip has to stand well past the first page, or the fall back to page 1 would prove
    // nothing.
    ASSERT_GE(last.toNumber(), 3);
    set(b->oPager, "nStrona", last);
    b->RefreshAll();
    b->cScan = Value("Pozycja 100");
    b->RefreshAll();
    EXPECT_EQ(get(b->oPager, "nStrona"), Value(1));
    // Pozycja 1001 to 1009 contain the text, while 1010 already reads "Pozycja 101". Reading the
    // old last page would skip past these nine rows and show none.
    EXPECT_EQ(rowsShown(b), 9);
    b->destroy();
}

// Pictures -----------------------------------------------------------------------------

namespace fs = std::filesystem;

// A triangle picture drawn for a scale step: pointing up for 42, down for 41,
// a plain frame for the page buttons.
Image arrow(int side, int id) {
    Image img;
    img.width = img.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int row = id == 41 ? side - 1 - y : y;  // rows run bottom-up
            // The triangle widens by one pixel per row around the middle. With side 14, row 0 is
            // empty, row 1 covers x = 6 and 7, and row 13 covers all 14 pixels. Other ids get a
            // one-pixel border.
            const bool inside = id == 41 || id == 42 ? std::abs(2 * x - side + 1) <= row : x == 0 || y == 0 || x == side - 1 || y == side - 1;
            img.argb.push_back(inside ? 0xFF203060u : 0x00000000u);
        }
    return img;
}

TEST_F(TableBrowseSqlTest, TheDbfAndThePagedSqlBrowsePaintAtBothScales) {
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    for (int step : test::kScaleSteps) {
        char name[32];
        std::snprintf(name, sizeof name, "Emblara%03d", step);
        fs::create_directories(program.root() / "Biblioteki" / "Grafika" / name);
    }
    test::addIconPictures({29, 30, 31, 32, 41, 42}, arrow, 14);
    const fs::path out = pictures::outDir();
    numbered(1);
    const std::string file = (folder.path() / "dbf").string();
    callFunction("DbCreate", Value(file), arr({fieldRow("KOD", "C", 6), fieldRow("NAZWA", "C", 20)}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
    for (int n = 1; n <= 20; ++n) {
        callFunction("DbAppend");
        callFunction("FieldPut", Value(1), Value(std::to_string(100 + n)));
        callFunction("FieldPut", Value(2), Value("Pozycja " + std::to_string(n)));
    }
    // The order files are added to the browse's area in this sequence below, so KOD becomes order
    // 1 and NAZWA order 2, the numbers the two columns are given.
    callFunction("OrdCreate", Value(file + "_k"), Value("KOD"));
    callFunction("OrdCreate", Value(file + "_n"), Value("NAZWA"));
    // The area is closed because each browse opens the file itself.
    callFunction("DbCloseArea");
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        // The class initialisation runs again after the scale has changed and before a browse of
        // this pass is created.
        ProstaPrzegladarka::staticClass().runInitClass();
        auto d = dialog({500, 300 * dpi / 96});
        auto make = [&](const Value& table, int x, int w, int wiersze) {
            const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(d->area()), Value(), pairOf(x, 0),
                                 pairOf(w, 280), table);
            set(b, "Wiersze", Value(wiersze));
            send(b, "create");
            return std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
        };
        auto dbf = make(Value(file), 0, 240, 2);
        callFunction("DbSelectArea", dbf->WorkSpace);
        callFunction("OrdListAdd", Value(file + "_k"));
        callFunction("OrdListAdd", Value(file + "_n"));
        for (auto [f, w, h, order] : {std::tuple{"KOD", 6, "Kod\rpozycji", 1}, {"NAZWA", 14, "Nazwa/\rtowaru", 2}}) {
            std::vector<Value> args{field(f), Value(w), Value(h), Value(), Value(), Value(order), Value(), Value()};
            Args a(args.begin(), args.end());
            dbf->AddColumn(a);
        }
        dbf->SetLeftFrozen(arr({Value(1)}));
        dbf->RefreshAll();
        auto sql = make(Value("KLIENT"), 250, 240, 1);
        std::vector<Value> args{field("NAZWA"), Value(20), Value("Nazwa klienta"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        sql->AddColumn(a);
        // Rows for two pages and a bit of a third.
        const int size = static_cast<int>(sql->PageSize().toNumber());
        ASSERT_GT(size, 3);
        // The page size is measured again in each pass, so the rows of the pass before are removed
        // and the table is refilled to fit. A page size of 10 gives 23 rows: pages of 10, 10 and
        // 3, which makes page 2 a full one.
        manager->session()->execute("DELETE FROM KLIENT");
        for (int n = 1; n <= 2 * size + 3; ++n)
            manager->session()->execute("INSERT INTO KLIENT (NAZWA, ILOSC) VALUES (?, 1)", {Value("Klient " + std::to_string(100 + n))});
        sql->Indeksuj(Value(1), Value(false));
        set(sql->oPager, "nMaxStrona", Value(3));
        set(sql->oPager, "nStrona", Value(2));
        gui.runUntilIdle();
        sql->RefreshAll();
        EXPECT_EQ(get(sql->oPager, "nMaxStrona"), Value(3));
        EXPECT_EQ(get(sql->oPager, "nStrona"), Value(2));
        send(sql->oPager, "UstawStrone", Value(2));
        gui.runUntilIdle();
        EXPECT_EQ(Var2Char(sql->VisibleRecords()).find("NIL"), std::string::npos) << "a full page is shown";
        gui.runUntilIdle();
        const fs::path png = out / ("table-browse-" + std::to_string(dpi) + ".png");
        render::snapshot(d, png);
        EXPECT_TRUE(fs::file_size(png) > 1000);
        using namespace pictures;
        const Pixels pic = Pixels::load(png);
        ASSERT_EQ(pic.width, d->size().w);
        // Both browses show a full page: every visible row's first cell inked from its left.
        for (ProstaPrzegladarka* b : {dbf.get(), sql.get()}) {
            const int rows = static_cast<int>(b->RowCount);
            ASSERT_GE(rows, 5);
            for (int row = 1; row <= rows; ++row) {
                // The inset keeps the cell's border lines from being counted as text.
                const Box cell = cellBoxOf(*d, *b, 1, row).inset(2);
                if (cell.bottom() > boxOf(*d, *b).bottom()) break;  // a last row cut by the bar
                // The allowed distance grows with the scale: 5 pixels at 96 dpi and, by integer
                // division, 7 at 144.
                EXPECT_TRUE(inkStartsNearLeft(pic, cell, 5 * dpi / 96)) << row;
            }
        }
        EXPECT_EQ(send(get(dbf->aPrzyciskIndeksowania->get(1), "caption"), "status"), Value(1)) << "picture 41 loaded";
        // The carriage return that breaks the heading into two lines is not kept in the stored
        // name.
        EXPECT_EQ(dbf->aNaglowek->get(2), Value("Nazwa/towaru"));
        sql->destroy();
        dbf->destroy();
        d->destroy();
    }
    forgetScreenScale();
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
    // The seek works in the controlling order, so one has to be chosen before the first scan.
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
    // Taken from the top of the index order, not from the first record appended.
    const std::string first = current();
    // No town begins with this text, so the record that was current before the scan must stay
    // current.
    b->cScan = Value("Zz");
    b->scan();
    EXPECT_EQ(current(), first) << "nothing begins with the text";
    b->cScan = Value("Łó"_cp);
    b->scan();
    EXPECT_EQ(current(), "Łódź"_cp) << "a Polish prefix after Lublin in the Polish order";
    // The failed search before it marked nothing; only the move to a new record counts.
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
