// What the wizard window looks like: a step with a description, three lines,
// a yes/no pair and the support footer, and a step with the wizard grid and
// an editor open over its marked cell, painted at 96 and 144 dpi.
#include <cstdio>
#include <filesystem>

#include "arraybrowse/PrzegladarkaKreator.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/arraybrowse/KreatorFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

// A host's grid whose editor is a text entry over the marked cell.
class SiatkaZEdytorem : public PrzegladarkaKreator {
public:
    // The second element of aRowCol names the column and RowPos the visible row in it. When that
    // cell has no rectangle, no editor is made and the answer is false; otherwise the entry is
    // created over the cell and left in oXbp.
    bool StworzKomorke(const Value& aRowCol) override {
        const Value cells = get(GetColumn(static_cast<int>(aRowCol.asArray()->get(2).toNumber(1))), "DataArea");
        const Value rect = send(cells, "cellRect", Value(static_cast<double>(RowPos)));
        if (!rect.isArray()) return false;
        const auto r = rect.asArray();
        const double x1 = r->get(1).toNumber(0), y1 = r->get(2).toNumber(0);
        auto editor = std::make_shared<XbpSLE>();
        // The rectangle holds two corners, while create wants a position and a size. Corners 10,
        // 20 and 110, 40 give an entry at 10, 20 that is 100 wide and 20 high.
        Args a{cells, Value(), pointValue({static_cast<int>(x1), static_cast<int>(y1)}),
               sizeValue({static_cast<int>(r->get(3).toNumber(0) - x1), static_cast<int>(r->get(4).toNumber(0) - y1)})};
        editor->create(a);
        // The text comes from the data row at nPos, while the place came from RowPos. Both must
        // mean the same row, or the editor shows the text of another one.
        const Value row = aArray.asArray()->get(static_cast<std::size_t>(nPos.toNumber(1)));
        editor->setData(row.asArray()->get(static_cast<std::size_t>(aRowCol.asArray()->get(2).toNumber(1))));
        oXbp = Value(editor);
        return true;
    }
};

class KreatorPicturesTest : public KreatorTest {
protected:
    // The release is done here and not at the end of the test, because a failed ASSERT leaves the
    // test body early. The base class comes last, after this class has undone its own settings.
    void TearDown() override {
        forgetScreenScale();
        Publics::release(Kreator::kTelefon);
        Publics::release(Kreator::kWWW);
        Publics::release(Kreator::kEmail);
        KreatorTest::TearDown();
    }
};

TEST_F(KreatorPicturesTest, AStepWithLinesAChoiceAndTheFooterAndAStepWithTheGridPaint) {
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    for (int step : test::kScaleSteps) {
        char name[32];
        // The number is padded to three digits, so a step of 75 would give Emblara075.
        std::snprintf(name, sizeof name, "Emblara%03d", step);
        std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" / name);
    }
    // Picture 82 is the one the frame shows by default, and 9 belongs to the question line below.
    test::addIconPictures({82}, 24);
    test::addIconPictures({9}, 16);
    Publics::set(Kreator::kTelefon, Value("Pomoc techniczna: 12 345 67 89 (pn-pt 8-16)"));
    Publics::set(Kreator::kWWW, Value("www.example.com"));
    Publics::set(Kreator::kEmail, Value("pomoc@firma.pl"));
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The scale is set before the window is made, so that its whole layout is done at this
        // dpi.
        screenAt(dpi);
        auto w = kreator(false, pairOf(560, 330));
        w->stopka();
        auto k = krok();
        k->ustawID(Value("A"));
        k->dodajOpis(Value("Kreator przeprowadzi Cię przez założenie nowej firmy."_cp), Value(2));
        k->dodajLinie(Value(""));
        k->dodajLinie(Value(""));
        k->dodajLinie(Value("Czy firma prowadzi pełną księgowość?"_cp), Value(9));
        k->dodajTakNie();
        k->utworz();
        pictures::expectPainted(w, "wizard-step-" + std::to_string(dpi));

        // Clearing the step lets the same window carry the second one, as moving through a wizard
        // does.
        k->zniszcz();
        k->ustawID(Value("B"));
        k->dodajLinie(Value("Podaj stawki podatku:"));
        auto grid = std::make_shared<SiatkaZEdytorem>();
        Args g{w->drawingArea(), pairOf(10, 90), pairOf(530, 110)};
        grid->init(g);
        // The column blocks are kept by the grid. A shared pointer inside them would make the grid
        // own itself and never be freed, so they hold a weak one and lock it for each call.
        std::weak_ptr<SiatkaZEdytorem> weak = grid;
        for (int c = 1; c <= 2; ++c) {
            Args column{Value(makeBlock([weak, c](Args&) -> Value {
                            auto me = weak.lock();
                            const Value r = me ? me->wiersz() : Value();
                            // Without a current row the cell is nil. The column number c counts
                            // from 1, as the row's own elements do.
                            return r.isArray() ? r.asArray()->get(static_cast<std::size_t>(c)) : Value();
                        })),
                        Value(c == 1 ? 30 : 12), Value(c == 1 ? "Nazwa" : "Stawka")};
            grid->addColumn(column);
        }
        grid->create();
        // Three rows are asked for and data is given for two, so the picture also covers a row
        // beyond the data.
        grid->ustawIlosc(Value(3));
        grid->ustawDana(Value(makeArray({Value(makeArray({Value("Podstawowa"), Value("23%")})),
                                         Value(makeArray({Value("Obniżona"_cp), Value("8%")}))})));
        // The two calls do different jobs: dodajPole makes the grid the field that gives the step
        // its value, and dodajElement puts it among the step's controls.
        k->dodajPole(Value(grid));
        k->dodajElement(Value(grid));
        k->utworz();
        grid->RefreshAll();
        // Marking the cell is what leads to StworzKomorke above. The assertion after it stops the
        // test before a picture without the editor is compared.
        grid->ItemMarked(Value(makeArray({Value(1), Value(1)})));
        ASSERT_TRUE(grid->oXbp.isObject());
        pictures::expectPainted(w, "wizard-grid-" + std::to_string(dpi));
        w->destroy();
    }
}

}  // namespace
}  // namespace kad
