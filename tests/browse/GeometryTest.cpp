// The table browse's area split between the grid and its bar (the page strip
// and the search bar above it), moving and resizing, the search bar's
// enabling and its texts, the focus coming back after the current record
// vanished and leaving with a search window open, and a paged SQL browse with
// its search window, search bar and page strip painted at 96 and 144 dpi.
#include <gtest/gtest.h>

#include <cstdlib>

#include "browse/Pager.h"
#include "browse/ProstaPrzegladarka.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/ResourceStore.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/browse/SqlKlient.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Sends `what` to the part without arguments and renders the answer as text, so a pair can be
// compared with a literal such as "{600, 400}".
std::string shown(const Value& part, const char* what) { return Var2Char(send(part, what)); }

class GeometryTest : public BrowseTest {
protected:
    // The dpi is set before a test opens its browse and forgotten again in the destructor, so the
    // 144 dpi of the painting test does not reach the next one.
    GeometryTest() { screenAt(96); }
    ~GeometryTest() override { forgetScreenScale(); }

    void manager(bool paging, int minSeek, int rows = 40, const char* database = "test") {
        sql.manager(paging, minSeek, rows, database);
    }

    // A created table browse of `table` at {10, 50} in a dialog of 700 x 500.
    std::shared_ptr<ProstaPrzegladarka> open(const Value& table, Value size = pairOf(600, 400)) {
        // The dialog is made once and then reused: a second browse in the same test lands in the
        // same dialog, and a test that wants another one puts it into dlg before calling this.
        if (!dlg) dlg = dialog({700, 500});
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(10, 50),
                             size, table);
        send(b, "create");
        return std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
    }
    static void addNameColumn(const std::shared_ptr<ProstaPrzegladarka>& b, int width = 20) {
        std::vector<Value> args{field("NAZWA"), Value(width), Value("Nazwa klienta"), Value(), Value(), Value(1), Value(), Value()};
        Args a(args.begin(), args.end());
        b->AddColumn(a);
        b->Indeksuj(Value(1), Value(false));
    }
    // The qualified calls reach the base class's own figures. The browse's currentSize answers for
    // the whole area, bar included, so at 600 x 400 with a bar it says 400 high while this gives
    // 365.
    static Value grid(const std::shared_ptr<ProstaPrzegladarka>& b) {
        return Value(makeArray({b->XbpBrowseScalable::currentPos(), b->XbpBrowseScalable::currentSize()}));
    }

    test::SqlKlient sql{folder.path()};
};

// The bar takes 35 of the 400 in height, which leaves the grid 365. The strip starts 10 past the
// grid's far edge, 50 + 365 + 10 = 425, and the search bar 5 past it, at 420. Across, the search
// bar begins 10 after the strip: 10 + 175 + 10 = 195.
TEST_F(GeometryTest, APagedBrowseSplitsItsAreaBetweenTheGridTheStripAndTheSearchBar) {
    manager(true, 3);
    auto b = open(Value("KLIENT"));
    const Value me(b);
    send(me, "setSize", pairOf(600, 400));
    EXPECT_EQ(Var2Char(grid(b)), "{{10, 50}, {600, 365}}");
    EXPECT_EQ(shown(b->oPager, "currentPos"), "{10, 425}");
    EXPECT_EQ(shown(b->oPager, "currentSize"), "{175, 25}");
    EXPECT_EQ(shown(me, "currentSize"), "{600, 400}");
    EXPECT_TRUE(get(me, "IsBar").toLogical(false));

    set(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    ASSERT_TRUE(b->oStatic.isObject());
    EXPECT_EQ(shown(b->oStatic, "currentPos"), "{195, 420}");
    EXPECT_EQ(shown(b->oStatic, "currentSize"), "{600, 25}");
    EXPECT_EQ(Var2Char(grid(b)), "{{10, 50}, {600, 365}}") << "the bar was reserved already";
    EXPECT_EQ(send(b->oStatic, "setParent").asObject(), dlg->area()) << "a child of the browse's parent, not of the grid";

    // Moving takes the bar along; the sizes stay.
    send(me, "setPos", pairOf(30, 20));
    EXPECT_EQ(Var2Char(grid(b)), "{{30, 20}, {600, 365}}");
    EXPECT_EQ(shown(b->oPager, "currentPos"), "{30, 395}");
    EXPECT_EQ(shown(b->oStatic, "currentPos"), "{215, 390}");
    send(me, "setSize", pairOf(500, 300));
    // The height gives 300 - 35 = 265 for the grid, so the strip goes to 20 + 265 + 10 = 295. The
    // search bar takes the new width of 500 and keeps its height of 25.
    EXPECT_EQ(Var2Char(grid(b)), "{{30, 20}, {500, 265}}");
    EXPECT_EQ(shown(b->oPager, "currentPos"), "{30, 295}");
    EXPECT_EQ(shown(b->oStatic, "currentPos"), "{215, 290}");
    EXPECT_EQ(shown(b->oStatic, "currentSize"), "{500, 25}");
    // A size or place that is no pair leaves the bar alone.
    send(me, "setPos", Value("x"));
    send(me, "setSize", Value());
    EXPECT_EQ(shown(b->oPager, "currentPos"), "{30, 295}");
    b->destroy();
}

// Without paging no height is reserved until the search bar is enabled. Enabling it takes the same
// 35 off the grid, and the bar stands at the grid's left edge, at 50 + 365 + 10 = 425, where a
// paged browse has its strip.
TEST_F(GeometryTest, WithoutPagingTheSearchBarTakesTheStripsPlaceAndCannotBeSwitchedOff) {
    manager(false, 3);
    auto b = open(Value("KLIENT"));
    const Value me(b);
    EXPECT_FALSE(get(me, "IsBar").toLogical(true));
    EXPECT_EQ(shown(me, "currentSize"), "{600, 400}");
    EXPECT_EQ(get(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania"), Value(false));
    set(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value("T"));
    EXPECT_FALSE(b->oStatic.isObject()) << "only a logical enables it";
    set(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    EXPECT_EQ(Var2Char(grid(b)), "{{10, 50}, {600, 365}}");
    EXPECT_EQ(shown(b->oStatic, "currentPos"), "{10, 425}");
    EXPECT_EQ(shown(b->oStatic, "currentSize"), "{600, 25}");
    EXPECT_EQ(shown(me, "currentSize"), "{600, 400}");
    // The bar is kept to prove that neither true nor false makes a new one. Both answer true, and
    // the grid stays at 365; a second reservation would leave 330.
    const Value bar = b->oStatic;
    for (bool again : {true, false}) {
        EXPECT_EQ(send(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(again)), Value(true));
        EXPECT_EQ(b->oStatic, bar);
        EXPECT_EQ(Var2Char(grid(b)), "{{10, 50}, {600, 365}}");
    }
    b->destroy();

    // No minimum set by the SQL manager: nothing to show.
    manager(false, 0, 0, "none");
    auto none = open(Value("KLIENT"));
    set(Value(none), "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    // With a minimum of 0 the setter does not take the true, so no height is taken either.
    EXPECT_FALSE(none->lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania);
    EXPECT_EQ(shown(Value(none), "currentSize"), "{600, 400}");
    none->destroy();
}

TEST_F(GeometryTest, ADbfBrowseHasNoBarAndShrinkingInvalidatesTheParent) {
    table(12);
    // The fixture leaves its new table open in the current area. It is closed here so that the
    // browse opens the file itself, from the path.
    callFunction("DbCloseArea");
    auto b = open(Value((folder.path() / "t").string()));
    const Value me(b);
    set(me, "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    EXPECT_FALSE(b->lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania);
    EXPECT_FALSE(b->oStatic.isObject());
    EXPECT_EQ(shown(me, "currentSize"), "{600, 400}");
    addNameColumn(b);
    gui.runUntilIdle();
    // The parent is due for painting as soon as one dimension shrinks, since that uncovers part of
    // it: 400 to 300 in height or 600 to 500 in width. Growing or keeping the size uncovers
    // nothing.
    struct Case {
        Size from, to;
        bool invalidates;
    } cases[] = {{{600, 400}, {600, 300}, true}, {{600, 400}, {500, 400}, true},
                 {{600, 400}, {700, 450}, false}, {{600, 400}, {600, 400}, false}};
    for (const Case& c : cases) {
        dlg->area()->paintNow();
        ASSERT_FALSE(dlg->area()->paintDue());
        b->resize(sizeValue(c.from), sizeValue(c.to));
        EXPECT_EQ(dlg->area()->paintDue(), c.invalidates) << c.from.w << "x" << c.from.h << " to " << c.to.w << "x" << c.to.h;
    }
    b->hide();
    // Hiding may itself leave the parent to be painted, so that is settled before the resize is
    // tried.
    dlg->area()->paintNow();
    b->resize(sizeValue({600, 400}), sizeValue({100, 100}));
    EXPECT_FALSE(dlg->area()->paintDue()) << "a hidden browse ignores its resizing";
    b->destroy();
}

TEST_F(GeometryTest, TheSearchBarCountsTheCharactersStillMissing) {
    // The number in the text is minimum minus typed, and the noun follows it: 3 - 2 = 1 gives
    // "znak", 3 - 1 = 2 gives "znaki", 6 - 1 = 5 gives "znaków". When typed reaches the minimum
    // the other text appears, and typing more keeps it, as 5 of 3 shows.
    struct Case {
        std::size_t typed;
        double minimum;
        std::string text;
    } cases[] = {
        {1, 3, "Wprowadź jeszcze 2 znaki, aby rozpocząć wyszukiwanie..."_cp},
        {1, 6, "Wprowadź jeszcze 5 znaków, aby rozpocząć wyszukiwanie..."_cp},
        {2, 3, "Wprowadź jeszcze 1 znak, aby rozpocząć wyszukiwanie..."_cp},
        {0, 3, "Wprowadź jeszcze 3 znaki, aby rozpocząć wyszukiwanie..."_cp},
        {0, 4, "Wprowadź jeszcze 4 znaki, aby rozpocząć wyszukiwanie..."_cp},
        {0, 22, "Wprowadź jeszcze 22 znaków, aby rozpocząć wyszukiwanie..."_cp},
        {0, 12, "Wprowadź jeszcze 12 znaków, aby rozpocząć wyszukiwanie..."_cp},
        {3, 3, "Wprowadzono wystarczająca liczbę znaków do wyszukiwania"_cp},
        {5, 3, "Wprowadzono wystarczająca liczbę znaków do wyszukiwania"_cp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProstaPrzegladarka::minimumText(c.typed, c.minimum), c.text)
            << c.typed << " of " << c.minimum;

    // On a real browse the refresh writes it into the bar.
    manager(false, 3);
    auto b = open(Value("KLIENT"));
    addNameColumn(b);
    set(Value(b), "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
    // cScan is written directly and scan() called, so no key takes part. "K" is 1 of 3 and leaves
    // 2; "Kli" has the 3 and switches the text.
    b->cScan = Value("K");
    b->scan();
    EXPECT_EQ(get(b->oStatic, "caption"), Value("Wprowadź jeszcze 2 znaki, aby rozpocząć wyszukiwanie..."_cp));
    b->cScan = Value("Kli");
    b->scan();
    EXPECT_EQ(get(b->oStatic, "caption"), Value("Wprowadzono wystarczająca liczbę znaków do wyszukiwania"_cp));
    b->destroy();
}

TEST_F(GeometryTest, FocusBackAfterTheRecordVanishedStartsFromTheTopAndReReadsEverything) {
    table(6);
    callFunction("DbCloseArea");
    auto b = open(Value((folder.path() / "t").string()));
    addNameColumn(b);
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("DbGoto", Value(6));
    b->lOdswiez = false;
    std::vector<int> marks;
    // The block notes the record number at the moment it is called, so marks shows both how often
    // it ran and where the browse stood.
    b->ItemMarkedSlot = block([&](Args&) { marks.push_back(static_cast<int>(callFunction("RecNo").toNumber())); });

    // Nothing changed: the current row only, the block once.
    b->setInputFocus();
    EXPECT_EQ(marks, std::vector<int>{6});
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(6));

    // The record is gone when the browse comes back: another area emptied the table and wrote
    // four records again, so re-reading record 6 lands elsewhere.
    marks.clear();
    callFunction("DbUseArea", Value(true), Value(), Value((folder.path() / "t").string()), Value("INNY"), Value(true));
    callFunction("DbZap");
    for (int n = 1; n <= 4; ++n) {
        callFunction("DbAppend");
        callFunction("FieldPut", Value(2), Value("Nowa " + std::to_string(n)));
    }
    callFunction("DbCommit");
    callFunction("DbCloseArea");
    callFunction("DbSelectArea", b->WorkSpace);
    callFunction("LastRec");  // the browse's area has read the table's new length, as each redraw does
    b->setInputFocus();
    // Record 6 lies past the end of a table of four, so the browse goes to the top. The block then
    // runs twice, both times on record 1, where the unchanged table gave one call.
    EXPECT_EQ(marks, (std::vector<int>{1, 1}));
    EXPECT_FALSE(b->lOdswiez);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo"), Value(1));
    // rfind with position 0 can match only at the start, so this is a prefix test: four record
    // numbers, then NIL for the first row without a record.
    EXPECT_EQ(Var2Char(b->VisibleRecords()).rfind("{1, 2, 3, 4, NIL", 0), 0u) << "the rows were read again from the top";
    b->destroy();
}

TEST_F(GeometryTest, FocusLeavingKeepsTheSearchWindowOfAPagedBrowseOnly) {
    for (bool paging : {true, false}) {
        SCOPED_TRACE(paging);
        manager(paging, 0, 40, paging ? "paged" : "whole");
        auto b = open(Value("KLIENT"));
        addNameColumn(b);
        b->RefreshAll();
        Args a{Value('K')};
        b->szukaj(a);
        // The search must be running here. Otherwise the check after killInputFocus would pass for
        // the unpaged browse without proving anything.
        ASSERT_TRUE(get(Value(b), "WTrakcieWyszukiwania").toLogical(false));
        b->killInputFocus();
        EXPECT_EQ(get(Value(b), "WTrakcieWyszukiwania").toLogical(false), paging);
        // Both rounds share one fixture, so the first must leave nothing open: the browse goes
        // before its dialog, dlg is emptied so that open makes a new one, and the work areas and
        // the SQL connection are closed before manager sets up the other database.
        b->destroy();
        dlg->destroy();
        dlg.reset();
        WorkAreaSet::current().closeAll();
        callFunction("XqlClose");
    }
}

// A frame picture for the strip's buttons and the search window, an arrow for the sort buttons.
Image picture(int side, int id) {
    Image img;
    img.width = img.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            // Comparing twice the distance from the middle keeps whole numbers for an even side.
            // With side 14, id 41 takes |2x - 13| <= 13 - y: the full row at y = 0 and just
            // columns 6 and 7 at y = 12. Id 42 has y as its limit, which gives the same triangle
            // the other way up.
            const bool arrow = (id == 41 || id == 42) && std::abs(2 * x - side + 1) <= (id == 41 ? side - 1 - y : y);
            img.argb.push_back(edge || arrow ? 0xFF203060u : 0x00000000u);
        }
    return img;
}

TEST_F(GeometryTest, APagedBrowseWithItsSearchWindowSearchBarAndStripPaintsAtBothScales) {
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    for (int step : test::kScaleSteps) {
        char name[32];
        std::snprintf(name, sizeof name, "Emblara%03d", step);
        fs::create_directories(program.root() / "Biblioteki" / "Grafika" / name);
    }
    test::addIconPictures({5, 29, 30, 31, 32, 41, 42}, picture, 14);
    const fs::path out = pictures::outDir();
    manager(true, 3);
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        // Run again in each round, after screenAt, so that the class's setup happens under the dpi
        // being painted.
        ProstaPrzegladarka::staticClass().runInitClass();
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(520, 380)};
        d->init(da);
        d->create();
        dlg = d;
        auto b = open(Value("KLIENT"), pairOf(480, 300));
        addNameColumn(b, 24);
        set(Value(b), "zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", Value(true));
        send(Value(b), "setSize", pairOf(480, 300));
        Args a{Value('K')};
        b->szukaj(a);
        Args more{Value('l')};
        b->szukaj(more);
        gui.runUntilIdle();
        EXPECT_EQ(get(b->oStatic, "caption"), Value("Wprowadź jeszcze 1 znak, aby rozpocząć wyszukiwanie..."_cp));
        ASSERT_TRUE(get(Value(b), "WTrakcieWyszukiwania").toLogical(false));
        const fs::path png = out / ("search-bar-" + std::to_string(dpi) + ".png");
        render::snapshot(d, png);
        using namespace pictures;
        const Pixels pic = Pixels::load(png);
        ASSERT_EQ(pic.width, d->size().w);
        // The yellow search window 2 screen pixels inside the name column's heading, "Kl" in it from its left.
        const Box heading = headingBoxOf(*d, *b, 1), yellow = colourBounds(pic, pic.whole(), 0xFFF848);
        // yellow is the bounding box of that colour over the whole picture, so a second patch of
        // it elsewhere would stretch the box and fail these checks. The slack of 1 takes up
        // rounding in the scaling.
        EXPECT_NEAR(yellow.x, heading.x + 2, 1) << yellow << " in " << heading;
        EXPECT_NEAR(yellow.y, heading.y + 2, 1);
        EXPECT_NEAR(yellow.right(), heading.right() - 2, 1);
        EXPECT_NEAR(yellow.bottom(), heading.bottom() - 2, 1);
        // Despite its name, this box is the part after the letters: it skips the left quarter, so
        // a window 200 wide at x = 10 gives x = 60 and a width of 150. inset(1) then keeps the
        // box's outermost pixels out of the test.
        const Box typed{yellow.x + yellow.w / 4, yellow.y, yellow.w * 3 / 4, yellow.h};
        EXPECT_TRUE(hasInk(pic, yellow, 20));
        EXPECT_TRUE(isBlank(pic, typed.inset(1), 0xFFF848)) << "two letters at the left, nothing after them";
        // The search bar's message from its left edge.
        const Box bar = boxOf(*d, *windowOf(b->oStatic));
        EXPECT_TRUE(hasInk(pic, bar, 100));
        // The limit grows with the dpi: 4 pixels at 96 and 4 * 144 / 96 = 6 at 144.
        EXPECT_TRUE(inkStartsNearLeft(pic, bar, 4 * dpi / 96));
        b->destroy();
        d->destroy();
        dlg.reset();
    }
}

}  // namespace
}  // namespace kad
