// The tool strip with both groups and a pressed button, the months pop-up and
// the list window paint to PNG at 96 and 144 dpi from what each control
// records: the picture has the window's size and is not blank, and the
// toolbar button's box, edges and bitmap are what it drew. KAD_SNAPSHOT_DIR
// keeps the pictures to look at.
#include <fstream>

#include "controls/PrzyciskListy.h"
#include "controls/PrzyciskMiesiecy.h"
#include "controls/XbpToolBar.h"
#include "controls/XbpToolBarPushButton.h"
#include "platform/render/Snapshot.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/ArrayBrowseDouble.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Builds three controls with realistic data, brings them into a state worth looking at and hands
// their windows to the picture check, once for each of two scales. The month names and the data
// folder are published as global values before a control is made, because the controls read them
// from there. The windows opened on the way are destroyed within the same pass, so the next scale
// starts without them.
class PeripheralPicturesTest : public ControlsTest {
protected:
    // The members are built before this body runs, so the folder already exists when its path is
    // published and the list file is written into it.
    PeripheralPicturesTest() {
        std::vector<Value> names;
        for (const char* m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                              "Wrzesień", "Październik", "Listopad", "Grudzień"})
            names.push_back(Value(toCp852(m)));
        Publics::set("MiesiacE", Value(makeArray(std::move(names))));
        Publics::set("KatalogKadmoria", Value(fromOsPath(folder_.path()) + "\\"));
        fs::create_directories(folder_ / "Definicje");
        // Binary mode keeps the bytes as written here: UTF-8 text, as the XML header declares, and
        // plain line feeds.
        std::ofstream(folder_ / "Definicje" / "Podmiot.xml", std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista długośćKodu=\"4\">"
               "<element kod=\"0110\">Pracownik zatrudniony na umowę o pracę</element>"
               "<element kod=\"0411\">Osoba wykonująca pracę na podstawie umowy zlecenia</element>"
               "<element kod=\"0510\">Osoba prowadząca działalność gospodarczą</element></lista>";
    }
    // The body runs before the members are destroyed, so the published path is gone before the
    // folder it names.
    ~PeripheralPicturesTest() override {
        Publics::release("MiesiacE");
        Publics::release("KatalogKadmoria");
    }
    static std::string toCp852(const char* utf8) { return convert(utf8, CodePage::Utf8, CodePage::Cp852); }

    void check(const std::shared_ptr<XbpWindow>& w, const std::string& name) {
        // Pending paints are handled first; otherwise the picture could show the window before its
        // last change.
        gui.runUntilIdle();
        pictures::expectPainted(w, name, 0.05);
    }

    test::TempFolder folder_{"obrazki"};
    later::ArrayBrowseDouble browses;
};

TEST_F(PeripheralPicturesTest, TheStripTheMonthsPopUpAndTheListWindowPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const std::string at = std::to_string(dpi);

        const double length = pairOf(dlg->drawingAreaCurrentSize()).first + pairOf(dlg->drawingAreaCurrentPos()).first;
        auto strip = made<XbpToolBar>("XbpToolBar", Value(dlg), Value(), pair(0, 240), pair(length, 28));
        strip->create();
        std::vector<std::shared_ptr<XbpToolBarPushButton>> buttons;
        // The two bitmaps alternate, so neighbouring buttons can be told apart in the picture.
        for (int i = 0; i < 5; ++i) {
            auto b = made<XbpToolBarPushButton>("XbpToolBarPushButton", Value(strip));
            b->caption = send(ClassObject("Bitmapa"), "new", Value(i % 2 ? kOk : kCancel));
            buttons.push_back(b);
        }
        send(Value(strip), "createButton", Value(buttons[0]));
        send(Value(strip), "createButton", Value(buttons[1]));
        // An empty argument takes the place of a button here, between the second and the third
        // one.
        send(Value(strip), "createButton", Value());
        send(Value(strip), "createButton", Value(buttons[2]));
        send(Value(strip), "createButton", Value(buttons[3]), Value(3));
        send(Value(strip), "createButton", Value(buttons[4]), Value(3));
        send(Value(strip), "resize", Value(), Value());
        gui.runUntilIdle();
        // No release follows, so the button is still pressed when the picture is taken.
        buttons[1]->lbDown(pair(5, 5));
        check(dlg, "toolbar-" + at);

        auto months = made<PrzyciskMiesiecy>("PrzyciskMiesiecy", area, pair(200, 120));
        // Twelve letters, as many as there are names in MiesiacE.
        send(Value(months), "ustawDana", Value("TTTNNTNNNTTT"));
        send(Value(months), "udostepnij", Value(11), Value(false));
        send(Value(months), "aktualizuj");
        // The click opens the pop-up; oOkno holds its window, which is checked after the form that
        // lies beneath.
        gui.click(months);
        check(dlg, "months-form-" + at);
        check(windowOf(months->oOkno), "months-popup-" + at);
        send(months->oOkno, "destroy");

        auto list = made<PrzyciskListy>("PrzyciskListy", area, pair(200, 60), Value("Podmiot"));
        list->otworz();
        // Stops the test here if no list was opened, since the next lines use the browse.
        ASSERT_TRUE(browses.last());
        check(browses.last()->topLevel(), "list-" + at);
        browses.last()->topLevel()->destroy();
    }
}

}  // namespace
}  // namespace kad
