// The search dialog and a record window with its attachments' buttons and PDF
// preview panel as they paint, at 96 and 144 dpi.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/OknoSzukania.h"
#include "platform/text/Literal.h"
#include "tests/editors/ZalacznikiFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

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
        auto dialog = std::dynamic_pointer_cast<XbpWindow>(w.asObject());
        pictures::expectPainted(dialog, "search-dialog-" + suffix);
        send(w, "destroy");

        auto z = zalaczniki(Value("15"), false, 420);
        send(ClassObject("Napis"), "new", get(okno, "drawingArea"), Value(makeArray({Value(10), Value(150)})),
             Value("Numer faktury"));
        file("15-Faktura.pdf");
        ASSERT_TRUE(z->pokazPDF());
        pictures::expectPainted(std::dynamic_pointer_cast<XbpWindow>(okno.asObject()), "attachments-preview-" + suffix);
        send(okno, "destroy");
        callFunction("DbCloseArea");
    }
}

}  // namespace
}  // namespace kad::test
