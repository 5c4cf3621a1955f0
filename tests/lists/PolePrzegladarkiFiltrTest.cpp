// The lookup field's search: the SQL condition handed to the SQL manager for
// every form and column kind, the owner's filter and the page count, the row
// limit tip, DBF filter expressions, and typed texts that must stay data.
#include "browse/Pager.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/lists/PolePrzegladarkiFixture.h"

namespace kad {
namespace {

// The real SQL manager, every Requery's arguments kept (the field must see it
// as the SQL manager it is, so the recorder is one).
class RecordingManager : public SqlManager {
public:
    // Registers the recorder as a subclass of SqlManager with Requery replaced by name. The
    // replacement notes its arguments and passes the call on, so the query still runs.
    static const ClassInfo& later() {
        return later::standIn<RecordingManager, SqlManager>("LookupRecordingManager",
                                                             [](ClassBuilder<RecordingManager>& c) {
            c.method("Requery", [](RecordingManager& m, Args& a) {
                // Brings a shorter call up to six arguments, so reading a[5] is valid; the ones
                // not given are nil.
                a.resize(6);
                // Noted before the query runs. A condition is therefore on record even when its
                // statement fails, which the test of the owner's filter relies on.
                m.requeries.push_back({a[0], a[1], a[2], a[3], a[4], a[5], false});
                return Value(m.Requery(a));
            });
        });
    }
    KAD_LATER_VIEW(RecordingManager)
    std::vector<kad::Requery> requeries;
};

// Runs one search at a time and looks at both ends of it: the condition or filter the field
// produced, and the rows its area then shows. SQL tests start with sqlField, DBF tests with
// dbfField.
class LookupSearchTest : public LookupTest {
protected:
    // The field over `rows` SQL countries, created, with the manager recorded.
    void sqlField(int rows, bool paging, bool withAction = false) {
        // Made by class name through the class object, so recording_ must already be in place.
        const Value m = send(ClassObject("LookupRecordingManager"), "new", Value("SQLite3"),
                             Value(data_.path().string()), Value("test"), Value(""), Value(""), arr({Value("KRAJ"), Value("KONTA")}),
                             Value(paging), Value(0));
        // Published before the field is created, so that the field works with the recorder and not
        // with another manager.
        Publics::set("oSqlManager", m);
        rec = std::dynamic_pointer_cast<RecordingManager>(m.asObject());
        rec->createTables({"KRAJ"});
        // One transaction around the loop spares SQLite a commit for each row. Row 1 is K1 with
        // the name "Kraj 1", and the row counts in the tests follow from this pattern.
        rec->session()->execute("BEGIN");
        for (int i = 1; i <= rows; ++i)
            rec->session()->execute("INSERT INTO KRAJ (KRAJ, NAZWA, AKTYWNY) VALUES (?, ?, 1)",
                                    {Value("K" + std::to_string(i)), Value("Kraj " + std::to_string(i))});
        rec->session()->execute("COMMIT");
        field = lookup();
        // Has to be set before create, like the other settings of the field.
        if (withAction) set(field, "bNowy", Value(makeBlock([](Args&) { return Value(); })));
        send(field, "create");
        lf = as(field);
    }
    // Leaves rec empty, so where must not be called after it; DBF tests read DbFilter instead.
    void dbfField(const std::vector<std::pair<std::string, std::string>>& rows) {
        krajDbf(rows);
        field = lookup();
        send(field, "create");
        lf = as(field);
    }
    // Without the second argument the field searches as if it were true; false asks for the exact
    // match on the return column.
    void search(const std::string& text, const Value& lSearch = {}) { lf->UstawFiltr(Value(text), lSearch); }
    std::string where() const { return rec->requeries.empty() ? "<none>" : rec->requeries.back().where.toText(); }
    // The codes of the rows the field's area shows, in order.
    std::vector<std::string> shown() {
        // Leaves the field's area selected and at end of file. The DbFilter checks that follow a
        // search read this same area.
        callFunction("DbSelectArea", lf->Workspace());
        std::vector<std::string> out;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip"))
            out.push_back(AllTrim(callFunction("FieldGet", callFunction("FieldPos", Value("KRAJ"))).toText()));
        return out;
    }
    // Counts whole messages since the start of the test, so a later search without a tip leaves
    // the number unchanged.
    std::size_t tips(const std::string& text) const {
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), text));
    }

    Value field;
    std::shared_ptr<PolePrzegladarki> lf;
    ScopedClass recording_{RecordingManager::later()};
    std::shared_ptr<RecordingManager> rec;
};

TEST_F(LookupSearchTest, TheSqlConditionFollowsTheModeTheOptionsAndTheColumnKinds) {
    sqlField(3, false);
    set(field, "Pola", arr({Value("KRAJ"), Value("NAZWA"), Value("AKTYWNY"), Value("ID")}));
    set(field, "Opis", arr({Value("Kod"), Value("Kraj"), Value("Aktywny"), Value("Nr")}));
    set(field, "Dlugosc", arr({Value(2), Value(30), Value(1), Value(5)}));
    set(field, "aBrowsable", arr({Value(true), Value(true), Value(true), Value(true)}));
    // An empty browsable or opis list stands for the full default set. The expected texts show the
    // rules: the logical AKTYWNY is never searched, the numeric ID is cast to text, and a column
    // that is not browsable or has no description drops out.
    struct Case {
        const char* typed;
        bool search, fromStart, allowAll;
        std::vector<Value> browsable, opis;
        const char* expected;
    } cases[] = {
        {"ab", true, false, false, {}, {},
         "(KRAJ LIKE '%ab%') OR (NAZWA LIKE '%ab%') OR (CAST(ID AS VARCHAR) LIKE '%ab%')"},
        {"  AB ", true, true, false, {}, {},
         "(KRAJ LIKE 'ab%') OR (NAZWA LIKE 'ab%') OR (CAST(ID AS VARCHAR) LIKE 'ab%')"},
        {"ab", true, true, true, {}, {},
         "(KRAJ LIKE '%ab%') OR (NAZWA LIKE '%ab%') OR (CAST(ID AS VARCHAR) LIKE '%ab%')"},
        {"ab", false, true, false, {}, {}, "(KRAJ = 'ab')"},
        {"ab", true, false, false, {Value(false), Value(true), Value(true), Value(true)},
         {Value("Kod"), Value("Kraj"), Value("Aktywny"), Value("")}, "(NAZWA LIKE '%ab%')"},
        {"O'Brien", true, false, false, {}, {},
         "(KRAJ LIKE '%o''brien%') OR (NAZWA LIKE '%o''brien%') OR (CAST(ID AS VARCHAR) LIKE '%o''brien%')"},
        {"   ", true, false, false, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        set(opcje, "szukajPoZnakachPoczatkowych", Value(c.fromStart));
        // This switch of the field overrides the option for matching from the start: with both on,
        // "ab" gives '%ab%' and not 'ab%'.
        lf->lPozwalajZawszeSzukacPoWszystkichZnakach = c.allowAll;
        // All cases share one field, so every setting is written again on each pass; otherwise the
        // narrowed columns of one case would leak into the next.
        lf->aBrowsable = c.browsable.empty() ? arr({Value(true), Value(true), Value(true), Value(true)})
                                             : Value(makeArray(c.browsable));
        lf->Opis = c.opis.empty() ? arr({Value("Kod"), Value("Kraj"), Value("Aktywny"), Value("Nr")})
                                  : Value(makeArray(c.opis));
        // A count is compared and not just the last entry, so a second query made for the same
        // call would be noticed.
        const std::size_t before = rec->requeries.size();
        search(c.typed, Value(c.search));
        ASSERT_EQ(rec->requeries.size(), before + 1) << "one query a call";
        EXPECT_EQ(where(), c.expected);
        const kad::Requery& q = rec->requeries.back();
        EXPECT_EQ(q.flag, Value(true)) << "always one page";
        // The row limit of a source without paging. It goes with a nil page, while a paged source
        // sends its own size and page 1.
        EXPECT_EQ(q.size, Value(25));
        EXPECT_TRUE(q.page.isNil());
        EXPECT_EQ(selected(), lf->Workspace().toNumber(0)) << "the field's area is left selected";
    }
    EXPECT_TRUE(lf->Okno.isObject()) << "search mode built the pop-up";
}

TEST_F(LookupSearchTest, ExactModeBuildsNoPopUpAndShowsNoTip) {
    sqlField(25, false);
    // An empty text in exact mode puts no condition on the rows, so all 25 come back. That equals
    // the row limit, yet no tip may appear.
    search("", Value(false));
    EXPECT_TRUE(lf->Okno.isNil());
    EXPECT_EQ(shown().size(), 25u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LookupSearchTest, AnApostropheStaysInTheLiteralAndMatchesAStoredOne) {
    sqlField(3, false);
    rec->session()->execute("INSERT INTO KRAJ (KRAJ, NAZWA, AKTYWNY) VALUES ('IE', 'O''Brien', 1)");
    // The text is lowered and its apostrophe doubled, giving '%o''bri%'. SQLite's LIKE ignores
    // case for ASCII letters, so the stored O'Brien still matches.
    search("O'Bri");
    EXPECT_EQ(shown(), (std::vector<std::string>{"IE"}));
}

TEST_F(LookupSearchTest, TheOwnersFilterAndTheYearShapeTheCondition) {
    sqlField(3, false);
    // A leading # makes the rest of the owner's filter the whole condition and the typed text is
    // ignored, while TOWAR adds TOWAR=1. KONTA as the table adds ROK=2024. The part before AND is
    // bracketed because AND binds tighter than OR and would otherwise take in just the last
    // column.
    struct Case {
        const char* filtr;
        const char* plik;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"#KRAJ='K2'", "KRAJ", "kraj", "KRAJ='K2'"},
        {"TOWAR", "KRAJ", "ab", "((KRAJ LIKE '%ab%') OR (NAZWA LIKE '%ab%')) AND TOWAR=1"},
        {"TOWAR", "KRAJ", "", "TOWAR=1"},
        {"", "KONTA", "ab", "((KRAJ LIKE '%ab%') OR (NAZWA LIKE '%ab%')) AND ROK=2024"},
        {"", "KONTA", "", "ROK=2024"},
        {"#KRAJ='K2'", "KONTA", "", "(KRAJ='K2') AND ROK=2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtr + std::string(" ") + c.plik + " " + c.typed);
        lf->Filtr = Value(c.filtr);
        lf->Plik = Value(c.plik);
        // The columns named here do not exist in the test table: only the condition is looked at.
        (void)guarded([&] { search(c.typed); });
        // Valid even if the query failed, since the recorder keeps the condition before running
        // it.
        EXPECT_EQ(where(), c.expected);
    }
    // Back to the real table, because from here on the rows are checked as well and the query has
    // to succeed.
    lf->Plik = Value("KRAJ");
    lf->Filtr = Value("#KRAJ='K2'");
    // By itself this text would find K3. The single row K2 shows that the owner's condition
    // replaced it.
    search("kraj 3");
    EXPECT_EQ(shown(), (std::vector<std::string>{"K2"})) << "typing does not narrow an owner's condition";
    // Written in the DBF expression language, so it cannot go into the SQL text. The typed
    // condition selects the rows on the server and this filter then narrows the area, leaving K1
    // and K3.
    lf->Filtr = Value("KRAJ='K3'.OR.KRAJ='K1'");
    search("kraj");
    EXPECT_EQ(where(), "(KRAJ LIKE '%kraj%') OR (NAZWA LIKE '%kraj%')");
    EXPECT_EQ(shown(), (std::vector<std::string>{"K1", "K3"})) << "a plain filter is applied to the fetched page";
    // The filter from the previous search is still set on the area and has to be removed, or it
    // would go on hiding K2.
    lf->Filtr = Value();
    search("kraj");
    EXPECT_EQ(callFunction("DbFilter"), Value("")) << "no owner's filter clears the area's filter";
}

TEST_F(LookupSearchTest, TheTaxNumberAndIndexColumnsAreRewrittenForSql) {
    // The dictionary gives the column named INDEX its bracketed form for SQL, the form the
    // expected conditions use, since INDEX is a reserved word.
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KONTR", false, true,
                         {{"INDEX", 'C', 10, 0, ""}, {"NIP_KOD", 'C', 2, 0, ""}, {"NIP", 'C', 13, 0, ""}},
                         {{"INDEX", "[INDEX]"}}});
    DataDictionary::uninstallAll();
    DataDictionary::install(d);
    const Value m = send(ClassObject("LookupRecordingManager"), "new", Value("SQLite3"), Value(data_.path().string()),
                         Value("test"), Value(""), Value(""), arr({Value("KONTR")}), Value(false), Value(0));
    // Replaces the manager before lookup is called, as sqlField does for the KRAJ table.
    Publics::set("oSqlManager", m);
    rec = std::dynamic_pointer_cast<RecordingManager>(m.asObject());
    // Made by hand: the manager's own table creation does not bracket a column named INDEX.
    rec->session()->execute(
        "CREATE TABLE KONTR (ID INTEGER PRIMARY KEY AUTOINCREMENT, [INDEX] VARCHAR(10), NIP_KOD VARCHAR(2), "
        "NIP VARCHAR(13))");
    // The first two are the same number, 5261040828, once the dashes are removed. The third
    // becomes 1112233444 and must stay out.
    for (const char* nip : {"526-10-40-828", "5261040828", "111-22-33-444"})
        rec->session()->execute("INSERT INTO KONTR ([INDEX], NIP_KOD, NIP) VALUES ('A', '', ?)", {Value(nip)});
    field = lookup();
    set(field, "Plik", Value("KONTR"));
    set(field, "Pola", arr({Value("INDEX"), Value("NIP_KOD+NIP"), Value("NIP_KOD"), Value("NIP")}));
    set(field, "Opis", arr({Value("Indeks"), Value("NIP"), Value(""), Value("")}));
    set(field, "Dlugosc", arr({Value(10), Value(15), Value(2), Value(13)}));
    send(field, "create");
    lf = as(field);
    // Counts the rows by walking the field's area, which it leaves selected and at end of file.
    auto nips = [&] {
        callFunction("DbSelectArea", lf->Workspace());
        int n = 0;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++n;
        return n;
    };
    // Dashes are removed from the typed text for the tax number alone: 526-10 becomes 52610 there
    // and stays as typed for [INDEX].
    search("526-10");
    EXPECT_EQ(where(), "([INDEX] LIKE '%526-10%') OR (REPLACE(NIP_KOD+NIP,'-','') LIKE '%52610%')");
    EXPECT_EQ(nips(), 2) << "stored with or without dashes";
    set(opcje, "szukajPoZnakachPoczatkowych", Value(true));
    // The dash is in another place than in the stored number, but both sides lose their dashes:
    // 5261-0 gives 52610. LTRIM takes off leading blanks, which would otherwise stand before the
    // digits and defeat a match from the start.
    search("5261-0");
    EXPECT_EQ(where(), "([INDEX] LIKE '5261-0%') OR (LTRIM(REPLACE(NIP_KOD+NIP,'-','')) LIKE '52610%')");
    EXPECT_EQ(nips(), 2) << "an empty country prefix does not stop a prefix match";
}

TEST_F(LookupSearchTest, AnUnpagedSourceTipsOnlyAtTheRowLimit) {
    const std::string tip = "Ograniczono liczbę wyników do pierwszych 25. Zawęź kryterium wyszukiwania."_cp;
    // Exactly as many rows as the limit, the smallest table for which the tip appears.
    sqlField(25, false);
    search("");
    EXPECT_EQ(shown().size(), 25u);
    EXPECT_EQ(tips(tip), 1u);
    search("k1");  // K1, K10 ... K19
    EXPECT_EQ(shown().size(), 11u);
    // Still 1 because the count runs over the whole test: eleven rows are below the limit and add
    // no tip.
    EXPECT_EQ(tips(tip), 1u);
    // Returns all 25 rows again, so it is the mode and not the number of rows that holds the tip
    // back.
    search("", Value(false));
    EXPECT_EQ(tips(tip), 1u) << "exact mode never tips";
}

TEST_F(LookupSearchTest, APagedSourceAsksForItsPageAndCountsThePages) {
    sqlField(40, true, true);
    // The pop-up has to be built and shown first; the pager and the browse's page size are read
    // from it.
    lf->EnsureOpen();
    windowOf(lf->Okno)->show();
    auto pager = std::dynamic_pointer_cast<Pager>(lf->oPager.asObject());
    ASSERT_TRUE(pager);
    // The page counts below depend on this size, so the test stops here if the layout gives
    // another one.
    ASSERT_EQ(send(lf->Przegladarka, "PageSize"), Value(6));
    // Pages are rows divided by 6 and rounded up: 40 rows give 7. "k1" finds K1 and K10 to K19, 11
    // rows and 2 pages. "kraj 3" finds 3 and 30 to 39, again 11 rows. "zz" finds nothing and still
    // counts as 1 page.
    struct Case {
        const char* typed;
        int pages;
    } cases[] = {{"", 7}, {"k1", 2}, {"kraj 3", 2}, {"zz", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search(c.typed);
        const kad::Requery& q = rec->requeries.back();
        // The size follows the browse, 6 rows, and not the limit of 25 used without paging.
        EXPECT_EQ(q.size, Value(6));
        EXPECT_EQ(q.page, Value(1));
        EXPECT_EQ(pager->nMaxStrona, Value(c.pages));
    }
    EXPECT_TRUE(messages.empty()) << "a paged source with columns never tips";
}

TEST_F(LookupSearchTest, DbfFiltersMatchFromTheStartOrAnywhereAndKeepTheOwnersFilter) {
    // The names are chosen to split the modes: "  Abc" starts with the text only after trimming,
    // "xaby" has it in the middle, and "Inne" does not have it.
    dbfField({{"K1", "  Abc"}, {"K2", "xaby"}, {"K3", "Inne"}});
    set(opcje, "szukajPoZnakachPoczatkowych", Value(true));
    // The text is lowered and its length, 2, is written into the filter, so that Left cuts the
    // trimmed column to as many characters as were typed.
    search("AB");
    EXPECT_EQ(callFunction("DbFilter"),
              Value("(Left(AllTrim(Lower(KRAJ)),2) == \"ab\").OR.(Left(AllTrim(Lower(NAZWA)),2) == \"ab\")"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"K1"}));
    set(opcje, "szukajPoZnakachPoczatkowych", Value(false));
    // The $ operator asks whether the text occurs anywhere in the column, so no trimming or length
    // is needed and K2 joins K1.
    search("ab");
    EXPECT_EQ(callFunction("DbFilter"), Value("(\"ab\" $ Lower(KRAJ)).OR.(\"ab\" $ Lower(NAZWA))"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"K1", "K2"}));
    // "xaby" is the name of K2, not its code, so a search that also looked at NAZWA would show a
    // row here.
    search("xaby", Value(false));
    EXPECT_EQ(callFunction("DbFilter"), Value("(\"xaby\" == AllTrim(Lower(KRAJ)))"));
    EXPECT_TRUE(shown().empty()) << "exact mode looks at the return column only";

    // From here the owner's filter and the typed text both have to hold: "x" leaves K2, whose name
    // starts with it.
    lf->Filtr = Value("KRAJ=\"K2\".OR.KRAJ=\"K3\"");
    set(opcje, "szukajPoZnakachPoczatkowych", Value(true));
    search("ab");
    EXPECT_EQ(shown(), std::vector<std::string>{}) << "K3 matches the owner's filter only, K2 not the text";
    search("x");
    EXPECT_EQ(shown(), (std::vector<std::string>{"K2"}));
    // Without a typed text the owner's filter stands alone and unchanged.
    search("");
    EXPECT_EQ(callFunction("DbFilter"), Value("KRAJ=\"K2\".OR.KRAJ=\"K3\""));
    EXPECT_EQ(shown(), (std::vector<std::string>{"K2", "K3"}));
    lf->Filtr = Value();
    // A blank text is trimmed to nothing, and with no owner's filter either the area's filter is
    // removed, bringing back all three rows.
    search(" ");
    EXPECT_EQ(callFunction("DbFilter"), Value(""));
    EXPECT_EQ(shown().size(), 3u);
}

TEST_F(LookupSearchTest, TypedTextIsDataInDbfFilters) {
    dbfField({{"K1", "Polska"}, {"K2", "a\"b"}});
    set(opcje, "szukajPoZnakachPoczatkowych", Value(true));
    // Quotes, operators, the macro sign and line breaks that could change the meaning of a
    // compiled filter. The last one tries to close the comparison and add a branch that is always
    // true. The text with a zero character needs its length given, as the literal would otherwise
    // end at "a".
    const std::string texts[] = {"'", "''", "\"", "&x", ".OR.", "a\r\nb", std::string("a\0b", 3), "{1}", "#",
                                 "%", "\")", "x\").OR.(.T."};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        // Prepared in the same order as the field does it: trimmed, lowered, then passed through
        // BezpiecznyString. What is left is what the filter is expected to contain.
        const std::string safe = BezpiecznyString(Lower(AllTrim(t)));
        const auto error = guarded([&] { search(t); });
        ASSERT_FALSE(error) << "the filter compiles";
        // Some texts may lose all their characters. Such a search has to behave like an empty one
        // and show both rows.
        if (safe.empty()) {
            EXPECT_EQ(callFunction("DbFilter"), Value("")) << "nothing left to search for";
            EXPECT_EQ(shown().size(), 2u);
            continue;
        }
        // The length written into Left is that of the remaining text. Using the typed length would
        // compare strings of different lengths, and no row could match.
        const std::string n = std::to_string(safe.size());
        EXPECT_EQ(callFunction("DbFilter"), Value("(Left(AllTrim(Lower(KRAJ))," + n + ") == \"" + safe +
                                                  "\").OR.(Left(AllTrim(Lower(NAZWA))," + n + ") == \"" + safe +
                                                  "\")"));
        EXPECT_TRUE(shown().empty()) << "no text widens the list";
    }
}

TEST_F(LookupSearchTest, TypedTextIsDataInSqlConditionsAndPastTheTags) {
    sqlField(3, false);
    // Beside quotes and DBF operators the list has an always-true condition, a second statement
    // and the two TOP comments, which have to arrive inside the literal unchanged.
    const std::string texts[] = {"'", "''", "\"", "&x", ".OR.", "a\r\nb", "{1}", "#", "x' OR '1'='1",
                                 "/*<TOP>*/", "/*</TOP>*/", "a'; DROP TABLE KRAJ; --"};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        const auto error = guarded([&] { search(t); });
        ASSERT_FALSE(error) << "one statement that runs";
        // Builds the expected literal by hand: lowered, trimmed and with each apostrophe doubled,
        // so one apostrophe becomes two and two become four. All other characters stay as they
        // are.
        std::string lit;
        for (const char ch : Lower(AllTrim(t))) {
            lit += ch;
            if (ch == '\'') lit += ch;
        }
        EXPECT_EQ(where(), "(KRAJ LIKE '%" + lit + "%') OR (NAZWA LIKE '%" + lit + "%')");
        EXPECT_TRUE(shown().empty()) << "no text widens the list";
    }
    // Run after the text containing DROP TABLE. The three rows show that it was compared as text
    // and not executed.
    search("");
    EXPECT_EQ(shown().size(), 3u) << "the table is intact";
}

}  // namespace
}  // namespace kad
