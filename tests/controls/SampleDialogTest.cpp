// A dialog holding every basic control of this folder paints to PNG at 96 and
// 144 dpi from what each control records through its presentation space: the
// dialog's size, not blank, and the same bytes twice. KAD_SNAPSHOT_DIR keeps
// the pictures to look at.
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "controls/Linia.h"
#include "controls/Napis.h"
#include "controls/PasekPostepu.h"
#include "controls/ProstyPrzycisk.h"
#include "controls/PrzyciskZIkona.h"
#include "controls/Rysunek.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;
using pictures::Picture;
using pictures::read;

class SampleDialogTest : public ControlsTest {
protected:
    // Every control of the folder, laid out in logical pixels of a 400 x 300 dialog.
    void furnish() {
        // Positions count up from the bottom edge: the labels at 235 form the top row, and the OK
        // and Anuluj buttons at 10 the bottom one.
        made<Napis>("Napis", area, pair(10, 235), Value("Kontrahent:"));
        auto star = made<Napis>("Napis", area, pair(80, 230), Value("*"), Value(true));
        send(Value(star), "show");
        made<Napis>("Napis", area, pair(110, 235), Value("Przedsiębiorstwo Handlowe Żuraw"_cp));
        made<Linia>("Linia", area, pair(10, 222), pair(364, 2));
        made<Rysunek>("Rysunek", area, pair(10, 190), Value(kOk));
        made<Rysunek>("Rysunek", area, pair(40, 190), Value(kStretched));

        auto text = made<ProstyPrzycisk>("ProstyPrzycisk", area, pair(10, 140), pair(110, 30), Value("Drukuj"));
        send(Value(text), "ustawSkrotKlawiszowy", Value(key::F2 + 1));
        send(Value(text), "ustawKolorRamki", Value(GraMakeRGBColor(200, 60, 40)));
        auto picture = made<ProstyPrzycisk>("ProstyPrzycisk", area, pair(130, 140), pair(60, 30), Value(kCalendar));
        send(Value(picture), "ustawSkrotKlawiszowy", Value(key::F2 + 2));
        Value shown(kWide);
        // The block captures shown by copy, because the local ends with furnish while the button
        // may still evaluate the block when it is painted.
        made<ProstyPrzycisk>("ProstyPrzycisk", area, pair(200, 140), pair(60, 30),
                             Value(makeBlock([shown](Args&) { return shown; })));
        auto focused = made<ProstyPrzycisk>("ProstyPrzycisk", area, pair(270, 140), pair(100, 30), Value("Szukaj"));

        // The field button as PrzyciskPola chooses it with the theme, and without.
        send(callFunction("PrzyciskPola"), "new", area, pair(10, 100), pair(20, 20), Value(kCalendar));
        // The theme is off just while the second field button is made. PrzyciskPola is called anew
        // for each button, so the choice is made under the theme of that moment, and the controls
        // after it get the theme back.
        theme(false);
        send(callFunction("PrzyciskPola"), "new", area, pair(40, 100), pair(20, 20), Value(kCalendar));
        theme(true);

        made<PrzyciskZIkona>("PrzyciskZIkona", area, pair(164, 10), pair(100, 25), Value("OK"), Value(kOk));
        made<PrzyciskZIkona>("PrzyciskZIkona", area, pair(274, 10), pair(100, 25), Value("Anuluj"), Value(kCancel));

        auto bar = made<PasekPostepu>("PasekPostepu", area, pair(10, 60), pair(364, 20));
        set(Value(bar), "Current", Value(39));
        send(Value(bar), "increment");
        // The focus is set last, when every control exists, so that making another control cannot
        // take it from this button before the snapshot.
        FocusManager::setFocus(focused);
    }

    // As a member it is constructed after the base fixture and before the test body, and it lasts
    // until the test is over.
    later::LaterClasses later;
};

TEST_F(SampleDialogTest, EveryControlPaintsItsOwnLookAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        furnish();
        // Work still queued by the creation and the focus change is finished first; otherwise it
        // could run between the two snapshots and make them differ.
        gui.runUntilIdle();
        const fs::path first = outDir() / ("controls-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("controls-" + std::to_string(dpi) + "-again.png");
        render::snapshot(dlg, first);
        // Nothing happens between the two snapshots, so a difference in bytes can come only from
        // the painting or the writing itself.
        render::snapshot(dlg, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, dlg->size().w);
        EXPECT_EQ(pic.height, dlg->size().h);
        // The multiplication comes first: 400 * 144 / 96 is 600, while 144 / 96 alone would be cut
        // to 1 in integers.
        EXPECT_EQ(dlg->size().w, 400 * dpi / 96);
        // Lower bounds rather than exact values: a changed font or shade still passes, while a
        // blank dialog with its single colour does not.
        EXPECT_GT(pic.colours, 50u);
        EXPECT_GT(pic.inked, 0.2);
        EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second));
    }
}

}  // namespace
}  // namespace kad
