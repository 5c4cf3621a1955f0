// Decoding of untrusted image files: the size is read from the header and
// checked against fixed caps before any pixel memory is taken. BMP is decoded
// here; GIF, JPEG and PNG go to the system's gdk-pixbuf.
// Any failure answers nothing, never a partial image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/gui/XbpBitmap.h"

namespace kad {

class ImageCodec {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 40'000'000;
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    static bool withinLimits(int width, int height);
    static std::optional<Image> decodeFile(const std::filesystem::path& path);
    static std::optional<Image> decode(std::string_view bytes);
};

}  // namespace kad
