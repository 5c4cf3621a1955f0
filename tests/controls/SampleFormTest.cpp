// A form in a modal window with a more/less frame of three levels holding a
// group frame, painted at each of its levels, and a scrolling panel
// scrolled to its middle, at 96 and 144 dpi: the window's size, not blank,
// the lowest level visibly shorter, and the same bytes twice.
// KAD_SNAPSHOT_DIR keeps the pictures to look at.
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "controls/Napis.h"
#include "controls/Panel.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

using pictures::outDir;

// Width, height and the share of pixels that differ from the top-left one.
struct Picture {
    int width = 0, height = 0;
    // Stays 0, like the size, when the file cannot be read, so the comparisons in the test fail
    // instead of working on garbage.
    double inked = 0;
};

Picture read(const fs::path& p) {
    // Cairo answers a missing or damaged file with a surface in an error state, not with null, so
    // the status is checked before any pixel is touched.
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    Picture out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        // Rows may be padded, so they are stepped by the stride in bytes and not by width times
        // the pixel size.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // The ground colour is the third pixel from the right in the middle row. Pixels are
        // compared as whole 32-bit words, so a difference in any channel counts.
        const uint32_t ground = reinterpret_cast<const uint32_t*>(data + (out.height / 2) * stride)[out.width - 3];
        std::size_t other = 0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) other += reinterpret_cast<const uint32_t*>(data + y * stride)[x] != ground;
        // Converted to double before dividing, since integer division would give 0 for every share
        // below one: 30000 of 400 x 300 pixels is 0.25.
        out.inked = double(other) / (double(out.width) * out.height);
    }
    // Runs for a failed read as well, because the error surface is released the same way.
    cairo_surface_destroy(s);
    return out;
}

class SampleFormTest : public ControlsTest {
protected:
    static Value label(const Value& parent, double x, double y, const char* text) {
        return send(ClassObject("Napis"), "new", parent, pair(x, y), Value(std::string(text)));
    }
    static Value field(const Value& parent, double x, double y, double w = 160) {
        // The NIL fills the second place, so position and size arrive as the third and fourth
        // arguments; a label takes its position second.
        const Value f = send(ClassObject("XbpSleScalable"), "new", parent, Value(), pair(x, y), pair(w, 20));
        send(f, "create");
        return f;
    }
    // Three levels: the name always, the address group at level 1, the notes at level 2.
    Value form(const Value& in) {
        const Value frame = send(ClassObject("RamkaWiecejMniej"), "new", in, pair(10, 60), pair(380, 230));
        label(frame, 10, 185, "Nazwa:");
        send(frame, "dodajPoleWiecejMniej", field(frame, 90, 183, 270), Value(0));
        const Value group = send(ClassObject("RamkaGrupujaca"), "new", frame, pair(10, 70), pair(360, 100),
                                 Value("Adres"));
        label(group, 10, 52, "Ulica:");
        const Value street = field(group, 80, 50, 260);
        label(group, 10, 22, "Miasto:");
        const Value city = field(group, 80, 20, 260);
        // The field's parent is the group, but its level is registered with the outer frame, which
        // is the object told to change levels.
        send(frame, "dodajPoleWiecejMniej", street, Value(1));
        send(frame, "dodajPoleWiecejMniej", city, Value(1));
        label(frame, 10, 32, "Uwagi:");
        send(frame, "dodajPoleWiecejMniej", field(frame, 90, 30, 270), Value(2));
        label(frame, 10, 7, "NIP:");
        field(frame, 90, 5, 120);
        // Sent after every dodajPoleWiecejMniej, with 2, the highest level given to a field above.
        send(frame, "przygotujWiecejMniej", Value(), Value(2));
        return frame;
    }
    Value panel(const Value& in) {
        const Value p = send(ClassObject("Panel"), "new", in, pair(10, 10), pair(380, 40));
        for (int row = 0; row < 6; ++row) {
            // Row 0 is the lowest and is labelled 6, so the labels read 1 to 6 from the top. The
            // last row starts at 5 + 30 * 5 = 155, far above the panel's height of 40, which
            // leaves something to scroll.
            label(p, 10, 5 + 30 * row, ("Kolumna " + std::to_string(6 - row)).c_str());
            field(p, 120, 3 + 30 * row, 200);
        }
        send(p, "arrange");
        const Value bar = std::dynamic_pointer_cast<Panel>(p.asObject())->oScroll;
        // The bar gets its new value first, and the scroll message then carries the same 3.
        send(bar, "setData", Value(3));
        send(bar, "scroll", pair(3, 7));
        return p;
    }

    later::LaterClasses later;
};

TEST_F(SampleFormTest, TheFormPaintsAtItsTopAndLowestLevelAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        const Value w = send(ClassObject("OknoModalne"), "new", pair(400, 300), Value("Kontrahent"));
        set(w, "lPokazPomoc", Value(false));
        send(w, "create");
        const Value in = get(w, "drawingArea");
        const Value frame = form(in);
        panel(in);
        send(w, "show");
        auto window = std::dynamic_pointer_cast<XbpWindow>(w.asObject());
        // Indexed by the level, so 0 is the lowest and 2 the top, although the loop runs the other
        // way.
        const char* names[] = {"-lowest", "-middle", "-top"};
        double inked[3] = {0, 0, 0};
        // Going down leaves the frame at level 0 when the loop ends, and the check of the
        // reduction after the loop relies on that.
        for (int level : {2, 1, 0}) {
            send(frame, "zmienPoziomWiecejMniejNaKonkretny", Value(level));
            gui.runUntilIdle();
            const std::string name = "form-" + std::to_string(dpi) + names[level];
            const fs::path first = outDir() / (name + ".png");
            const fs::path second = outDir() / (name + "-again.png");
            render::snapshot(window, first);
            render::snapshot(window, second);
            const Picture pic = read(first);
            // The size is asked from the window after each change of level, so the check holds for
            // whatever height that level has.
            EXPECT_EQ(pic.width, window->size().w);
            EXPECT_EQ(pic.height, window->size().h);
            EXPECT_GT(pic.inked, 0.05);
            EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second));
            inked[level] = pic.inked;
        }
        EXPECT_LT(inked[0], inked[1]) << "fewer controls at each lower level";
        EXPECT_LT(inked[1], inked[2]);
        EXPECT_GT(send(frame, "redukcjaBiezacaWiecejMniej").toNumber(0), 0);
        // Each scale builds its own window, so this one is taken away before the next pass.
        send(w, "destroy");
    }
}

}  // namespace
}  // namespace kad
