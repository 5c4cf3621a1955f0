// What the array browse looks like: a dialog with three columns (a two-line
// heading, an active sort column with its icon, an idle one), striped rows,
// the search window open over the sorted heading and the page strip, painted
// at 96 and 144 dpi.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include <cstdio>
#include <filesystem>

#include "platform/gui/FocusManager.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

class PicturesTest : public ArrayBrowseTest {
protected:
    void TearDown() override {
        forgetScreenScale();
        ArrayBrowseTest::TearDown();
    }
};

TEST_F(PicturesTest, ABrowseWithHeadingsSortIconsStripesSearchAndPagesPaints) {
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    for (int step : test::kScaleSteps) {
        char name[32];
        std::snprintf(name, sizeof name, "Emblara%03d", step);
        std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" / name);
    }
    using namespace test::picture;
    test::addIconPictures({kPageNext, kPagePrevious, kPageLast, kPageFirst, kSorted, kSortable}, 14);
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        // The sort icons are made at the class set-up, for the scale of the moment.
        Przegladarka::staticClass().classObject();
        Przegladarka::staticClass().runInitClass();
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pointValue({100, 100}), sizeValue({540, 380})};
        d->init(da);
        d->create();
        auto b = std::make_shared<Przegladarka>();
        Args a{objectValue(d->area()), pointValue({10, 45}), sizeValue({500, 250})};
        b->init(a);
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
        using namespace pictures;
        const Pixels pic = expectPainted(d, "array-browse-" + std::to_string(dpi));
        // The first column is sorted, the third can be: each heading shows its
        // own sort picture, the second none; the search window lies yellow over
        // the sorted heading.
        const uint32_t sorted = testPictureColour(test::picture::kSorted),
                       sortable = testPictureColour(test::picture::kSortable);
        const Box name = headingBoxOf(*d, *b, 1), place = headingBoxOf(*d, *b, 2), amount = headingBoxOf(*d, *b, 3);
        EXPECT_TRUE(hasColour(pic, name, 0xFFF848, name.w * name.h / 2));
        EXPECT_TRUE(hasColour(pic, amount, sortable, 20));
        EXPECT_FALSE(hasColour(pic, amount, sorted));
        EXPECT_FALSE(hasColour(pic, place, sorted));
        EXPECT_FALSE(hasColour(pic, place, sortable));
        // The amounts stand at the right of their cells, the names at the left.
        for (int row = 1; row <= 2; ++row) {
            EXPECT_TRUE(inkEndsNearRight(pic, cellBoxOf(*d, *b, 3, row).inset(1), 8 * dpi / 96)) << row;
            EXPECT_TRUE(inkStartsNearLeft(pic, cellBoxOf(*d, *b, 1, row).inset(1), 8 * dpi / 96)) << row;
        }
        // The page strip above the grid shows its four buttons' pictures.
        const Box grid = boxOf(*d, *b);
        const Box strip{grid.x, 0, grid.w, grid.y};
        for (int id : {test::picture::kPageFirst, test::picture::kPagePrevious, test::picture::kPageNext,
                       test::picture::kPageLast})
            EXPECT_TRUE(hasColour(pic, strip, testPictureColour(id), 20)) << id;
        b->zniszczOknoWyszukiwania(Value(false));
        d->destroy();
    }
}

}  // namespace
}  // namespace kad
