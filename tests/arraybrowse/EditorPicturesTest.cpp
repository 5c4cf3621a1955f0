// What the cell editors look like over an editable browse: the text editor
// open pale yellow over its cell, the drop-down editor with its list open,
// and the check-box editor in the middle of its cell, at 96 and 144 dpi.
#include <string>

#include "arraybrowse/KomorkaZaznaczenia.h"
#include "arraybrowse/KomorkaZwijana.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/arraybrowse/EditableFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

// Builds a dialog with a three-column browse at each of two screen densities, then walks one
// editor at a time across row 2 and compares what is painted with the cell underneath. The
// browse's open hook picks the editor class by column, so Down and Right are enough to bring up
// the next one. The fixture resets the screen scale in its tear-down, which also runs when a fatal
// assertion leaves the test body early, so a density of 144 does not reach later tests.
class EditorPicturesTest : public EditableTest {
protected:
    void TearDown() override {
        forgetScreenScale();
        EditableTest::TearDown();
    }
};

TEST_F(EditorPicturesTest, TheTextTheDropDownAndTheCheckBoxEditorsPaintOverTheirCells) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The density has to be set before the dialog and browse are built, because the loop makes
        // new ones for each value.
        screenAt(dpi);
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pointValue({100, 100}), sizeValue({420, 300})};
        d->init(da);
        d->create();
        auto b = std::make_shared<HostEditable>();
        Args a{objectValue(d->area()), pointValue({10, 10}), sizeValue({380, 230})};
        b->init(a);
        // Fixed mode: the three rows below are the whole list, and no empty row is appended.
        b->lZmiennaIloscWierszy = false;
        b->aArray = Value(makeArray({row({Value("Kowalski"), Value(2), Value(true)}), row({Value("Nowak"), Value(1), Value(false)}),
                                     row({Value("Wiśniewska"_cp), Value(3), Value(true)})}));
        addColumn(b, {cell(b, 1), Value(14), Value("Nazwisko")});
        // The block sits in a column of the browse it reads, so it holds a weak pointer; a shared
        // one would make the browse keep itself alive. Element 2 of the current row is an index
        // into names: row 2 holds 1 and shows "Gotówka", while a number outside 1 to 3 gives an
        // empty text.
        addColumn(b, {Value(makeBlock([w = std::weak_ptr<HostEditable>(b)](Args&) -> Value {
                          auto me = w.lock();
                          const Value r = me ? me->wiersz() : Value();
                          const std::string names[] = {"", "Gotówka"_cp, "Przelew", "Karta"};
                          const int n = r.isArray() ? static_cast<int>(r.asArray()->get(2).toNumber(0)) : 0;
                          return Value(n >= 1 && n <= 3 ? names[n] : std::string());
                      })),
                      Value(10), Value("Zapłata"_cp)});
        addColumn(b, {Value(makeBlock([w = std::weak_ptr<HostEditable>(b)](Args&) -> Value {
                          auto me = w.lock();
                          const Value r = me ? me->wiersz() : Value();
                          return Value(r.isArray() && r.asArray()->get(3).toLogical(false) ? "tak" : "nie");
                      })),
                      Value(6), Value("VAT")});
        // The captures are references to this iteration's locals, so the hook may run only while
        // the loop body does. rc holds the row first and the column second.
        b->open = [&](const Value& rc) -> Value {
            const int c = static_cast<int>(rc.asArray()->get(2).toNumber(0));
            const int r = static_cast<int>(rc.asArray()->get(1).toNumber(0));
            if (c == 1) return textEditor(b, rc, 20);
            Args ea{Value(b), rc};
            if (c == 2) {
                auto e = std::make_shared<KomorkaZwijana>();
                e->init(ea);
                // The order of the choices matches the numbers 1 to 3 in the rows and in names
                // above, so the stored 1 and the first item mean the same choice.
                for (const std::string& i : {"Gotówka"_cp, std::string("Przelew"), std::string("Karta")}) e->addItem(Value(i));
                e->create();
                e->ustawDana(at(b, r, 2));
                e->ustawZwrot(Value(r), Value(2));
                return Value(e);
            }
            auto e = std::make_shared<KomorkaZaznaczenia>();
            e->init(ea);
            e->create();
            e->ustawDana(at(b, r, 3));
            e->ustawZwrot(Value(r), Value(3));
            return Value(e);
        };
        b->create();
        // Taking the focus opens the editor on row 1, column 1; Down then has to move it to row 2.
        // The queue is drained after each step so that the next key meets the new editor.
        FocusManager::setFocus(b);
        gui.runUntilIdle();
        gui.press(key::Down);
        gui.runUntilIdle();
        using namespace pictures;
        const Pixels text = expectPainted(d, "cell-text-editor-" + std::to_string(dpi));
        // Down opened the text editor on "Nowak": pale yellow over the cell, the name from its left.
        const Box nameCell = cellBoxOf(*d, *b, 1, 2);
        // cellBoxOf takes the column before the row, the reverse of rc and at(): 1, 2 is the name
        // in row 2.
        EXPECT_TRUE(within(boxOf(*d, *std::dynamic_pointer_cast<XbpWindow>(b->oXbp.asObject())), nameCell, 1));
        // Half of the cell's area is asked for, which leaves room for the letters and the edges.
        EXPECT_TRUE(hasColour(text, nameCell, 0xFAFA96, nameCell.w * nameCell.h / 2));
        EXPECT_TRUE(hasInk(text, nameCell.inset(2), 20));
        // The allowed gap grows with the density: 8 pixels at 96 dpi, 12 at 144.
        EXPECT_TRUE(inkStartsNearLeft(text, nameCell.inset(2), 8 * dpi / 96));
        gui.press(key::Right);
        gui.runUntilIdle();
        auto list = std::dynamic_pointer_cast<KomorkaZwijana>(b->oXbp.asObject());
        ASSERT_TRUE(list);
        list->listBoxFocus(Value(true));
        const Pixels dropDown = expectPainted(d, "cell-drop-down-editor-" + std::to_string(dpi));
        // The list lies open from the cell down, its three choices inked one a line.
        const Box payCell = cellBoxOf(*d, *b, 2, 2);
        // Starting from the cell's top lets the first item lie anywhere from there down; each
        // later one must start no more than a pixel above the previous item's bottom.
        int lastBottom = payCell.y;
        for (int n = 1; n <= 3; ++n) {
            const Box item = boxOf(*d, *list, list->itemRect(n));
            EXPECT_GE(item.y, lastBottom - 1) << n;
            // A strip one pixel high against a box as tall as the dialog tests the horizontal fit
            // alone, since the list reaches below its cell.
            EXPECT_TRUE(within({item.x, item.y, item.w, 1}, {payCell.x, 0, payCell.w, d->size().h}, 2)) << n;
            EXPECT_TRUE(hasInk(dropDown, item.inset(1), 20)) << n;
            lastBottom = item.bottom();
        }
        // The list is closed again before Right, which has to carry the editor on to column 3.
        list->listBoxFocus(Value(false));
        gui.press(key::Right);
        gui.runUntilIdle();
        ASSERT_TRUE(std::dynamic_pointer_cast<KomorkaZaznaczenia>(b->oXbp.asObject()));
        const Pixels check = expectPainted(d, "cell-check-box-editor-" + std::to_string(dpi));
        // The check box's square stands in the middle of its cell, across.
        const Box vatCell = cellBoxOf(*d, *b, 3, 2);
        const Box box = boxOf(*d, *std::dynamic_pointer_cast<XbpWindow>(b->oXbp.asObject()));
        // The search covers a square at the editor's left end, as wide as the editor is high, so
        // anything drawn further right does not shift the measured centre.
        const InkFound square = inkIn(check, {box.x, box.y, box.h, box.h});
        // Fatal, because the centre computed next means nothing when no ink was found.
        ASSERT_GT(square.pixels, 10) << "the square is drawn";
        // The tolerance is 3 pixels at 96 dpi and 4.5 at 144.
        EXPECT_NEAR(square.bounds.x + square.bounds.w / 2.0, vatCell.x + vatCell.w / 2.0, 3.0 * dpi / 96) << square.bounds;
        d->destroy();
    }
}

}  // namespace
}  // namespace kad
