// What the array browse looks like: a dialog with three columns (a two-line
// heading, an active sort column with its icon), striped rows, the search
// window open over the sorted heading and the page strip, painted at 96 and
// 144 dpi.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include "platform/gui/FocusManager.h"
#include "platform/text/Literal.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

class PicturesTest : public ArrayBrowseTest {
protected:
    void TearDown() override {
        forgetScreenScale();
        ArrayBrowseTest::TearDown();
    }
};

TEST_F(PicturesTest, ABrowseWithHeadingsSortIconStripesSearchAndPagesPaints) {
    for (int dpi : {96, 144}) {
        screenAt(dpi);
        auto b = browse({520, 330}, {500, 250});
        b->nWiersze = Value(2);
        b->withPaging(Value());
        const ArrayRef rows = makeArray();
        const std::string names[] = {"Kowalski", "Nowak", "Wiśniewska"_cp, "Wójcik"_cp, "Kamiński"_cp, "Lewandowska",
                                     "Zieliński"_cp};
        for (int i = 0; i < 7; ++i) rows->add(row({Value(names[i]), Value("Kraków"_cp), Value(1000.5 * (i + 1))}));
        set(Value(b), "aArray", Value(rows));
        addColumn(b, {cell(b, 1), Value(20), Value("Nazwisko"), Value(), Value(), Value(1)});
        addColumn(b, {cell(b, 2), Value(15), Value("Miejsce\rurodzenia")});
        addColumn(b, {cell(b, 3), Value(12), Value("Kwota"), Value(), Value(), Value(3), Value("N")});
        b->create();
        b->RefreshAll();
        FocusManager::setFocus(b);
        gui.type("ko");
        gui.runUntilIdle();
        ASSERT_TRUE(b->oknoWyszukiwaniaValue.isObject());
        pictures::expectPainted(win, "array-browse-" + std::to_string(dpi));
        b->zniszczOknoWyszukiwania(Value(false));
        win->destroy();
    }
}

}  // namespace
}  // namespace kad
