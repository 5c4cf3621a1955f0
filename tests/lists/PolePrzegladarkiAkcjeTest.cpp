// The lookup's record actions: the host's blocks run on the pop-up's area
// (DBF) or an area of their own (SQL), get the refresh and close callbacks,
// keep the pop-up locked open, and leave no work area behind.
#include "outside/sibling/SqlWorkArea.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "tests/lists/PolePrzegladarkiFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// What the field relies on of the host's edit window.
class EditWindowStandIn : public virtual Object {
public:
    // Describes the class under a name of its own, with the members the field sets by name and the
    // one method it calls before handing over a cloned record.
    static const ClassInfo& later() {
        return later::standIn<EditWindowStandIn>("LookupEditWindowStandIn", [](ClassBuilder<EditWindowStandIn>& c) {
            c.member("bNaOK", &EditWindowStandIn::bNaOK)
                .member("bNaKoniec", &EditWindowStandIn::bNaKoniec)
                .member("Rekord", &EditWindowStandIn::Rekord)
                .method("WypelnijPola", [](EditWindowStandIn& w, Args&) {
                    // Reads from whichever area is selected at the moment of the call, so
                    // filledFrom tells which row the field had in front when it asked for the
                    // filling.
                    w.filledFrom = callFunction("FieldGet", callFunction("FieldPos", Value("NAZWA_SKR"))).toText();
                    // Rekord is copied here because the field changes it afterwards. In the clone
                    // test the copy holds 1 while Rekord itself ends as 0.
                    w.filledAs = w.Rekord;
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(EditWindowStandIn)
    Value bNaOK, bNaKoniec, Rekord, filledAs;
    std::string filledFrom;
};

// Opens a lookup with its pop-up shown and counts open work areas around an action. An action that
// opens an area has to give it back, either at once or when its window's end callback is
// evaluated.
class LookupActionsTest : public LookupTest {
protected:
    // Visits areas 1 to 50 and puts the selection back, so it can be called between steps without
    // disturbing the area under test. An area numbered above 50 would not be counted.
    int usedAreas() {
        int n = 0;
        const int keep = selected();
        for (int i = 1; i <= 50; ++i) {
            callFunction("DbSelectArea", Value(i));
            if (callFunction("Used").toLogical(false)) ++n;
        }
        callFunction("DbSelectArea", Value(keep));
        return n;
    }
    // Blocks and columns have to be set on the field before this call. EnsureOpen builds the
    // pop-up, and showing it matters to the tests that check whether it stays visible.
    void open(const Value& f) {
        send(f, "create");
        lf = as(f);
        lf->EnsureOpen();
        windowOf(lf->Okno)->show();
    }
    // Created by class name, so it depends on standIn_ being alive.
    Value window() { return send(ClassObject("LookupEditWindowStandIn"), "new"); }
    std::shared_ptr<PolePrzegladarki> lf;
    ScopedClass standIn_{EditWindowStandIn::later()};
};

TEST_F(LookupActionsTest, ADbfAddRefreshesOnOkAndEmptyBlocksDoNothing) {
    krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}});
    const Value f = lookup();
    Value made;
    int ranOn = 0;
    set(f, "bNowy", Value(makeBlock([&](Args& a) {
            // The field passes itself as the first argument. lf is read when the block runs, by
            // which time open has set it.
            EXPECT_EQ(arg(a, 0).asObject(), lf);
            ranOn = selected();
            made = window();
            return made;
        })));
    open(f);
    lf->KlawiaturaPola(Value(static_cast<double>(key::F2)));
    EXPECT_EQ(ranOn, lf->Workspace().toNumber(0)) << "the block works on the pop-up's area";
    EXPECT_EQ(lf->Zablokowane, Value(true)) << "the pop-up stays open behind the window";
    ASSERT_TRUE(get(made, "bNaOK").isBlock());
    EXPECT_TRUE(get(made, "bNaKoniec").isNil()) << "a cancel refreshes nothing";
    // Runs the refresh callback as the window would on OK; it has to complete without the window's
    // help.
    Eval(get(made, "bNaOK"));

    const int before = usedAreas();
    // F2 now meets a nil block, and F4 and F8 belong to actions this test gave no block. The keys
    // are swallowed without opening an area.
    lf->bNowy = Value();
    for (int64_t k : {key::F2, key::F4, key::F8}) lf->KlawiaturaPrzegladarki(Value(static_cast<double>(k)));
    EXPECT_EQ(usedAreas(), before);
}

TEST_F(LookupActionsTest, SqlAddAndEditGetAnAreaOfTheirOwnClosedWhenTheWindowEnds) {
    krajSql(3, false);
    const Value f = lookup();
    Value made;
    std::string statement;
    set(f, "bEdytuj", Value(makeBlock([&](Args&) {
            // Looks at the area selected while the block runs, which is the only moment to see
            // what query the field opened for it.
            if (const auto* a = dynamic_cast<SqlWorkArea*>(WorkAreaSet::current().selected())) statement = a->statement();
            made = window();
            return made;
        })));
    set(f, "bNowy", Value(makeBlock([&](Args&) { return Value(); })));
    open(f);
    callFunction("DbSelectArea", lf->Workspace());
    callFunction("DbGoTop");
    // Read from the pop-up's current row before the action, since the expected statement is built
    // from this id: an id of 1 gives WHERE ID=1.
    const Value id = callFunction("FieldGet", callFunction("FieldPos", Value("ID")));
    const int before = usedAreas();

    // bNowy returns nil here, so there is no window whose end could close the area. The field has
    // to close it as soon as the block returns and select the pop-up's area again.
    lf->dodaj();
    EXPECT_EQ(usedAreas(), before) << "a block that opens no window leaves no area open";
    EXPECT_EQ(selected(), lf->Workspace().toNumber(0));

    // This block returns a window, so the extra area must outlive the call. It is closed by the
    // bNaKoniec callback the field put on the window.
    lf->popraw();
    EXPECT_EQ(statement, "SELECT * FROM KRAJ WHERE ID=" + StrTrim(id));
    EXPECT_EQ(usedAreas(), before + 1);
    ASSERT_TRUE(get(made, "bNaKoniec").isBlock());
    Eval(get(made, "bNaKoniec"));  // OK or cancel alike
    EXPECT_EQ(usedAreas(), before);
    EXPECT_EQ(selected(), lf->Workspace().toNumber(0));
}

TEST_F(LookupActionsTest, DeleteRunsTheBlockThenTheFollowUpAndGivesTheBrowseTheFocus) {
    krajDbf({{"PL", "Polska"}});
    const Value f = lookup();
    std::vector<std::string> order;
    set(f, "bUsun", Value(makeBlock([&](Args&) {
            order.push_back("usun");
            return Value();
        })));
    set(f, "bPoUsunieciu", Value(makeBlock([&](Args&) {
            order.push_back("po");
            return Value();
        })));
    open(f);
    // The key arrives at the entry field, yet the focus ends on the browse. The follow-up block
    // runs although the delete block returned nil.
    lf->KlawiaturaPola(Value(static_cast<double>(key::F8)));
    EXPECT_EQ(order, (std::vector<std::string>{"usun", "po"}));
    EXPECT_EQ(FocusManager::focused(), lf->Przegladarka);
    EXPECT_EQ(lf->Zablokowane, Value(true));
}

TEST_F(LookupActionsTest, ACloneFindsItsRowByABoundShortNameAndFillsANewRecord) {
    // Describes KRAJ with its short name column and its key. Earlier dictionaries are removed
    // first, so this is the one in force when the table is made and the clone looks for its row.
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KRAJ", false, true, {{"KRAJ", 'C', 2, 0, ""}, {"NAZWA_SKR", 'C', 10, 0, ""}, {"AKTYWNY", 'L', 1, 0, ""}},
                         {{"KRAJ", "KRAJ"}}});
    DataDictionary::uninstallAll();
    DataDictionary::install(d);
    // The apostrophe in the first name would end a quoted literal early. The row is found because
    // the short name is bound as a value and not pasted into the statement.
    krajDbf({{"PL", "O'Brien"}, {"DE", "Niemcy"}});
    const Value f = lookup();
    set(f, "Pola", arr({Value("KRAJ"), Value("NAZWA_SKR")}));
    Value made;
    int evaluated = 0;
    set(f, "bKlonuj", Value(makeBlock([&](Args&) {
            ++evaluated;
            made = window();
            return made;
        })));
    open(f);
    const int before = usedAreas();
    callFunction("DbSelectArea", lf->Workspace());
    callFunction("DbGoTo", Value(1));
    lf->klonuj();
    // Stops the test if the block did not run, because the window read below would then be
    // missing.
    ASSERT_EQ(evaluated, 1);
    const auto w = std::dynamic_pointer_cast<EditWindowStandIn>(made.asObject());
    EXPECT_EQ(AllTrim(w->filledFrom), "O'Brien") << "filled from the pop-up's current row";
    EXPECT_EQ(w->filledAs, Value(1));
    EXPECT_EQ(w->Rekord, Value(0)) << "its OK adds a new record";
    ASSERT_TRUE(w->bNaOK.isBlock());
    EXPECT_EQ(usedAreas(), before + 1) << "the query stays open while the window lives";
    // The query area belongs to the window now; evaluating its end callback is what releases it.
    Eval(w->bNaKoniec);
    EXPECT_EQ(usedAreas(), before);

    callFunction("DbSelectArea", lf->Workspace());
    // Moves past the last row, so there is no short name to search by. The clone has to give up
    // before it evaluates the block, and without leaving its query area behind.
    callFunction("DbGoBottom");
    callFunction("DbSkip");
    lf->klonuj();
    EXPECT_EQ(evaluated, 1) << "no row: the block is not evaluated";
    EXPECT_EQ(usedAreas(), before);
}

TEST_F(LookupActionsTest, ASqlAddWithAWindowWorksOnTheTableAndItsEndRefreshesThePopUp) {
    krajSql(3, true);  // paged: the shown pop-up re-runs its page query
    const Value f = lookup();
    Value made;
    std::string statement;
    set(f, "bNowy", Value(makeBlock([&](Args&) {
            if (const auto* a = dynamic_cast<SqlWorkArea*>(WorkAreaSet::current().selected())) statement = a->statement();
            made = window();
            return made;
        })));
    open(f);
    const int before = usedAreas();
    lf->KlawiaturaPola(Value(static_cast<double>(key::F2)));
    EXPECT_NE(statement.find("KRAJ"), std::string::npos) << statement;
    EXPECT_EQ(usedAreas(), before + 1);
    EXPECT_EQ(lf->Zablokowane, Value(true));
    ASSERT_TRUE(get(made, "bNaKoniec").isBlock());
    // A DBF add hangs its refresh on bNaOK. Here the area has to be closed however the window
    // ends, so the refresh shares that one callback.
    EXPECT_TRUE(get(made, "bNaOK").isNil()) << "the end refreshes, after OK and Cancel alike";

    // A row added meanwhile shows once the window ends.
    auto sql = std::dynamic_pointer_cast<SqlManager>(Publics::get("oSqlManager").asObject());
    // Written through the session, past the pop-up's area, so the rows already fetched do not
    // change by themselves.
    sql->session()->execute("INSERT INTO KRAJ (KRAJ, NAZWA, AKTYWNY) VALUES ('K9', 'Nowy', 1)");
    // Counts by walking the pop-up's area. The selection is restored but the record pointer is
    // left at end of file, so a caller needing the current row must move again.
    auto rows = [&] {
        const int keep = selected();
        callFunction("DbSelectArea", lf->Workspace());
        int n = 0;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++n;
        callFunction("DbSelectArea", Value(keep));
        return n;
    };
    // Three rows were there at the start and the fourth is in the table but not yet fetched.
    // Without this check the final 4 would not prove that the callback refreshed.
    EXPECT_LT(rows(), 4);
    Eval(get(made, "bNaKoniec"));
    EXPECT_EQ(usedAreas(), before);
    EXPECT_EQ(rows(), 4);
}

TEST_F(LookupActionsTest, ADbfEditRefreshesOnlyOnOkAndACloneLetsThePopUpClose) {
    krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}});
    const Value f = lookup();
    Value made;
    int ranOn = 0;
    set(f, "bEdytuj", Value(makeBlock([&](Args&) {
            ranOn = selected();
            made = window();
            return made;
        })));
    open(f);
    const int before = usedAreas();
    // Sent to the browse this time and not to the entry field; both ways have to reach the same
    // action.
    lf->KlawiaturaPrzegladarki(Value(static_cast<double>(key::F4)));
    EXPECT_EQ(ranOn, lf->Workspace().toNumber(0)) << "the block edits the pop-up's own row";
    EXPECT_EQ(usedAreas(), before) << "nothing is opened for a DBF source";
    EXPECT_TRUE(get(made, "bNaOK").isBlock());
    EXPECT_TRUE(get(made, "bNaKoniec").isNil()) << "a cancel refreshes nothing";
    // Losing the display focus normally closes the pop-up. Zablokowane, set by the edit, holds it
    // open.
    lf->OknoKillDisplayFocus();
    EXPECT_TRUE(windowOf(lf->Okno)->isVisible()) << "the edit window keeps the pop-up open";
}

TEST_F(LookupActionsTest, ThePopUpClosesWithoutAChoiceOnceTheCloneWindowShows) {
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    d->tables.push_back({"KRAJ", false, true, {{"KRAJ", 'C', 2, 0, ""}, {"NAZWA_SKR", 'C', 10, 0, ""}, {"AKTYWNY", 'L', 1, 0, ""}},
                         {{"KRAJ", "KRAJ"}}});
    DataDictionary::uninstallAll();
    DataDictionary::install(d);
    krajDbf({{"PL", "Polska"}});
    const Value f = lookup();
    set(f, "Pola", arr({Value("KRAJ"), Value("NAZWA_SKR")}));
    set(f, "bKlonuj", Value(makeBlock([&](Args&) { return window(); })));
    open(f);
    // The field holds DE while the sole row under the cursor is PL. If closing took the current
    // row as a choice, getData would return PL.
    send(f, "setData", Value("DE"));
    lf->Ostatni = Value("DE");
    callFunction("DbSelectArea", lf->Workspace());
    callFunction("DbGoTo", Value(1));
    // Has to run before the focus is lost, as this is the step that could set the lock and keep
    // the pop-up on screen.
    lf->klonuj();
    EXPECT_FALSE(lf->Zablokowane.toLogical(false)) << "a clone does not lock the pop-up";
    lf->OknoKillDisplayFocus();  // the clone window takes the display focus
    EXPECT_FALSE(windowOf(lf->Okno)->isVisible());
    EXPECT_EQ(send(f, "getData"), Value("DE")) << "no choice";
}

}  // namespace
}  // namespace kad
