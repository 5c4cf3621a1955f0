// The record edit window of the test host as it paints: an existing record
// with its navigation buttons, a new one with "Wprowadź kolejny", and an
// existing one too narrow for its bottom row.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/Literal.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

class OknoEdycjiPictureTest : public EditorFixture {
protected:
    OknoEdycjiPictureTest() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
    }
    ~OknoEdycjiPictureTest() override {
        ResourceStore::clear();
        screenAt(96);
    }
    ProgramFolder program{std::initializer_list<const char*>{}};
};

using namespace pictures;

// The navigation buttons first, previous, next and last stand 25 units wide
// from {10, 10}, each showing its own picture.
constexpr std::pair<int, int> kNavigation[] = {{10, picture::kPageFirst},
                                               {35, picture::kPagePrevious},
                                               {60, picture::kPageNext},
                                               {85, picture::kPageLast}};

void expectNavigationButtons(const Pixels& pic, const OknoEdycji& w, int dpi) {
    for (const auto& [x, id] : kNavigation) {
        const Box place = unitsBoxOf(w, *w.area(), x, 10, 25, 25, dpi);
        EXPECT_TRUE(hasColour(pic, place, testPictureColour(id), 100)) << "picture " << id << " at x " << x;
    }
}

// OK with picture 9 and "Anuluj" with picture 24, side by side 10 units above
// the bottom edge, the pair centred across the drawing area when it has the room.
void expectOkAndCancel(const Pixels& pic, const OknoEdycji& w, int dpi, bool centred = true) {
    const Box area = boxOf(w, *w.area());
    const Box ok = boxOf(w, *windowOf(w.Przycisk.asArray()->get(1))),
              cancel = boxOf(w, *windowOf(w.Przycisk.asArray()->get(2)));
    EXPECT_TRUE(hasColour(pic, ok, testPictureColour(picture::kOk), 100));
    EXPECT_FALSE(hasColour(pic, ok, testPictureColour(picture::kCancel)));
    EXPECT_TRUE(hasColour(pic, cancel, testPictureColour(picture::kCancel), 100));
    EXPECT_TRUE(hasInk(pic, ok.inset(2), 20)) << "the caption beside the picture";
    EXPECT_LT(ok.right(), cancel.x) << "OK first, then Anuluj";
    if (centred) {
        EXPECT_NEAR(ok.x + cancel.right(), 2 * area.x + area.w, 2 * 2 * dpi / 96) << ok << cancel << area;
    }
    EXPECT_NEAR(area.bottom() - ok.bottom(), 10 * dpi / 96, 2);
    EXPECT_NEAR(area.bottom() - cancel.bottom(), 10 * dpi / 96, 2);
}

TEST_F(OknoEdycjiPictureTest, ExistingAndNewRecordPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const int area = table({{"AA", "Pierwszy"}, {"AB", "Drugi"}}, "kontr" + std::to_string(dpi));
        // Wide enough that the bottom-left controls keep clear of the centred OK and Cancel.
        ustawienia().tworz = [](OknoEdycji& e) { e.Rozmiar = pairOf(520, 140); };
        auto w = open(area, 2);
        ASSERT_EQ(w->status(), 1);
        Pixels pic = expectPainted(w, "record-editor-existing-" + std::to_string(dpi));
        expectNavigationButtons(pic, *w, dpi);
        expectOkAndCancel(pic, *w, dpi);
        // The second record's name shows from the left of its field (the host's field at {100, 50}, 180 x 22).
        const Box name = unitsBoxOf(*w, *w->area(), 100, 50, 180, 22, dpi).inset(2);
        EXPECT_TRUE(hasInk(pic, name, 20));
        EXPECT_TRUE(inkStartsNearLeft(pic, name, 6 * dpi / 96));
        w->destroy();
        ustawienia().tworz = [](OknoEdycji& e) {
            e.Rozmiar = pairOf(520, 140);
            e.MoznaWprowadzicKolejny = true;
        };
        w = open(area, 0);
        send(Value(w), "ustawWprowadzKolejny");
        pic = expectPainted(w, "record-editor-new-" + std::to_string(dpi));
        expectOkAndCancel(pic, *w, dpi);
        // "Wprowadź kolejny" stands at {10, 10} where an existing record's navigation buttons would.
        const Box box = unitsBoxOf(*w, *w->area(), 10, 10, 110, 25, dpi);
        EXPECT_TRUE(hasInk(pic, box, 40));
        EXPECT_TRUE(inkStartsNearLeft(pic, unitsBoxOf(*w, *w->area(), 4, 10, 110, 25, dpi), 8 * dpi / 96));
        for (const auto& [x, id] : kNavigation)
            EXPECT_FALSE(hasColour(pic, pic.whole(), testPictureColour(id))) << "no navigation picture " << id;
        w->destroy();
        // Too narrow for the bottom row: the window widens and OK stays clear of the navigation buttons.
        ustawienia().tworz = [](OknoEdycji& e) { e.Rozmiar = pairOf(320, 140); };
        w = open(area, 2);
        pic = expectPainted(w, "record-editor-narrow-" + std::to_string(dpi));
        expectNavigationButtons(pic, *w, dpi);
        expectOkAndCancel(pic, *w, dpi, false);
        const Box last = colourBounds(pic, pic.whole(), testPictureColour(picture::kPageLast));
        EXPECT_LT(last.right(), boxOf(*w, *windowOf(w->Przycisk.asArray()->get(1))).x) << "OK right of the last button";
        w->destroy();
        ustawienia() = Ustawienia{};
        callFunction("DbCloseArea");
    }
}

}  // namespace
}  // namespace kad::test
