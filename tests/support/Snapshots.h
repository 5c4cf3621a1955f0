// What every picture test shares: where snapshots go (KAD_SNAPSHOT_DIR keeps
// them to look at; else a temporary folder named after the test program), a
// file's bytes, what a PNG holds (its size, how many colours, and how much of
// it is not the most common colour), and a window painted and checked:
// whole, and each of its parts that shows something inked in its place.
#pragma once

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/XbpWindow.h"
#include "platform/render/Snapshot.h"
#include "tests/support/PictureChecks.h"

namespace kad::pictures {

namespace fs = std::filesystem;

inline fs::path outDir() {
    const char* dir = std::getenv("KAD_SNAPSHOT_DIR");
    std::string program = fs::read_symlink("/proc/self/exe").filename().string();  // test_windows
    if (program.rfind("test_", 0) == 0) program.erase(0, 5);
    fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / ("kad-" + program + "-snapshots");
    fs::create_directories(p);
    return p;
}

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    double inked = 0;  // share of pixels that are not the most common colour
};

inline Picture read(const fs::path& p) {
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

// Paints the window to `name`.png in outDir and checks that the picture has
// the window's size, is not blank, and that every shown part that draws text
// or a picture has ink inside its own rectangle. Answers the pixels, for a
// test to check what must be drawn where.
inline Pixels expectPainted(const std::shared_ptr<XbpWindow>& w, const std::string& name, double inked = 0.02) {
    const fs::path png = outDir() / (name + ".png");
    render::snapshot(w, png);
    const Picture pic = read(png);
    EXPECT_EQ(pic.width, w->size().w);
    EXPECT_EQ(pic.height, w->size().h);
    EXPECT_GT(pic.colours, 10u);
    EXPECT_GT(pic.inked, inked);
    Pixels pixels = Pixels::load(png);
    EXPECT_TRUE(partsInked(*w, pixels)) << name;
    return pixels;
}

}  // namespace kad::pictures
