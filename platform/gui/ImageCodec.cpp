// Header sniffing, the BMP decoder and the bridge to gdk-pixbuf.
#include "platform/gui/ImageCodec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <fstream>
#include <string>

namespace kad {

namespace {

// Turns the bytes of a picture into an Image of ARGB pixels whose first row is the bottom one.
// Data that starts with BM goes to the BMP decoder; for the rest the size is read from the PNG,
// GIF or JPEG header, checked against the caps and handed to the gdk-pixbuf step, which compares
// it with what was decoded. Loading from a path reads the whole file and then takes the same way.
// No state is kept between calls, and an Image's pixel array is sized only after its width and
// height passed withinLimits.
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
    // 24 bytes are needed because the height ends at offset 23. A value of 2^31 or more turns
    // negative in the cast, and withinLimits then refuses it.
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return std::pair<int, int>(static_cast<int>(be(b, 16, 4)), static_cast<int>(be(b, 20, 4)));
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return std::pair<int, int>(static_cast<int>(le(b, 6, 2)), static_cast<int>(le(b, 8, 2)));
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    // Walks the JPEG segments until one carries the frame size. The bound keeps the furthest read,
    // offset at + 8, inside the data.
    for (std::size_t at = 2; at + 9 < b.size();) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        const std::size_t length = be(b, at + 2, 2);
        // C0 to CF are the start-of-frame markers, except C4, C8 and CC, which share the range but
        // hold no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return std::pair<int, int>(static_cast<int>(be(b, at + 7, 2)), static_cast<int>(be(b, at + 5, 2)));
        // The length counts its own two bytes, so a smaller value is malformed. The step then adds
        // the two marker bytes: a segment at 2 with length 16 puts the next one at 20.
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
    // INT32_MIN is refused here because negating it below would overflow.
    if (headerSize < 40 || (compression != 0 && compression != 3) || hRaw == INT32_MIN) return std::nullopt;
    const bool topDown = hRaw < 0;
    const int h = topDown ? -hRaw : hRaw;
    if (!ImageCodec::withinLimits(w, h) || (bpp != 8 && bpp != 24 && bpp != 32)) return std::nullopt;
    if (compression == 3 && bpp != 32) return std::nullopt;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and a stride
    // of 16. The width is known to be positive by now, so the cast keeps its value.
    const std::size_t stride = (static_cast<std::size_t>(w) * bpp / 8 + 3) & ~std::size_t(3);
    // dataAt is compared first, so the subtraction cannot wrap below zero.
    if (dataAt > b.size() || stride * static_cast<std::size_t>(h) > b.size() - dataAt) return std::nullopt;
    const std::size_t paletteAt = 14 + headerSize;
    // A full table of 256 four-byte entries must lie before the pixels, so whatever index a pixel
    // byte holds stays inside the data.
    if (bpp == 8 && paletteAt + 1024 > dataAt) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // A BMP normally stores its bottom row first, which is also the order of argb, so just the
        // top-down kind is turned over.
        const std::size_t row = dataAt + stride * static_cast<std::size_t>(topDown ? h - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            if (bpp == 8) {
                px = le(b, paletteAt + 4 * static_cast<unsigned char>(b[row + static_cast<std::size_t>(x)]), 3);
            } else {
                // The bytes lie as blue, green, red, so reading three little-endian gives
                // 0xRRGGBB: 10 20 30 becomes 0x302010. The fourth byte of a 32-bit pixel is
                // ignored and the pixel made opaque.
                px = le(b, row + static_cast<std::size_t>(x) * (bpp / 8), 3);
            }
            img.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 0xFF000000u | px;
        }
    }
    return img;
}

// The pixbuf loader reads from memory, so the size checked above is the size it
// decodes; a picture that comes out different is refused.
std::optional<Image> decodeWithPixbuf(std::string_view b, int w, int h) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (!loader) return std::nullopt;
    GError* error = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(b.data()), b.size(), &error);
    if (error) g_clear_error(&error);
    // Closed even after a failed write, since a loader has to be closed before its last reference
    // goes. The error was cleared above because GLib expects a null error at each call.
    const bool closed = gdk_pixbuf_loader_close(loader, &error);
    if (error) g_clear_error(&error);
    std::optional<Image> out;
    // The loader owns this pixbuf, so the pixels are copied out before the unref below.
    GdkPixbuf* p = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (p && gdk_pixbuf_get_width(p) == w && gdk_pixbuf_get_height(p) == h && gdk_pixbuf_get_bits_per_sample(p) == 8 &&
        gdk_pixbuf_get_n_channels(p) >= 3) {
        const int n = gdk_pixbuf_get_n_channels(p);
        const int stride = gdk_pixbuf_get_rowstride(p);
        const guchar* px = gdk_pixbuf_read_pixels(p);
        Image img;
        img.width = w;
        img.height = h;
        img.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            const guchar* row = px + static_cast<std::ptrdiff_t>(stride) * (h - 1 - y);  // pixbuf rows run top-down
            for (int x = 0; x < w; ++x) {
                const guchar* c = row + x * n;
                const uint32_t a = n == 4 ? c[3] : 0xFF;
                img.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                    a << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
            }
        }
        out = std::move(img);
    }
    g_object_unref(loader);
    return out;
}

}  // namespace

bool ImageCodec::withinLimits(int width, int height) {
    // Both caps count: 16384 x 2441 is 39,993,344 pixels and passes, while 16384 x 2442 is
    // 40,009,728 and fails.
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
    // A file that shrank since its size was taken fails the read and gives nothing.
    if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) return std::nullopt;
    return decode(data);
}

}  // namespace kad
