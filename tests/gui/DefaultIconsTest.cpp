// The default icon set holds a visible picture for every picture number the
// library's windows and controls show from the icon library: the list below
// is the one the controls' own descriptions name, written out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/DefaultIcons.h"

namespace kad {
namespace {

// The text in where serves only the failure trace, so a failing number is reported with the
// control that shows it.
struct Named {
    int id;
    const char* where;
};

// The rows stand in rising order for the reader only. Each is looked up on its own, so a new row
// may go anywhere. A number belongs here once a window or control shows it.
const Named kNamed[] = {
    {1, "date, month and time field buttons; a menu item without an icon"},
    {4, "print an attachment"},
    {5, "calendar button; search window's magnifier"},
    {6, "\"Nowy\" of a browse field"},
    {8, "\"Edytuj\" of a browse field; font choice button"},
    {9, "OK"},
    {12, "\"Usuń\" of a browse field and of the logo window"},
    {15, "report field's button"},
    {16, "search window while filtering"},
    {19, "browse footer's sums button"},
    {20, "calculate button of the amount-to-sign field"},
    {24, "Anuluj"},
    {25, "wait window of a restore"},
    {26, "close a field's pop-up"},
    {29, "next page / record"},
    {30, "previous page / record"},
    {31, "last page / record"},
    {32, "first page / record"},
    {34, "mail wait window; contractor register button of the NIP field"},
    {41, "sorted mark"},
    {42, "sortable mark"},
    {49, "help button"},
    {51, "tab between browses, detail shown"},
    {52, "tab between browses, detail hidden"},
    {58, "list button"},
    {71, "\"Edytuj\" of the logo window"},
    {79, "\"Utwórz\" a user"},
    {82, "\"Zapora\""},
    {95, "\"Test\" of a connection"},
    {101, "picture outside the system"},
    {102, "picture outside the system"},
    {105, "check button of the NIP field"},
    {117, "open a field's pop-up"},
    {118, "\"Skrypty\""},
    {119, "\"Klonuj\" of a browse field"},
    {127, "password window's picture"},
    {128, "menu search, idle"},
    {129, "menu search next, idle"},
    {133, "close button of the menu's search box"},
    {153, "\"Utwórz\" a database; closing the database"},
    {154, "menu search, focused"},
    {155, "menu search next, focused"},
    {157, "wait and progress windows; side menu's settings picture"},
    {166, "attachments button"},
    {167, "disk encryption settings"},
    {168, "\"Test\" of a printer"},
};

TEST(DefaultIcons, EveryNamedPictureIsThereAndVisibleAtEverySize) {
    // The list must be sorted upwards, because the binary search below can miss a number that is
    // present in an unsorted one.
    const std::vector<int>& held = DefaultIcons::numbers();
    for (const Named& n : kNamed) {
        SCOPED_TRACE(std::to_string(n.id) + " " + n.where);
        EXPECT_TRUE(std::binary_search(held.begin(), held.end(), n.id));
        // Each picture is asked for at six sides, so one that loses its shape when small, or fills
        // its square when large, is caught at that size.
        for (int side : {12, 16, 20, 24, 32, 64}) {
            SCOPED_TRACE(side);
            const auto img = DefaultIcons::picture(n.id, side);
            // These checks are fatal because the lines after them read through img. A failure here
            // ends the whole test, so the numbers further down the list are not tried in that run.
            ASSERT_TRUE(img.has_value());
            ASSERT_EQ(img->width, side);
            ASSERT_EQ(img->height, side);
            ASSERT_EQ(img->argb.size(), static_cast<std::size_t>(side * side));
            // The top byte of a pixel is its alpha, and a pixel counts as ink from half opacity
            // up. At side 16 there are 256 pixels, so the count must lie between 21 and 229.
            const auto opaque = std::count_if(img->argb.begin(), img->argb.end(),
                                              [](uint32_t p) { return (p >> 24) >= 0x80; });
            // Enough ink to be seen, and a shape rather than a filled square.
            EXPECT_GE(opaque, side * side / 12);
            // The product is taken before the division, since 9 / 10 alone would be 0 in whole
            // numbers.
            EXPECT_LT(opaque, side * side * 9 / 10);
        }
    }
}

// The visibility test would pass if all numbers shared one picture, so here the pairs a user must
// tell apart are compared pixel by pixel.
TEST(DefaultIcons, OkCancelAndThePageArrowsDifferAndAnUnknownNumberHasNone) {
    const auto ok = DefaultIcons::picture(9, 16), cancel = DefaultIcons::picture(24, 16);
    // Both must be held before they are read through below.
    ASSERT_TRUE(ok && cancel);
    EXPECT_NE(ok->argb, cancel->argb);
    const auto next = DefaultIcons::picture(29, 16), previous = DefaultIcons::picture(30, 16);
    ASSERT_TRUE(next && previous);
    EXPECT_NE(next->argb, previous->argb);
    EXPECT_FALSE(DefaultIcons::picture(999, 16));
    EXPECT_FALSE(DefaultIcons::picture(0, 16)) << "0 is no picture";
    // Number 9 exists, so it is the side of 0 that leaves this without a picture.
    EXPECT_FALSE(DefaultIcons::picture(9, 0));
}

}  // namespace
}  // namespace kad
