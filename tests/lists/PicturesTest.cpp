// Record lists on the screen: a list with two marked rows (the frozen check
// column, the marked rows' colour, "Usuń [2]" on its button) and a list with
// its detail browse shown paint to PNG at 96 and 144 dpi.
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
