// The colour arithmetic and the default RGB table of the screen model.
#include "platform/gui/Colors.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"

namespace kad {

std::optional<std::array<int, 3>> GraGetRGBIntensity(int64_t n) {
    if (!isRgbColour(n)) return std::nullopt;
    const int64_t v = n - kRgbBase;
    return std::array<int, 3>{static_cast<int>(v & 255), static_cast<int>((v >> 8) & 255),
                              static_cast<int>((v >> 16) & 255)};
}

uint32_t rgbFromNumber(int64_t n) {
    auto c = GraGetRGBIntensity(n);
    if (!c) return 0;
    return static_cast<uint32_t>((*c)[0] << 16 | (*c)[1] << 8 | (*c)[2]);
}

std::map<int64_t, uint32_t> defaultColourTable() {
    return {
        {0, 0xFFFFFF},  {1, 0x000000},  {2, 0x0000FF},  {3, 0xFF0000},  {4, 0xFF00FF},  {5, 0x00FF00},
        {6, 0x00FFFF},  {7, 0xFFFF00},  {8, 0x808080},  {9, 0x000080},  {10, 0x800000}, {11, 0x800080},
        {12, 0x008000}, {13, 0x008080}, {14, 0x808000}, {15, 0xC0C0C0},
        {clr::SysGrey, 0xF0F0F0},         {clr::SysDisabledText, 0x6D6D6D}, {clr::SysHighlightBg, 0x0078D7},
        {clr::SysHighlightText, 0xFFFFFF}, {clr::SysButtonFace, 0xF0F0F0},  {clr::SysWindow, 0xFFFFFF},
        {clr::SysTipText, 0x000000},       {clr::SysTipBg, 0xFFFFE1},
    };
}

namespace {

Value rgbArgument(const Value& v) {
    if (!v.isArray()) return {};
    const Array& a = *v.asArray();
    return Value(GraMakeRGBColor(static_cast<int>(a.get(1).toNumber()), static_cast<int>(a.get(2).toNumber()),
                                 static_cast<int>(a.get(3).toNumber())));
}

}  // namespace

}  // namespace kad

KAD_FUNCTION(GraMakeRGBColor) { return kad::rgbArgument(kad::arg(a, 0)); }

KAD_FUNCTION(GraGetRGBIntensity) {
    const kad::Value& n = kad::arg(a, 0);
    if (!n.isNumber()) return {};
    auto c = kad::GraGetRGBIntensity(static_cast<int64_t>(n.asNumber()));
    if (!c) return {};
    return kad::Value(kad::makeArray({(*c)[0], (*c)[1], (*c)[2]}));
}
