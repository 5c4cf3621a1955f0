// Record lists on the screen: a list with two marked rows (the frozen check
// column, the marked rows' colour, "Usuń [2]" on its button) and a list with
// its detail browse shown paint to PNG at 96 and 144 dpi; the check column
// takes its room from the widest column at 96, 144 and 192 dpi.
#include "grid/XbpBrowse.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/lists/ListsFixture.h"
#include "tests/support/Snapshots.h"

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
        expectPainted(w, "lista-zaznaczona-" + std::to_string(dpi));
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
        expectPainted(w, "lista-miejsce-na-znaczniki-" + std::to_string(dpi));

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
        expectPainted(d, "lista-podwojna-" + std::to_string(dpi));
        d->destroy();
        send(Publics::get("GOkno"), "destroy");
    }
}

}  // namespace
}  // namespace kad
