// The lookup field's source and pop-up: the one-row SQL text, the data links
// and alignments taken from the first row, a source that cannot be opened,
// the pop-up's layout (buttons, widths, title, page strip) and the pop-up
// browse's positions and refreshes over a paged SQLite source.
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpWindow.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/lists/PolePrzegladarkiFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

using P = PolePrzegladarki;

// The five arguments after the table and its columns are the same in all three cases. ID leads the
// list though no case names it. The year appears just for KONTA, as WHERE ROK=2024. INDEX comes
// out in brackets, and the expression KRAJ+NAZWA is left out of the text.
TEST_F(LookupTest, TheSqlTextAsksForOneRowOfTheConfiguredColumns) {
    struct Case {
        std::string plik;
        std::vector<std::string> pola;
        std::string expected;
    } cases[] = {
        {"KRAJ", {"KRAJ", "NAZWA"}, "SELECT <T>TOP 1</T> ID, KRAJ, NAZWA FROM KRAJ ORDER BY KRAJ"},
        {"KONTA", {"KONTO"}, "SELECT <T>TOP 1</T> ID, KONTO FROM KONTA WHERE ROK=2024 ORDER BY KRAJ"},
        {"KRAJ", {"INDEX", "KRAJ+NAZWA", "NAZWA"}, "SELECT <T>TOP 1</T> ID, [INDEX], NAZWA FROM KRAJ ORDER BY KRAJ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::tekstSql(c.plik, c.pola, "<T>", "</T>", "2024", "KRAJ"), c.expected);
}

TEST_F(LookupTest, ADbfSourceOpensOnceWithLinksAndAlignmentsFromItsFirstRow) {
    krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}});
    const Value f = lookup();
    set(f, "Pola", arr({Value("KRAJ"), Value("NAZWA"), Value("AKTYWNY"), Value("KRAJ+NAZWA"), Value("RECNO()")}));
    send(f, "create");
    const auto field = as(f);
    // The first call opens the source and answers its area number. toNumber(0) turns a failure
    // into 0, so the assertion below stops the test before anything reads an area that isn't
    // there.
    const int area = static_cast<int>(field->ensureWorkspace().toNumber(0));
    ASSERT_GT(area, 0);
    EXPECT_EQ(selected(), area) << "the opening leaves the source selected";
    EXPECT_EQ(field->lPaging, Value(false));
    EXPECT_EQ(field->Workspace(), Value(area));
    // One alignment per entry of Pola, taken from the value's type in the first row: text, logical
    // and joined text give 0, and the number from RECNO() gives 2.
    EXPECT_EQ(field->aAlign.asArray()->items(),
              (std::vector<Value>{Value(0), Value(0), Value(0), Value(0), Value(2)}));
    // The elements are counted from 1, so get(4) below is KRAJ+NAZWA. Its text is "DE", then
    // "Niemcy" padded with 24 spaces to the field's 30 characters.
    ASSERT_EQ(field->aDataLink.asArray()->size(), 5u);
    // The first row in KRAJ's order is DE.
    EXPECT_EQ(Eval(field->aDataLink.asArray()->get(4)).toText(), "DENiemcy" + std::string(24, ' '));
    // The links are blocks evaluated against the selected area's current record, not values kept
    // from the opening. After one skip the KRAJ link therefore answers PL, the second row in key
    // order.
    callFunction("DbSkip");
    EXPECT_EQ(Eval(field->aDataLink.asArray()->get(1)).toText(), "PL");

    // Another area is selected first, so that the second ensureWorkspace can be seen to leave the
    // selection alone. The first call, which did open the source, left the source selected
    // instead.
    callFunction("DbSelectArea", Value(1));
    EXPECT_EQ(field->ensureWorkspace(), Value(area)) << "opened once";
    EXPECT_EQ(selected(), 1) << "an open source changes nothing";
    field->setWorkspace(Value("x"));
    EXPECT_EQ(field->Workspace(), Value(area)) << "a non-number is ignored";

    send(f, "destroy");
    EXPECT_EQ(field->Workspace(), Value(0));
    EXPECT_EQ(callFunction("Used"), Value(false)) << "the source's area is closed";
}

TEST_F(LookupTest, ASourceThatCannotBeOpenedIsReportedAndTriedAgain) {
    const Value f = lookup();
    send(f, "create");
    const auto field = as(f);
    // No table has been made at this point, so the opening fails. The failure comes back as 0 with
    // one message, and Workspace stays 0 as well.
    EXPECT_EQ(field->ensureWorkspace(), Value(0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Nie można otworzyć tabeli \"KRAJ\"."_cp);
    EXPECT_EQ(field->Workspace(), Value(0));
    // The table appears while the same field object lives on. The success below proves that a
    // failed opening isn't remembered, and the unchanged message count that a successful one
    // reports nothing.
    krajDbf({{"PL", "Polska"}});
    EXPECT_GT(field->ensureWorkspace().toNumber(0), 0) << "the next need tries again";
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LookupTest, ThePopUpHasButtonsOnlyForTheOwnersActions) {
    krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}});
    dlg->title = "Kontrahent";
    // The block does nothing when run. What gives the pop-up a button is that the field's action
    // holds a block at all.
    const Value action(makeBlock([](Args&) { return Value(); }));
    struct Case {
        // Pointers to the field's action members, so a case can say which actions its owner has.
        // The captions must be listed in the order in which the buttons appear.
        std::vector<Value P::*> blocks;
        std::vector<std::string> captions;
        // The button row is 25 high and comes out of the browse: 180 without buttons, 180 - 25 =
        // 155 with them.
        double browseHeight;
    } cases[] = {
        {{}, {}, 180},
        {{&P::bNowy, &P::bUsun}, {"Nowy", "Usuń"_cp}, 155},
    };
    for (const Case& c : cases) {
        const Value f = lookup(60, 150, 200);
        const auto field = as(f);
        for (auto b : c.blocks) (*field).*b = action;
        send(f, "create");
        // Read before Open, because opening the source changes the selected area on the way and
        // Open has to put the caller's back.
        const int caller = selected();
        field->Open();
        EXPECT_EQ(selected(), caller);
        EXPECT_EQ(get(field->Okno, "title"), Value("Kontrahent\\Okno wyboru KRAJ"));
        // Open builds the window but leaves it hidden. Tests that need it on screen call show
        // themselves or go through Przegladaj.
        EXPECT_FALSE(windowOf(field->Okno)->isVisible());
        EXPECT_EQ(pairOf(send(field->Przegladarka, "currentSize")).second, c.browseHeight);
        // 42 + 210 = 252 for the columns, and 17 for the scroll bar makes 269. The field's own
        // width of 200 is smaller, so the columns decide.
        const double W = pairOf(send(field->Okno, "currentSize")).first;
        EXPECT_EQ(W, 269) << "Kod 42 (its heading) and Kraj 210 (30 characters of 7) and the scroll bar";
        ASSERT_EQ(field->Przycisk.asArray()->size(), c.captions.size());
        // j counts from 0 for the expected values and the array from 1, hence get(j + 1). Two
        // buttons share 269 pixels: 134.5 each, cut to 134, so they start at 0 and 134.
        for (std::size_t j = 0; j < c.captions.size(); ++j) {
            const Value b = field->Przycisk.asArray()->get(j + 1);
            EXPECT_TRUE(isDerivedFrom(b, Value("PrzyciskZIkona")));
            EXPECT_EQ(get(b, "caption").toText(), c.captions[j]);
            EXPECT_EQ(pairOf(send(b, "currentPos")), (Pair{134.0 * j, 0}));
            EXPECT_EQ(pairOf(send(b, "currentSize")), (Pair{134, 25}));
        }
        // The last column wider than 0 takes the spare width.
        const int cols = static_cast<int>(send(field->Przegladarka, "colCount").toNumber(0));
        ASSERT_EQ(cols, 2);
        // The columns together must fill the window less the scroll bar, with one pixel allowed
        // for rounding: at least 269 - 17 - 1 = 251.
        double total = 0;
        for (int i = 1; i <= cols; ++i)
            total += pairOf(send(send(field->Przegladarka, "getColumn", Value(i)), "currentSize")).first;
        EXPECT_GE(total, W - 17 - 1);
        // Destroying the field takes its pop-up with it, which the window's status of 0 shows. The
        // next case then starts with a new field and a new window.
        send(f, "destroy");
        EXPECT_EQ(send(field->Okno, "status"), Value(0));
    }
}

// The field is 180 wide and the window 20 wider, because the columns need just 30 + 70 + 17 = 117.
// Three buttons in 200 pixels get 66.67 each, which is too narrow for captions, so they are of
// class ProstyPrzycisk.
TEST_F(LookupTest, ThreeButtonsInTwoHundredPixelsShowOnlyTheirBitmaps) {
    krajDbf({{"PL", "Polska"}});
    const Value action(makeBlock([](Args&) { return Value(); }));
    const Value f = lookup(60, 150, 180);
    set(f, "Dlugosc", arr({Value(2), Value(10)}));  // columns 30 and 70: narrower than the field
    const auto field = as(f);
    field->bNowy = field->bEdytuj = field->bUsun = action;
    send(f, "create");
    field->Open();
    ASSERT_EQ(pairOf(send(field->Okno, "currentSize")).first, 200);
    ASSERT_EQ(field->Przycisk.asArray()->size(), 3u);
    for (std::size_t j = 1; j <= 3; ++j) {
        const Value b = field->Przycisk.asArray()->get(j);
        EXPECT_TRUE(isDerivedFrom(b, Value("ProstyPrzycisk")));
        EXPECT_EQ(pairOf(send(b, "currentSize")).first, 66);
    }
    // The position comes from the unrounded share: 2 * 66.67 = 133.3, cut to 133. Adding up the
    // cut widths would give 132 instead.
    EXPECT_EQ(pairOf(send(field->Przycisk.asArray()->get(3), "currentPos")).first, 133);
}

TEST_F(LookupTest, AWideFieldGivesAWindowAsWideAsTheField) {
    krajDbf({{"PL", "Polska"}});
    // One width on each side of the switch. 100 + 20 = 120 is less than the 269 the columns need,
    // so the columns decide; 400 + 20 = 420 is more, so the field does.
    for (double w : {100.0, 400.0}) {
        const Value f = lookup(60, 150, w);
        send(f, "create");
        as(f)->Open();
        const double W = pairOf(send(as(f)->Okno, "currentSize")).first;
        // Columns: "Kod" 42 (its heading) and "Kraj" 210 (30 characters of 7), so 269 with the scroll bar.
        EXPECT_EQ(W, w == 100 ? 269 : 420);
        send(f, "destroy");
    }
}

// The columns' own heading text sets their width: 30 for a two-letter column
// unless the heading with 10 to spare is wider, in logical pixels at 96 and
// 144 dpi alike.
TEST_F(LookupTest, AShortColumnIsWidenedToItsHeadingAtBothScales) {
    krajDbf({{"PL", "Polska"}});
    for (int dpi : {96, 144}) {
        for (const char* heading : {"K", "Kod", "Kod kraju"}) {
            SCOPED_TRACE(std::to_string(dpi) + " " + heading);
            // The scale is set before the field is built, and each pass builds and destroys its
            // own field, so no width carries over from the other scale or heading.
            screen(dpi);
            const Value f = lookup(60, 150, 200);
            set(f, "Opis", arr({Value(heading), Value("Kraj")}));
            send(f, "create");
            as(f)->Open();
            const Value column = send(as(f)->Przegladarka, "getColumn", Value(1));
            // The heading's own window supplies the font. Measuring with another font would give a
            // width that has nothing to do with what the heading paints.
            const auto g = std::dynamic_pointer_cast<XbpWindow>(get(column, "heading").asObject());
            ASSERT_TRUE(g);
            // Measured at 96 dpi, so the result is in logical pixels. With 24 of them the column
            // is 24 + 8 + 10 = 42 wide, or 63 screen pixels at 144 dpi; a text of 12 or less
            // leaves it at 30.
            const double text = Screen::textMetrics()->measure(heading, g->font(), 96).width;
            const double scale = dpi / 96.0;
            const double width = pairOf(windowOf(column)->currentSize()).first / scale;
            // Within the scalable column's rounding of 3 screen pixels.
            EXPECT_NEAR(width * scale, std::max(30.0, text + 8 + 10) * scale, 3) << "the text, its padding and 10 to spare";
            // What the heading paints: its text and the cell's padding on both sides fit.
            EXPECT_GE(pairOf(windowOf(column)->currentSize()).first,
                      Screen::textMetrics()->measure(heading, g->font(), dpi).width + 8);
            send(f, "destroy");
        }
    }
}

// Each test starts with the pop-up built over 100 paged rows and still hidden, and with a single
// action, so one button stands beside the page strip.
class PagedLookupTest : public LookupTest {
protected:
    // Counts the rows the browse's area holds now, which is the loaded page and not the whole
    // table. The walk ends past the last row, so the record is noted first and gone back to. The
    // browse's area stays selected afterwards.
    int rowsHeld() {
        callFunction("DbSelectArea", browse->WorkSpace);
        const Value record = callFunction("RecNo");
        int n = 0;
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++n;
        callFunction("DbGoto", record);
        return n;
    }
    PagedLookupTest() {
        krajSql(100, true);
        field = lookup(60, 150, 200);
        set(field, "bNowy", Value(makeBlock([](Args&) { return Value(); })));
        send(field, "create");
        lf = as(field);
        lf->Open();
        browse = std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(lf->Przegladarka.asObject());
    }
    Value field;
    std::shared_ptr<PolePrzegladarki> lf;
    std::shared_ptr<PolePrzegladarkiBrowse> browse;
    // Makes the recording class known by name for the length of a test. Member initialisers run
    // before the constructor's body, so it is registered before the lookup opens.
    ScopedClass recording_{RecordingSqlManager::later()};
};

TEST_F(PagedLookupTest, ThePagedSourceOpensWithOneRowAndGetsAPageStrip) {
    EXPECT_TRUE(lf->lPaging.toLogical(false));
    // The area object is fetched through the current selection, so the source must be selected
    // before the cast below.
    callFunction("DbSelectArea", lf->Workspace());
    const auto* area = dynamic_cast<SqlWorkArea*>(WorkAreaSet::current().selected());
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->statement().find("TOP 1"), std::string::npos) << area->statement();
    int rows = 0;
    for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++rows;
    EXPECT_EQ(rows, 1) << "TOP 1";
    EXPECT_GE(pairOf(send(lf->Okno, "currentSize")).first, 200);
    ASSERT_TRUE(lf->oPager.isObject());
    EXPECT_EQ(pairOf(send(lf->oPager, "currentPos")), (Pair{0, 0}));
    // The strip starts at the left edge and the button at 175, exactly where the strip ends. Both
    // must change together if either width does.
    EXPECT_EQ(pairOf(send(lf->oPager, "currentSize")), (Pair{175, 25}));
    EXPECT_EQ(get(lf->Przegladarka, "oPager"), lf->oPager);
    const Value b = lf->Przycisk.asArray()->get(1);
    EXPECT_EQ(pairOf(send(b, "currentPos")).first, 175);
}

TEST_F(PagedLookupTest, PositionsKeepThePageAndTheRowAndRefreshesRunTheirQueriesOnlyWhenAsked) {
    // The window has to be visible: a hidden one runs no query on refresh, as the end of this test
    // shows.
    windowOf(lf->Okno)->show();
    const auto rec = [&] {
        const Value r = send(ClassObject("RecordingSqlManager"), "new");
        auto m = std::dynamic_pointer_cast<RecordingSqlManager>(r.asObject());
        // The present manager is kept before the recorder takes its place under the same public
        // name. Swapping these two lines would make the recorder its own real manager.
        m->real = Publics::get("oSqlManager");
        Publics::set("oSqlManager", r);
        return m;
    }();
    // In KRAJ's text order (K1, K10, K100, K11 ... K19, K2, K20 ...) a page
    // of 6 rows puts K2, K20, K21, K22, K23, K24 on page 3.
    ASSERT_EQ(browse->PageSize(), Value(6));
    // A paged position is an array with the page second and the row's ID third. ID 22 is K22, the
    // fourth row of page 3, hence RowPos 4.
    browse->IdzDoPozycji(Value(makeArray({Value(""), Value(3), Value(22)})));
    EXPECT_EQ(rowsHeld(), 6);
    EXPECT_EQ(texts(browse->Pozycja()), (std::vector<std::string>{"", "3", "22"}));
    EXPECT_EQ(browse->RowPos, 4) << "the three rows before it on its page above it";
    ASSERT_GE(rec->requeries.size(), 2u) << "the page strip's reload and the browse's";
    browse->IdzDoPozycji(Value(makeArray({Value(""), Value(3), Value(2)})));
    EXPECT_EQ(texts(browse->Pozycja()), (std::vector<std::string>{"", "3", "2"}));
    EXPECT_EQ(browse->RowPos, 1) << "first on its page: no cursor moves";
    // K15 is the eighth row in text order and so on page 2. Asked for on page 3, it isn't found,
    // and the browse settles on that page's first row, K2.
    browse->IdzDoPozycji(Value(makeArray({Value(""), Value(3), Value(15)})));
    EXPECT_EQ(texts(browse->Pozycja()), (std::vector<std::string>{"", "3", "2"})) << "not on the page: its first row";
    EXPECT_TRUE(rec->requeries.back().where.isNil()) << "a page reload keeps the area's condition";
    EXPECT_EQ(rec->requeries.back().page, Value(3));

    const std::size_t before = rec->requeries.size();
    // The third argument set to false redraws without a query. Left nil, as in the next call, it
    // lets the query run.
    Args noRequery{Value(), Value(), Value(false)};
    browse->RefreshAll(noRequery);
    EXPECT_EQ(rec->requeries.size(), before);
    // The fifth argument is an ID. It narrows the query to that row and sends the strip back to
    // page 1, unlike a page reload, which passes no condition.
    Args one{Value(), Value(), Value(), Value(), Value(7)};
    browse->RefreshAll(one);
    ASSERT_EQ(rec->requeries.size(), before + 1);
    EXPECT_EQ(rec->requeries.back().where, Value("ID=7"));
    EXPECT_EQ(get(lf->oPager, "nStrona"), Value(1));
    callFunction("DbSelectArea", browse->WorkSpace);
    int rows = 0;
    for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) ++rows;
    EXPECT_EQ(rows, 1);

    windowOf(lf->Okno)->hide();
    Args plain;
    browse->RefreshAll(plain);
    EXPECT_EQ(rec->requeries.size(), before + 1) << "hidden: no query";
}

TEST_F(LookupTest, UnpagedSqlRowsReportTheirIdAndDbfRowsTheirRecordNumber) {
    krajSql(5, false);
    const Value f = lookup();
    send(f, "create");
    as(f)->Open();
    auto b = std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(as(f)->Przegladarka.asObject());
    EXPECT_EQ(b->PageSize(), Value(0));
    EXPECT_EQ(b->IsPaging(), Value(false));
    callFunction("DbSelectArea", b->WorkSpace);
    // Without paging the position is the plain ID, not an array. FieldGet reads the selected area,
    // so the browse's area is selected just before.
    EXPECT_EQ(b->Pozycja(), callFunction("FieldGet", callFunction("FieldPos", Value("ID"))));
    EXPECT_TRUE(b->Pozycja().isNumber());
    send(f, "destroy");

    // With the manager taken away, the second lookup opens the DBF table made next, and its
    // positions are record numbers.
    Publics::set("oSqlManager", Value());
    krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}, {"CZ", "Czechy"}});
    const Value g = lookup();
    send(g, "create");
    as(g)->Open();
    auto d = std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(as(g)->Przegladarka.asObject());
    callFunction("DbSelectArea", Value(1));
    d->IdzDoPozycji(Value(2));
    EXPECT_EQ(d->Pozycja(), Value(2));
    EXPECT_EQ(selected(), 1) << "the caller's area comes back";
    int walked = 0;
    // The block is run once per row before iterateRows returns, which is why it may count into a
    // local variable by reference.
    d->iterateRows(Value(makeBlock([&](Args&) {
        ++walked;
        return Value();
    })));
    EXPECT_EQ(walked, 3);
    EXPECT_EQ(d->Pozycja(), Value(2)) << "the walk leaves the row where it was";
}

TEST_F(LookupTest, ThePopUpPaintsItsSearchLineBrowseButtonsAndPageStrip) {
    krajSql(100, true);
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        dlg->title = "Kontrahent";
        dlg->show();
        const Value f = lookup(60, 200, 200);
        set(f, "bNowy", Value(makeBlock([](Args&) { return Value(); })));
        set(f, "bUsun", Value(makeBlock([](Args&) { return Value(); })));
        set(f, "inner", Value(true));
        send(f, "create");
        send(f, "Wymagane");
        send(as(f)->oInner, "setData", Value("K1"));
        // The second field, made without the first one's inner editor, puts both looks of the
        // field into one picture.
        const Value g = send(ClassObject("PolePrzegladarki"), "new", area, pair(60, 150), pair(200, 20));
        set(g, "Rekord", arr({Value("")}));
        send(g, "create");
        send(g, "setData", Value("Bez edytora"));
        // Pending paints must be finished before the picture is taken, or it would show the window
        // half drawn.
        gui.runUntilIdle();
        pictures::expectPainted(dlg, "pole-przegladarki-" + std::to_string(dpi));

        const auto lf = as(f);
        // Opened as a lookup opens it, so the window takes the field's scale.
        send(f, "Przegladaj", Value(true), Value(true));
        const auto popup = windowOf(lf->Okno);
        ASSERT_TRUE(popup && popup->isVisible());
        send(lf->Pole, "setData", Value("Kraj"));
        Args again;
        std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(lf->Przegladarka.asObject())->RefreshAll(again);
        gui.runUntilIdle();
        const pictures::Pixels pic = pictures::expectPainted(popup, "okno-wyboru-" + std::to_string(dpi));
        // "Kraj" from the left of the search line; the browse below it shows its first rows.
        const pictures::Box line = pictures::boxOf(*popup, *windowOf(lf->Pole));
        // The inset keeps the line's border out of the count, so the ink found has to be the
        // text's.
        EXPECT_TRUE(pictures::hasInk(pic, line.inset(2), 20));
        // The allowed gap grows with the scale: 8 pixels at 96 dpi, 8 * 144 / 96 = 12 at 144.
        EXPECT_TRUE(pictures::inkStartsNearLeft(pic, line.inset(2), 8 * dpi / 96));
        auto rows = std::dynamic_pointer_cast<XbpBrowse>(lf->Przegladarka.asObject());
        ASSERT_TRUE(rows);
        for (int row = 1; row <= 3; ++row) {
            const pictures::Box cell = pictures::cellBoxOf(*popup, *rows, 1, row);
            EXPECT_GE(cell.y, line.bottom()) << row;
            EXPECT_TRUE(pictures::hasInk(pic, cell.inset(1), 10)) << row;
        }
        // The dialog is used again for the next scale, so the pop-up and both fields must go
        // before it is painted anew.
        popup->hide();
        send(f, "destroy");
        send(g, "destroy");
    }
}

}  // namespace
}  // namespace kad

namespace kad {
namespace {

TEST_F(LookupTest, TheSearchLineIsHighlightedOnlyWithTheOptionOnAndKeepsItsColourInOBgColor) {
    krajDbf({{"PL", "Polska"}});
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        option("podswietlaniePol", on);
        const Value f = lookup();
        send(f, "create");
        const auto lf = as(f);
        lf->Open();
        windowOf(lf->Okno)->show();
        // Read before the focus arrives. This is the colour that oBgColor must hold meanwhile and
        // that must return afterwards.
        const Value before = windowOf(lf->Pole)->colorBG();
        EXPECT_TRUE(get(f, "oBgColor").isNil());
        focus(lf->Pole);
        // Comparing with the option checks both ways at once: highlighted when it is on, not
        // highlighted when it is off.
        EXPECT_EQ(windowOf(lf->Pole)->colorBG() == Value(kHighlight), on);
        EXPECT_EQ(get(f, "oBgColor"), on ? before : Value()) << "the colour kept meanwhile, exported by name";
        // Moving the focus to the field itself takes it from the search line, which triggers the
        // return of the colour.
        focus(Value(f));
        EXPECT_EQ(windowOf(lf->Pole)->colorBG(), before) << "the colour comes back at focus loss";
        windowOf(lf->Okno)->hide();
        send(f, "destroy");
    }
}

}  // namespace
}  // namespace kad
