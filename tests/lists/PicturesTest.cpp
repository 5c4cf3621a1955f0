// Record lists on the screen: a list with two marked rows (the frozen check
// column, the marked rows' colour, "Usuń [2]" on its button) and a list with
// its detail browse shown paint to PNG at 96 and 144 dpi; the check column
// takes its room from the widest column at 96, 144 and 192 dpi; headings
// show their captions and sort marks whole, a tax number shows whole in the
// column its field width makes, and the grid's scroll bars scale, at 96, 144
// and 192 dpi.
#include "browse/XbpCustomColumn.h"
#include "grid/XbpBrowse.h"
#include "grid/XbpColumn.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/lists/ListsFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

using namespace pictures;

class ListsPictureTest : public ListsTest {
protected:
    ListsPictureTest() { test::addIconPictures({49, 51, 52, 157}); }
};

TEST_F(ListsPictureTest, AListWithTwoMarksPaintsItsCheckColumnAndCount) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        main();
        ListaKontrahentow::tabela =
            table({"Alfa Sp. z o.o.", "Beta S.A.", "Gamma i Syn", "Delta Żuraw"_cp, "Epsilon"}, "k" + std::to_string(dpi));
        auto w = list("Kontrahent", pair(520, 380));
        w->show();
        callFunction("DbSelectArea", w->WorkSpace);
        for (int r : {2, 4}) {
            goTo(r);
            w->Zaznacz();
        }
        goTo(1);
        send(w->Przegladarka, "RefreshAll");
        gui.runUntilIdle();
        const Value button = get(w->Ramka, "Przycisk").asArray()->get(2);
        EXPECT_EQ(get(button, "caption"), Value("Usuń [2]"_cp));
        const Pixels pic = expectPainted(w, "lista-zaznaczona-" + std::to_string(dpi));
        // Rows 2 and 4 are marked: the check column shows the yes picture in two
        // rows and the no picture in the other three; the marked rows have their
        // own colour behind the name (row 1 holds the cursor).
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(w->Przegladarka.asObject());
        ASSERT_EQ(grid->ColCount, 3);
        const Box column = boxOf(*w, *std::dynamic_pointer_cast<XbpWindow>(grid->GetColumn(1, true).asObject()));
        const int yes = colourCount(pic, column, testPictureColour(test::picture::kOk)),
                  no = colourCount(pic, column, testPictureColour(test::picture::kCancel));
        EXPECT_GT(yes, 0);
        EXPECT_EQ(yes * 3, no * 2) << "two yes pictures to three no";
        const Box names = boxOf(*w, *std::dynamic_pointer_cast<XbpWindow>(grid->GetColumn(2, true).asObject()));
        EXPECT_FALSE(hasColour(pic, names, testPictureColour(test::picture::kOk))) << "the marks stay in their column";
        const auto behindName = [&](int row) { return pic.background(cellBoxOf(*w, *grid, 2, row)); };
        EXPECT_EQ(behindName(2), behindName(4));
        for (int unmarked : {3, 5}) EXPECT_NE(behindName(unmarked), behindName(2)) << unmarked;
        w->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

// Screen pixels of column n of the grid.
int columnWidth(XbpBrowse& grid, int n) {
    return std::dynamic_pointer_cast<XbpWindow>(grid.GetColumn(n, true).asObject())->size().w;
}

// The columns fill the grid's view: nothing to scroll sideways and no gap
// wider than a pixel a column.
void expectColumnsFill(XbpBrowse& grid) {
    const int view = grid.oBG->size().w, columns = grid.oScrollBG->size().w;
    EXPECT_LE(columns, view) << "a horizontal scroll bar";
    EXPECT_GE(columns, view - grid.ColCount) << "a gap at the right";
}

TEST_F(ListsPictureTest, TheCheckColumnTakesItsRoomFromTheWidestColumn) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        main();
        ListaKontrahentow::tabela = table({"Alfa Sp. z o.o.", "Beta S.A.", "Gamma i Syn"}, "m" + std::to_string(dpi));
        auto w = list("Kontrahent", pair(520, 380));
        w->show();
        gui.runUntilIdle();
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(w->Przegladarka.asObject());
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->ColCount, 2);
        expectColumnsFill(*grid);
        const int name = columnWidth(*grid, 1), id = columnWidth(*grid, 2);

        callFunction("DbSelectArea", w->WorkSpace);
        goTo(2);
        w->Zaznacz();
        gui.runUntilIdle();
        ASSERT_EQ(grid->ColCount, 3);
        expectColumnsFill(*grid);
        const int check = columnWidth(*grid, 1);
        EXPECT_GT(check, 0);
        EXPECT_NEAR(columnWidth(*grid, 3), id, 1) << "the last column keeps its width";
        EXPECT_NEAR(columnWidth(*grid, 2), name - check, 3) << "the widest column gives way";
        const Pixels pic = expectPainted(w, "lista-miejsce-na-znaczniki-" + std::to_string(dpi));
        // The marked row shows the yes picture in the check column, an unmarked one the no picture.
        const Box column = boxOf(*w, *std::dynamic_pointer_cast<XbpWindow>(grid->GetColumn(1, true).asObject()));
        const int yes = colourCount(pic, column, testPictureColour(test::picture::kOk)),
                  no = colourCount(pic, column, testPictureColour(test::picture::kCancel));
        EXPECT_GT(yes, 0);
        EXPECT_GE(no, yes);

        // Unmarked, the column goes and the two fill the width again.
        w->Zaznacz();
        gui.runUntilIdle();
        ASSERT_EQ(grid->ColCount, 2);
        expectColumnsFill(*grid);
        w->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

TEST_F(ListsPictureTest, AListWithItsDetailShownPaintsBothBrowsesAndTheTab) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        main();
        ListaDokumentow::tabela = table({"FV 1/2026", "FV 2/2026", "KOR 1/2026"}, "d" + std::to_string(dpi));
        const Value v = send(ClassObject("ListaDokumentow"), "new", Value(), pair(800, 600), Value("Dokumenty"));
        auto d = std::dynamic_pointer_cast<ListaDokumentow>(v.asObject());
        d->show();
        gui.runUntilIdle();
        EXPECT_TRUE(d->PrzegladarkaDodatkowaAktywna.toLogical(false));
        const Pixels pic = expectPainted(d, "lista-podwojna-" + std::to_string(dpi));
        // From the top: the main browse, right under it the 20-unit tab showing picture 51 in its
        // middle, right under that the detail browse; each browse shows its three rows and no more.
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(d->Przegladarka.asObject());
        auto detail = std::dynamic_pointer_cast<XbpBrowse>(d->PrzegladarkaDodatkowa.asObject());
        ASSERT_TRUE(grid && detail);
        const Box upper = boxOf(*d, *grid), lower = boxOf(*d, *detail), tab = boxOf(*d, *windowOf(d->Zakladka));
        EXPECT_NEAR(tab.h, 20 * dpi / 96, 1);
        EXPECT_NEAR(tab.y, upper.bottom(), 1);
        EXPECT_NEAR(lower.y, tab.bottom(), 1);
        EXPECT_EQ(tab.x, upper.x);
        EXPECT_EQ(tab.w, upper.w);
        const Box mark = colourBounds(pic, pic.whole(), testPictureColour(51));
        EXPECT_TRUE(within(mark, tab)) << mark << " in " << tab;
        EXPECT_NEAR(mark.x + mark.w / 2, tab.x + tab.w / 2, 2 + dpi / 96);
        EXPECT_FALSE(hasColour(pic, pic.whole(), testPictureColour(52))) << "the hidden-detail picture";
        for (XbpBrowse* b : {grid.get(), detail.get()}) {
            for (int row = 1; row <= 3; ++row) {
                EXPECT_TRUE(hasInk(pic, cellBoxOf(*d, *b, 1, row).inset(2), 20)) << row;
                EXPECT_TRUE(inkStartsNearLeft(pic, cellBoxOf(*d, *b, 1, row).inset(2), 6 * dpi / 96)) << row;
            }
            EXPECT_TRUE(isBlank(pic, cellBoxOf(*d, *b, 1, 4).inset(2))) << "no fourth row";
        }
        d->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

// Pixels of a picture: columns [left, right), rows [top, bottom) counted from its top.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a part lies in the picture of its window.
Area inPicture(const XbpWindow& part, const XbpWindow& window) {
    Point at = part.pos();
    for (auto p = std::dynamic_pointer_cast<XbpWindow>(part.parentPart()); p && p.get() != &window;
         p = std::dynamic_pointer_cast<XbpWindow>(p->parentPart()))
        at = {at.x + p->pos().x, at.y + p->pos().y};
    const int top = window.size().h - (at.y + part.size().h);
    return {at.x, top, at.x + part.size().w, top + part.size().h};
}

// The rows of `r` (top to bottom) that hold a dark pixel: the letters of a caption.
std::vector<int> inkedRows(const fs::path& png, const Area& r) {
    std::vector<int> rows;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = std::max(0, r.top); y < std::min(r.bottom, cairo_image_surface_get_height(s)); ++y)
        for (int x = std::max(0, r.left); x < std::min(r.right, cairo_image_surface_get_width(s)); ++x) {
            const uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            if (((px >> 16) & 0xFF) < 96 && ((px >> 8) & 0xFF) < 96 && (px & 0xFF) < 96) {
                rows.push_back(y);
                break;
            }
        }
    cairo_surface_destroy(s);
    return rows;
}

// A heading's caption label stands inside its heading with a clear row above
// its letters, and its sort mark lies inside it too: with the column font made
// at the screen's scale, and with one made at 96 dpi that a later, larger
// scale keeps (the columns make their font once).
TEST_F(ListsPictureTest, HeadingsShowTheirCaptionsAndSortMarksWhole) {
    test::addIconPictures({41, 42});
    const auto fixed = Screen::textMetrics();
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    for (bool fontOfTheScale : {true, false}) {
        for (int dpi : {96, 144, 192}) {
            SCOPED_TRACE(std::to_string(dpi) + (fontOfTheScale ? " dpi, font of the scale" : " dpi, font of 96 dpi"));
            screen(dpi);
            if (fontOfTheScale || dpi == 96) XbpCustomColumn::staticClass().classVar("oFont") = Value();
            main();
            ListaKontrahentow::tabela = table({"Alfa Sp. z o.o.", "Beta S.A."}, "h" + std::to_string(dpi) + std::to_string(fontOfTheScale));
            auto w = list("Kontrahent", pair(520, 380));
            w->show();
            callFunction("DbSelectArea", w->WorkSpace);
            callFunction("OrdListAdd", Value(ListaKontrahentow::tabela + "_naz"));
            send(w->Przegladarka, "DelColumn", Value(2));
            send(w->Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return Value("469-960-50-54"); })), Value(16),
                 Value("NIP"), Value("C"), Value(), Value(1));
            gui.runUntilIdle();
            const fs::path png = outDir() / ("naglowki-" + std::to_string(dpi) + (fontOfTheScale ? "" : "-czcionka-96") + ".png");
            render::snapshot(w, png);
            auto grid = std::dynamic_pointer_cast<XbpBrowse>(w->Przegladarka.asObject());
            for (int n = 1; n <= 2; ++n) {
                SCOPED_TRACE(n);
                auto head = std::dynamic_pointer_cast<XbpColumn>(grid->GetColumn(n, true).asObject())->Heading;
                const Area cell = inPicture(*head, *w);
                std::shared_ptr<XbpStatic> caption, mark;
                for (const auto& c : head->children())
                    if (auto s = std::dynamic_pointer_cast<XbpStatic>(c)) (s->type == 1 ? caption : mark) = s;
                ASSERT_TRUE(caption);
                const Area label = inPicture(*caption, *w);
                const std::vector<int> rows = inkedRows(png, {label.left, cell.top, label.right, cell.bottom});
                ASSERT_FALSE(rows.empty()) << "the caption shows";
                EXPECT_GT(rows.front(), cell.top) << "the heading's top row cuts the letters";
                EXPECT_LT(rows.back(), cell.bottom - 1) << "the heading's bottom row cuts the letters";
                if (n != 2) continue;
                ASSERT_TRUE(mark) << "the sortable column has its mark";
                const Area m = inPicture(*mark, *w);
                EXPECT_GE(m.top, cell.top) << "the mark reaches above its heading";
                EXPECT_LE(m.bottom, cell.bottom) << "the mark reaches below its heading";
                EXPECT_EQ(get(Value(mark), "options").toNumber(0), 64) << "the picture is stretched to the mark";
            }
            w->destroy();
            send(Publics::get("GOkno"), "destroy");
        }
    }
    Screen::setTextMetrics(fixed);
    XbpCustomColumn::staticClass().classVar("oFont") = Value();
}

// The ink of a cell's text, cut out of the picture: its pixels from the first
// inked column to the last (the cell's edges left out, where the grid lines lie).
struct CellInk {
    Box at;
    std::vector<uint32_t> pixels;
};

CellInk cellInk(const Pixels& pic, Box cell) {
    const Box inside{cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2};
    CellInk out{inkIn(pic, inside).bounds, {}};
    for (int y = out.at.y; y < out.at.bottom(); ++y)
        for (int x = out.at.x; x < out.at.right(); ++x) out.pixels.push_back(pic.at(x, y));
    return out;
}

// A tax number in a column as wide as its field asks (16 characters, seven
// logical pixels each) shows whole at every scale: the cell draws exactly
// what a roomy cell of the same row draws, its last digit and no "…", while
// the roomy cell keeps its text margin. Its text needs a pixel or more than
// the full margins leave at 96 and 192 dpi, and a pixel less at 144.
TEST_F(ListsPictureTest, ATaxNumberShowsWholeInTheColumnItsFieldWidthMakes) {
    // Measured in the real faces; the fixed measure and a fresh column font come back whatever fails.
    struct RealFaces {
        std::shared_ptr<const TextMetrics> fixed = Screen::textMetrics();
        RealFaces() { Screen::setTextMetrics(std::make_shared<PangoTextMetrics>()); }
        ~RealFaces() {
            Screen::setTextMetrics(fixed);
            XbpCustomColumn::staticClass().classVar("oFont") = Value();
        }
        RealFaces(const RealFaces&) = delete;
        RealFaces& operator=(const RealFaces&) = delete;
    } faces;
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        screen(dpi);
        XbpCustomColumn::staticClass().classVar("oFont") = Value();
        main();
        ListaKontrahentow::tabela = table({"Alfa Sp. z o.o.", "Beta S.A."}, "nip" + std::to_string(dpi));
        auto w = list("Kontrahent", pair(520, 380));
        w->show();
        send(w->Przegladarka, "DelColumn", Value(2));
        send(w->Przegladarka, "DelColumn", Value(1));
        // The field holds the number padded with blanks to its width, as a table's field does.
        send(w->Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return Value("469-960-50-54   "); })),
             Value(16), Value("NIP"));
        send(w->Przegladarka, "AddColumn", Value(makeBlock([](Args&) { return Value("469-960-50-54"); })), Value(24),
             Value("Wzór"_cp));
        send(w->Przegladarka, "AddColumn",
             Value(makeBlock([](Args&) { return Value("Przedsiębiorstwo Handlowo-Usługowe"_cp); })), Value(16),
             Value("Nazwa"));
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(w->Przegladarka.asObject());
        grid->Rearrange(Value(true), true);  // the panel of the columns takes their new widths
        gui.runUntilIdle();
        ASSERT_EQ(grid->ColCount, 3);
        ASSERT_EQ(columnWidth(*grid, 1), 7 * 16 * dpi / 96) << "the column is as wide as its field asks";
        const Pixels pic = expectPainted(w, "nip-" + std::to_string(dpi));
        const Box narrow = cellBoxOf(*w, *grid, 1, 2), roomy = cellBoxOf(*w, *grid, 2, 2);
        const CellInk shown = cellInk(pic, narrow), whole = cellInk(pic, roomy);
        ASSERT_FALSE(whole.pixels.empty());
        EXPECT_GE(whole.at.x - roomy.x, 4 * dpi / 96) << "a text with room keeps its margin";
        EXPECT_EQ(shown.at.w, whole.at.w) << "the tax number's ink " << shown.at << " against " << whole.at;
        EXPECT_EQ(shown.at.y, whole.at.y);
        EXPECT_TRUE(shown.pixels == whole.pixels) << "the narrow cell draws other letters than the roomy one";
        // A name shortened with "…" anyway keeps the margin, in line with the column's other texts.
        const Box longer = cellBoxOf(*w, *grid, 3, 2);
        const CellInk cut = cellInk(pic, longer);
        ASSERT_FALSE(cut.pixels.empty());
        EXPECT_GE(cut.at.x - longer.x, 4 * dpi / 96) << "a shortened text keeps its margin";
        w->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

// The grid's scroll bars and their arrows grow with the screen's scale, as the
// text beside them does.
TEST_F(ListsPictureTest, TheGridsScrollBarsScaleWithTheScreen) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        main();
        ListaKontrahentow::tabela = table({"Alfa Sp. z o.o.", "Beta S.A."}, "s" + std::to_string(dpi));
        auto w = list("Kontrahent", pair(520, 380));
        w->show();
        gui.runUntilIdle();
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(w->Przegladarka.asObject());
        ASSERT_TRUE(grid && grid->oVScroll && grid->oHScroll);
        const int thickness = 17 * dpi / 96;
        EXPECT_EQ(grid->oVScroll->size().w, thickness);
        EXPECT_EQ(grid->oHScroll->size().h, thickness);
        const Pixels pic = expectPainted(w, "lista-paski-" + std::to_string(dpi));
        // Each bar's arrows at its two ends, as thick as the bar; the thumb inside the track between them,
        // filling it (two rows and the whole width fit); the bars meet at the grid's bottom-right corner.
        const Box v = boxOf(*w, *grid->oVScroll), h = boxOf(*w, *grid->oHScroll);
        EXPECT_NEAR(v.x, h.right(), 1);
        EXPECT_NEAR(h.y, v.bottom(), 1);
        for (const Box& end : {Box{v.x, v.y, v.w, v.w}, Box{v.x, v.bottom() - v.w, v.w, v.w}, Box{h.x, h.y, h.h, h.h},
                               Box{h.right() - h.h, h.y, h.h, h.h}})
            EXPECT_TRUE(hasInk(pic, end.inset(thickness / 4), 4)) << "an arrow at " << end;
        // The grid stands on its first row and column: each thumb starts a step into its track
        // and ends inside it, the horizontal one over nearly all of it (the columns fit the width).
        struct Thumb {
            int start = 0, length = 0;
        };
        const auto thumbOf = [&](Box track, bool across) {
            const int mid = across ? track.y + track.h / 2 : track.x + track.w / 2;
            const auto at = [&](int i) { return across ? pic.at(track.x + i, mid) : pic.at(mid, track.y + i); };
            const int length = across ? track.w : track.h;
            Thumb t;
            while (t.start < length && at(t.start) == at(0)) ++t.start;
            while (t.start + t.length < length && at(t.start + t.length) == at(t.start)) ++t.length;
            EXPECT_EQ(at(length - 1), at(0)) << "the track shows again at its far end";
            return t;
        };
        const Box vTrack{v.x, v.y + v.w, v.w, v.h - 2 * v.w}, hTrack{h.x + h.h, h.y, h.w - 2 * h.h, h.h};
        const Thumb vThumb = thumbOf(vTrack, false), hThumb = thumbOf(hTrack, true);
        for (const Thumb& t : {vThumb, hThumb}) {
            EXPECT_GT(t.start, 0);
            EXPECT_LE(t.start, 4 * dpi / 96) << "the thumb at the track's start";
            EXPECT_GE(t.length, thickness) << "a thumb to see";
        }
        EXPECT_GT(hThumb.start + hThumb.length, hTrack.w * 9 / 10);
        EXPECT_LT(hThumb.start + hThumb.length, hTrack.w);
        w->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

}  // namespace
}  // namespace kad
