// The browse printout through recording print classes: the column widths in
// proportion to the built widths, the kinds, the cell texts, the pages with
// their headers and the bottom margin, the company header left out, printing
// abandoned, and the browse's row (and paging) as they were afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "arraybrowse/Przegladarka.h"
#include "browse/XbpCustomColumn.h"
#include "lists/WydrukPrzegladarki.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// What the print classes were told, in order.
struct Druk {
    // Most job calls are logged by name, some with arguments added, such as "Rozpocznij
    // 2110x2960". Tests compare whole strings and positions in this list, so a changed text or an
    // extra entry breaks them.
    std::vector<std::string> calls;
    std::vector<std::pair<Value, double>> columns;  // heading, width
    std::vector<int> kinds;
    std::vector<std::vector<Args>> rows;             // the cells of each row
    std::vector<double> headerAt, rowAt;             // y given to DrukujNaglowek, DrukujWiersz
    std::vector<bool> firstPage;
    // How often Aktywny still answers true. Each reading takes one off, so with 1 the first
    // reading gives true and the second false, and the printing loop runs once.
    int passes = 1;
    // What Poczatek answers; false stands for a printout abandoned at its start.
    bool start = true;
    double orientation = 1, font = 45;
    // The y a row leaves, by row number; by default 50 lower.
    std::function<double(int, double)> rowLeaves = [](int, double y) { return y - 50; };
    // The y that DrukujNaglowek reports as left below the table's header. The first row is then
    // expected 10 lower.
    double headerLeaves = 2000;
    // One shared record, because the printout creates the print objects itself and a test has no
    // way to hand them one. It outlives a test, so it has to be reset by assigning a new Druk.
    static Druk& now() {
        static Druk d;
        return d;
    }
};

class Wydruk : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Wydruk>("Wydruk", [](ClassBuilder<Wydruk>& c) {
            // Makes a method that logs its name and gives a fixed answer. Name and answer are
            // captured by value, since the method is called long after this helper has returned.
            auto log = [](const char* name, Value answer = {}) {
                return [name, answer](Wydruk&, Args&) {
                    Druk::now().calls.push_back(name);
                    return answer;
                };
            };
            c.method("init",
                     [](Wydruk& w, Args& a) {
                         Druk::now().calls.push_back("new " + arg(a, 0).toText());
                         // Creation by name must answer the object itself, so init returns self.
                         return Value(w.self());
                     })
                .method("Rozpocznij",
                        [](Wydruk&, Args& a) {
                            Druk::now().calls.push_back("Rozpocznij " + std::to_string(int(arg(a, 1).toNumber())) +
                                                        "x" + std::to_string(int(arg(a, 2).toNumber())));
                            return Value(true);
                        })
                .access("Aktywny", [](Wydruk&, Args&) { return Value(Druk::now().passes-- > 0); })
                .method("Poczatek", [](Wydruk&, Args&) {
                    Druk::now().calls.push_back("Poczatek");
                    return Value(Druk::now().start);
                })
                .method("NastepnaStrona", log("NastepnaStrona"))
                .method("UstawNieDrukujFirmy", log("UstawNieDrukujFirmy"))
                .method("Naglowek", [](Wydruk&, Args& a) {
                    // The title and the y go into the entry, so a test can check both with one
                    // string, for example "Naglowek Kontrahenci 90".
                    Druk::now().calls.push_back("Naglowek " + arg(a, 0).toText() + " " +
                                                std::to_string(int(arg(a, 1).toNumber())));
                    // The y below the page header. The table's header follows from it, at 2800 -
                    // 99 = 2701.
                    return Value(2800);
                })
                .method("Koniec", log("Koniec"));
        });
    }
    KAD_LATER_VIEW(Wydruk)
};

class ParametryWydruku : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<ParametryWydruku>("ParametryWydruku", [](ClassBuilder<ParametryWydruku>& c) {
            // These are asked of the class and not of an object. The last one hands back its
            // second argument, so the caller gets whatever default it passed.
            c.classMethod("WezOrientacja", [](const ClassInfo&, Args&) { return Value(Druk::now().orientation); })
                .classMethod("WezWysokoscCzcionki", [](const ClassInfo&, Args&) { return Value(Druk::now().font); })
                .classMethod("WezWartosciWWieluLiniach", [](const ClassInfo&, Args& a) { return arg(a, 1); });
        });
    }
    KAD_LATER_VIEW(ParametryWydruku)
};

class DrukarkaTabela : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<DrukarkaTabela>("DrukarkaTabela", [](ClassBuilder<DrukarkaTabela>& c) {
            using T = DrukarkaTabela;
            c.method("NaglowekDodaj",
                     [](T&, Args& a) {
                         auto& d = Druk::now();
                         // Argument 1 is the heading, 2 the width and 5 the kind. The answer is
                         // the new column's number, counted from 1.
                         d.columns.push_back({arg(a, 1), arg(a, 2).toNumber()});
                         d.kinds.push_back(static_cast<int>(arg(a, 5).toNumber()));
                         return Value(static_cast<double>(d.columns.size()));
                     })
                .method("Przygotuj", [](T&, Args&) { return Value(); })
                .method("NastepnyWiersz",
                        [](T&, Args&) {
                            // Opens an empty row that Dodaj then fills. Dodaj writes to the last
                            // row, so it relies on this having been called first.
                            Druk::now().rows.emplace_back();
                            return Value();
                        })
                .method("Dodaj",
                        [](T&, Args& a) {
                            // The whole argument list is kept, not just the text: argument 1 is
                            // the printed text, and a number cell has the number itself as a third
                            // element.
                            Druk::now().rows.back().push_back(a);
                            return Value();
                        })
                .access("aTabela",
                        [](T&, Args&) {
                            // Answers an array whose first element is the list of rows. The rows
                            // are mere numbers here, since their count is what matters and the
                            // cells are kept in Druk.
                            auto rows = makeArray();
                            for (std::size_t i = 0; i < Druk::now().rows.size(); ++i) rows->add(Value(i + 1.0));
                            return Value(makeArray({Value(rows)}));
                        })
                .method("DrukujNaglowek",
                        [](T&, Args& a) {
                            // Argument 1 is the y where the header goes, and argument 4 tells
                            // whether this is the first page.
                            Druk::now().headerAt.push_back(arg(a, 1).toNumber());
                            Druk::now().firstPage.push_back(arg(a, 4).toLogical(false));
                            return Value(Druk::now().headerLeaves);
                        })
                .method("DrukujWiersz", [](T&, Args& a) {
                    const double y = arg(a, 2).toNumber();
                    Druk::now().rowAt.push_back(y);
                    // The answer is the y where the next row may start. By choosing it per row, a
                    // test decides where a page runs out.
                    return Value(Druk::now().rowLeaves(static_cast<int>(arg(a, 0).toNumber()), y));
                });
        });
    }
    KAD_LATER_VIEW(DrukarkaTabela)
};

// A column of the browse: its current width and its cell value.
class KolumnaWydruku : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<KolumnaWydruku>("KolumnaWydruku", [](ClassBuilder<KolumnaWydruku>& c) {
            // The size is worked out at each call from width, so a width of 0 makes a column count
            // as hidden.
            c.member("dataLink", &KolumnaWydruku::dataLink).method("currentSize", [](KolumnaWydruku& k, Args&) {
                return pair(k.width, 20);
            });
        });
    }
    KAD_LATER_VIEW(KolumnaWydruku)
    double width = 50;
    Value dataLink;
};

// A table browse over a work area, paging or not.
class PrzegladarkaWydruku : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaWydruku>("PrzegladarkaWydruku", [](ClassBuilder<PrzegladarkaWydruku>& c) {
            using P = PrzegladarkaWydruku;
            c.member("WorkSpace", &P::WorkSpace)
                .member("aNaglowek", &P::aNaglowek)
                .member("aOryginalnaSzerokosc", &P::aOryginalnaSzerokosc)
                .member("colType", &P::colType)
                .method("colCount", [](P& p, Args&) { return Value(static_cast<double>(p.cols.size())); })
                .method("getColumn", [](P& p, Args& a) { return p.cols.at(std::size_t(arg(a, 0).toNumber()) - 1); })
                .access("IsPaging", [](P& p, Args&) { return Value(p.paging); })
                .method("wylaczPaging",
                        [](P& p, Args&) {
                            // Switches the flag as well as logging, so a test can check both the
                            // order of the calls and the state left at the end.
                            p.paging = false;
                            Druk::now().calls.push_back("wylaczPaging");
                            return Value();
                        })
                .method("wlaczPaging",
                        [](P& p, Args&) {
                            p.paging = true;
                            Druk::now().calls.push_back("wlaczPaging");
                            return Value();
                        })
                .method("MaintainPosition", [](P&, Args& a) {
                    // Just logs the identifier it was given; no row is moved. Tests with paging
                    // therefore check the log, not the record number.
                    Druk::now().calls.push_back("MaintainPosition " + std::to_string(int(arg(a, 0).toNumber())));
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaWydruku)
    Value WorkSpace, aNaglowek, aOryginalnaSzerokosc, colType = Value(makeArray());
    std::vector<Value> cols;
    bool paging = false;
};

// The SQL manager: the current row's identifier is its ID field.
class MenedzerWydruku : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<MenedzerWydruku>("MenedzerWydruku", [](ClassBuilder<MenedzerWydruku>& c) {
            // Reads the second field of whichever area is selected. Record 2 gives 102 and record
            // 3 gives 103, so an identifier can't be mistaken for a record number.
            c.method("getCurrentID", [](MenedzerWydruku&, Args&) { return callFunction("FieldGet", Value(2)); });
        });
    }
    KAD_LATER_VIEW(MenedzerWydruku)
};

class WydrukTest : public ListsTest {
protected:
    WydrukTest() {
        // Clears what an earlier test left in the shared record. A test that prints twice does the
        // same between its printouts.
        Druk::now() = Druk{};
        const std::string file = table({"Alfa", "Beta", "Gamma"});
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        browse = std::make_shared<PrzegladarkaWydruku>();
        // Must be read right after the table is opened, while its area is still the selected one.
        browse->WorkSpace = callFunction("Select");
    }
    // A column of that built width (0 current width: hidden) over that block.
    void column(const std::string& heading, double built, Value link, bool hidden = false) {
        auto k = std::make_shared<KolumnaWydruku>();
        // Visible columns all have the current width 80, whatever their built width. Shares worked
        // out from the current widths would come out equal and fail the proportion test.
        k->width = hidden ? 0 : 80;
        k->dataLink = std::move(link);
        browse->cols.push_back(Value(k));
        // Creates the list at its first entry. Headings, widths and types are added together with
        // the column, so the same index means the same column in all of them.
        auto add = [](Value& list, Value v) {
            if (!list.isArray()) list = Value(makeArray());
            list.asArray()->add(std::move(v));
        };
        add(browse->aNaglowek, Value(heading));
        add(browse->aOryginalnaSzerokosc, Value(built));
        add(browse->colType, Value(""));
    }
    // The block reads field n of the selected area's current record at the time it is run, so one
    // block serves all the rows of the walk.
    static Value field(int n) {
        return Value(makeBlock([n](Args&) { return callFunction("FieldGet", Value(n)); }));
    }
    static Value constant(Value v) {
        return Value(makeBlock([v](Args&) { return v; }));
    }
    void print(Value title = Value("Kontrahenci"), Value company = {}) {
        // Creating the object runs the whole printout, so everything a test wants to influence has
        // to be set before this call.
        send(ClassObject("WydrukPrzegladarki"), "new", Value(browse), title, Value(), Value("KLUCZ"), company);
    }
    int count(const std::string& call) const {
        // Counts exact matches of the whole entry; "Naglowek" alone would not find "Naglowek
        // Kontrahenci 90".
        return static_cast<int>(std::count(Druk::now().calls.begin(), Druk::now().calls.end(), call));
    }

    // The classes are registered before the constructor's body runs and leave with the test. The
    // browse is declared after them, so it is released first, while its class is still known.
    ScopedClass job_{Wydruk::later()};
    ScopedClass params_{ParametryWydruku::later()};
    ScopedClass table_{DrukarkaTabela::later()};
    ScopedClass column_{KolumnaWydruku::later()};
    ScopedClass browse_{PrzegladarkaWydruku::later()};
    std::shared_ptr<PrzegladarkaWydruku> browse;
};

TEST_F(WydrukTest, VisibleColumnsShareThePageWidthInProportionToTheirBuiltWidths) {
    column("Nazwa", 100, field(1));
    column("Ukryta", 500, field(1), true);
    column("Id", 300, field(2));
    // The built widths 100 and 300 share the page: 2110 * 100 / 400 = 527.5 and 2110 * 300 / 400 =
    // 1582.5; turned, 2960 gives 740 and 2220. The hidden column's 500 must not enter the sum.
    for (auto [orientation, narrow, wide] : {std::tuple{1.0, 527.5, 1582.5}, std::tuple{2.0, 740.0, 2220.0}}) {
        Druk::now() = Druk{};
        Druk::now().orientation = orientation;
        print();
        ASSERT_EQ(Druk::now().columns.size(), 2u);
        EXPECT_EQ(Druk::now().columns[0], std::make_pair(Value("Nazwa"), narrow));
        EXPECT_EQ(Druk::now().columns[1], std::make_pair(Value("Id"), wide));
        EXPECT_EQ(Druk::now().kinds, (std::vector<int>{0, 1})) << "a number column is of kind 1";
        // Entry 0 is the job's creation with its title, so the paper size is entry 1. Orientation
        // 2 swaps the two sides.
        EXPECT_EQ(Druk::now().calls[1], orientation == 1 ? "Rozpocznij 2110x2960" : "Rozpocznij 2960x2110");
        ASSERT_EQ(Druk::now().rows.size(), 3u);
        EXPECT_EQ(Druk::now().rows[0].size(), 2u) << "no cell for the hidden column";
    }
}

TEST_F(WydrukTest, CellsPrintTheirTextsByTheValuesType) {
    column("Tak", 10, constant(Value(true)));
    column("Nie", 10, constant(Value(false)));
    column("Pusto", 10, constant(Value()));
    column("Liczba", 10, constant(Value(12.5)));
    // The answer depends on the record, so this column proves that blocks are run again for each
    // row: record 1 prints "Nie", record 2 "Tak".
    column("Znacznik", 10, Value(makeBlock([this](Args&) { return recNo() == 2 ? yes : no; })));
    print();
    const auto& rows = Druk::now().rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].at(1), Value("Tak"));
    EXPECT_EQ(rows[0][1].at(1), Value("Nie"));
    EXPECT_EQ(rows[0][2].at(1), Value(""));
    EXPECT_EQ(rows[0][3].size(), 3u) << "a number goes as itself too";
    EXPECT_EQ(rows[0][3].at(2), Value(12.5));
    EXPECT_EQ(rows[0][4].at(1), Value("Nie"));
    EXPECT_EQ(rows[1][4].at(1), Value("Tak")) << "the marked row's tick";
    // Logical values are of kind 2 and numbers of kind 1. The empty value and the marker column
    // are both of kind 0.
    EXPECT_EQ(Druk::now().kinds, (std::vector<int>{2, 2, 0, 1, 0}));
}

TEST_F(WydrukTest, NoRowsPrintOnePageWithBothHeadersAndTheHeadersSitWhereTheyBelong) {
    column("Nazwa", 100, field(1));
    // The filter rejects all three rows, so the walk finds none. The page, both headers and the
    // closing call must come all the same.
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(false); })), Value(".F."));
    print();
    EXPECT_EQ(count("NastepnaStrona"), 1);
    EXPECT_EQ(count("Naglowek Kontrahenci 90"), 1);
    EXPECT_EQ(Druk::now().headerAt, std::vector<double>{2800 - 99});
    EXPECT_TRUE(Druk::now().rowAt.empty());
    EXPECT_EQ(count("Koniec"), 1);
}

TEST_F(WydrukTest, ARowLeftAt111StaysOnThePageAndAt110TheNextRowStartsAPageWithBothHeaders) {
    column("Nazwa", 100, field(1));
    Druk::now().headerLeaves = 400;
    // Row 1 leaves 111, so row 2 is printed there. Row 2 leaves 110, which is too low, so row 3
    // opens page 2 at 400 - 10 = 390. Row 3 also leaves 110, but no row follows it and no third
    // page is begun.
    Druk::now().rowLeaves = [](int row, double) { return row == 1 ? 111.0 : 110.0; };
    print(Value("Kontrahenci"), Value(false));
    EXPECT_EQ(Druk::now().rowAt, (std::vector<double>{390, 111, 390})) << "the first row 10 below the header";
    EXPECT_EQ(count("NastepnaStrona"), 2);
    EXPECT_EQ(Druk::now().firstPage, (std::vector<bool>{true, false}));
    EXPECT_EQ(count("Naglowek Kontrahenci 90"), 2);
    EXPECT_EQ(count("UstawNieDrukujFirmy"), 2) << "every page, without the company flag";
}

TEST_F(WydrukTest, ThePrintoutRunsEachPassTheJobAsksForAndStopsWhenAbandoned) {
    column("Nazwa", 100, field(1));
    Druk::now().passes = 2;
    print();
    EXPECT_EQ(count("Poczatek"), 2);
    EXPECT_EQ(count("Koniec"), 2);
    // No company argument was given, and nil keeps the company header. An explicit false, as in
    // the test before, leaves it out.
    EXPECT_EQ(count("UstawNieDrukujFirmy"), 0);

    Druk::now() = Druk{};
    // The job is refused at its start, so Koniec must not be called. Paging and the position still
    // have to be put back as they were.
    Druk::now().start = false;
    browse->paging = true;
    ScopedClass manager(MenedzerWydruku::later());
    Publics::set("oSqlManager", send(ClassObject("MenedzerWydruku"), "new"));
    goTo(2);
    print();
    EXPECT_EQ(count("Koniec"), 0);
    EXPECT_TRUE(browse->paging) << "paging switched on again";
    EXPECT_EQ(Druk::now().calls.back(), "MaintainPosition 102");
    // The manager is withdrawn before the end of the scope unregisters its class, and before later
    // tests could find it.
    Publics::release("oSqlManager");
}

TEST_F(WydrukTest, AfterThePrintoutTheRowIsTheOneBeforeAlsoOnAPagingBrowse) {
    column("Nazwa", 100, field(1));
    goTo(2);
    print();
    EXPECT_EQ(recNo(), 2);
    EXPECT_EQ(callFunction("Select"), browse->WorkSpace) << "the browse's work area stays selected";

    Druk::now() = Druk{};
    browse->paging = true;
    ScopedClass manager(MenedzerWydruku::later());
    Publics::set("oSqlManager", send(ClassObject("MenedzerWydruku"), "new"));
    // Starts on the last row on purpose: a walk that didn't go to the top first would print one
    // row instead of three.
    goTo(3);
    print();
    EXPECT_EQ(Druk::now().rows.size(), 3u) << "the walk started at the first row";
    const auto& calls = Druk::now().calls;
    // Entries 0 and 1 are the creation and Rozpocznij. Paging is off before any row is read, since
    // a paging browse holds just one page.
    EXPECT_EQ(calls[2], "wylaczPaging") << "paging off before the walk";
    // Paging has to be on again before the position is restored. The argument 103 is the ID noted
    // before the walk, not the record number 3.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"wlaczPaging", "MaintainPosition 103"}));
    EXPECT_TRUE(browse->paging);
    Publics::release("oSqlManager");
}

TEST_F(WydrukTest, TheTitleIsTheEnclosingWindowsCaptionUnlessOneIsGiven) {
    main();
    ListaKontrahentow::tabela = table({"Alfa"}, "druk");
    // The caption holds a carriage return, which must be gone from the printed title: the two
    // words come out joined.
    auto w = list("Kontrahenci\rwszyscy");
    send(ClassObject("WydrukPrzegladarki"), "new", w->Przegladarka, Value(), Value(true));
    EXPECT_EQ(Druk::now().calls[0], "new Kontrahenciwszyscy");
    Druk::now() = Druk{};
    send(ClassObject("WydrukPrzegladarki"), "new", w->Przegladarka, Value(""), Value(true));
    EXPECT_EQ(Druk::now().calls[0], "new Kontrahenciwszyscy") << "an empty title keeps the caption";
}

TEST_F(WydrukTest, AnArrayBrowseIsWalkedByItsRowsAndBackOnItsRow) {
    auto window = dialog({600, 400});
    auto rows = std::make_shared<Przegladarka>();
    Args where{objectValue(window->area()), pointValue({10, 45}), sizeValue({580, 300})};
    rows->init(where);
    rows->setArray(Value(makeArray({Value(makeArray({Value(10)})), Value(makeArray({Value(20)})),
                                    Value(makeArray({Value(30)}))})));
    // The column's block reaches the browse that holds it without keeping it.
    Args column{Value(makeBlock([weak = std::weak_ptr(rows)](Args&) {
                    // The weak pointer avoids a cycle, as the browse owns the column and the
                    // column this block. Locking it is sound here because the browse is alive
                    // while it runs its own column.
                    const Value row = weak.lock()->wiersz();
                    return row.isArray() ? row.asArray()->get(1) : Value();
                })),
                Value(10), Value("Pozycja"), Value(), Value(), Value(), Value("N")};
    rows->addColumn(column);
    rows->create();
    // The starting row is neither the first nor the last, so staying at either end of the walk
    // would show up in the final check.
    rows->idzDo(Value(2));
    send(ClassObject("WydrukPrzegladarki"), "new", Value(rows), Value("Pozycje"));
    ASSERT_EQ(Druk::now().rows.size(), 3u);
    // Element 2 of a cell is the number as such. The three different values prove that the walk
    // moved through the array and didn't print one row three times.
    EXPECT_EQ(Druk::now().rows[0][0].at(2), Value(10));
    EXPECT_EQ(Druk::now().rows[1][0].at(2), Value(20));
    EXPECT_EQ(Druk::now().rows[2][0].at(2), Value(30));
    EXPECT_EQ(Druk::now().kinds, std::vector<int>{1}) << "a number column";
    EXPECT_EQ(rows->numerWiersza().toNumber(0), 2) << "back on the row it was on";
}

TEST_F(WydrukTest, TheTableBrowsesHeadingMenuPrintsTheBrowseOfARecordList) {
    main();
    ListaKontrahentow::tabela = table({"Alfa", "Beta"}, "menu");
    auto w = list("Kontrahenci");
    w->show();
    auto column = std::dynamic_pointer_cast<XbpCustomColumn>(send(w->Przegladarka, "getColumn", Value(1)).asObject());
    ASSERT_TRUE(column);
    // The answer is set before the click, because the click opens the menu and needs the choice
    // ready.
    gui.answerMenu(18);
    gui.rightClick(column->Heading, Point{1, 1});
    // Stops here if the menu entry printed nothing, since reading calls[0] of an empty list would
    // be undefined.
    ASSERT_FALSE(Druk::now().calls.empty());
    EXPECT_EQ(Druk::now().calls[0], "new Kontrahenci");
    EXPECT_EQ(Druk::now().rows.size(), 2u);
    EXPECT_EQ(Druk::now().columns.size(), 2u);
}

}  // namespace
}  // namespace kad
