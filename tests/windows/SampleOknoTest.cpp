// A sample dialog of a host, derived from the modal window, with a group frame,
// a frame, a bar of "OK" and " Anuluj ", the help button and two small
// buttons, paints to PNG at 96 and 144 dpi from what the classes record: the
// dialog's size, not blank, the same bytes twice. KAD_SNAPSHOT_DIR keeps the
// pictures to look at.
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "controls/Napis.h"
#include "controls/Ramka.h"
#include "controls/RamkaGrupujaca.h"
#include "controls/RamkaPrzyciskow.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoModalne.h"

namespace kad {

class OknoPrzykladowe : public OknoModalne {
    KAD_CLASS(OknoPrzykladowe)
};
KAD_REGISTER(OknoPrzykladowe, "OknoPrzykladowe") { c.parents<OknoModalne>(); }

namespace {

namespace fs = std::filesystem;

fs::path outDir() {
    const char* dir = std::getenv("KAD_SNAPSHOT_DIR");
    fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kad-windows-snapshots";
    fs::create_directories(p);
    return p;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    double inked = 0;  // share of pixels that are not the most common colour
};

Picture read(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    Picture out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        std::map<uint32_t, std::size_t> counts;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                ++counts[reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF];
        std::size_t most = 0;
        for (const auto& [c, n] : counts) most = std::max(most, n);
        out.colours = counts.size();
        out.inked = 1.0 - double(most) / (double(out.width) * out.height);
    }
    cairo_surface_destroy(s);
    return out;
}

void newerRuntime(bool on) {
    OutsideSettings s = OutsideSettings::get();
    s.newerRuntime = on;
    OutsideSettings::set(s);
}

class SampleOknoTest : public WindowsFixture {
protected:
    ~SampleOknoTest() override { newerRuntime(false); }

    std::shared_ptr<OknoModalne> sample() {
        const Value w = send(ClassObject("OknoPrzykladowe"), "new", pair(400, 300), Value("Kontrahent"));
        send(w, "create");
        const Value in = get(w, "drawingArea");
        newerRuntime(true);  // the group frame with its caption labels
        made<RamkaGrupujaca>("RamkaGrupujaca", in, pair(10, 150), pair(380, 140), Value("Dane firmy"));
        newerRuntime(false);  // the frame with its border lines
        made<Napis>("Napis", in, pair(20, 240), Value("Nazwa: Przedsiębiorstwo Żuraw"_cp));
        made<Ramka>("Ramka", in, pair(10, 60), pair(380, 80));
        made<Napis>("Napis", in, pair(20, 100), Value("NIP: 526-000-12-46"));
        auto bar = made<RamkaPrzyciskow>("RamkaPrzyciskow", in);
        bar->dodaj(Value("OK"), Value(kOk));
        bar->dodaj(Value(" Anuluj "), Value(kCancel), Value(), block([](Args&) {}));
        bar->rozmiesc();
        for (int icon : {kCalendar, kWide}) {
            const Value b = send(ClassObject("ProstyPrzycisk"), "new", in, Value(), pair(25, 25), Value(icon));
            send(w, "dodajMalyPrzycisk", b);
        }
        send(w, "organizujMalePrzyciski");
        send(w, "show");
        return std::dynamic_pointer_cast<OknoModalne>(w.asObject());
    }
};

TEST_F(SampleOknoTest, TheSampleDialogPaintsTheSameAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        auto w = sample();
        gui.runUntilIdle();
        EXPECT_FALSE(w->closeSlot.asBlock() == w->bClose.asBlock()) << "the Anuluj button closes it";
        const fs::path first = outDir() / ("okno-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("okno-" + std::to_string(dpi) + "-again.png");
        render::snapshot(w, first);
        render::snapshot(w, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, w->realSize().asArray()->get(1).toNumber());
        EXPECT_EQ(pic.height, w->realSize().asArray()->get(2).toNumber());
        const Pair area = pairOf(w->drawingAreaCurrentSize());  // logical, rounded from device pixels
        EXPECT_NEAR(area.first, 400, 1);
        EXPECT_NEAR(area.second, 300, 1);
        EXPECT_GT(pic.colours, 30u);
        EXPECT_GT(pic.inked, 0.1);
        EXPECT_EQ(bytesOf(first), bytesOf(second));
        send(Value(w), "destroy");
    }
}

}  // namespace
}  // namespace kad
