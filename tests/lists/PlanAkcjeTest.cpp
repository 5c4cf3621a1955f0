// The record actions of a record list window: the edit-window class chosen
// for new, cloned and existing records, what each window is made with, the
// refresh after OK, the SQL row re-read into its own work area and closed
// with the edit window, and the delete after the question, which never
// deletes a record another workstation holds.
#include <gtest/gtest.h>

#include "editors/OknoEdycjiOpcji.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/WinPath.h"
#include "tests/lists/ListsFixture.h"
#include "tests/support/Peers.h"

namespace kad {
namespace {

// The host's edit window: what it was made with, the record it was told to
// fill from (with `Rekord` at that moment), and its two blocks.
class OknoEdycjiTestowe : public virtual Object {
public:
    // Gives the runtime a class of this name whose members and methods map onto the C++ object, so
    // tests can read its fields directly.
    static const ClassInfo& later() {
        return later::standIn<OknoEdycjiTestowe>("OknoEdycjiTestowe", [](ClassBuilder<OknoEdycjiTestowe>& c) {
            using O = OknoEdycjiTestowe;
            c.member("bNaOK", &O::bNaOK)
                .member("bNaKoniec", &O::bNaKoniec)
                .member("Rekord", &O::Rekord)
                .method("init",
                        [](O& o, Args& a) {
                            o.args = a;
                            // The list shares ownership, so a window outlives the action that made
                            // it and a test can still run its blocks.
                            made().push_back(std::dynamic_pointer_cast<O>(o.self()));
                            return Value(o.self());
                        })
                .method("WypelnijPola", [](O& o, Args&) {
                    // Both numbers are taken at the moment of the call, because Klonuj changes
                    // Rekord afterwards. A clone made on record 2 leaves {1, 2} here although its
                    // Rekord ends as 0; -1 means not filled, or not a number.
                    o.filledWith = {o.Rekord.toNumber(-1), callFunction("RecNo").toNumber(-1)};
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(OknoEdycjiTestowe)
    static std::vector<std::shared_ptr<OknoEdycjiTestowe>>& made() {
        // One list serves the whole process, so the fixture empties it before each test.
        static std::vector<std::shared_ptr<OknoEdycjiTestowe>> m;
        return m;
    }
    Args args;
    Value bNaOK, bNaKoniec, Rekord;
    std::pair<double, double> filledWith{-1, -1};
};

// The browse of the actions: SQL or not, its refreshes counted.
class PrzegladarkaTestowa : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PrzegladarkaTestowa>("PrzegladarkaTestowa", [](ClassBuilder<PrzegladarkaTestowa>& c) {
            using P = PrzegladarkaTestowa;
            // isSQL is computed from the C++ flag at each request, so a test can switch it after
            // the browse was given to the window.
            c.member("WorkSpace", &P::WorkSpace)
                .access("isSQL", [](P& p, Args&) { return Value(p.sql); })
                .method("RefreshAll", [](P& p, Args&) {
                    ++p.refreshed;
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PrzegladarkaTestowa)
    Value WorkSpace;
    bool sql = false;
    int refreshed = 0;
};

// The host's print classes, recording every call: one pass of the job, the
// pen moving down by each row's height.
const ClassInfo& hostPrintClass(const char* name) {
    using A = HostFake::Answer;
    // The host object pointer may be null, and then the answer is Nil.
    const A self = [](HostFake* f, Args&) { return f ? Value(f->self()) : Value(); };
    // Arguments count from 0, so this returns the second one.
    const A first = [](HostFake*, Args& a) { return arg(a, 1); };
    // The three classes are static: the first call builds them all, whichever name it asks for,
    // and later calls return the same ones.
    static ClassInfo& job = HostFake::build({"Wydruk",
                                             {{"init", self},
                                              {"Rozpocznij", {}},
                                              {"Poczatek", [](HostFake*, Args&) { return Value(true); }},
                                              {"NastepnaStrona", {}},
                                              {"UstawNieDrukujFirmy", {}},
                                              {"Naglowek", [](HostFake*, Args&) { return Value(2800); }},
                                              {"Koniec",
                                               [](HostFake* f, Args&) {
                                                   // Aktywny starts true and goes false here, so code
                                                   // that loops while the job is active stops after one
                                                   // pass.
                                                   if (f) f->setMember("Aktywny", Value(false));
                                                   return Value();
                                               }}},
                                             {{"Aktywny", Value(true)}}});
    static ClassInfo& params = HostFake::build(
        {"ParametryWydruku", {{"WezOrientacja", first}, {"WezWysokoscCzcionki", first}, {"WezWartosciWWieluLiniach", first}}, {}});
    // The pen position comes back lowered: starting from the 2800 that Naglowek answers, a heading
    // leaves 2700 and one row after it 2650. The heading takes the position as its second
    // argument, a row as its third.
    static ClassInfo& table = HostFake::build(
        {"DrukarkaTabela",
         {{"init", self},
          {"NaglowekDodaj", [](HostFake*, Args& a) { return arg(a, 1); }},
          {"DrukujNaglowek", [](HostFake*, Args& a) { return Value(arg(a, 1).toNumber() - 100); }},
          {"DrukujWiersz", [](HostFake*, Args& a) { return Value(arg(a, 2).toNumber() - 50); }}},
         {{"aTabela", Value(makeArray())}}});
    const std::string n = name;
    // A name other than the first two gets the table class.
    return n == "Wydruk" ? job : n == "ParametryWydruku" ? params : table;
}

// The calls of one method of a host class, their arguments in order.
std::vector<Args> callsOf(const char* owner, const char* method) {
    std::vector<Args> out;
    // The owner must match exactly, while the method name is compared without regard to case.
    for (const HostCall& c : HostCalls::all())
        if (c.owner == owner && Lower(c.method) == Lower(method)) out.push_back(c.args);
    return out;
}

// A list window whose browse is a plain recording object over a real, open table. The ScopedClass
// members are initialised before the constructor body runs, so both classes can already be found
// by name when the windows are made.
class PlanAkcjeTest : public ListsTest {
protected:
    PlanAkcjeTest() {
        OknoEdycjiTestowe::made().clear();
        main();
        file = table({"Alfa", "Beta", "Gamma"});
        // The base fixture has cleared tabela, so this window comes without a browse or frame work
        // on a table; the test browse is set below.
        w = list();
        // Opened in a new work area and shared, so that another process can open the same file and
        // lock a record. No index is opened, so records keep the order they were appended in.
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        w->WorkSpace = callFunction("Select");
        browse = std::make_shared<PrzegladarkaTestowa>();
        browse->WorkSpace = w->WorkSpace;
        w->Przegladarka = Value(browse);
    }
    // Needs at least one window made since the fixture started; back() on an empty list is
    // undefined.
    std::shared_ptr<OknoEdycjiTestowe> last() const { return OknoEdycjiTestowe::made().back(); }
    // Texts of all the boxes shown so far in the test, in order; they are not cleared between
    // actions.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }

    ScopedClass edit_{OknoEdycjiTestowe::later()};
    ScopedClass browse_{PrzegladarkaTestowa::later()};
    std::string file;
    std::shared_ptr<ListaKontrahentow> w;
    std::shared_ptr<PrzegladarkaTestowa> browse;
    const Value owner = Value("właściciel"_cp);
};

// The class stands first in oOknoEdycji alone, then in oOknoNowego alone, and each action must
// find it in the member that is set.
TEST_F(PlanAkcjeTest, OneClassInEitherMemberServesNewClonedAndExistingRecords) {
    w->oOknoEdycji = ClassObject("OknoEdycjiTestowe");
    goTo(2);
    EXPECT_TRUE(w->Nowy(owner).isObject());
    // The third argument tells the cases apart: Nil for a new record, the record number for an
    // existing one.
    EXPECT_EQ(last()->args, (Args{owner, w->WorkSpace, Value(), Value(browse)})) << "a new record";
    EXPECT_TRUE(w->Klonuj(owner).isObject());
    EXPECT_EQ(last()->args, (Args{owner, w->WorkSpace, Value(), Value(browse)})) << "cloned as a new record";
    EXPECT_EQ(last()->filledWith, std::make_pair(1.0, 2.0)) << "filled from the current record with Rekord 1";
    EXPECT_EQ(last()->Rekord, Value(0)) << "and saved as a new one";

    w->oOknoEdycji = Value();
    w->oOknoNowego = ClassObject("OknoEdycjiTestowe");
    EXPECT_TRUE(w->Edytuj(owner).isNil());
    EXPECT_EQ(last()->args, (Args{owner, w->WorkSpace, Value(2), Value(browse)})) << "the current record";
    // Nowy, Klonuj and Edytuj made one window each.
    EXPECT_EQ(OknoEdycjiTestowe::made().size(), 3u);
}

TEST_F(PlanAkcjeTest, NewAndEditRefreshAfterOkAndCloneDoesNot) {
    w->oOknoEdycji = ClassObject("OknoEdycjiTestowe");
    w->Nowy(owner);
    // Runs the block by hand, as nothing in the test window calls it.
    Eval(last()->bNaOK);
    EXPECT_EQ(browse->refreshed, 1);
    w->Edytuj(owner);
    Eval(last()->bNaOK);
    EXPECT_EQ(browse->refreshed, 2);
    w->Klonuj(owner);
    // A clone gets neither block, so there is nothing to evaluate and the refresh count stays at
    // 2.
    EXPECT_TRUE(last()->bNaOK.isNil());
    EXPECT_TRUE(last()->bNaKoniec.isNil());
}

TEST_F(PlanAkcjeTest, CloneAndDeleteAtEndOfFileDoNothing) {
    w->oOknoEdycji = ClassObject("OknoEdycjiTestowe");
    callFunction("DbGoBottom");
    // One skip past the last record puts the table at end of file, where no current record exists
    // to clone or delete.
    callFunction("DbSkip");
    EXPECT_FALSE(w->Klonuj(owner).isObject());
    EXPECT_TRUE(OknoEdycjiTestowe::made().empty());
    w->Usun();
    EXPECT_TRUE(boxes().empty()) << "no question at end of file";
    EXPECT_EQ(browse->refreshed, 0);
}

TEST_F(PlanAkcjeTest, AnSqlEditReadsTheRowIntoItsOwnAreaThatLivesAsLongAsTheWindow) {
    browse->sql = true;
    w->oOknoEdycji = ClassObject("OknoEdycjiTestowe");
    w->cTabela = Value("KONTR");
    std::vector<std::string> queries;
    int rowArea = 0, closed = 0;
    // Keeps the query text but opens the same DBF whatever it says. What matters to the test is
    // the new work area, whose number it returns as the result.
    ScopedFunction otworz("OtworzZbior", [&](Args& a) {
        queries.push_back(arg(a, 0).toText());
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(true));
        rowArea = static_cast<int>(callFunction("Select").toNumber());
        return Value(rowArea);
    });
    ScopedFunction zamknij("ZamknijZbior", [&](Args&) {
        // Notes the area selected on entry, before closing it, which shows that the row's area was
        // selected first and not the browse's.
        closed = static_cast<int>(callFunction("Select").toNumber());
        callFunction("DbCloseArea");
        return Value();
    });
    // table() numbers IDs from 101, so record 3 has ID 103 and the query must name the ID, not the
    // record number.
    goTo(3);  // ID 103
    const Value home = w->WorkSpace;
    w->Edytuj(owner);
    EXPECT_EQ(queries, std::vector<std::string>{"SELECT * FROM KONTR WHERE ID=103"});
    EXPECT_EQ(last()->args.at(1), Value(rowArea)) << "the row's own work area";
    // In the SQL case the window gets only the closing block, no refresh after OK.
    EXPECT_TRUE(last()->bNaOK.isNil());

    Eval(last()->bNaKoniec);
    EXPECT_EQ(closed, rowArea);
    EXPECT_EQ(callFunction("Select"), home) << "the browse's work area is selected again";
    // Used answers for the selected area, so the row's area is selected again to see that it was
    // closed. The default true makes an answer that is not logical fail.
    callFunction("DbSelectArea", Value(rowArea));
    EXPECT_FALSE(callFunction("Used").toLogical(true));
}

TEST_F(PlanAkcjeTest, DeleteAsksWithTheWordAndNoChangesNothing) {
    goTo(2);
    // Answers are queued before the action that asks. Here 7 leaves the record alone, and 6
    // further down deletes it.
    gui.answerMessageBox(7);
    w->Usun();
    gui.answerMessageBox(7);
    w->Usun(Value("dokument"));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Czy jesteś pewien, że chcesz usunąć rekord?"_cp,
                                                 "Czy jesteś pewien, że chcesz usunąć dokument?"_cp}));
    // The defaults are set against the expected result, here true and after the delete false, so
    // an answer that is not logical fails either way.
    EXPECT_FALSE(callFunction("Deleted").toLogical(true));
    EXPECT_EQ(browse->refreshed, 0);

    gui.answerMessageBox(6);
    EXPECT_EQ(w->Usun(), Value(w));
    // Goes back to the record before asking, since Deleted reads the current one and the action
    // may have moved it.
    goTo(2);
    EXPECT_TRUE(callFunction("Deleted").toLogical(false));
    EXPECT_EQ(browse->refreshed, 1);
}

TEST_F(PlanAkcjeTest, ARecordAnotherWorkstationHoldsIsNotDeletedAndOneFailureShows) {
    // The lock has to belong to a separate process to stand for another workstation.
    test::PeerProcess other("table_peer");
    // rfind with position 0 tests only the beginning, so the reply may carry more text after "ok".
    ASSERT_EQ(other.ask("open " + file + ".dbf shared").rfind("ok", 0), 0u);
    ASSERT_EQ(other.ask("rlock 2"), "1");
    callFunction("DbSelectArea", w->WorkSpace);
    goTo(2);
    gui.answerMessageBox(6);
    // The second answer is for the failure message; the first one confirms the question.
    gui.answerMessageBox(0);
    w->Usun();
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Czy jesteś pewien, że chcesz usunąć rekord?"_cp,
                           "Rekord jest zablokowany przez innego użytkownika. Nie można go usunąć."_cp}));
    goTo(2);
    EXPECT_FALSE(callFunction("Deleted").toLogical(true));
}

TEST_F(PlanAkcjeTest, PrintMakesThePrintoutOfTheBrowseWithItsTitleAndKey) {
    ScopedClass job(hostPrintClass("Wydruk"));
    ScopedClass params(hostPrintClass("ParametryWydruku"));
    ScopedClass table(hostPrintClass("DrukarkaTabela"));
    // Printing needs real columns and rows, so a second window is made with tabela set and builds
    // its own browse, while w keeps the test one.
    ListaKontrahentow::tabela = file;
    auto shown = list("Kontrahenci");
    ASSERT_TRUE(shown->Przegladarka.isObject());
    // Drops the calls recorded up to here, so the counts below belong to drukuj alone.
    HostCalls::clear();
    EXPECT_EQ(shown->drukuj(Value("Lista"), Value("KLUCZ")), Value(shown));
    ASSERT_EQ(callsOf("Wydruk", "init").size(), 1u);
    EXPECT_EQ(callsOf("Wydruk", "init")[0].at(0), Value("Lista")) << "the title given";
    const auto orientation = callsOf("ParametryWydruku", "WezOrientacja");
    ASSERT_EQ(orientation.size(), 1u);
    EXPECT_EQ(orientation[0].at(0), Value("KLUCZ")) << "the print key";
    const auto prepared = callsOf("DrukarkaTabela", "Przygotuj");
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].at(1), Value(false)) << "not prepared";
    std::vector<std::string> cells;
    // Cells are added one by one, row after row. NAZWA is padded to 20 characters, so trailing
    // blanks are cut before comparing.
    for (const Args& c : callsOf("DrukarkaTabela", "Dodaj")) cells.push_back(RTrim(c.at(1).toText()));
    EXPECT_EQ(cells, (std::vector<std::string>{"Alfa", "101", "Beta", "102", "Gamma", "103"}))
        << "the browse's rows, in its order";
    EXPECT_EQ(callsOf("Wydruk", "Koniec").size(), 1u);

    // Without clearing, the init call of the first printout would still be found below.
    HostCalls::clear();
    w->Przegladarka = Value();
    w->drukuj();
    EXPECT_TRUE(callsOf("Wydruk", "init").empty()) << "no browse, no printout";
    shown->destroy();
}

// The options window: the options menu holds the window's page, and the page's
// control shows that it opened.
class PlanOpcjeTest : public PlanAkcjeTest {
protected:
    PlanOpcjeTest() {
        // Replaces the menu file the base fixture wrote. Two pages with different options let a
        // test see which one cOpcje chose.
        options("<Item name=\"Ustawienia\"><Item name=\"Kontrahenci\">"
                "<Option name=\"Pokazuj NIP\" value=\"kadPokazNip\"/></Item>"
                "<Item name=\"Towary\"><Option name=\"Pokazuj ceny\" value=\"kadPokazCene\"/></Item></Item>");
        Publics::set("kadPokazNip", Value(true));
        Publics::set("kadPokazCene", Value(true));
    }
    ~PlanOpcjeTest() override {
        // The options window is reached through a static accessor, so one left open would be found
        // by the next test; it goes before the public variables its options name.
        if (OknoEdycjiOpcji::oInstance().isObject()) send(OknoEdycjiOpcji::oInstance(), "destroy");
        Publics::release("kadPokazNip");
        Publics::release("kadPokazCene");
    }
    // The captions of the options on the open window's page.
    static std::vector<std::string> page() {
        std::vector<std::string> out;
        const Value w = OknoEdycjiOpcji::oInstance();
        // With no window or no page area the list comes back empty, so a test fails on the
        // comparison and not on a Nil object.
        if (!w.isObject()) return out;
        const Value area = get(w, "oStatic");
        if (!area.isObject()) return out;
        const Value list = send(area, "childList");
        for (const Value& c : list.asArray()->items()) {
            const Value cargo = get(c, "cargo");
            // Only children with an object in cargo count as options; other controls on the page
            // are passed over.
            if (cargo.isObject()) out.push_back(get(cargo, "cName").toText());
        }
        return out;
    }
};

TEST_F(PlanOpcjeTest, OptionsOpenTheWindowsPage) {
    // cOpcje names the menu item whose page opens; the option of "Towary" must not appear.
    w->cOpcje = Value("Kontrahenci");
    w->otworzOpcje();
    ASSERT_TRUE(OknoEdycjiOpcji::oInstance().isObject());
    EXPECT_EQ(page(), std::vector<std::string>{"Pokazuj NIP"});
}

TEST_F(PlanOpcjeTest, TheOptionsCornerButtonOpensTheWindowsOptionsPage) {
    w->cOpcje = Value("Towary");
    // The test browse answers only WorkSpace, isSQL and RefreshAll and is no window, so it is
    // taken away before the list is shown.
    w->Przegladarka = Value();
    w->show();
    // The button must be visible before the click, so a failure here is told apart from a click
    // that opens nothing.
    ASSERT_TRUE(send(w->oOpcje, "isVisible").toLogical(false));
    gui.click(windowOf(w->oOpcje));
    ASSERT_TRUE(OknoEdycjiOpcji::oInstance().isObject());
    EXPECT_EQ(page(), std::vector<std::string>{"Pokazuj ceny"});
}

}  // namespace
}  // namespace kad
