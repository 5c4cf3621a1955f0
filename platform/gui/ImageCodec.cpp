// Header sniffing, the BMP decoder and the bridge to gdk-pixbuf.
#include "platform/gui/ImageCodec.h"

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace kad {

namespace {

uint32_t le(std::string_view b, std::size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

uint32_t be(std::string_view b, std::size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Width and height from the header of PNG, GIF or JPEG data.
std::optional<std::pair<int, int>> sniffSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return std::pair<int, int>(static_cast<int>(be(b, 16, 4)), static_cast<int>(be(b, 20, 4)));
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return std::pair<int, int>(static_cast<int>(le(b, 6, 2)), static_cast<int>(le(b, 8, 2)));
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    for (std::size_t at = 2; at + 9 < b.size();) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        const std::size_t length = be(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return std::pair<int, int>(static_cast<int>(be(b, at + 7, 2)), static_cast<int>(be(b, at + 5, 2)));
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Uncompressed 8-, 24- and 32-bit BMP with a BITMAPINFOHEADER or later.
std::optional<Image> decodeBmp(std::string_view b) {
    if (b.size() < 54) return std::nullopt;
    const uint32_t dataAt = le(b, 10, 4);
    const uint32_t headerSize = le(b, 14, 4);
    const int32_t w = static_cast<int32_t>(le(b, 18, 4));
    const int32_t hRaw = static_cast<int32_t>(le(b, 22, 4));
    const uint32_t bpp = le(b, 28, 2);
    const uint32_t compression = le(b, 30, 4);
    if (headerSize < 40 || (compression != 0 && compression != 3) || hRaw == INT32_MIN) return std::nullopt;
    const bool topDown = hRaw < 0;
    const int h = topDown ? -hRaw : hRaw;
    if (!ImageCodec::withinLimits(w, h) || (bpp != 8 && bpp != 24 && bpp != 32)) return std::nullopt;
    if (compression == 3 && bpp != 32) return std::nullopt;
    const std::size_t stride = (static_cast<std::size_t>(w) * bpp / 8 + 3) & ~std::size_t(3);
    if (dataAt > b.size() || stride * static_cast<std::size_t>(h) > b.size() - dataAt) return std::nullopt;
    const std::size_t paletteAt = 14 + headerSize;
    if (bpp == 8 && paletteAt + 1024 > dataAt) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::size_t row = dataAt + stride * static_cast<std::size_t>(topDown ? h - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            if (bpp == 8) {
                px = le(b, paletteAt + 4 * static_cast<unsigned char>(b[row + static_cast<std::size_t>(x)]), 3);
            } else {
                px = le(b, row + static_cast<std::size_t>(x) * (bpp / 8), 3);
            }
            img.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 0xFF000000u | px;
        }
    }
    return img;
}

struct PixbufApi {
    using Loader = void;
    using Pixbuf = void;
    Loader* (*loaderNew)() = nullptr;
    int (*loaderWrite)(Loader*, const unsigned char*, std::size_t, void**) = nullptr;
    int (*loaderClose)(Loader*, void**) = nullptr;
    Pixbuf* (*loaderGetPixbuf)(Loader*) = nullptr;
    int (*width)(const Pixbuf*) = nullptr;
    int (*height)(const Pixbuf*) = nullptr;
    int (*rowstride)(const Pixbuf*) = nullptr;
    int (*channels)(const Pixbuf*) = nullptr;
    int (*bitsPerSample)(const Pixbuf*) = nullptr;
    unsigned char* (*pixels)(const Pixbuf*) = nullptr;
    void (*unref)(void*) = nullptr;
    void (*errorFree)(void*) = nullptr;
    bool ok = false;

    template <class F>
    bool bind(void* lib, F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }

    PixbufApi() {
        void* lib = dlopen("libgdk_pixbuf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        ok = bind(lib, loaderNew, "gdk_pixbuf_loader_new") && bind(lib, loaderWrite, "gdk_pixbuf_loader_write") &&
             bind(lib, loaderClose, "gdk_pixbuf_loader_close") &&
             bind(lib, loaderGetPixbuf, "gdk_pixbuf_loader_get_pixbuf") && bind(lib, width, "gdk_pixbuf_get_width") &&
             bind(lib, height, "gdk_pixbuf_get_height") && bind(lib, rowstride, "gdk_pixbuf_get_rowstride") &&
             bind(lib, channels, "gdk_pixbuf_get_n_channels") &&
             bind(lib, bitsPerSample, "gdk_pixbuf_get_bits_per_sample") &&
             bind(lib, pixels, "gdk_pixbuf_get_pixels") && bind(lib, unref, "g_object_unref") &&
             bind(lib, errorFree, "g_error_free");
    }
};

const PixbufApi& pixbuf() {
    static PixbufApi api;
    return api;
}

std::optional<Image> decodeWithPixbuf(std::string_view b, int w, int h) {
    const PixbufApi& pb = pixbuf();
    if (!pb.ok) return std::nullopt;
    void* loader = pb.loaderNew();
    if (!loader) return std::nullopt;
    void* error = nullptr;
    const bool written = pb.loaderWrite(loader, reinterpret_cast<const unsigned char*>(b.data()), b.size(), &error);
    if (error) pb.errorFree(error), error = nullptr;
    const bool closed = pb.loaderClose(loader, &error);
    if (error) pb.errorFree(error);
    std::optional<Image> out;
    void* p = written && closed ? pb.loaderGetPixbuf(loader) : nullptr;
    if (p && pb.width(p) == w && pb.height(p) == h && pb.bitsPerSample(p) == 8 && pb.channels(p) >= 3) {
        const int n = pb.channels(p);
        const int stride = pb.rowstride(p);
        const unsigned char* px = pb.pixels(p);
        Image img;
        img.width = w;
        img.height = h;
        img.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = px + static_cast<std::ptrdiff_t>(stride) * (h - 1 - y);  // pixbuf rows run top-down
            for (int x = 0; x < w; ++x) {
                const unsigned char* c = row + x * n;
                const uint32_t a = n == 4 ? c[3] : 0xFF;
                img.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                    a << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
            }
        }
        out = std::move(img);
    }
    pb.unref(loader);
    return out;
}

}  // namespace

bool ImageCodec::withinLimits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<int64_t>(width) * height <= kMaxPixels;
}

std::optional<Image> ImageCodec::decode(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") return decodeBmp(bytes);
    auto size = sniffSize(bytes);
    if (!size || !withinLimits(size->first, size->second)) return std::nullopt;
    return decodeWithPixbuf(bytes, size->first, size->second);
}

std::optional<Image> ImageCodec::decodeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes == 0 || bytes > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string data(static_cast<std::size_t>(bytes), '\0');
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) return std::nullopt;
    return decode(data);
}

}  // namespace kad
