// The drag service's event filter, which the host's loop calls for every event
// of the program: motion, key and paint events with no move in progress (the
// goal is under 20 ns a call, with no allocation and no position query). And a
// picture view showing a 6000 x 4000 JPEG in 200 x 200 at scales 1 and 2: the
// first load decodes (time and the process's peak memory), the display after
// it draws the decoded picture.
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "composite/DragAndDrop.h"
#include "composite/ImageView.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"

namespace kad {
namespace {

void DragFilterWithoutAMove(benchmark::State& state) {
    const int64_t events[] = {ev::Motion, ev::Keyboard, ev::Paint};
    const int64_t event = events[state.range(0)];
    const Value mp1 = pairOf(10, 10);
    const Value none;
    ClassObject("DragAndDrop");
    for (auto _ : state) benchmark::DoNotOptimize(DragAndDrop::handle(event, mp1, none, none));
}
BENCHMARK(DragFilterWithoutAMove)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"motion|key|paint"});

std::string bigJpeg() {
    const auto path = std::filesystem::temp_directory_path() / "kad-bench-6000x4000.jpg";
    if (std::filesystem::exists(path)) return path.string();
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 6000, 4000);
    gdk_pixbuf_fill(pb, 0x3366ccff);
    gdk_pixbuf_save(pb, path.c_str(), "jpeg", nullptr, "quality", "80", nullptr);
    g_object_unref(pb);
    return path.string();
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void DisplayBigJpeg(benchmark::State& state) {
    const std::string file = bigJpeg();
    GuiGuard g;
    Screen::resetForTests();
    Screen::setDpi(static_cast<int>(96 * state.range(0)));
    auto dialog = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pointValue({0, 0}), sizeValue({600, 400})};
    dialog->create(d);
    const Value view = send(ClassObject("ImageView"), "new", objectValue(dialog->area()), Value(), pairOf(10, 10),
                            DpiScale::Scale(pairOf(200, 200), Value(static_cast<double>(state.range(0)))));
    send(view, "create");
    const long before = peakKb();
    for (auto _ : state) {
        send(view, "erase");
        benchmark::DoNotOptimize(send(view, "load", Value(file)));
        send(view, "display");
    }
    state.counters["peak MB"] = static_cast<double>(peakKb()) / 1024;
    state.counters["peak growth MB"] = static_cast<double>(peakKb() - before) / 1024;
    dialog->destroy();
}
BENCHMARK(DisplayBigJpeg)->Arg(1)->Arg(2)->ArgNames({"scale"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kad

BENCHMARK_MAIN();
