// Snapshots: the sample dialog with every control comes out at the frame size,
// not blank and the same each time, at 96 and 144 dpi; a masked field's
// picture depends on the length of its text only; bad input is an error.
#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpSLE.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Error.h"
#include "tests/support/GuiFixture.h"
#include "tests/render/SampleDialog.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;

// The zeros double as the result for a picture that could not be read, so a width of 0 means
// failure.
struct Picture {
    int width = 0;
    int height = 0;
    std::size_t colours = 0;
    double inked = 0;  // share of pixels that are not the most common colour
};

Picture read(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    Picture out;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // An error surface is released too; the zero-sized result tells the caller that reading
        // failed.
        cairo_surface_destroy(s);
        return out;
    }
    out.width = cairo_image_surface_get_width(s);
    out.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Counts pixels by their 24-bit colour, the top byte masked off, so two pixels differing only
    // there count as one colour.
    std::map<uint32_t, std::size_t> counts;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) ++counts[reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF];
    std::size_t most = 0;
    for (const auto& [c, n] : counts) most = std::max(most, n);
    out.colours = counts.size();
    // The most common colour is taken as the background. In a 200 x 100 picture with 15000 such
    // pixels, 0.25 is inked. The product is formed in double, so large sizes cannot overflow int.
    out.inked = 1.0 - double(most) / (double(out.width) * out.height);
    cairo_surface_destroy(s);
    return out;
}

using Snapshot = GuiFixture;

TEST_F(Snapshot, theSampleDialogComesOutAtItsFrameSizeNotBlankAndTheSameEachTime) {
    for (int dpi : {96, 144}) {
        // Must come before the dialog is built, because its layout is scaled by the dpi in force
        // at that moment.
        Screen::setDpi(dpi);
        auto d = buildSampleDialog();
        gui.runUntilIdle();
        const fs::path first = outDir() / ("sample-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("sample-" + std::to_string(dpi) + "-again.png");
        // Two snapshots with nothing happening in between, so any difference comes from the
        // painting or the writing.
        render::snapshot(d, first);
        render::snapshot(d, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, d->size().w) << dpi;
        EXPECT_EQ(pic.height, d->size().h) << dpi;
        EXPECT_GT(pic.colours, 50u) << "text, frames and fills in many shades";
        EXPECT_GT(pic.inked, 0.2) << "more than a plain background";
        // Compares the files byte for byte, which is stricter than equal pixels: the encoding has
        // to repeat as well.
        EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second)) << "deterministic at " << dpi;
        d->destroy();
    }
}

TEST_F(Snapshot, aMaskedFieldShowsOnlyHowLongItsTextIs) {
    // Builds a new dialog of the same size for each call, so two results can differ only through
    // the arguments. The file's bytes are returned, and the dialog is gone before the next one is
    // made.
    auto shot = [&](bool masked, const char* text, const char* name) {
        auto d = dialog({200, 40});
        part<XbpSLE>(d, {10, 10}, {180, 22}, [&](XbpSLE& s) {
            s.unReadable = masked;
            s.setData(Value(text));
        });
        gui.runUntilIdle();
        const fs::path p = outDir() / name;
        render::snapshot(d, p);
        d->destroy();
        return testfiles::readOs(p);
    };
    EXPECT_EQ(shot(true, "abc", "masked-abc.png"), shot(true, "xyz", "masked-xyz.png"));
    // Shows that the equality above is not merely due to an empty field: a fourth character must
    // change the picture.
    EXPECT_NE(shot(true, "abc", "masked-abc.png"), shot(true, "abcd", "masked-abcd.png"));
    // The counterpart without masking: texts of equal length do give different pictures, so the
    // comparison can see a leak.
    EXPECT_NE(shot(false, "abc", "plain-abc.png"), shot(false, "xyz", "plain-xyz.png"));
}

// A picture written again over the same name, as two test programs run side
// by side do, is never seen half-written: a reader finds the whole picture
// every time, and nothing is left beside it.
TEST_F(Snapshot, aPictureWrittenAgainIsNeverSeenHalfWritten) {
    auto d = buildSampleDialog();
    gui.runUntilIdle();
    const fs::path dir = outDir() / "again";
    // Clears what an earlier run left, since the folder's whole contents are compared at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path p = dir / "sample.png";
    // Written once before the reader starts, so a file is there from its first read.
    render::snapshot(d, p);
    const Picture whole = read(p);
    // Stops here if the reference is unreadable, as its zero size would match failed reads later.
    // It also comes before the thread starts: leaving the test with an unjoined std::thread would
    // end the program.
    ASSERT_GT(whole.width, 0);
    std::atomic<bool> done{false};
    // Atomic because the reader counts while this thread goes on painting.
    std::atomic<int> reads{0}, broken{0};
    std::thread reader([&] {
        while (!done) {
            const Picture seen = read(p);
            // A file caught half-written would fail to load, giving size 0, or differ in size, and
            // either counts as broken.
            if (seen.width != whole.width || seen.height != whole.height) ++broken;
            ++reads;
        }
    });
    for (int i = 0; i < 60; ++i) render::snapshot(d, p);
    // The flag ends the reader's loop, and the join comes before the counts are judged and before
    // the captured locals go away.
    done = true;
    reader.join();
    // Without a single read, zero broken ones would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    // A temporary file left behind would show up as a second name; the set makes the listing order
    // irrelevant.
    EXPECT_EQ(left, std::set<std::string>{"sample.png"});
    d->destroy();
}

TEST_F(Snapshot, somethingThatIsNoCreatedWindowIsAnError) {
    // Constructed but never created, unlike the null pointer in the next case.
    auto never = std::make_shared<XbpSLE>();
    EXPECT_THROW(render::snapshot(never, outDir() / "never.png"), Error);
    EXPECT_THROW(render::snapshot(nullptr, outDir() / "none.png"), Error);
    auto d = dialog();
    // The dialog itself is valid here, so the error has to come from the folder that does not
    // exist.
    EXPECT_THROW(render::snapshot(d, "/nonexistent-folder/x.png"), Error);
}

}  // namespace
}  // namespace kad
