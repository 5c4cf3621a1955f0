// The table browse's context menus, driven only by right clicks and scripted
// answers: the heading menu's eighteen positions, what it enables, its list of
// hidden columns and its items; the cell menu's items by the table's fields,
// the host's classes and the owner's buttons, the moves, the output classes,
// and its safety: the contractor query with the short name bound, the e-mail
// address checked, disabled buttons left alone and the caller's work area kept.
#include <gtest/gtest.h>

#include "browse/XbpCustomColumn.h"
#include "controls/RamkaPrzyciskow.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/Xql.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpStatic.h"
#include "platform/os/Launcher.h"
#include "platform/os/RecordingLauncher.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/text/Literal.h"
#include "tests/browse/ToolsFixture.h"
#include "tests/support/BrowseOutputDoubles.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// A table browse whose width fitting records its calls instead of acting, so
// a menu item is seen to call it with its arguments; its moving of columns is
// a host's override, by name, of the base's protected hook.
class RecordingBrowse : public ProstaPrzegladarka {
public:
    // Both names share one recorder, and the base class given to standIn supplies the rest of the
    // browse. moveColumn is registered as protected, so that the tests can tell a send from the
    // library's own menu from one made outside the class, which is refused.
    static const ClassInfo& later() {
        return later::standIn<RecordingBrowse, ProstaPrzegladarka>("RecordingBrowse", [](ClassBuilder<RecordingBrowse>& c) {
            for (const char* name : {"przeskalujProporcjonalnie", "moveColumn"})
                c.method(
                    name,
                    [n = std::string(name)](RecordingBrowse& b, Args& a) {
                        // A call is kept as its name followed by its arguments as text, such as
                        // "moveColumn{2, -1}"; without arguments it ends in "{}".
                        b.calls.push_back(n + Var2Char(Value(makeArray(std::vector<Value>(a.begin(), a.end())))));
                        return Value();
                    },
                    std::string(name) == "moveColumn" ? Vis::Protected : Vis::Exported);
        });
    }
    KAD_LATER_VIEW(RecordingBrowse)
    std::vector<std::string> calls;
};

// A record list window with its frame of buttons.
class PlanZPrzyciskami : public later::Plan {
public:
    // Adds one member to the plain list window. The menu finds Ramka on the browse's owner by name
    // and builds ~Operacje from the buttons in it.
    static const ClassInfo& later() {
        return later::standIn<PlanZPrzyciskami, later::Plan>(
            "PlanZPrzyciskami", [](ClassBuilder<PlanZPrzyciskami>& c) { c.member("Ramka", &PlanZPrzyciskami::Ramka); });
    }
    KAD_LATER_VIEW(PlanZPrzyciskami)
    Value Ramka;
};

using Items = std::vector<std::string>;

// Performs the right clicks of both menus with answers queued beforehand and hands back the menus
// that were shown. The class registrations held as members last for one test; being members, they
// are released in reverse order and before the base fixture is taken down.
class ContextMenuTest : public ToolsTest {
protected:
    // With the recording launcher installed, the e-mail item notes a command line and starts no
    // program. The previous launcher is kept for the destructor.
    ContextMenuTest() {
        launcher = std::make_shared<RecordingLauncher>();
        previousLauncher = Launcher::install(launcher);
    }
    // Launcher, query, SQL manager and dictionary are shared by the whole process. Left in place,
    // they would let the next test's cell menu find a contractor that test never set up.
    ~ContextMenuTest() override {
        Launcher::install(previousLauncher);
        callFunction("XqlClose");
        Publics::set("oSqlManager", Value());
        DataDictionary::uninstallAll();
    }

    // A browse of `columns` columns C1..Cn over a table of `rows` records (C1 of record n is "r<n>").
    std::shared_ptr<ProstaPrzegladarka> columns(int n, int rows = 3, const char* cls = "ProstaPrzegladarka") {
        std::vector<Value> fields;
        for (int i = 1; i <= n; ++i) fields.push_back(fieldRow(("C" + std::to_string(i)).c_str(), "C", 8));
        std::vector<std::vector<Value>> data;
        for (int r = 1; r <= rows; ++r) {
            std::vector<Value> row;
            // The text names its record and column, so "r3c2" on the clipboard can only have come
            // from column 2 of record 3.
            for (int i = 1; i <= n; ++i) row.push_back(Value("r" + std::to_string(r) + "c" + std::to_string(i)));
            data.push_back(row);
        }
        dbf("c", fields, data);
        auto b = openAs(cls, "c");
        for (int i = 1; i <= n; ++i) {
            const std::string name = "C" + std::to_string(i);
            column(b, field(name.c_str()), "Kolumna " + std::to_string(i));
        }
        // Settled before it is handed out, because onCell takes the place of its click from the
        // rows of the data area.
        settle(b);
        return b;
    }

    std::shared_ptr<ProstaPrzegladarka> openAs(const char* cls, const std::string& name, Value owner = {},
                                               Value into = {}) {
        // Without a parent the browse goes into the shared dialog, which is made on first use. A
        // test with its own window passes the owner and the parent, since the owner is where the
        // menu looks for buttons.
        if (into.isNil()) {
            if (!dlg) dlg = dialog({500, 400});
            into = Value(dlg->area());
        }
        const Value b = send(ClassObject(cls), "new", into, owner, pairOf(0, 0), pairOf(480, 300),
                             Value((folder.path() / name).string()));
        send(b, "create");
        // The cast gives null for a class that is not a table browse; the object itself was made
        // by class name, so the compiler cannot check it.
        return std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
    }

    static void hide(const std::shared_ptr<ProstaPrzegladarka>& b, int n) { send(Value(b), "ukryjKolumne", Value(n)); }
    // A hidden column answers 0 here, so the tests use this next to isVisible.
    static double width(const std::shared_ptr<ProstaPrzegladarka>& b, int n) {
        return send(b->GetColumn(n), "currentSize").asArray()->get(1).toNumber();
    }

    // Right-clicks a heading with those answers queued; answers the menus shown.
    std::vector<MenuRequest> onHeading(const std::shared_ptr<ProstaPrzegladarka>& b, int n, std::vector<int> answers) {
        // The script keeps the menus of the whole test; the count taken now marks where those of
        // this click begin.
        const std::size_t before = gui.script().menus().size();
        // Queued before the click, because the menus are answered while it is being handled. Each
        // menu takes one number, counted from 1, and 0 closes it without a choice: {6, 0} opens
        // the submenu at position 6 and leaves it.
        for (int a : answers) gui.answerMenu(a);
        gui.rightClick(columnOf(b, n)->Heading, Point{1, 1});
        const auto all = gui.script().menus();
        return std::vector<MenuRequest>(all.begin() + static_cast<long>(before), all.end());
    }

    // Right-clicks a data cell with those answers queued; answers the menus shown.
    std::vector<MenuRequest> onCell(const std::shared_ptr<ProstaPrzegladarka>& b, int n, int row,
                                    std::vector<int> answers) {
        const std::size_t before = gui.script().menus().size();
        for (int a : answers) gui.answerMenu(a);
        const auto col = columnOf(b, n);
        // The row's rectangle is in the data area's own coordinates with y growing upwards, so
        // left + 5 and bottom + 3 fall inside the row.
        const Rect r = col->DataArea->rowRect(row);
        gui.rightClick(col->DataArea, Point{r.left + 5, r.bottom + 3});
        const auto all = gui.script().menus();
        return std::vector<MenuRequest>(all.begin() + static_cast<long>(before), all.end());
    }
    // The cursor goes to the row: its record becomes the current one.
    static void choose(const std::shared_ptr<ProstaPrzegladarka>& b, int row) {
        // A right click alone does not make its row the current record, and the contractor and
        // goods items read the current record. Tests that depend on it move the cursor first.
        b->GotoItem(row, 1);
        b->ForceStable();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(b->RowPos, row);
    }
    // Answers the position as the menu script expects it, from 1 and with separators counted. A
    // missing caption gives 0, and of two equal captions the first is taken.
    static int at(const MenuRequest& m, const std::string& caption) {
        for (std::size_t i = 0; i < m.items.size(); ++i)
            if (m.items[i] == caption) return static_cast<int>(i + 1);
        return 0;
    }
    // Picks a cell-menu item by its caption, a submenu's item by two.
    void pick(const std::shared_ptr<ProstaPrzegladarka>& b, int n, int row, const std::string& caption,
              const std::string& inSubmenu = {}) {
        // The position depends on the fields, the host's classes and the owner's buttons, so it is
        // read from a menu opened once and closed with 0. The pick then opens the menu again, and
        // a submenu item takes three openings in all. A test that counts queries or menus should
        // use onCell, where one call is one click.
        const int top = at(onCell(b, n, row, {0}).at(0), caption);
        ASSERT_NE(top, 0) << caption;
        if (inSubmenu.empty()) {
            onCell(b, n, row, {top});
            return;
        }
        const int sub = at(onCell(b, n, row, {top, 0}).at(1), inSubmenu);
        ASSERT_NE(sub, 0) << inSubmenu;
        onCell(b, n, row, {top, sub});
    }

    // Selects the caller's area again after reading, so that this check does not disturb later
    // expectations about the selected area.
    static int recordOf(const std::shared_ptr<ProstaPrzegladarka>& b) {
        const int before = static_cast<int>(callFunction("Select").toNumber());
        callFunction("DbSelectArea", b->WorkSpace);
        const int r = static_cast<int>(callFunction("RecNo").toNumber());
        callFunction("DbSelectArea", Value(before));
        return r;
    }

    // KLIENT on SQLite with those short names and e-mail addresses.
    void klient(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::filesystem::create_directories(folder.path() / "Tabele");
        // The order matters: the dictionary with the fields of KLIENT must be in place before
        // createTables, which is given just the table's name. Earlier dictionaries are removed
        // first, so that this one alone describes the table.
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"KLIENT", false, true, {{"NAZWA_SKR", 'C', 20, 0, ""}, {"EMAIL", 'C', 40, 0, ""}}, {}});
        DataDictionary::install(d);
        Publics::set("KatalogKorzenia", Value(folder.path().string() + "/"));
        const Value m = send(ClassObject("SqlManager"), "new", Value("SQLite3"), Value(folder.path().string()),
                             Value("test"), Value(""), Value(""), arr({Value("KLIENT")}), Value(false), Value(0));
        Publics::set("oSqlManager", m);
        auto manager = std::dynamic_pointer_cast<SqlManager>(m.asObject());
        manager->createTables({"KLIENT"});
        // The values are bound as parameters, so a name with an apostrophe, such as O'Brien, is
        // stored as it is.
        for (const auto& [name, email] : rows)
            manager->session()->execute("INSERT INTO KLIENT (NAZWA_SKR, EMAIL) VALUES (?, ?)",
                                        {Value(name), Value(email)});
    }

    // A browsed document table with a contractor column, and the goods fields when asked.
    std::shared_ptr<ProstaPrzegladarka> documents(const std::vector<std::string>& shortNames, bool goods = false,
                                                  Value owner = {}, Value into = {}) {
        // At 20 characters wide, the field gives short names back padded with blanks. The tests
        // trim before comparing, except where the padding itself is checked.
        std::vector<Value> fields{fieldRow("NAZWA_SKR", "C", 20)};
        if (goods) {
            fields.push_back(fieldRow("MAGAZYN", "C", 3));
            fields.push_back(fieldRow("INDEX", "C", 10));
        }
        std::vector<std::vector<Value>> rows;
        int n = 0;
        for (const std::string& s : shortNames) {
            ++n;
            // Record n carries "Mn" and "IXn", so the arguments of a goods item show which record
            // they were read from.
            if (goods) rows.push_back({Value(s), Value("M" + std::to_string(n)), Value("IX" + std::to_string(n))});
            else rows.push_back({Value(s)});
        }
        dbf("dok", fields, rows);
        auto b = openAs("ProstaPrzegladarka", "dok", owner, into);
        column(b, field("NAZWA_SKR"), "Kontrahent");
        settle(b);
        return b;
    }

    std::shared_ptr<RecordingLauncher> launcher;
    std::shared_ptr<Launcher> previousLauncher;
    ScopedClass recording{RecordingBrowse::later()};
    ScopedClass plan{PlanZPrzyciskami::later()};
    later::BrowseOutputDoubles output;
    ScopedClass import{recordingClass("ImportPrzegladarki")};
    // The waiting window also records its destroy, so a test can see that it was closed again.
    ScopedClass wait{recordingClass("OknoOczekiwania", "destroy")};
};

// Tests pick by position, counted from 1 with the empty separators included: ~Sortuj is 4, ~Odkryj
// 6, the default settings 9 and printing 18. An item added in between shifts the numbers used
// below, while the enabled flags are indexed from 0, one less than the position.
const Items kHeadingCaptions{"~Przywróć domyślną szerokość"_cp,
                             "Przesuń w lewo"_cp,
                             "Przesuń w prawo"_cp,
                             "~Sortuj",
                             "~Ukryj",
                             "~Odkryj",
                             "Dop~asuj kolumnę do szerokości okna"_cp,
                             "",
                             "P~rzywróć domyślne ustawienia tabeli"_cp,
                             "Dopasu~j tabelę do szerokości okna"_cp,
                             "",
                             "Prze~licz liczbę pozycji"_cp,
                             "S~umuj według kolumny"_cp,
                             "~Odśwież zawartość tabeli"_cp,
                             "",
                             "~Eksport zawartości tabeli"_cp,
                             "~Import zawartości tabeli"_cp,
                             "~Drukuj zawartości tabeli"_cp};

// Heading menu -----------------------------------------------------------------------

TEST_F(ContextMenuTest, AOneColumnBrowseHasNoHeadingMenu) {
    auto b = columns(1);
    EXPECT_TRUE(onHeading(b, 1, {}).empty()) << "no menu, so no answer was asked for";
    // Called directly, the method answers NIL, so the missing menu is its decision and not a click
    // that went astray.
    EXPECT_TRUE(send(Value(b), "NaglowekRbDown", pairOf(1, 1), Value(columnOf(b, 1)->Heading)).isNil());
    b->destroy();
}

TEST_F(ContextMenuTest, TheHeadingMenuHasItsEighteenPositionsAndEnablesByTheColumns) {
    dbf("s", {fieldRow("KOD", "C", 4), fieldRow("NAZWA", "C", 8), fieldRow("OPIS", "C", 8)},
        {{Value("1"), Value("b"), Value("x")}, {Value("2"), Value("a"), Value("y")}});
    auto b = open("s");
    // The orders must be made in the browse's own area. They are numbered as created, 1 on KOD and
    // 2 on NAZWA, and the last argument of column ties a column to its order. Opis gets none and
    // therefore has no sort button.
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdCreate", Value((folder.path() / "s_k").string()), Value("KOD"));
    callFunction("OrdCreate", Value((folder.path() / "s_n").string()), Value("NAZWA"));
    column(b, field("KOD"), "Kod", Value(), Value(1));
    column(b, field("NAZWA"), "Nazwa", Value(), Value(2));
    column(b, field("OPIS"), "Opis");
    settle(b);

    const auto shown = onHeading(b, 2, {0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].items, kHeadingCaptions);
    const std::vector<bool> enabled(18, true);
    std::vector<bool> expected = enabled;
    expected[5] = false;  // nothing hidden: ~Odkryj is off
    // The whole vector is compared, so a position switched off by mistake fails here as well.
    EXPECT_EQ(shown[0].enabled, expected);
    // Off, ~Odkryj does not even open.
    EXPECT_EQ(onHeading(b, 2, {6}).size(), 1u);

    // ~Sortuj is there only for a column with a sort button, and acts as a click on it.
    EXPECT_FALSE(onHeading(b, 3, {0}).at(0).enabled[3]);
    ASSERT_EQ(b->nIndeks, 1);
    onHeading(b, 3, {4});
    EXPECT_EQ(b->nIndeks, 1) << "picked anyway, the disabled item does nothing";
    onHeading(b, 2, {4});
    // The browse's own number and the order in focus in its work area have to change together.
    EXPECT_EQ(b->nIndeks, 2);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("OrdSetFocus"), Value(2));

    // The last column shown cannot be hidden.
    hide(b, 1);
    hide(b, 3);
    // With columns 1 and 3 hidden, column 2 is the last one shown. The two flags are now the
    // reverse of the first menu's: index 4, ~Ukryj, is off and index 5, ~Odkryj, is on.
    const auto last = onHeading(b, 2, {0}).at(0);
    EXPECT_FALSE(last.enabled[4]);
    EXPECT_TRUE(last.enabled[5]);
    b->destroy();
}

// The heading menu opens where the heading was clicked, not a heading's
// height above the browse's bottom edge.
TEST_F(ContextMenuTest, TheHeadingMenuOpensAtTheClick) {
    auto b = columns(3);
    settle(b);
    // The third column is tried too, since a menu placed at the browse's left edge could pass for
    // the first one.
    for (const int n : {1, 3}) {
        const auto shown = onHeading(b, n, {0});
        ASSERT_EQ(shown.size(), 1u);
        // onHeading clicks at {1, 1} inside the heading, so the menu's point must be the heading's
        // screen origin plus one pixel each way.
        const Point heading = columnOf(b, n)->Heading->screenOrigin();
        EXPECT_EQ(shown[0].at.x, heading.x + 1) << "column " << n;
        EXPECT_EQ(shown[0].at.y, heading.y + 1) << "column " << n;
    }
    b->destroy();
}

TEST_F(ContextMenuTest, OdkryjListsTheHiddenColumnsInOrderAndShowsTheOnePicked) {
    dbf("h", {fieldRow("C1", "C", 4), fieldRow("C2", "C", 4), fieldRow("C3", "C", 4), fieldRow("C4", "C", 4),
              fieldRow("C5", "C", 4)},
        {{Value("a"), Value("b"), Value("c"), Value("d"), Value("e")}});
    auto b = open("h");
    for (int i = 1; i <= 4; ++i) column(b, field(("C" + std::to_string(i)).c_str()), "Kolumna " + std::to_string(i));
    // Added without a width, the fifth column starts collapsed: its default width is 0.
    std::vector<Value> args{field("C5"), Value(), Value("Bardzo długi nagłówek piątej"_cp), Value(), Value(),
                            Value(),     Value(), Value()};
    Args a(args.begin(), args.end());
    b->AddColumn(a);
    settle(b);
    // A default width of 0 cannot be used to show the column again, so its caption has to supply
    // the width.
    ASSERT_EQ(b->aOryginalnaSzerokosc->get(5).toNumber(), 0);
    const double original2 = b->aOryginalnaSzerokosc->get(2).toNumber();
    hide(b, 2);
    send(b->GetColumn(5), "hide");

    const auto shown = onHeading(b, 1, {6, 0});
    // Two menus come from one click: the heading menu and the list that ~Odkryj opens, which the
    // second answer, 0, leaves without a choice.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].enabled[5]);
    EXPECT_EQ(shown[1].items, (Items{"Kolumna 2", "Bardzo długi nagłówek piątej"_cp}));

    // The caption's label is the static of type 1 among the heading's children. Its width is
    // measured here because it depends on the font.
    double label = 0;
    for (const auto& child : columnOf(b, 5)->Heading->children())
        if (auto s = std::dynamic_pointer_cast<XbpStatic>(child); s && s->type == 1)
            label = send(Value(std::static_pointer_cast<Object>(child)), "currentSize").asArray()->get(1).toNumber();
    ASSERT_GT(label, 0);
    // The 2 is a position in the list and not a column number: the list holds columns 2 and 5, so
    // the second entry is column 5. Once that is shown, column 2 is the sole entry and is picked
    // with 1.
    onHeading(b, 1, {6, 2});
    EXPECT_EQ(width(b, 5), label + 15) << "widened to its caption and 15 pixels";
    EXPECT_TRUE(columnOf(b, 5)->isVisible());
    EXPECT_EQ(width(b, 2), 0) << "the other one stays hidden";

    onHeading(b, 1, {6, 1});
    // A column comes back with the larger of two widths, its default or its caption plus 15.
    // Column 5 had a default of 0 and took the caption; column 2 takes its default.
    EXPECT_EQ(width(b, 2), original2) << "its default is wider than its caption and 15";
    EXPECT_TRUE(columnOf(b, 2)->isVisible());
    EXPECT_TRUE(send(Value(b), "MenuOdkryj", Value(1)) == Value(b)) << "no hidden column is left";
    b->destroy();
}

TEST_F(ContextMenuTest, HeadingItemsMoveHideAndRestoreTheClickedColumn) {
    auto b = columns(4);
    // Position 3 moves the clicked column right and position 2 moves it left. The click names the
    // column, not its place: column 2 goes from {1, 2, 3, 4} to {1, 3, 2, 4}, and two moves left
    // bring it through {1, 2, 3, 4} to {2, 1, 3, 4}.
    onHeading(b, 2, {3});
    EXPECT_EQ(Var2Char(Value(b->Scrollable)), "{1, 3, 2, 4}");
    onHeading(b, 2, {2});
    onHeading(b, 2, {2});
    EXPECT_EQ(Var2Char(Value(b->Scrollable)), "{2, 1, 3, 4}");
    EXPECT_EQ(Var2Char(b->aPoczatkowaKolejnosc), "{1, 2, 3, 4}") << "the first order is kept";

    onHeading(b, 3, {5});
    EXPECT_EQ(width(b, 3), 0);
    EXPECT_FALSE(columnOf(b, 3)->isVisible());
    // Changes the width to 40 and keeps the height, so that the first item has a width to restore.
    send(b->GetColumn(4), "SetSize", pairOf(40, static_cast<int>(send(b->GetColumn(4), "currentSize").asArray()->get(2).toNumber())));
    onHeading(b, 4, {1});
    EXPECT_EQ(width(b, 4), b->aOryginalnaSzerokosc->get(4).toNumber()) << "back to its default width exactly";
    // The first item restores one column; bringing hidden columns back as well belongs to position
    // 9.
    EXPECT_EQ(width(b, 3), 0) << "only the clicked column";
    b->destroy();
}

// The library's own menu reaches a host's override of a protected hook by
// name, while code from outside the class still cannot send it.
TEST_F(ContextMenuTest, MovingItemsReachAHostsOverrideOfTheProtectedHook) {
    auto b = std::dynamic_pointer_cast<RecordingBrowse>(columns(3, 3, "RecordingBrowse"));
    ASSERT_TRUE(b);
    onHeading(b, 2, {2});
    onHeading(b, 3, {3});
    // The arguments are the clicked column and the direction, -1 for left and 1 for right.
    EXPECT_EQ(b->calls, (Items{"moveColumn{2, -1}", "moveColumn{3, 1}"}));
    EXPECT_EQ(Var2Char(Value(b->Scrollable)), "{1, 2, 3}") << "the override acted instead of the base";
    // guarded turns a raised error into a value. The same name sent from the test has to raise, so
    // the two recorded calls got through because the library's own class sent them.
    EXPECT_TRUE(guarded([&] { send(Value(b), "moveColumn", Value(1), Value(1)); }).has_value());
    b->destroy();
}

TEST_F(ContextMenuTest, HeadingItemsCallTheBrowsesToolsForTheClickedColumn) {
    auto b = std::dynamic_pointer_cast<RecordingBrowse>(columns(3, 3, "RecordingBrowse"));
    ASSERT_TRUE(b);
    b->ImportujNadpisujacWgKlucza(Value("NIP"));
    // Position 7 hands over the clicked column and a true flag, position 10 no arguments at all:
    // the first fits one column, the second the table.
    for (int item : {7, 10}) onHeading(b, 2, {item});
    EXPECT_EQ(b->calls, (Items{"przeskalujProporcjonalnie{2, .T.}", "przeskalujProporcjonalnie{}"}));

    onHeading(b, 2, {12});
    EXPECT_EQ(texts(MessageKind::Powiadomienie), Items{"W tabeli znajduje się 3 pozycji."_cp});
    // Counting the records shows a waiting window; a destroy that did not come would leave it open
    // after the count.
    EXPECT_EQ(HostCalls::count("OknoOczekiwania", "destroy"), 1u);

    onHeading(b, 2, {13});
    ASSERT_EQ(texts(MessageKind::InfoBox).size(), 1u);
    // rfind with position 0 looks only at the start of the text, so the numbers that follow do not
    // matter here.
    EXPECT_EQ(texts(MessageKind::InfoBox)[0].rfind("Podsumowanie kolumny \"Kolumna 2\"\r\n", 0), 0u);

    for (int item : {16, 17, 18}) onHeading(b, 2, {item});
    const Value me(std::static_pointer_cast<Object>(b));
    ASSERT_EQ(later::EksportPrzegladarki::calls().size(), 1u);
    EXPECT_TRUE(later::EksportPrzegladarki::calls().back() == Args{me});
    const Args imported = callOf("ImportPrzegladarki", "init");
    // The import gets the browse and the list of key fields, which is why a key was added at the
    // start of the test.
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_TRUE(imported[0] == me);
    EXPECT_EQ(Var2Char(imported[1]), "{NIP}");
    ASSERT_EQ(later::WydrukPrzegladarki::calls().size(), 1u);
    const Args printed = later::WydrukPrzegladarki::calls().back();
    // Printing takes three arguments, the browse, NIL and true; the cell menu below must pass the
    // same ones.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[0] == me);
    EXPECT_TRUE(printed[1].isNil());
    EXPECT_EQ(printed[2], Value(true));
    // The recorded import call holds the browse as an argument, so it is dropped before the browse
    // is destroyed.
    HostCalls::clear();
    b->destroy();
}

TEST_F(ContextMenuTest, DefaultSettingsBringBackWidthsHiddenColumnsAndTheFirstOrder) {
    auto b = columns(4);
    const Value first = b->aPoczatkowaKolejnosc;
    ASSERT_EQ(Var2Char(first), "{1, 2, 3, 4}");
    send(b->GetColumn(1), "SetSize", pairOf(200, static_cast<int>(send(b->GetColumn(1), "currentSize").asArray()->get(2).toNumber())));
    hide(b, 3);
    // Moved as a drag moves it: only Scrollable changes.
    b->Scrollable = makeArray({Value(2), Value(1), Value(4), Value(3)});
    // Assigning Scrollable changes just the order; Rearrange then places the columns by it.
    b->Rearrange();

    onHeading(b, 1, {9});
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(width(b, i), b->aOryginalnaSzerokosc->get(static_cast<std::size_t>(i)).toNumber());
        EXPECT_TRUE(columnOf(b, i)->isVisible());
    }
    // The hidden column, the changed width and the swapped order {2, 1, 4, 3} are undone by one
    // item.
    EXPECT_EQ(Var2Char(Value(b->Scrollable)), "{1, 2, 3, 4}");
    // If both were the same array, the next move would change the kept order too, and there would
    // be nothing left to return to.
    EXPECT_FALSE(b->Scrollable == first.asArray()) << "a copy, not the kept order itself";
    b->destroy();
}

TEST_F(ContextMenuTest, RefreshingFromTheHeadingGoesToTheFirstRecordOfTheBrowsesOwnTable) {
    auto b = columns(2, 5);
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoto", Value(4));
    const int other = dbf("inna", {fieldRow("X", "C", 1)}, {{Value("a")}, {Value("b")}, {Value("c")}});
    // Neither table stands on its first record, the browse's being on 4 and the caller's on 3, so
    // moving the wrong one would show.
    callFunction("DbGoto", Value(3));

    // The item marks lOdswiez, goes to the first record and refreshes; the refresh reads the mark
    // and clears it.
    onHeading(b, 1, {14});
    EXPECT_EQ(recordOf(b), 1);
    EXPECT_FALSE(b->lOdswiez) << "the refresh that followed cleared it";
    EXPECT_EQ(callFunction("Select").toNumber(), other);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 3) << "the caller's table did not move";

    // With refreshes held off the mark it set stays.
    b->lRefresh = false;
    onHeading(b, 1, {14});
    EXPECT_TRUE(b->lOdswiez);
    b->destroy();
}

// Cell menu -------------------------------------------------------------------------

TEST_F(ContextMenuTest, TheCellMenuOfAPlainTableAndTheRecordItemOfDiagnosticMode) {
    auto b = columns(2);
    const Items plain{"~Kopiuj",
                      "~Poruszanie się"_cp,
                      "",
                      "Prze~licz liczbę pozycji"_cp,
                      "S~umuj według kolumny"_cp,
                      "O~dśwież"_cp,
                      "",
                      "~Eksport zawartości tabeli"_cp,
                      "~Import zawartości tabeli"_cp,
                      "~Drukuj zawartości tabeli"_cp,
                      "",
                      "Pokaż ~autora"_cp};
    EXPECT_EQ(onCell(b, 1, 1, {0}).at(0).items, plain);
    EXPECT_EQ(onCell(b, 1, 1, {2, 0}).at(1).items,
              (Items{"~Pierwszy rekord", "Pop~rzedni rekord", "~Następny rekord"_cp, "~Ostatni rekord"}));

    Diagnostyka::setWlaczona(true);
    Items diagnostic = plain;
    // Inserted before the last entry, so showing the record takes position 12 and the author moves
    // to 13.
    diagnostic.insert(diagnostic.end() - 1, "Pokaż ~rekord"_cp);
    EXPECT_EQ(onCell(b, 1, 1, {0}).at(0).items, diagnostic);
    const int other = dbf("inna", {fieldRow("X", "C", 1)}, {{Value("a")}});
    // Row 2 is clicked while the cursor is on row 1 and another table is selected. The text shown
    // is that of r1c1, so the item tells the browse's current record and not the clicked row.
    onCell(b, 1, 2, {12});
    ASSERT_EQ(texts(MessageKind::Powiadomienie).size(), 1u);
    EXPECT_NE(texts(MessageKind::Powiadomienie)[0].find("(C) -> r1c1"), std::string::npos)
        << "the browse's record";
    EXPECT_EQ(callFunction("Select").toNumber(), other);
    b->destroy();
}

TEST_F(ContextMenuTest, CellItemsCopyMoveSumRefreshAndHandTheBrowseOn) {
    auto b = std::dynamic_pointer_cast<RecordingBrowse>(columns(2, 4, "RecordingBrowse"));
    // Copying is the item that follows the click: the cursor is still on row 1, yet the text comes
    // from row 3.
    pick(b, 2, 3, "~Kopiuj");
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("r3c2")) << "the clicked cell";

    const std::string moves = "~Poruszanie się"_cp;
    pick(b, 1, 1, moves, "Pop~rzedni rekord");
    EXPECT_EQ(recordOf(b), 1) << "the first record stays";
    // Each move starts where the last one ended, so the order of these steps is part of the test:
    // 1, then 4, 4 again at the end of the table, 3, 1 and 2.
    pick(b, 1, 1, moves, "~Ostatni rekord");
    EXPECT_EQ(recordOf(b), 4);
    pick(b, 1, 1, moves, "~Następny rekord"_cp);
    EXPECT_EQ(recordOf(b), 4) << "the last record stays";
    pick(b, 1, 1, moves, "Pop~rzedni rekord");
    EXPECT_EQ(recordOf(b), 3);
    pick(b, 1, 1, moves, "~Pierwszy rekord");
    EXPECT_EQ(recordOf(b), 1);
    pick(b, 1, 1, moves, "~Następny rekord"_cp);
    EXPECT_EQ(recordOf(b), 2);

    pick(b, 1, 1, "Prze~licz liczbę pozycji"_cp);
    EXPECT_EQ(texts(MessageKind::Powiadomienie), Items{"W tabeli znajduje się 4 pozycji."_cp});
    // Drops the message about the count, so that the checks below see what the later items add.
    messages.clear();
    pick(b, 2, 1, "S~umuj według kolumny"_cp);
    ASSERT_EQ(texts(MessageKind::InfoBox).size(), 1u);
    EXPECT_EQ(texts(MessageKind::InfoBox)[0].rfind("Podsumowanie kolumny \"Kolumna 2\"", 0), 0u);
    b->lOdswiez = false;
    b->lSupressRefresh = true;
    pick(b, 1, 1, "O~dśwież"_cp);
    EXPECT_FALSE(b->lOdswiez) << "Odswiez marked it and its RefreshAll read it";

    b->ImportujNadpisujacWgKlucza(Value("KOD"));
    for (const std::string& item :
         {"~Eksport zawartości tabeli"_cp, "~Import zawartości tabeli"_cp, "~Drukuj zawartości tabeli"_cp})
        pick(b, 1, 1, item);
    // The recorded argument is compared with this very object, so a call made for another browse
    // would fail.
    const Value me(std::static_pointer_cast<Object>(b));
    ASSERT_EQ(later::EksportPrzegladarki::calls().size(), 1u);
    EXPECT_TRUE(later::EksportPrzegladarki::calls().back() == Args{me});
    const Args imported = callOf("ImportPrzegladarki", "init");
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(Var2Char(imported[1]), "{KOD}");
    ASSERT_EQ(later::WydrukPrzegladarki::calls().size(), 1u);
    const Args printed = later::WydrukPrzegladarki::calls().back();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[1].isNil());
    EXPECT_EQ(printed[2], Value(true));
    HostCalls::clear();

    messages.clear();
    pick(b, 1, 1, "Pokaż ~autora"_cp);
    // The table has none of the four fields the author lines are made from.
    EXPECT_EQ(texts(MessageKind::Powiadomienie), Items{"Brak informacji o autorze"});
    b->destroy();
}

TEST_F(ContextMenuTest, OperacjeListsTheOwnersButtonsAndPressesOnlyEnabledOnes) {
    auto window = std::make_shared<PlanZPrzyciskami>();
    window->border = 9;
    Args wa{Value(), Value(), pairOf(100, 100), pairOf(516, 439)};
    window->create(wa);
    const Value bar = send(ClassObject("RamkaPrzyciskow"), "new", Value(window->area()));
    // The frame can be set only now, because it needs the area of a window that has already been
    // created.
    window->Ramka = bar;
    int pressed = 0;
    const Value press = block([&](Args&) { ++pressed; });
    // Three kinds of button: a caption with blanks around it, a plain caption and no caption. The
    // menu trims the first and names the third by its place, as the list checked below shows.
    send(bar, "dodaj", Value(" Nowy "), Value(), Value(), press);
    send(bar, "dodaj", Value("Usuń"_cp), Value(), Value(), press);
    send(bar, "dodaj", Value(), Value(7), Value(), press);
    dbf("p", {fieldRow("C1", "C", 4)}, {{Value("a")}});
    auto b = openAs("ProstaPrzegladarka", "p", Value(window), Value(window->area()));
    column(b, field("C1"), "C1");
    settle(b);

    const auto shown = onCell(b, 1, 1, {3, 0});
    ASSERT_EQ(shown.size(), 2u);
    // ~Operacje stands third, right after copying and moving, so {3, n} picks the button at place
    // n.
    EXPECT_EQ(shown[0].items.at(2), "~Operacje");
    EXPECT_EQ(shown[1].items, (Items{"Nowy", "Usuń"_cp, "Użyj przycisku 3"_cp}));

    onCell(b, 1, 1, {3, 2});
    EXPECT_EQ(pressed, 1) << "the button's own action, through its activation event";
    const Value first = get(bar, "Przycisk").asArray()->get(1);
    send(first, "disable");
    // The disabled button keeps its place in the list. Had it been dropped, position 1 would be
    // the second button and the count would rise to 2.
    onCell(b, 1, 1, {3, 1});
    EXPECT_EQ(pressed, 1) << "a disabled button runs nothing";

    // An owner without a frame gives no ~Operacje.
    auto elsewhere = columns(1);
    EXPECT_EQ(at(onCell(elsewhere, 1, 1, {0}).at(0), "~Operacje"), 0);
    elsewhere->destroy();
    // Destroyed before the window, because this browse stands in that window's area.
    b->destroy();
    window->destroy();
}

TEST_F(ContextMenuTest, ContractorAndGoodsItemsFollowTheFieldsAndTheHostsClasses) {
    klient({{"ACME", ""}, {"Beta", "biuro@beta.pl"}});
    // The host's classes exist for this test alone. The menu offers the edit and turnover items
    // only when it finds them, as the next test shows from the other side.
    ScopedClass contractors(recordingClass("PlanKlientow", "EdytujKontrahenta"));
    ScopedClass report(recordingClass("RaportObrotowSkrocony"));
    ScopedClass goodsScreen(recordingClass("PlanTowarow", "EdytujTowar"));
    auto b = documents({"ACME", "Beta"}, true);

    const Items acme = onCell(b, 1, 1, {0}).at(0).items;
    const Items expected{"~Kopiuj",
                         "~Poruszanie się"_cp,
                         "",
                         "Edycja ~kontrahenta",
                         "Zestawienie ~obrotów kontrahenta"_cp,
                         "Edycja ~towaru",
                         "Zestawienie ~obrotów towaru"_cp,
                         ""};
    EXPECT_EQ(Items(acme.begin(), acme.begin() + 8), expected) << "no e-mail item, no separator before the goods";
    choose(b, 2);
    EXPECT_EQ(at(onCell(b, 1, 2, {0}).at(0), "Wyślij ~E-mail do kontrahenta"_cp), 5) << "after the contractor's edit";
    // Back to the record without an address: with Beta current, the e-mail item takes position 5
    // and pushes the later ones down, and the picks by number below would hit the wrong items.
    choose(b, 1);

    // Picked from the first row's menu: the short name read then, the goods item when picked.
    onCell(b, 1, 1, {4});
    const Args edited = callOf("PlanKlientow", "EdytujKontrahenta");
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(trimBlanks(edited[0].toText()), "ACME");
    onCell(b, 1, 1, {5});
    const Args turnover = callOf("RaportObrotowSkrocony", "init");
    // One report class serves both turnover items. For a contractor the first two arguments are
    // NIL and the short name comes third; for goods there are two arguments, the first taken from
    // MAGAZYN.
    ASSERT_EQ(turnover.size(), 3u);
    EXPECT_TRUE(turnover[0].isNil());
    EXPECT_TRUE(turnover[1].isNil());
    EXPECT_EQ(trimBlanks(turnover[2].toText()), "ACME");
    onCell(b, 1, 1, {6});
    const Args goods = callOf("PlanTowarow", "EdytujTowar");
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(trimBlanks(goods[0].toText()), "M1");
    EXPECT_EQ(trimBlanks(goods[1].toText()), "IX1");
    // Both turnover items record an init of the same class, so the first call is cleared before
    // the second is looked up.
    HostCalls::clear();
    onCell(b, 1, 1, {7});
    const Args goodsTurnover = callOf("RaportObrotowSkrocony", "init");
    ASSERT_EQ(goodsTurnover.size(), 2u);
    EXPECT_EQ(trimBlanks(goodsTurnover[0].toText()), "M1");
    HostCalls::clear();
    b->destroy();
}

TEST_F(ContextMenuTest, WithoutTheHostsClassesOnlyTheSeparatorStands) {
    klient({{"ACME", "a@b.pl"}});
    auto b = documents({"ACME"});
    const Items items = onCell(b, 1, 1, {0}).at(0).items;
    // Positions 3 to 5 are compared. The e-mail item needs no class of the host, only a contractor
    // with an address, so it appears here without the edit and turnover items.
    EXPECT_EQ(Items(items.begin() + 2, items.begin() + 5), (Items{"", "Wyślij ~E-mail do kontrahenta"_cp, ""}));
    b->destroy();
}

TEST_F(ContextMenuTest, TheContractorQueryBindsTheShortNameAsAParameter) {
    klient({{"O'Brien", "ob@firma.pl"}, {"ACME", "acme@firma.pl"}});
    std::vector<std::string> statements;
    std::vector<std::string> bound;
    // Takes the place of Xql by name and still calls the real one, so the menu gets a true answer.
    // The statement is read from the area the query leaves selected; when no row was found, the
    // query text and its parameters are noted.
    ScopedFunction spy("Xql", [&](Args& a) -> Value {
        // The first argument is the query and the rest are its parameters; begin() + 1 needs at
        // least that first one.
        std::vector<Value> params(a.begin() + 1, a.end());
        const Value found = Xql(arg(a, 0).toText(), params);
        if (auto* area = dynamic_cast<SqlWorkArea*>(WorkAreaSet::current().selected()); area && found.toLogical(false)) {
            statements.push_back(area->statement());
            bound.push_back(Var2Char(Value(makeArray(area->params()))));
        } else {
            statements.push_back("(no row) " + arg(a, 0).toText());
            bound.push_back(Var2Char(Value(makeArray(params))));
        }
        return found;
    });
    auto b = documents({"O'Brien", "x' OR '1'='1"});
    // Taken once the browse is ready and before a menu opens, so it is the area the queries must
    // return to.
    const Value selected = callFunction("Select");
    const std::string mail = "Wyślij ~E-mail do kontrahenta"_cp;

    EXPECT_NE(at(onCell(b, 1, 1, {0}).at(0), mail), 0) << "the quoted name finds its own row";
    // One opening of the menu makes one query, which is why this test clicks through onCell and
    // not pick.
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].find("O'Brien"), std::string::npos) << statements[0];
    // The database receives a question mark where the name belongs, so the apostrophe never
    // becomes part of the statement.
    EXPECT_NE(statements[0].find('?'), std::string::npos) << statements[0];
    // Seven characters and thirteen blanks: the value has the full 20 characters of the field.
    EXPECT_EQ(bound[0], "{O'Brien             }") << "the field as it stands, a parameter of its own";

    choose(b, 2);
    EXPECT_EQ(at(onCell(b, 1, 2, {0}).at(0), mail), 0) << "the injected text matches no row";
    ASSERT_EQ(statements.size(), 2u);
    // This is the query as the menu wrote it, with {1} for the first parameter; in the statement
    // of a query that found a row, a question mark stands there.
    EXPECT_EQ(statements[1], "(no row) FROM KLIENT WHERE NAZWA_SKR={1}");
    // The whole text, quotes included, is one value of twelve characters padded with eight blanks,
    // and no contractor has that name.
    EXPECT_EQ(bound[1], "{x' OR '1'='1        }");
    EXPECT_EQ(callFunction("Select"), selected) << "the query's area is closed again";
    b->destroy();
}

TEST_F(ContextMenuTest, TheEmailItemLaunchesOnlyAPlainAddress) {
    klient({{"ACME", " a@b.pl "}, {"Zly", "a@b.pl?bcc=x"}});
    auto b = documents({"ACME", "Zly"});
    const std::string mail = "Wyślij ~E-mail do kontrahenta"_cp;
    pick(b, 1, 1, mail);
    ASSERT_EQ(launcher->started().size(), 1u);
    // The blanks around the address are trimmed and the at sign is written as %40. Program and
    // address are separate arguments, with no command line to be split.
    EXPECT_EQ(launcher->started()[0], (std::vector<std::string>{"/usr/bin/xdg-open", "mailto:a%40b.pl"}));
    choose(b, 2);
    // The item is offered for this address too, or pick would fail; the address is checked when
    // the item is picked.
    pick(b, 1, 2, mail);
    EXPECT_EQ(launcher->started().size(), 1u) << "an address with a query part starts nothing";
    b->destroy();
}

TEST_F(ContextMenuTest, TheCellMenuReadsTheBrowsesTableAndGivesTheCallerItsAreaBack) {
    klient({{"ACME", "a@b.pl"}});
    ScopedClass goodsScreen(recordingClass("PlanTowarow", "EdytujTowar"));
    auto b = documents({"ACME", "ACME"}, true);
    // The caller's own table has none of the fields the menu looks for.
    const int other = dbf("inna", {fieldRow("X", "C", 1)}, {{Value("a")}, {Value("b")}});
    callFunction("DbGoto", Value(2));

    const Items items = onCell(b, 1, 2, {0}).at(0).items;
    // The request is put together by hand because at takes a whole menu and reads nothing but its
    // items.
    EXPECT_NE(at(MenuRequest{"", items, {}, {}}, "Wyślij ~E-mail do kontrahenta"_cp), 0);
    EXPECT_NE(at(MenuRequest{"", items, {}, {}}, "Edycja ~towaru"), 0);
    EXPECT_EQ(callFunction("Select").toNumber(), other);

    pick(b, 1, 1, "~Poruszanie się"_cp, "~Ostatni rekord");
    // Moving to the last record happens in the browse's area; the caller's area is selected again
    // afterwards.
    EXPECT_EQ(recordOf(b), 2);
    EXPECT_EQ(callFunction("Select").toNumber(), other);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 2);
    // Both tables stand on record 2 at this point. Moving the caller's to 1 makes them differ, so
    // a mix-up would show in the next checks.
    callFunction("DbGoto", Value(1));
    // The click is on row 1 while the current record is 2, so "M2" can come only from the current
    // record.
    pick(b, 1, 1, "Edycja ~towaru");
    const Args goods = callOf("PlanTowarow", "EdytujTowar");
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(trimBlanks(goods[0].toText()), "M2") << "read from the browse's current record when picked";
    EXPECT_EQ(callFunction("Select").toNumber(), other);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 1);
    HostCalls::clear();
    b->destroy();
}

}  // namespace
}  // namespace kad
