// Colour numbers as the system passes them: palette 0..15, negative system
// colours, and RGB as 16777216 + R + 256*G + 65536*B. Colours travel unchanged;
// only drawing resolves them through the screen's table. `Colour` is the typed
// form of one colour number (by name: the number).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/runtime/Convert.h"

namespace kad {

namespace clr {
constexpr int64_t White = 0;
constexpr int64_t Black = 1;
constexpr int64_t Blue = 2;
constexpr int64_t Red = 3;
constexpr int64_t Transparent = 4;  // the bitmaps' transparent key (magenta)
constexpr int64_t DarkGrey = 8;
constexpr int64_t PaleGrey = 15;
constexpr int64_t SysTransparent = -255;
constexpr int64_t SysGrey = -15;
constexpr int64_t SysDisabledText = -27;
constexpr int64_t SysHighlightBg = -32;
constexpr int64_t SysHighlightText = -33;
constexpr int64_t SysButtonFace = -34;
constexpr int64_t SysWindow = -53;
constexpr int64_t SysTipText = -56;
constexpr int64_t SysTipBg = -57;
}  // namespace clr

constexpr int64_t kRgbBase = 16777216;

struct Colour {
    int64_t number = clr::Black;
    friend bool operator==(const Colour&, const Colour&) = default;
};

template <>
struct ValueTraits<Colour> {
    static Colour from(const Value& v) {
        if (!v.isNumber()) raiseArgumentType(v, "N");
        return {static_cast<int64_t>(v.asNumber())};
    }
    static Value to(Colour c) { return Value(c.number); }
};

constexpr int64_t GraMakeRGBColor(int r, int g, int b) {
    auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return kRgbBase + c(r) + 256 * c(g) + 65536 * c(b);
}
constexpr bool isRgbColour(int64_t n) { return n >= kRgbBase && n < 2 * kRgbBase; }
// {r, g, b} of an RGB number; none for palette and system colours.
std::optional<std::array<int, 3>> GraGetRGBIntensity(int64_t n);
// 0xRRGGBB of an RGB number.
uint32_t rgbFromNumber(int64_t n);

std::map<int64_t, uint32_t> defaultColourTable();

}  // namespace kad
