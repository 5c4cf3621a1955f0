// The search dialog as the user meets it: the remembered text and criterion,
// the missing criterion, the row scan with its wrap-around and its one pass
// whatever the start row, the occasional contractor's full name, and the
// paged search through a browse whose pager reloads one page of rows.
#include <gtest/gtest.h>

#include <set>

#include "editors/OknoSzukania.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/editors/EditorFixture.h"

namespace kad::test {
namespace {

// The progress window: opened, stepped and closed.
class PostepSzukania : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PostepSzukania>("OknoPostepu", [](ClassBuilder<PostepSzukania>& c) {
            using P = PostepSzukania;
            // Only two arguments are kept: the first as the maximum, with -1 when it is no number,
            // and the fourth as the title. The method returns the object itself, as a constructor
            // message must.
            c.method("init",
                     [](P& p, Args& a) {
                         ++opened();
                         maximum() = arg(a, 0).toNumber(-1);
                         title() = arg(a, 3).toText();
                         return Value(p.self());
                     })
                .method("Zrob", [](P&, Args&) { return Value(++steps()); })
                .method("destroy", [](P&, Args&) { return Value(++closed()); });
        });
    }
    KAD_LATER_VIEW(PostepSzukania)
    static int& opened() { static int n; return n; }
    static int& closed() { static int n; return n; }
    static int& steps() { static int n; return n; }
    // The fixture resets the three counters but not maximum() and title(). Those two hold what the
    // latest init passed, so a test may read them only after running a search of its own.
    static double& maximum() { static double n; return n; }
    static std::string& title() { static std::string t; return t; }
};

// The host's contractor register: the short names it calls occasional.
class KontrahentSzukania : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<KontrahentSzukania>("Kontrahent", [](ClassBuilder<KontrahentSzukania>& c) {
            c.classMethod("czyIncydentalny", [](const ClassInfo&, Args& a) {
                const std::string s = arg(a, 0).toText();
                // Trailing blanks are cut before the lookup because a 15-character field pads its
                // value: "JAN" followed by twelve blanks becomes "JAN". For a value of blanks
                // only, find_last_not_of gives npos, npos + 1 wraps to 0, and the empty string is
                // looked up.
                return Value(incydentalni().count(s.substr(0, s.find_last_not_of(' ') + 1)) > 0);
            });
        });
    }
    KAD_LATER_VIEW(KontrahentSzukania)
    static std::set<std::string>& incydentalni() { static std::set<std::string> s; return s; }
};

class OknoSzukaniaTest : public EditorFixture {
protected:
    OknoSzukaniaTest() {
        // These statics outlive a test, so each one starts from zero here; otherwise the exact
        // counts below would depend on the order in which the tests run.
        PostepSzukania::opened() = PostepSzukania::closed() = PostepSzukania::steps() = 0;
        KontrahentSzukania::incydentalni().clear();
        // The remembered text and criterion belong to the class and carry over from one dialog to
        // the next. They are set back to an empty text and the first criterion so that no test
        // sees the search of another.
        OknoSzukania::staticClass().classVar("OstatniTekst") = Value("");
        OknoSzukania::staticClass().classVar("OstatnieKryterium") = Value(1);
    }

    // A contractors table {ID, NAZWA_SKR, NAZWA_PEL} in a new work area, at its top.
    int kontrahenci(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& name = "kontrah") {
        const std::string file = (folder.path() / name).string();
        // One column of the table structure: name, type, length and decimals, in the order
        // DbCreate expects. The decimals are 0 for all three columns.
        auto field = [](const char* n, const char* t, double len) {
            return Value(makeArray({Value(n), Value(t), Value(len), Value(0)}));
        };
        callFunction("DbCreate", Value(file),
                     Value(makeArray({field("ID", "N", 6), field("NAZWA_SKR", "C", 15), field("NAZWA_PEL", "C", 30)})));
        // Opens the file in a new work area with the default driver and alias. The final false
        // asks for exclusive use.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        int id = 0;
        for (const auto& [skrot, pelna] : rows) {
            callFunction("DbAppend");
            // The file is new and rows are only appended, so the ID equals the record number. The
            // tests can therefore name a row by its place in the list, such as 3 for "Gamma".
            callFunction("FieldPut", Value(1), Value(++id));
            callFunction("FieldPut", Value(2), Value(skrot));
            callFunction("FieldPut", Value(3), Value(pelna));
        }
        callFunction("DbCommit");
        callFunction("DbGoTop");
        // Without an argument Select answers the number of the current work area, which is how the
        // callers hand this table to the dialog.
        return static_cast<int>(callFunction("Select").toNumber());
    }

    // The first two arrays run in parallel: criterion 1 is NAZWA_SKR shown as "Skrót", criterion 2
    // is NAZWA_PEL shown as "Nazwa". The dialog is created through its class object, by name, as a
    // caller in the host would do it.
    std::shared_ptr<OknoSzukania> okno(int area) {
        const Value w = send(ClassObject("OknoSzukania"), "new", Value(makeArray({Value("NAZWA_SKR"), Value("NAZWA_PEL")})),
                             Value(makeArray({Value("Skrót"_cp), Value("Nazwa")})), Value(area));
        return std::dynamic_pointer_cast<OknoSzukania>(w.asObject());
    }
    // Pole holds the text field at 1 and the criterion list at 2, counted from one. Both helpers
    // depend on that order.
    static Value tekst(OknoSzukania& w) { return w.Pole.asArray()->get(1); }
    static Value lista(OknoSzukania& w) { return w.Pole.asArray()->get(2); }

    // Types the text, chooses the criterion and presses "Szukaj"; answers the record number after it.
    double szukaj(int area, double start, const std::string& co, int kryterium = 1) {
        // The area is selected and positioned before the dialog exists, since the scan takes its
        // start from the row the pointer is on. The pointer is also the result: it ends on the
        // found row, or back on the start row when nothing matches.
        callFunction("DbSelectArea", Value(area));
        callFunction("DbGoto", Value(start));
        auto w = okno(area);
        send(tekst(*w), "ustawDana", Value(co));
        send(lista(*w), "ustawDana", Value(kryterium));
        gui.click(gui.find(w, "PrzyciskZIkona", "Szukaj"));
        // A status of 1 means the window is still up; the test of the missing criterion checks for
        // exactly that value.
        EXPECT_NE(w->status(), 1) << "the dialog closes after a search";
        return callFunction("RecNo").toNumber(0);
    }

    ScopedClass progress_{PostepSzukania::later()};
    ScopedClass contractors_{KontrahentSzukania::later()};
};

// Rows 1 and 4 both contain "alfa", in different case and far enough apart to tell a match ahead
// of the start from one reached by wrapping. "Delta" is the last row, from which the next step has
// to wrap.
const std::vector<std::pair<std::string, std::string>> kWiersze = {
    {"Alfa", "Alfa sp. z o.o."}, {"Beta", "Beta SA"}, {"Gamma", "Gamma i wspólnicy"}, {"alfa beta", "Alfa Beta"}, {"Delta", "Delta"}};

// Only a completed search writes the remembered pair. One search stores "Gamma " with criterion 2,
// then two dialogs are given other input and left by the button and by Esc, and the last dialog
// must still show the stored pair.
TEST_F(OknoSzukaniaTest, TheDialogShowsTheLastSearchAndCancelKeepsIt) {
    const int area = kontrahenci(kWiersze);
    auto w = okno(area);
    EXPECT_EQ(w->title, "Wyszukiwanie");
    const Value size = w->drawingAreaCurrentSize();
    EXPECT_EQ(size.asArray()->get(1).toNumber(), 480);
    EXPECT_EQ(size.asArray()->get(2).toNumber(), 110);
    EXPECT_EQ(AllTrim(send(tekst(*w), "pobierzDana").toText()), "");
    EXPECT_EQ(send(lista(*w), "pobierzDana").toNumber(), 1);
    EXPECT_EQ(get(Value(gui.find(w, "PrzyciskZIkona", "Szukaj")), "SkrotKlawiszowy").toNumber(0), 65656);
    w->destroy();

    // Criterion 2 reads the full name, so the text with its blank matches "Gamma i wspólnicy" in
    // row 3.
    EXPECT_EQ(szukaj(area, 1, "Gamma ", 2), 3);
    w = okno(area);
    // Six characters are compared because "Gamma " has six: the typed trailing blank must survive,
    // while anything the field holds after it is ignored.
    EXPECT_EQ(send(tekst(*w), "pobierzDana").toText().substr(0, 6), "Gamma ");
    EXPECT_EQ(send(lista(*w), "pobierzDana").toNumber(), 2);
    send(tekst(*w), "ustawDana", Value("inny"));
    send(lista(*w), "ustawDana", Value(1));
    gui.click(gui.find(w, "PrzyciskZIkona", "Anuluj"));
    EXPECT_NE(w->status(), 1);

    w = okno(area);
    send(tekst(*w), "ustawDana", Value("inny"));
    gui.press(27);
    EXPECT_NE(w->status(), 1) << "Esc closes the dialog";
    w = okno(area);
    EXPECT_EQ(send(tekst(*w), "pobierzDana").toText().substr(0, 6), "Gamma ");
    EXPECT_EQ(send(lista(*w), "pobierzDana").toNumber(), 2);
    // Of all the dialogs opened in this test just one searched, so cancelling must not have opened
    // a progress window.
    EXPECT_EQ(PostepSzukania::opened(), 1);
    EXPECT_EQ(PostepSzukania::title(), "Proszę poczekać trwa wyszukiwanie."_cp);
}

TEST_F(OknoSzukaniaTest, NoCriterionAsksForOneAndKeepsTheDialog) {
    const int area = kontrahenci(kWiersze);
    auto w = okno(area);  // the class starts its remembered search with its first window
    gui.press(27);
    OknoSzukania::staticClass().classVar("OstatnieKryterium") = Value(0);  // a list with nothing chosen
    w = okno(area);
    ASSERT_EQ(send(lista(*w), "pobierzDana").toNumber(-1), 0);
    // Answers to message boxes are queued before the action that raises the box, because the click
    // does not return until the box has been answered.
    gui.answerMessageBox(0);
    gui.click(gui.find(w, "PrzyciskZIkona", "Szukaj"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Proszę podać kryterium wyszukiwania."_cp});
    EXPECT_EQ(w->status(), 1);
    // The focus goes to the list, the control the user has to correct. The progress count of 0
    // below shows that the criterion is checked before any scanning begins.
    EXPECT_EQ(FocusManager::focused(), lista(*w));
    EXPECT_EQ(PostepSzukania::opened(), 0);
}

TEST_F(OknoSzukaniaTest, TheScanStartsAfterTheCurrentRowWrapsAndTestsTheStartLast) {
    const int area = kontrahenci(kWiersze);
    // found is the record number expected afterwards. In the cases with a message it equals start,
    // because an unsuccessful search puts the pointer back.
    struct Case {
        double start;
        const char* text;
        double found;
        bool message;
    } const cases[] = {
        {1, "alfa", 4, false},   {4, "alfa", 1, false},      {3, "", 4, false},         {5, "", 1, false},
        {3, "gamma", 3, false},  {1, "ALFA B", 4, false},    {1, "alfabeta", 1, true},  {2, "zeta", 2, true},
        {2, " beta ", 4, false}, {5, "delta", 5, false},
    };
    // Some cases traced: from row 4 "alfa" passes row 5, wraps and stops at row 1, although row 4
    // matches too, because the start is tested last. From row 3 "gamma" visits 4, 5, 1 and 2
    // before it matches row 3 itself. An empty text matches whatever row comes next, so 3 gives 4
    // and 5 gives 1. "alfabeta" does not match "alfa beta": blanks inside a name count.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " '" << c.text << "'");
        const std::size_t before = messages().size();
        if (c.message) gui.answerMessageBox(0);
        EXPECT_EQ(szukaj(area, c.start, c.text), c.found);
        // The message list grows through the whole loop, so each case is judged by the difference
        // from its own start.
        EXPECT_EQ(messages().size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(messages().back(), "Nie znaleziono żadnych pasujących pozycji."_cp);
        }
    }
    // Each search has to close the window it opened, whether it found a row or not.
    EXPECT_EQ(PostepSzukania::closed(), PostepSzukania::opened());
    EXPECT_EQ(PostepSzukania::maximum(), 5);
}

// The usual end of the scan is reaching the start row again. Here the start is a row that skipping
// never lands on, so the scan needs a second bound or it would circle the table forever.
TEST_F(OknoSzukaniaTest, AStartRowThePassNeverMeetsEndsTheScanAfterOnePass) {
    const int area = kontrahenci(kWiersze);
    // At the end of file.
    callFunction("DbGoBottom");
    // Skipping past the last record leaves the pointer at the end of file, a position that no row
    // of the table has.
    callFunction("DbSkip", Value(1));
    ASSERT_TRUE(callFunction("Eof").toLogical(false));
    auto w = okno(area);
    send(tekst(*w), "ustawDana", Value("zeta"));
    gui.answerMessageBox(0);
    gui.click(gui.find(w, "PrzyciskZIkona", "Szukaj"));
    EXPECT_EQ(messages().size(), 1u);
    // Five rows with two steps to spare. A second pass would need ten steps and fail.
    EXPECT_LE(PostepSzukania::steps(), 7);

    // Hidden by the filter, and then deleted under the deleted setting.
    callFunction("DbSetFilter", Value(makeBlock([](Args&) {
                     // The filter hides record 2 from skipping, but DbGoto can still land on it,
                     // which is how the search gets a start it will not meet again.
                     return Value(callFunction("RecNo").toNumber(0) != 2);
                 })),
                 Value("RecNo() != 2"));
    gui.answerMessageBox(0);
    EXPECT_EQ(szukaj(area, 2, "zeta"), 2);
    // From the hidden row 2 the scan tests row 3 and stops at row 4, "alfa beta".
    EXPECT_EQ(szukaj(area, 2, "alfa"), 4) << "a match is still found from a hidden start";
    // The filter goes before row 3 is deleted, so that in the last part the deletion alone hides
    // the start row.
    callFunction("DbClearFilter");
    callFunction("DbGoto", Value(3));
    callFunction("DbDelete");
    callFunction("SetDeleted", Value(true));
    gui.answerMessageBox(0);
    EXPECT_EQ(szukaj(area, 3, "zeta"), 3);
    // The deleted setting does not belong to this table and would outlast it, so it is switched
    // back for the tests that follow.
    callFunction("SetDeleted", Value(false));
    // One message for each of the three searches for "zeta"; the successful search for "alfa" adds
    // none.
    EXPECT_EQ(messages().size(), 3u);
}

// All searches use criterion 1, the short name. The full name is compared as well only when the
// register calls the short name occasional: "kowalski" is found through "JAN", while "budowlane"
// is not found through "FIRMA" and leaves the pointer on row 1.
TEST_F(OknoSzukaniaTest, AnOccasionalContractorIsFoundByItsFullName) {
    const int area = kontrahenci({{"JAN", "Jan Kowalski Usługi"}, {"FIRMA", "Usługi Budowlane"}, {"X", "X"}});
    KontrahentSzukania::incydentalni() = {"JAN"};
    EXPECT_EQ(szukaj(area, 3, "kowalski"), 1);
    gui.answerMessageBox(0);
    EXPECT_EQ(szukaj(area, 1, "budowlane"), 1) << "an ordinary contractor only by its short name";
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(szukaj(area, 1, "firm"), 2);
}

// A paged browse: the work area holds one page of a query of ids 1..n (the
// names "r<id>") and the pager rewrites it in place on each page change.
struct Strony {
    // wiersze is the size of the whole query and naStronie the number of records in the work area.
    // dziennik records page loads and browse movements in the order they happen.
    int wiersze = 0;
    int naStronie = 0;
    std::vector<std::string> dziennik;
};
// A single shared state, because the pager and browse methods below capture nothing and have no
// way to reach the fixture. stronicowana() starts it afresh.
Strony& strony() {
    static Strony s;
    return s;
}

// Rewrites the records of the selected work area with one page. With 4 rows a page, page 3 has od
// = 8 and puts ids 9 to 12 into records 1 to 4, so record numbers repeat on every page and only
// the id tells rows apart.
void zaladuj(double strona) {
    const int od = static_cast<int>(strona - 1) * strony().naStronie;
    for (int i = 1; i <= strony().naStronie; ++i) {
        callFunction("DbGoto", Value(i));
        const int id = od + i;
        // A last page that is not full keeps its spare records with id 0 and name "-": with 10
        // rows in pages of 4, page 3 holds 9, 10 and two such fillers.
        callFunction("FieldPut", Value(1), Value(id <= strony().wiersze ? id : 0));
        callFunction("FieldPut", Value(2), Value(id <= strony().wiersze ? "r" + std::to_string(id) : std::string("-")));
    }
    callFunction("DbGoTop");
    const Value m = Publics::get("oSqlManager");
    // The flag is read at the moment of loading, so the log shows whether the search had turned
    // counting off before it asked for the page.
    strony().dziennik.push_back("page " + std::to_string(static_cast<int>(strona)) +
                                (get(m, "ignoreCountOnRequery").toLogical(false) ? " nocount" : " count"));
}

class PagerTestowy : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PagerTestowy>("PagerTestowy", [](ClassBuilder<PagerTestowy>& c) {
            using P = PagerTestowy;
            c.member("nStrona", &P::nStrona)
                .member("nMaxStrona", &P::nMaxStrona)
                .method("PierwszaStrona", [](P& p, Args&) {
                    p.nStrona = Value(1);
                    zaladuj(1);
                    return Value();
                }).method("NastepnaStrona", [](P& p, Args&) {
                    // The page number is raised first and then loaded. Nothing here stops at
                    // nMaxStrona, so the caller has to compare the two before asking for the next
                    // page.
                    p.nStrona = Value(p.nStrona.toNumber() + 1);
                    zaladuj(p.nStrona.toNumber());
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PagerTestowy)
    Value nStrona{1}, nMaxStrona{1};
};

class PrzegladarkaStron : public virtual Object {
public:
    // Up, Down and ForceStable only write to the log and leave the record pointer alone. Where the
    // pointer stands after a search is thus the search's own doing, and the log tells how the
    // browse was made to follow.
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaStron>("PrzegladarkaStron", [](ClassBuilder<PrzegladarkaStron>& c) {
            using P = PrzegladarkaStron;
            c.member("Workspace", &P::Workspace)
                .member("Pager", &P::Pager)
                .method("IsPaging", [](P&, Args&) { return Value(true); })
                .method("PageSize", [](P&, Args&) { return Value(strony().naStronie); })
                .method("Up", [](P&, Args& a) {
                    strony().dziennik.push_back("up " + std::to_string(static_cast<int>(arg(a, 0).toNumber())));
                    return Value();
                }).method("Down", [](P&, Args& a) {
                    strony().dziennik.push_back("down " + std::to_string(static_cast<int>(arg(a, 0).toNumber())));
                    return Value();
                }).method("ForceStable", [](P&, Args&) {
                    strony().dziennik.push_back("stable");
                    return Value(true);
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaStron)
    Value Workspace, Pager;
};

class SqlManagerTestowy : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<SqlManagerTestowy>("SqlManagerTestowy", [](ClassBuilder<SqlManagerTestowy>& c) {
            c.member("ignoreCountOnRequery", &SqlManagerTestowy::ignoreCountOnRequery);
        });
    }
    KAD_LATER_VIEW(SqlManagerTestowy)
    bool ignoreCountOnRequery = false;
};

class OknoSzukaniaStronamiTest : public OknoSzukaniaTest {
protected:
    // `n` rows in pages of `size`, the browse on `page`.
    int stronicowana(int n, int size, int page) {
        // Must come before the loading below, which takes both the page size and the number of
        // rows from here.
        strony() = Strony{n, size, {}};
        // One empty record for each row of a page: zaladuj() goes to records 1 to size and
        // overwrites them, it never appends.
        std::vector<std::pair<std::string, std::string>> rows(static_cast<std::size_t>(size), {"", ""});
        const int area = kontrahenci(rows, "strona");
        manager = Value(std::make_shared<SqlManagerTestowy>());
        // Published before the first load, because zaladuj() reads the flag from this object.
        Publics::set("oSqlManager", manager);
        pager = std::make_shared<PagerTestowy>();
        // Rounds up, so a partly filled last page counts: 12 rows in pages of 4 give 15 / 4 = 3.
        pager->nMaxStrona = Value((n + size - 1) / size);
        pager->nStrona = Value(page);
        zaladuj(page);
        browse = std::make_shared<PrzegladarkaStron>();
        browse->Workspace = Value(area);
        browse->Pager = Value(std::static_pointer_cast<Object>(pager));
        // The dialog is given nothing but an area number. The browse is put on the class's list
        // with that area as its Workspace, which ties the two together.
        registry().asArray()->add(Value(std::static_pointer_cast<Object>(browse)));
        // Drops the entry of the loading above, so the log starts with the first page the search
        // itself asks for.
        strony().dziennik.clear();
        return area;
    }
    ~OknoSzukaniaStronamiTest() override {
        // The list and the public variable are global, so both are emptied here; otherwise a later
        // test would meet this test's browse and manager.
        registry() = Value(makeArray());
        Publics::release("oSqlManager");
    }
    // The class's initialiser runs at its first use by name and starts a new
    // list, so it runs before the test puts its browse on the list.
    static Value& registry() {
        (void)ClassObject("ProstaPrzegladarka");
        return ClassInfo::find("ProstaPrzegladarka")->classVar("aPrzegladarki");
    }
    // Identifies the row across pages, which RecNo cannot do.
    std::string id() { return std::to_string(static_cast<int>(callFunction("FieldGet", Value(1)).toNumber())); }

    Value manager;
    std::shared_ptr<PagerTestowy> pager;
    std::shared_ptr<PrzegladarkaStron> browse;
    ScopedClass pagers_{PagerTestowy::later()};
    ScopedClass browses_{PrzegladarkaStron::later()};
    ScopedClass managers_{SqlManagerTestowy::later()};
};

TEST_F(OknoSzukaniaStronamiTest, OnTheLastPageTheSearchGoesOnAtPageOneWithoutCounting) {
    const int area = stronicowana(12, 4, 3);  // pages 1-4, 5-8, 9-12; NAZWA_SKR holds "r<id>"
    // The search starts at id 9 and passes 10, 11 and 12 without a match. Page 3 is the last, so
    // it continues with page 1 and stops at the third record.
    szukaj(area, 1, "r3");
    EXPECT_EQ(id(), "3");
    // The fallback is true, so a flag that is missing or not logical would fail the check as well.
    EXPECT_EQ(get(manager, "ignoreCountOnRequery").toLogical(true), false);
    // Up by 3 brings the browse to the top of a four-row page from whatever row it was on, and
    // down by 2 then puts it on the third row, where the record pointer is.
    EXPECT_EQ(strony().dziennik, (std::vector<std::string>{"page 1 nocount", "up 3", "stable", "down 2", "stable"}));
    EXPECT_EQ(PostepSzukania::maximum(), 3 * 4) << "pages times the page's rows";
    EXPECT_EQ(callFunction("RecNo").toNumber(), 3) << "the pointer stays on the found row";
}

// With a single page, going on at page one reloads the same page. From record 3 the search tests
// 4, reloads, and finds "r2" in record 2; for "zeta" it tests 4, 1, 2 and 3 and ends on record 3
// again.
TEST_F(OknoSzukaniaStronamiTest, OnePageWrapsOntoItselfAndNoMatchEndsWhereItBegan) {
    const int area = stronicowana(4, 4, 1);
    EXPECT_EQ(szukaj(area, 3, "r2"), 2);
    EXPECT_EQ(strony().dziennik.front(), "page 1 nocount");
    strony().dziennik.clear();
    gui.answerMessageBox(0);
    EXPECT_EQ(szukaj(area, 3, "zeta"), 3);
    EXPECT_EQ(messages(), std::vector<std::string>{"Nie znaleziono żadnych pasujących pozycji."_cp});
    EXPECT_EQ(strony().dziennik.front(), "page 1 nocount");
    EXPECT_EQ(PostepSzukania::closed(), 2);
}

// The field name does not exist, so evaluating the criterion raises an error in the middle of the
// scan. The flag and the progress window must be put right on that way out too.
TEST_F(OknoSzukaniaStronamiTest, ARaisingCriterionLeavesTheManagerCountingAndTheProgressClosed) {
    const int area = stronicowana(6, 3, 1);
    callFunction("DbGoto", Value(1));
    const Value w = send(ClassObject("OknoSzukania"), "new", Value(makeArray({Value("NIEMA_TAKIEGO_POLA")})),
                         Value(makeArray({Value("Zły")})), Value(area));
    // Znajdz is sent directly instead of pressing the button, which lets the error arrive at
    // guarded(); a value in its result means that something was raised.
    EXPECT_TRUE(guarded([&] { send(w, "Znajdz"); }).has_value()) << "the criterion is the caller's and not caught";
    EXPECT_EQ(get(manager, "ignoreCountOnRequery").toLogical(true), false);
    EXPECT_EQ(PostepSzukania::closed(), PostepSzukania::opened());
    send(w, "destroy");
}

}  // namespace
}  // namespace kad::test
