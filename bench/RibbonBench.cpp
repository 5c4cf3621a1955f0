// One paint of a ribbon of 200 buttons over 5 tabs (8 sections of 5 buttons
// each), every button with a trivial canActivate block and a disabled image:
// the paint evaluates every part of every tab. The goal is under 2 ms, and no
// part repainted when no state changed (the "repaints" counter stays 0).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/DisplayObserver.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/WinPath.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Builds the ribbon once, paints it once to settle its state, and then times further paints while
// an observer counts notices about its parts. RibbonOfTwoHundredButtons owns the window, the
// pictures' folder and the observer, and takes them down in the reverse order of their use. The
// observer goes in after the first paint, so the building and that paint leave its count at 0.
struct PartRepaints : DisplayObserver {
    const XbpWindow* strip = nullptr;
    int n = 0;
    // Counts a part that is painted and also one that is merely marked for painting. The strip
    // itself is left out, since the benchmark paints it on purpose at each pass.
    void partChanged(XbpWindow& w, Change what) override {
        if ((what == Painted || what == Invalidated) && &w != strip) ++n;
    }
};

struct RibbonOfTwoHundredButtons {
    RibbonOfTwoHundredButtons() {
        Screen::resetForTests();
        root = fs::temp_directory_path() / ("kad-bench-ribbon-" + std::to_string(::getpid()));
        fs::create_directories(root / "Biblioteki" / "Grafika" / "Emblara200");
        Publics::set("KatalogProgramu", Value(fromOsPath(root)));
        test::addIconPictures({test::picture::kOk, test::picture::kCancel});
        dialog = std::make_shared<XbpDialog>();
        Args a{Value(), Value(), pointValue({0, 0}), sizeValue({1400, 300})};
        dialog->create(a);
        Publics::set("GOkno", Value(dialog));
        // One block shared by the 200 buttons. It does no work of its own, so the paint's time
        // shows the cost of calling it and not of a real condition.
        const Value enabled(makeBlock([](Args&) { return Value(true); }));
        ribbon = send(ClassObject("Ribbon"), "new", dialog->drawingArea(), Value(), pairOf(0, 150), pairOf(1300, 100));
        for (int t = 0; t < 5; ++t) {
            const Value tab = send(ClassObject("RibbonTab"), "new", ribbon);
            for (int s = 0; s < 8; ++s) {
                const Value section = send(ClassObject("RibbonSection"), "new", tab);
                set(section, "compactable", Value(s % 2 == 1));
                for (int b = 0; b < 5; ++b) {
                    const Value button = send(ClassObject("RibbonButton"), "new", section);
                    set(button, "name", Value("Przycisk " + std::to_string(b)));
                    set(button, "image", Value(test::picture::kOk));
                    set(button, "imageDisabled", Value(test::picture::kCancel));
                    set(button, "canActivate", enabled);
                }
            }
            // The first tab stays visible and the other four are hidden, yet their parts still
            // belong to the ribbon.
            if (t > 0) send(tab, "hide");
        }
        send(ribbon, "create");
        send(ribbon, "layout");
        // This paint brings the parts to the state that later paints should find unchanged.
        // Without it the first measured paint could count as a change.
        strip()->paintNow();
        // Set before the observer is installed; with a null strip, the strip's own paints would be
        // counted as repaints.
        repaints.strip = strip().get();
        DisplayObserver::install(&repaints);
    }
    ~RibbonOfTwoHundredButtons() {
        // Taken out before the dialog goes, so that closing it is not counted and no pointer to
        // the member outlives this object.
        DisplayObserver::install(nullptr);
        dialog->destroy();
        Publics::release("GOkno");
        Publics::release("KatalogProgramu");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::shared_ptr<XbpWindow> strip() const { return windowOf(ribbon); }

    // First member, so the GUI lock is held through the whole constructor and destructor body and
    // let go last.
    GuiGuard hold;
    fs::path root;
    std::shared_ptr<XbpDialog> dialog;
    Value ribbon;
    PartRepaints repaints;
};

void RibbonPaintNothingChanged(benchmark::State& state) {
    RibbonOfTwoHundredButtons r;
    const auto strip = r.strip();
    for (auto _ : state) strip->paintNow();
    // The sum over all passes of the run, not a mean: a single repainted part in thousands of
    // paints still shows.
    state.counters["repaints"] = r.repaints.n;
}
BENCHMARK(RibbonPaintNothingChanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
