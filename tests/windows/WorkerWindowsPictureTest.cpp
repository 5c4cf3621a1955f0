// The windows of this group as a person sees them, painted to PNG at 96 and
// 144 dpi from what their classes draw: the wait window with "Anuluj", the
// progress window at 40 %, the quick-find bar over a dialog and the notes
// window. Each picture has the window's size in device pixels and is not blank.
#include "controls/PasekPostepu.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpSLE.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Snapshots.h"
#include "tests/windows/WorkerWindowsFixture.h"
#include "windows/OknoPostepu.h"

namespace kad {
namespace {

using namespace pictures;

// Builds each window by its class name, has it drawn to a PNG and reads that file back to measure
// the picture. A test calls at() first in each pass, before it creates anything, and then hands
// each finished window to paint(). Every window is destroyed before the next one is built, so the
// passes for 96 and 144 dpi each start with new windows.
class WorkerWindowsPictureTest : public WorkerWindowsTest {
protected:
    void paint(const std::shared_ptr<XbpWindow>& window, const std::string& name, int dpi) {
        // The resolution is part of the name, so the second pass does not overwrite the first:
        // "okno-postepu" gives okno-postepu-96.png and okno-postepu-144.png.
        const fs::path png = outDir() / (name + "-" + std::to_string(dpi) + ".png");
        render::snapshot(window, png);
        const Picture pic = read(png);
        // The expected size comes from the window itself and not from constants, so one check
        // serves both resolutions.
        EXPECT_EQ(pic.width, window->size().w) << name;
        EXPECT_EQ(pic.height, window->size().h) << name;
        EXPECT_GT(pic.colours, 8u) << name;
        EXPECT_GT(pic.inked, 0.05) << name;
    }
    void at(int dpi) {
        screen(dpi);
        Publics::set("GOkno", Value(std::static_pointer_cast<Object>(dlg)));
    }
};

TEST_F(WorkerWindowsPictureTest, WaitAndProgressWindows) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        at(dpi);
        const Value wait = newOf("OknoOczekiwania", {Value("Trwa wysyłanie deklaracji"_cp), Value(), Value(),
                                                     Value(std::make_shared<Signal>())});
        paint(windowOf(send(wait, "dajOkno")), "okno-oczekiwania", dpi);
        send(wait, "destroy");

        auto progress = std::dynamic_pointer_cast<OknoPostepu>(
            newOf("OknoPostepu", {Value(6), Value("Przeliczanie dokumentów"_cp), Value(), Value(),
                                  Value(std::make_shared<Signal>())})
                .asObject());
        // With a count of 6, two calls bring the bar to 0.4, which is 2/5 and not 2/6. The ASSERT
        // ends the test before a picture with any other progress is painted.
        progress->Zrob();
        progress->Zrob();
        ASSERT_EQ(progress->bar()->progress(), 0.4);
        // The OknoPostepu object is not handed to paint() itself; the dialog is looked up from its
        // bar through XbpClosest.
        paint(windowOf(XbpClosest(objectValue(progress->bar()), Value("XbpDialog"))), "okno-postepu", dpi);
        send(objectValue(progress), "destroy");
    }
}

TEST_F(WorkerWindowsPictureTest, QuickFindBarAndNotesWindow) {
    test::TempFolder folder{"notatki-obraz"};
    Publics::set("KatalogKorzenia", Value(fromOsPath(folder.path()) + "\\"));
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        at(dpi);
        const Value window = send(ClassObject("OknoModalne"), "new", pair(420, 200), Value("Kontrahent"));
        send(window, "create");
        const Value area = get(window, "drawingArea");
        send(ClassObject("Napis"), "new", area, pair(10, 120), Value("Nazwa:"));
        send(ClassObject("Napis"), "new", area, pair(10, 90), Value("Miasto:"));
        for (int y : {120, 90}) {
            auto field = std::make_shared<XbpSLE>();
            // The fields are made directly through init() and create(), so their pairs are scaled
            // here, while the "Napis" labels are given unscaled ones. The y values 120 and 90
            // repeat those of the labels, which puts each field on the row of its label.
            Args a{area, Value(), DpiScale::Scale(pair(80, y)), DpiScale::Scale(pair(300, 22))};
            field->init(a);
            field->create();
        }
        send(window, "show");
        gui.runUntilIdle();  // the window takes its first focus before Ctrl+F
        send(ClassObject("PoleWyszukiwania"), "new", window);
        gui.type("Miasto");
        paint(windowOf(window), "pole-wyszukiwania", dpi);
        send(window, "destroy");

        const Value notes = send(ClassObject("OknoEdycjiNotatek"), "new");
        paint(windowOf(notes), "okno-notatek", dpi);
        send(notes, "destroy");
    }
    // Without this the public would go on naming the temporary folder after the test has ended.
    Publics::release("KatalogKorzenia");
}

}  // namespace
}  // namespace kad
