// A scalable grid of FakeColumns over 100 rows, with a left- and a right-frozen
// column and more scrolling columns than fit, paints to PNG at 96 and 144 dpi:
// the dialog's size, not blank, and the same bytes twice. KAD_SNAPSHOT_DIR
// keeps the pictures to look at.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/grid/CaptionedGrid.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::Picture;
using pictures::read;

class GridPictureTest : public GridTest {
protected:
    std::shared_ptr<XbpDialogScalable> paintGrid(int dpi) {
        auto [d, g] = captionedGrid(dpi, {460, 260}, {10, 10}, {420, 200}, 100,
                                    {{std::nullopt, 40, "Lp."},
                                     {"Pozycja "_cp, 130, "Nazwa"},
                                     {"Kraków "_cp, 110, "Miejscowość"_cp},
                                     {"PL-", 90, "Kod"},
                                     {"Uwagi ", 120, "Uwagi"},
                                     {"", 70, "Wartość"_cp}},
                                    source, columns);
        g->SetLeftFrozen(Value(makeArray({Value(1)})));
        g->SetRightFrozen(Value(makeArray({Value(6)})));
        g->Down(3);
        g->ForceStable();
        g->DeHilite();
        g->ColPos = 2;
        g->Hilite();
        gui.runUntilIdle();
        return d;
    }
};

TEST_F(GridPictureTest, GridPaintsItsAreasColumnsAndBarsAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        auto d = paintGrid(dpi);
        const fs::path first = pictures::outDir() / ("grid-" + std::to_string(dpi) + ".png");
        const fs::path second = pictures::outDir() / ("grid-" + std::to_string(dpi) + "-again.png");
        render::snapshot(d, first);
        render::snapshot(d, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, d->size().w);
        EXPECT_EQ(pic.height, d->size().h);
        EXPECT_GT(pic.colours, 20u);
        EXPECT_GT(pic.inked, 0.2);
        EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second));
        d->destroy();
    }
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
