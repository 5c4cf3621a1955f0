// The search dialog and a record window with its attachments' buttons and PDF
// preview panel as they paint, at 96 and 144 dpi.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/OknoSzukania.h"
#include "platform/text/Literal.h"
#include "tests/editors/ZalacznikiFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

using namespace pictures;

class RecordToolsPictureTest : public ZalacznikiFixture {
protected:
    RecordToolsPictureTest() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
    }
    ~RecordToolsPictureTest() override {
        ResourceStore::clear();
        screenAt(96);
    }
    ProgramFolder program{std::initializer_list<const char*>{}};
};

TEST_F(RecordToolsPictureTest, TheSearchDialogAndARecordWindowWithItsPreviewPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const std::string suffix = std::to_string(dpi);
        const int area = table({{"AA", "Pierwszy"}}, "szukaj" + suffix);
        const Value w = send(ClassObject("OknoSzukania"), "new", Value(makeArray({Value("KOD"), Value("NAZWA")})),
                             Value(makeArray({Value("Kod"), Value("Nazwa")})), Value(area));
        auto dialog = std::dynamic_pointer_cast<XbpDialog>(w.asObject());
        ASSERT_TRUE(dialog);
        Pixels pic = expectPainted(dialog, "search-dialog-" + suffix);
        const auto place = [&](int x, int y, int width, int height) {
            return unitsBoxOf(*dialog, *dialog->area(), x, y, width, height, dpi);
        };
        // The two labels from the left edge, the text field and the criterion list from 150 units across.
        for (const Box& label : {place(10, 80, 135, 20), place(10, 50, 135, 20)}) {
            EXPECT_TRUE(hasInk(pic, label, 30)) << label;
            EXPECT_TRUE(inkStartsNearLeft(pic, label, 3 * dpi / 96)) << label;
        }
        EXPECT_TRUE(hasInk(pic, place(150, 80, 320, 20), 30)) << "the empty text field's frame";
        // The list shows the first criterion's name, "Kod", from its left.
        const Box criterion = place(150, 50, 280, 20).inset(3);
        EXPECT_TRUE(hasInk(pic, criterion, 20));
        EXPECT_TRUE(inkStartsNearLeft(pic, criterion, 6 * dpi / 96));
        EXPECT_TRUE(isBlank(pic, {criterion.x + criterion.w / 3, criterion.y, criterion.w / 2, criterion.h}))
            << "a short name and nothing after it";
        // "Szukaj" with picture 5 at {135, 10}, "Anuluj" with picture 24 at {245, 10}.
        EXPECT_TRUE(hasColour(pic, place(135, 10, 100, 25), testPictureColour(test::picture::kCalendar), 100));
        EXPECT_TRUE(hasColour(pic, place(245, 10, 100, 25), testPictureColour(test::picture::kCancel), 100));
        EXPECT_FALSE(hasColour(pic, place(135, 10, 100, 25), testPictureColour(test::picture::kCancel)));
        send(w, "destroy");

        auto z = zalaczniki(Value("15"), false, 420);
        send(ClassObject("Napis"), "new", get(okno, "drawingArea"), Value(makeArray({Value(10), Value(150)})),
             Value("Numer faktury"));
        file("15-Faktura.pdf");
        ASSERT_TRUE(z->pokazPDF());
        auto record = std::dynamic_pointer_cast<XbpDialog>(okno.asObject());
        pic = expectPainted(record, "attachments-preview-" + suffix);
        // The panel fills the 800 units added at the right, from 45 units above the bottom edge to the top;
        // the fields keep the former drawing area at the left.
        const Box drawing = boxOf(*record, *record->area());
        const Box panel{drawing.right() - 800 * dpi / 96, drawing.y, 800 * dpi / 96, drawing.h - 45 * dpi / 96};
        const uint32_t inside = pic.background(panel.inset(4));
        EXPECT_NE(inside, pic.background({drawing.x, drawing.y, panel.x - drawing.x, drawing.h}))
            << "the panel is not the window's face";
        EXPECT_EQ(colourCount(pic, panel.inset(4), inside), panel.inset(4).w * panel.inset(4).h) << panel;
        EXPECT_TRUE(hasInk(pic, {panel.x - 2, panel.y + 10, 4, 20}, 10)) << "the panel's left edge";
        EXPECT_TRUE(hasInk(pic, {panel.x + 10, panel.bottom() - 2, 20, 4}, 10)) << "the panel's bottom edge";
        EXPECT_TRUE(hasInk(pic, unitsBoxOf(*record, *record->area(), 10, 150, 120, 20, dpi), 30)) << "Numer faktury";
        EXPECT_TRUE(isBlank(pic, {drawing.x + 150 * dpi / 96, drawing.y, panel.x - 4 - drawing.x - 150 * dpi / 96, drawing.h / 2}))
            << "nothing between the fields and the panel";
        send(okno, "destroy");
        callFunction("DbCloseArea");
    }
}

}  // namespace
}  // namespace kad::test
