// The record edit window of the test host as it paints: an existing record
// with its navigation buttons, a new one with "Wprowadź kolejny", and an
// existing one too narrow for its bottom row.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/Literal.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/ProgramFolder.h"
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

TEST_F(OknoEdycjiPictureTest, ExistingAndNewRecordPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const int area = table({{"AA", "Pierwszy"}, {"AB", "Drugi"}}, "kontr" + std::to_string(dpi));
        // Wide enough that the bottom-left controls keep clear of the centred OK and Cancel.
        ustawienia().tworz = [](OknoEdycji& e) { e.Rozmiar = pairOf(460, 140); };
        auto w = open(area, 2);
        ASSERT_EQ(w->status(), 1);
        pictures::expectPainted(w, "record-editor-existing-" + std::to_string(dpi));
        w->destroy();
        ustawienia().tworz = [](OknoEdycji& e) {
            e.Rozmiar = pairOf(460, 140);
            e.MoznaWprowadzicKolejny = true;
        };
        w = open(area, 0);
        send(Value(w), "ustawWprowadzKolejny");
        pictures::expectPainted(w, "record-editor-new-" + std::to_string(dpi));
        w->destroy();
        // Too narrow for the bottom row: the window widens and OK stays clear of the navigation buttons.
        ustawienia().tworz = [](OknoEdycji& e) { e.Rozmiar = pairOf(320, 140); };
        w = open(area, 2);
        pictures::expectPainted(w, "record-editor-narrow-" + std::to_string(dpi));
        w->destroy();
        ustawienia() = Ustawienia{};
        callFunction("DbCloseArea");
    }
}

}  // namespace
}  // namespace kad::test
