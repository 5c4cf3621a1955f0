// The window layout memory over a real program browse: the column order is
// stored and restored only for browses built on XbpCustomBrowse, and a frozen
// column keeps no width.
#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/WinPath.h"
#include "browse/ProstaPrzegladarka.h"
#include "tests/browse/BrowseFixture.h"

namespace kad {
namespace {

// Each test works with one ini object: the class object UstawieniaOkna writes to it and reads from
// it, and the test looks into it through the same pointer.
class LayoutMemoryTest : public BrowseTest {
protected:
    // The ini goes into the class variable oINI by hand, so a test can seed or inspect the stored
    // layout without going through the window settings themselves.
    LayoutMemoryTest() {
        RootMap::process().map("C:", root.path());
        Publics::set("KatalogProgramu", Value("C:\\Program"));
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        ini = Ustawienia::ini("Okna");
        set(ClassObject("UstawieniaOkna"), "oINI", Value(ini));
    }
    // The root map belongs to the process, so the drive mapping would otherwise outlive the
    // temporary folder it points to.
    ~LayoutMemoryTest() override { RootMap::process().unmap("C:"); }

    // A browse of six program columns A..F, A frozen, the rest scrolling.
    std::shared_ptr<XbpCustomBrowse> sixColumns(int area) {
        // A test may call this twice; the earlier dialog is let go before the next browse is
        // built.
        dlg.reset();
        auto g = browse(area, 5, [](XbpCustomBrowse& b) {
            for (const char* h : {"A", "B", "C", "D", "E", "F"}) {
                send(Value(b.self()), "addColumn", Value(programColumn(field("KOD"), h, 50)));
                b.aNaglowek->add(Value(h));
            }
        });
        // Freezing column 1 takes it out of Scrollable, which leaves {2, 3, 4, 5, 6}. The initial
        // order is recorded after that, in an array of its own, so reordering Scrollable later
        // leaves it as the order to compare with.
        g->SetLeftFrozen(arr({Value(1)}));
        g->aPoczatkowaKolejnosc = Value(makeArray(g->Scrollable->items()));
        return g;
    }

    // Joins the pairs of the group as "key=value;" and gives an empty string when there is no such
    // group. The closing semicolon lets a search such as "Kolumna 1=C;" match a whole value.
    std::string group(const std::string& name) const {
        std::string out;
        for (const auto& gr : ini->groups())
            if (gr.name == name)
                for (const auto& [k, v] : gr.pairs) out += k + "=" + v + ";";
        return out;
    }

    test::TempFolder root{"kadlayout"};
    std::shared_ptr<IniFile> ini;
};

TEST_F(LayoutMemoryTest, SwappedColumnsStoreOnlyTheirPositionsComeBackAndAFrozenColumnKeepsNoWidth) {
    const int area = table(3);
    const Value U = ClassObject("UstawieniaOkna");
    // A width for the frozen column is stored beforehand, so the save has to remove it, not merely
    // leave it unwritten.
    ini->upDate("Lista", "A", "80");
    auto saved = sixColumns(area);
    ASSERT_EQ(Var2Char(Value(saved->Scrollable)), "{2, 3, 4, 5, 6}");
    // Against the initial {2, 3, 4, 5, 6} just the first two places differ: place 1 now holds
    // column 3, headed C, and place 2 holds column 2, headed B. Places 3 to 5 are unchanged and
    // get no entry.
    saved->Scrollable->items() = {Value(3), Value(2), Value(4), Value(5), Value(6)};
    send(U, "zapisz", Value(), Value("Lista"), Value(saved));
    const std::string stored = group("Lista");
    EXPECT_EQ(stored.find("A="), std::string::npos) << stored;
    EXPECT_NE(stored.find("Kolumna 1=C;"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Kolumna 2=B;"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("Kolumna 3"), std::string::npos) << stored;

    // A newly built browse starts at {2, 3, 4, 5, 6} again, so the swapped order below can come
    // only from the ini.
    auto restored = sixColumns(area);
    send(U, "odczytaj", Value(), Value("Lista"), Value(restored));
    EXPECT_EQ(Var2Char(Value(restored->Scrollable)), "{3, 2, 4, 5, 6}");
}

TEST_F(LayoutMemoryTest, ATableBrowseWithNoStoredSortColumnKeepsItsOwn) {
    table(3);
    callFunction("DbCloseArea");
    dlg = dialog({500, 400});
    const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                         pairOf(480, 300), Value((folder.path() / "t").string()));
    send(b, "create");
    auto g = std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
    callFunction("DbSelectArea", g->WorkSpace);
    callFunction("OrdListAdd", Value((folder.path() / "t_kod").string()));
    for (const char* h : {"Kod", "Nazwa"}) {
        std::vector<Value> args{field("KOD"), Value(6), Value(h), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        g->AddColumn(a);
    }
    ASSERT_EQ(g->nIndeks, 1);
    std::vector<Value> asked;
    // Records the sort column at each reindexing, so the list shows both how often it ran and with
    // which column.
    g->bOnReIndex = Value(makeBlock([&](Args&) {
        asked.push_back(Value(g->nIndeks));
        return Value();
    }));
    g->lOdswiez = false;
    send(ClassObject("UstawieniaOkna"), "odczytaj", Value(), Value("Lista"), b);
    EXPECT_EQ(asked, (std::vector<Value>{Value(1)})) << "one indeksuj(NIL, .T.), which keeps the sort column";
    EXPECT_EQ(g->nIndeks, 1);
    // The order in focus belongs to a work area, so the browse's own area is selected before
    // asking for it.
    callFunction("DbSelectArea", g->WorkSpace);
    EXPECT_EQ(callFunction("OrdSetFocus"), Value(1));
    g->destroy();
}

}  // namespace
}  // namespace kad
