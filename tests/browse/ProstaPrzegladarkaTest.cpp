// The table browse over a DBF table: the opening texts, the registry and the
// change notifications through every work area of the table, the work-area
// property, columns with their headings, rights and per-column arrays, the
// sort order by a heading click and the fitting of two column widths.
#include <gtest/gtest.h>

#include "browse/ProstaPrzegladarka.h"
#include "browse/PrzegladarkaDodatkow.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpStatic.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ScreenAtDpi.h"
#include "outside/sibling/FileFunctions.h"

namespace kad {
namespace {

// An SQL manager that records every message it is sent.
class RecordingManager : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<RecordingManager>("RecordingManager", [](ClassBuilder<RecordingManager>& c) {
            for (const char* name : {"isPaging", "BeginTag", "EndTag", "Requery"})
                c.method(name, [n = std::string(name)](RecordingManager&, Args&) {
                    calls().push_back(n);
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(RecordingManager)
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
};

using later::PlanZaznaczanie;

class TableBrowseTest : public BrowseTest {
protected:
    TableBrowseTest() {
        screenAt(96);
        later::KontrolaUzytkownikow::refused().clear();
    }
    ~TableBrowseTest() override {
        forgetScreenScale();
        Publics::set("oSqlManager", Value());
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
    }

    // The fixture table, open shared as the table browse opens it too.
    int shared(int records, const std::string& name = "t") {
        table(records, {}, name);
        callFunction("DbCloseArea");
        callFunction("DbUseArea", Value(true), Value(), Value(path(name)), Value(), Value(true));
        return static_cast<int>(callFunction("Select").toNumber());
    }

    std::string path(const std::string& name = "t") const { return (folder.path() / name).string(); }

    // A created table browse over the fixture table, inside `into` (the dialog's area by default).
    std::shared_ptr<ProstaPrzegladarka> open(const char* cls = "ProstaPrzegladarka", Value into = {}) {
        if (!dlg) dlg = dialog({500, 400});
        if (into.isNil()) into = Value(dlg->area());
        const Value b = send(ClassObject(cls), "new", into, Value(), pairOf(0, 0), pairOf(480, 300), Value(path()));
        send(b, "create");
        return std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
    }

    static Value addColumn(const std::shared_ptr<ProstaPrzegladarka>& b, std::vector<Value> args) {
        args.resize(8);
        Args a(args.begin(), args.end());
        return b->AddColumn(a);
    }

    static bool listed(const std::shared_ptr<ProstaPrzegladarka>& b) {
        const ArrayRef browsers = ProstaPrzegladarka::registry();
        for (const Value& v : browsers->items())
            if (v.isObject() && v.asObject() == b) return true;
        return false;
    }

    // Changes NAZWA of the current record through the selected area.
    static void changeThrough(int area) {
        callFunction("DbSelectArea", Value(area));
        callFunction("DbRLock");
        callFunction("FieldPut", Value(2), Value("zmiana"));
        callFunction("DbCommit");
        callFunction("DbUnlock");
    }
};

TEST(TableBrowseOpening, TheRowLimitIsTaggedAfterSelectAndAfterDistinct) {
    const std::string tag = "{T}", end = "{/T}", top = tag + "TOP 1" + end;
    struct Case {
        const char* query;
        bool sql;
        std::string expected;
    } cases[] = {
        {"KLIENT", true, "SELECT " + top + " * FROM KLIENT"},
        {"KLIENT", false, "KLIENT"},
        {"SELECT a FROM t", true, "SELECT " + top + " a FROM t"},
        {"SELECT k, COUNT(*) FROM t GROUP BY k", true, "SELECT k, COUNT(*) FROM t GROUP BY k"},
        {"select a from t", true, "SELECT " + top + " * FROM select a from t"},
        {"SELECT DISTINCT a FROM t", true, "SELECT DISTINCT " + top + " a FROM t"},
        {"SELECT ALL a FROM t", true, "SELECT ALL " + top + " a FROM t"},
        {"SELECT TOP 10 a FROM t", true, "SELECT TOP 10 a FROM t"},
        {"SELECT DISTINCT TOP 10 a FROM t", true, "SELECT DISTINCT TOP 10 a FROM t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProstaPrzegladarka::openingText(c.query, c.sql, tag, end), c.expected) << c.query;
}

TEST_F(TableBrowseTest, ADbfTableOpensUnchangedWithoutPagingAndWithoutAskingTheSqlManager) {
    shared(5);
    ScopedClass recording(RecordingManager::later());
    RecordingManager::calls().clear();
    Publics::set("oSqlManager", send(ClassObject("RecordingManager"), "new"));
    auto b = open();
    EXPECT_FALSE(b->lPaging);
    EXPECT_FALSE(b->lIsSQLTable);
    EXPECT_TRUE(b->oPager.isNil());
    EXPECT_TRUE(RecordingManager::calls().empty());
    EXPECT_EQ(NormalizeFileName(b->cNazwaPliku.toText()), NormalizeFileName(path() + ".dbf"));
    EXPECT_EQ(b->cPlik, Value(path()));
    EXPECT_TRUE(b->lOdswiez);
    EXPECT_EQ(b->Wiersze, 1);
    b->destroy();
}

TEST_F(TableBrowseTest, ATableBrowseTakesTheArrayBrowsesPresentationPairs) {
    shared(2);
    auto b = open();
    // The grid's own ids (below 100) of the shared pairs stay with the grid.
    EXPECT_EQ(b->presParam(8), Value(static_cast<double>(GraMakeRGBColor(150, 250, 150))));
    EXPECT_EQ(b->presParam(6), Value(1));
    b->destroy();
}

TEST_F(TableBrowseTest, AFailedOpenRaisesToTheCallerAndRegistersNothing) {
    const std::size_t before = ProstaPrzegladarka::registry()->size();
    dlg = dialog({500, 400});
    EXPECT_THROW(send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                      pairOf(480, 300), Value(path("brak"))),
                 Error);
    EXPECT_EQ(ProstaPrzegladarka::registry()->size(), before);
}

TEST_F(TableBrowseTest, ChangesThroughAnyRegisteredAreaOfTheTableMarkTheBrowseUntilItIsDestroyed) {
    const int editor = shared(5);
    auto b = open();
    EXPECT_TRUE(listed(b));
    EXPECT_NE(b->WorkSpace.toNumber(0), editor);

    b->lOdswiez = false;
    changeThrough(editor);
    EXPECT_TRUE(b->lOdswiez) << "an area open before the browse is registered at construction";

    callFunction("DbUseArea", Value(true), Value(), Value(path()), Value(), Value(true));
    const int later = static_cast<int>(callFunction("Select").toNumber());
    b->lOdswiez = false;
    changeThrough(later);
    EXPECT_FALSE(b->lOdswiez) << "an area opened later is not heard before it is registered";
    callFunction("DbSelectArea", Value(later));
    send(ClassObject("ProstaPrzegladarka"), "zarejestrujWorkSpace");
    EXPECT_TRUE(b->lOdswiez);
    b->lOdswiez = false;
    changeThrough(later);
    EXPECT_TRUE(b->lOdswiez);

    // Another event, whatever its message, changes nothing.
    b->lOdswiez = false;
    b->notify(Value(1), Value(6));
    EXPECT_FALSE(b->lOdswiez);

    send(Value(b), "destroy");
    EXPECT_FALSE(listed(b));
    b->lOdswiez = false;
    changeThrough(editor);
    changeThrough(later);
    EXPECT_FALSE(b->lOdswiez) << "a destroyed browse hears nothing";
    send(Value(b), "destroy");  // no longer listed: only destroyed again
    EXPECT_FALSE(listed(b));
}

TEST_F(TableBrowseTest, ABrowseDestroyedWithItsDialogLeavesTheRegistryAndIsGivenNoLaterArea) {
    shared(3);
    auto b = open();
    ASSERT_TRUE(listed(b));
    send(Value(dlg), "destroy");
    EXPECT_EQ(b->status(), 0);
    EXPECT_FALSE(listed(b));

    callFunction("DbUseArea", Value(true), Value(), Value(path()), Value(), Value(true));
    const int later = static_cast<int>(callFunction("Select").toNumber());
    b->lOdswiez = false;
    send(ClassObject("ProstaPrzegladarka"), "zarejestrujWorkSpace");
    EXPECT_FALSE(b->lOdswiez) << "the dead browse was attached to the new work area";
    changeThrough(later);
    EXPECT_FALSE(b->lOdswiez);
}

TEST_F(TableBrowseTest, ZarejestrujWorkSpaceMarksOnlyTheBrowsesOfThatTable) {
    shared(3);
    shared(3, "inna");
    auto b = open();
    b->lOdswiez = false;
    callFunction("DbUseArea", Value(true), Value(), Value(path("inna")), Value(), Value(true));
    send(ClassObject("ProstaPrzegladarka"), "zarejestrujWorkSpace");
    EXPECT_FALSE(b->lOdswiez);
    b->destroy();
}

TEST_F(TableBrowseTest, WorkspaceTakesOnlyNumbers) {
    shared(3);
    auto b = open();
    const Value me(b);
    const Value area = send(me, "Workspace");
    b->lOdswiez = false;
    for (const Value& v : {Value("2"), Value()}) {
        set(me, "Workspace", v);
        EXPECT_EQ(send(me, "Workspace"), area) << Var2Char(send(me, "Workspace")) << " " << Var2Char(area);
    }
    EXPECT_FALSE(b->lOdswiez);
    set(me, "Workspace", Value(7));
    EXPECT_EQ(send(me, "Workspace"), Value(7));
    EXPECT_TRUE(b->lOdswiez);
    set(me, "Workspace", area);
    b->destroy();
}

TEST_F(TableBrowseTest, InAMarkingWindowMarkedRecordsAreBlueAndTheWindowFollowsTheWorkArea) {
    shared(3);
    later::LaterClasses doubles;
    ScopedClass marking(PlanZaznaczanie::later());
    const Value pv = send(ClassObject("PlanZaznaczanie"), "new", Value(), Value(), pairOf(50, 50), pairOf(516, 439));
    auto plan = std::dynamic_pointer_cast<PlanZaznaczanie>(pv.asObject());
    plan->border = 9;
    plan->create();
    plan->marked = {2};
    auto b = open("ProstaPrzegladarka", Value(plan->area()));
    const Value me(b);
    const Value colours = send(me, "ColorBlock");
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoto", Value(2));
    const double blue = GraMakeRGBColor(51, 122, 183);
    EXPECT_EQ(Var2Char(Eval(colours)), "{NIL, " + Var2Char(Value(blue)) + "}");
    callFunction("DbGoto", Value(1));
    EXPECT_TRUE(Eval(colours).isNil()) << "an unmarked record keeps the stripes";

    // The window's own work-area member follows the browse's when it held the old number.
    plan->WorkSpace = b->WorkSpace;
    const Value old = b->WorkSpace;
    set(me, "Workspace", Value(9));
    EXPECT_EQ(plan->WorkSpace, Value(9));
    plan->WorkSpace = Value(4);
    set(me, "Workspace", old);
    EXPECT_EQ(plan->WorkSpace, Value(4));
    b->destroy();
    plan->destroy();
}

TEST_F(TableBrowseTest, TheClassesAreReachedByNameAsAHostMacroReachesThem) {
    shared(2);
    dlg = dialog({500, 400});
    Publics::set("oOkno", Value(dlg->area()));
    Publics::set("cPlikTestu", Value(path()));
    const Value b = evaluate("ProstaPrzegladarka():new(oOkno, , {0, 0}, {300, 200}, cPlikTestu)");
    EXPECT_TRUE(isDerivedFrom(b, Value("XbpCustomBrowse")));
    for (const char* name : {"PrzegladarkaDodatkow", "Pager", "XbpSortowanie"})
        EXPECT_EQ(send(evaluate(std::string(name) + "()"), "className"), Value(name));
    EXPECT_TRUE(isDerivedFrom(evaluate("XbpSortowanie():new(41)"), Value("Bitmapa")));
    send(b, "destroy");
    Publics::release("oOkno");
    Publics::release("cPlikTestu");
}

TEST_F(TableBrowseTest, PrzegladarkaDodatkowClosesItsOwnAreaAndEmptiesWithoutRefreshing) {
    shared(4);
    auto b = std::dynamic_pointer_cast<PrzegladarkaDodatkow>(open("PrzegladarkaDodatkow"));
    ASSERT_TRUE(b);
    const Value area = b->WorkSpace;
    b->oproznij();
    callFunction("DbSelectArea", area);
    EXPECT_EQ(callFunction("LastRec"), Value(0));
    b->destroy();
    EXPECT_FALSE(listed(b));
    callFunction("DbSelectArea", area);
    EXPECT_FALSE(callFunction("Used").toLogical(true));
}

// Columns ---------------------------------------------------------------------------

TEST_F(TableBrowseTest, HeadingsAreCentredOverWierszeLinesAndReadAsOneLine) {
    shared(3);
    auto b = open();
    struct Case {
        int wiersze;
        std::string caption;
        int leading;
        std::string oneLine;
    } cases[] = {
        {3, "Cena", 1, "Cena"},
        {3, "Cena\rnetto", 1, "Cena netto"},
        {3, "a\rb\rc", 0, "a b c"},
        {2, "Netto/\rVAT", 0, "Netto/VAT"},
        {2, "Kod", 1, "Kod"},
        {1, "Kod", 0, "Kod"},
        {1, "Cena\rnetto", 0, "Cena netto"},
    };
    const double heights[] = {0, 0, 42, 60};
    int n = 0;
    for (const Case& c : cases) {
        b->Wiersze = c.wiersze;
        addColumn(b, {field("NAZWA"), Value(10), Value(c.caption)});
        ++n;
        EXPECT_EQ(b->aNaglowek->get(static_cast<std::size_t>(n)), Value(c.oneLine)) << c.caption;
        const Value head = get(send(Value(b), "GetColumn", Value(n)), "Heading");
        auto label = std::dynamic_pointer_cast<XbpStatic>(std::dynamic_pointer_cast<XbpPartHandler>(head.asObject())->children().at(0));
        EXPECT_EQ(label->caption, Value(std::string(static_cast<std::size_t>(c.leading), '\r') + c.caption)) << c.caption;
        if (c.wiersze > 1) {
            EXPECT_EQ(send(head, "currentSize").asArray()->get(2), Value(heights[c.wiersze])) << c.caption;
        }
    }
    b->destroy();
}

TEST_F(TableBrowseTest, WidthsFollowTheCharactersTheLabelAndTheMinimumAndTypesPickTheAlignment) {
    shared(3);
    auto b = open();
    const Value number(makeBlock([](Args&) { return Value(1); }));
    const Value logical(makeBlock([](Args&) { return Value(true); }));
    addColumn(b, {field("NAZWA"), Value(10), Value("K")});
    addColumn(b, {field("NAZWA"), Value(3), Value("K")});
    addColumn(b, {field("NAZWA"), Value(), Value("K")});
    addColumn(b, {number, Value(5), Value("P"), Value("L")});
    addColumn(b, {logical, Value(5), Value("L"), Value("L")});
    addColumn(b, {field("NAZWA"), Value(5), Value("N"), Value("N")});
    addColumn(b, {field("NAZWA"), Value(5), Value("D"), Value("D")});
    auto col = [&](int n) { return send(Value(b), "GetColumn", Value(n)); };
    auto width = [&](int n) { return send(col(n), "currentSize").asArray()->get(1).toNumber(); };
    EXPECT_EQ(width(1), 70);
    EXPECT_EQ(width(2), 30);
    EXPECT_EQ(width(3), 0);
    EXPECT_EQ(b->aOryginalnaSzerokosc->get(3), Value(0));
    EXPECT_EQ(get(col(4), "Type"), Value(2)) << "a number from an L block makes a picture column";
    EXPECT_NE(get(col(5), "Type"), Value(2));
    EXPECT_EQ(b->colType->get(3), Value("C"));
    // Data alignment: left for text and logical blocks, centred for dates and
    // picture columns, right for numbers; each vertically centred (+4).
    auto align = [&](int n) { return get(col(n), "DataAreaLayout").asArray()->get(10); };
    const std::pair<int, double> expected[] = {{1, 4}, {4, 5}, {5, 4}, {6, 6}, {7, 5}};
    for (const auto& [n, a] : expected) EXPECT_EQ(align(n), Value(a)) << "column " << n;
    b->destroy();
}

TEST_F(TableBrowseTest, ALabelWiderThanTheCharactersWidensTheColumn) {
    shared(3);
    auto b = open();
    // A caption whose label measures more than 70 - 15 pixels.
    addColumn(b, {field("NAZWA"), Value(10), Value("Bardzo długi nagłówek kolumny"_cp)});
    const Value head = get(send(Value(b), "GetColumn", Value(1)), "Heading");
    auto label = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject())->children().at(0);
    const double labelWidth = send(Value(std::static_pointer_cast<Object>(label)), "currentSize").asArray()->get(1).toNumber();
    ASSERT_GT(labelWidth + 15, 70);
    EXPECT_EQ(send(send(Value(b), "GetColumn", Value(1)), "currentSize").asArray()->get(1), Value(labelWidth + 15));
    b->destroy();
}

TEST_F(TableBrowseTest, TheNetworkEditionAsksTheRightOfEachColumnInsideAPlan) {
    shared(3);
    later::LaterClasses doubles;
    auto plan = std::make_shared<later::Plan>();
    plan->border = 9;
    Args pa{Value(), Value(), pairOf(50, 50), pairOf(516, 439)};
    plan->create(pa);
    plan->cNazwaOkna = Value("Kontrahenci");
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    auto b = open("ProstaPrzegladarka", Value(plan->area()));
    const std::string right = "Wywołanie w oknie \"Kontrahenci\" funkcji \"Wartość Cena netto\""_cp;
    later::KontrolaUzytkownikow::refused().insert(right);
    addColumn(b, {field("NAZWA"), Value(10), Value(" Cena\rnetto ")});
    EXPECT_EQ(later::KontrolaUzytkownikow::asked(), std::vector<std::string>{right});
    EXPECT_EQ(b->ColCount, 0);
    EXPECT_EQ(b->aNaglowek->size(), 0u);
    EXPECT_EQ(b->aPrzyciskIndeksowania->size(), 0u);
    EXPECT_FALSE(b->lLastColumnAdded);
    addColumn(b, {field("NAZWA"), Value(10), Value("Nazwa")});
    EXPECT_EQ(b->ColCount, 1);
    EXPECT_TRUE(b->lLastColumnAdded);

    set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
    later::KontrolaUzytkownikow::asked().clear();
    addColumn(b, {field("NAZWA"), Value(10), Value(" Cena\rnetto ")});
    EXPECT_TRUE(later::KontrolaUzytkownikow::asked().empty());
    EXPECT_EQ(b->ColCount, 2);
    b->destroy();
    plan->destroy();
}

TEST_F(TableBrowseTest, TheEightArraysAndTheSortColumnStayInStepThroughInsertsAndDeletes) {
    const int area = shared(3);
    callFunction("DbSelectArea", Value(area));
    auto b = open();
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdCreate", Value(path() + "_n"), Value("NAZWA"));
    addColumn(b, {field("KOD"), Value(6), Value("Kod"), Value(), Value(), Value(1)});
    addColumn(b, {field("NAZWA"), Value(6), Value("Nazwa")});
    EXPECT_EQ(b->nIndeks, 1);
    addColumn(b, {field("NAZWA"), Value(6), Value("Pierwsza"), Value("N"), Value(), Value(), Value(), Value(1)});
    EXPECT_EQ(b->nIndeks, 2) << "the sort column moves with its column";
    EXPECT_EQ(b->aNaglowek->get(1), Value("Pierwsza"));
    EXPECT_EQ(b->colType->get(1), Value("N"));
    EXPECT_EQ(b->aIndeks->get(2), Value(1));
    EXPECT_TRUE(b->aPrzyciskIndeksowania->get(1).isNil());
    EXPECT_TRUE(b->aPrzyciskIndeksowania->get(2).isObject());
    for (const ArrayRef& a : {b->aPrzyciskIndeksowania, b->aIndeks, b->aNaglowek, b->colType, b->aOryginalnaSzerokosc,
                              b->aKolumnaSumowana, b->aKolumnaSumowanaNazwa, b->aKolumnaWyliczeniowa})
        EXPECT_EQ(a->size(), 3u);
    b->DelColumn(Value(1));
    EXPECT_EQ(b->nIndeks, 1);
    EXPECT_EQ(b->aNaglowek->get(1), Value("Kod"));
    for (const ArrayRef& a : {b->aPrzyciskIndeksowania, b->aIndeks, b->aNaglowek, b->colType, b->aOryginalnaSzerokosc,
                              b->aKolumnaSumowana, b->aKolumnaSumowanaNazwa, b->aKolumnaWyliczeniowa})
        EXPECT_EQ(a->size(), 2u);
    b->DelColumn(Value(1));
    EXPECT_EQ(b->nIndeks, 0) << "deleting the sort column leaves none";
    EXPECT_EQ(b->ColCount, 1);
    b->destroy();
}

TEST_F(TableBrowseTest, SetLeftFrozenMarksListedColumnsAndUstawNaglowekReplacesTheLabels) {
    shared(3);
    auto b = open();
    for (const char* h : {"A", "B", "C"}) addColumn(b, {field("NAZWA"), Value(6), Value(h)});
    auto frozen = [&](int n) {
        return std::dynamic_pointer_cast<XbpCustomColumn>(send(Value(b), "GetColumn", Value(n)).asObject())->Frozen;
    };
    b->SetLeftFrozen(arr({Value(1), Value(3)}));
    EXPECT_TRUE(frozen(1));
    EXPECT_FALSE(frozen(2));
    EXPECT_TRUE(frozen(3));
    b->SetLeftFrozen(arr({Value(4)}));
    EXPECT_TRUE(frozen(1)) << "Frozen is never cleared";

    b->Wiersze = 3;
    const Value head = get(send(Value(b), "GetColumn", Value(2)), "Heading");
    auto cells = std::dynamic_pointer_cast<XbpCellGroup>(head.asObject());
    b->ustawNaglowek(Value(2), Value("Cena\rnetto"));
    EXPECT_EQ(cells->GetCell(Value(1)), Value(""));
    std::vector<std::string> labels;
    for (const auto& c : cells->children())
        if (auto s = std::dynamic_pointer_cast<XbpStatic>(c); s && s->status() == 1) labels.push_back(s->caption.toText());
    EXPECT_EQ(labels, (std::vector<std::string>{"Cena", "netto"}));
    cells->SetCell(Value(1), Value("Stale"), Value(), Value(false));
    const std::size_t kids = cells->children().size();
    b->ustawNaglowek(Value(2), Value("Stale"));
    EXPECT_EQ(cells->children().size(), kids) << "the text already shown returns at once";
    b->destroy();
}

// Sort order and widths ---------------------------------------------------------------

// The sort mark stands at the heading's left: the caption goes beside it, and
// a heading without a mark keeps its caption at the usual margin.
TEST_F(TableBrowseTest, TheCaptionOfASortableHeadingStandsBesideItsSortMark) {
    shared(5);
    auto b = open();
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdCreate", Value(path() + "_n"), Value("NAZWA"));
    addColumn(b, {field("NAZWA"), Value(12), Value("Nazwa"), Value(), Value(), Value(1)});
    addColumn(b, {field("KOD"), Value(12), Value("Kod")});
    auto caption = [&](int n) {
        auto head = windowOf(get(send(Value(b), "GetColumn", Value(n)), "Heading"));
        for (const auto& c : head->children())
            if (auto s = std::dynamic_pointer_cast<XbpStatic>(c); s && s->caption.isText()) return s;
        return std::shared_ptr<XbpStatic>();
    };
    auto mark = windowOf(b->aPrzyciskIndeksowania->get(1));
    ASSERT_TRUE(mark && caption(1) && caption(2));
    EXPECT_GE(caption(1)->pos().x, mark->pos().x + mark->size().w) << "the caption under the mark";
    EXPECT_EQ(caption(2)->pos().x, 2);
    EXPECT_EQ(mark->pos().x, 5) << "the mark, and so its click area, stays where it was";
    EXPECT_TRUE(get(Value(caption(1)), "lbClick").isBlock()) << "a click on the caption still sorts";
}

TEST_F(TableBrowseTest, AClickOnAHeadingSortsByItsOrderAndSwapsThePictures) {
    shared(5);
    auto b = open();
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("OrdCreate", Value(path() + "_n"), Value("NAZWA"));
    callFunction("OrdCreate", Value(path() + "_o"), Value("KOD+NAZWA"));
    callFunction("OrdCreate", Value(path() + "_k"), Value("KOD"));
    callFunction("OrdSetFocus", Value(2));
    int reindexed = 0;
    b->bOnReIndex = Value(makeBlock([&](Args&) {
        ++reindexed;
        return Value();
    }));
    addColumn(b, {field("NAZWA"), Value(6), Value("Nazwa"), Value(), Value(), Value(3)});
    EXPECT_EQ(callFunction("OrdSetFocus"), Value(3));
    addColumn(b, {field("KOD"), Value(6), Value("Kod"), Value(), Value(), Value(1)});
    auto picture = [&](int n) {
        return std::dynamic_pointer_cast<XbpStatic>(b->aPrzyciskIndeksowania->get(static_cast<std::size_t>(n)).asObject())->caption;
    };
    EXPECT_EQ(picture(1), ProstaPrzegladarka::sortPicture(2));
    EXPECT_EQ(picture(2), ProstaPrzegladarka::sortPicture(1));
    EXPECT_EQ(b->nIndeks, 1);
    reindexed = 0;

    const Value click = get(b->aPrzyciskIndeksowania->get(2), "lbClick");
    ASSERT_TRUE(click.isBlock());
    Eval(click, pairOf(3, 3));
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("OrdSetFocus"), Value(1));
    EXPECT_EQ(picture(1), ProstaPrzegladarka::sortPicture(1));
    EXPECT_EQ(picture(2), ProstaPrzegladarka::sortPicture(2));
    EXPECT_EQ(b->nIndeks, 2);
    EXPECT_EQ(reindexed, 1);

    callFunction("OrdSetFocus", Value(2));
    Eval(click, pairOf(3, 3));
    EXPECT_EQ(reindexed, 2);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("OrdSetFocus"), Value(2)) << "a second click changes no order";

    // A button destroyed by ustawNaglowek is skipped without failing.
    b->ustawNaglowek(Value(1), Value("Nowa"));
    b->Indeksuj(Value(1), Value(false));
    EXPECT_EQ(b->nIndeks, 1);
    b->destroy();
}

TEST_F(TableBrowseTest, TwoColumnsFitTheBrowseByTheirRecordedWidths) {
    shared(3);
    auto b = open();
    addColumn(b, {field("NAZWA"), Value(20), Value("A")});
    addColumn(b, {field("NAZWA"), Value(10), Value("B")});
    auto width = [&](int n) { return send(send(Value(b), "GetColumn", Value(n)), "currentSize").asArray()->get(1).toNumber(); };
    const double w1 = width(1), w2 = width(2);
    const auto kids = b->children();
    ASSERT_GE(kids.size(), 2u);
    const double available = send(Value(std::static_pointer_cast<Object>(kids[1])), "currentSize").asArray()->get(1).toNumber();
    b->ResizeColumns();
    EXPECT_NEAR(width(1) / width(2), w1 / w2, 0.05) << "one factor for both";
    EXPECT_NEAR(width(1) + width(2), available, 2);

    // With the second recorded wider, the second alone takes the difference, never below 0.
    b->aOryginalnaSzerokosc->at(1) = Value(100);
    b->aOryginalnaSzerokosc->at(2) = Value(200);
    send(send(Value(b), "GetColumn", Value(1)), "SetSize", pairOf(static_cast<int>(available) + 50, 20));
    const double first = width(1);
    b->ResizeColumns();
    EXPECT_EQ(width(1), first);
    EXPECT_EQ(width(2), 0);

    // Columns of no width share the available width evenly.
    for (int n : {1, 2}) send(send(Value(b), "GetColumn", Value(n)), "SetSize", pairOf(0, 20));
    b->przeskalujProporcjonalnie();
    EXPECT_NEAR(width(1), available / 2, 1);
    EXPECT_NEAR(width(2), available / 2, 1);

    // Columns too wide are left as they are when only fitting columns are asked.
    send(send(Value(b), "GetColumn", Value(1)), "SetSize", pairOf(static_cast<int>(available) + 50, 20));
    send(send(Value(b), "GetColumn", Value(2)), "SetSize", pairOf(100, 20));
    b->przeskalujProporcjonalnie(Value(), Value(true));
    EXPECT_EQ(width(1), static_cast<int>(available) + 50);
    EXPECT_EQ(width(2), 100);
    b->destroy();
}

// Columns that fill the width keep filling it when a column comes or goes
// (the marking's check column): the widest gives way, and takes the room
// back; columns that do not fill it, or a browse merely resized, are left.
TEST_F(TableBrowseTest, AColumnAddedToFillingColumnsTakesItsRoomFromTheWidest) {
    shared(3);
    auto b = open();
    for (int chars : {20, 10, 8}) addColumn(b, {field("NAZWA"), Value(chars), Value("K")});
    auto width = [&](int n) { return send(send(Value(b), "GetColumn", Value(n)), "currentSize").asArray()->get(1).toNumber(); };
    b->przeskalujProporcjonalnie();
    const double w1 = width(1), w2 = width(2), w3 = width(3);
    const double filled = w1 + w2 + w3;

    addColumn(b, {field("NAZWA"), Value(2), Value(""), Value("U"), Value(), Value(), Value(true), Value(1)});
    const double check = width(1);
    ASSERT_GT(check, 0);
    b->ResizeColumns();
    EXPECT_EQ(width(3), w2);
    EXPECT_EQ(width(4), w3);
    EXPECT_NEAR(width(2), w1 - check, 1) << "the widest gives way";
    EXPECT_NEAR(width(1) + width(2) + width(3) + width(4), filled, 1);

    b->DelColumn(Value(1));
    b->ResizeColumns();
    EXPECT_NEAR(width(1), w1, 1) << "and takes the room back";
    EXPECT_EQ(width(2), w2);

    // A column widened by hand: the columns no longer fill, and a new one pushes them out.
    send(send(Value(b), "GetColumn", Value(2)), "SetSize", pairOf(static_cast<int>(w2) + 40, 20));
    b->ResizeColumns();
    addColumn(b, {field("NAZWA"), Value(2), Value(""), Value("U"), Value(), Value(), Value(true), Value(1)});
    b->ResizeColumns();
    EXPECT_NEAR(width(2), w1, 1);
    EXPECT_EQ(width(3), w2 + 40);
    b->destroy();
}

}  // namespace
}  // namespace kad
