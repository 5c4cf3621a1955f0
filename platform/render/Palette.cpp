// The palette's shades and the mapping of inks to colours.
#include "platform/render/Palette.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Screen.h"

namespace kad {

// An ink becomes a 0xRRGGBB value in two steps. resolve looks at the role first, and any role but
// None wins over the ink's own colour number. System roles ask Screen at each call, so nothing is
// cached here, while the others are constants.
uint32_t Palette::rgbOf(StyleRole role) {
    switch (role) {
        case StyleRole::None:
        case StyleRole::Text: return 0x000000;
        case StyleRole::Face: return Screen::rgbOf(clr::SysButtonFace);
        case StyleRole::Window: return Screen::rgbOf(clr::SysWindow);
        case StyleRole::Disabled: return Screen::rgbOf(clr::SysDisabledText);
        case StyleRole::Selection: return Screen::rgbOf(clr::SysHighlightBg);
        case StyleRole::SelectionText: return Screen::rgbOf(clr::SysHighlightText);
        case StyleRole::Border: return 0x8A8F99;
        case StyleRole::ControlBorder: return 0xA0A4AB;
        case StyleRole::Focus: return 0x2F6FD0;
        case StyleRole::Title: return 0xDCE4EE;
        case StyleRole::TitleText: return 0x1F2933;
        case StyleRole::Button: return 0xE9EBEE;
        case StyleRole::ButtonPressed: return 0xD5D9DF;
        case StyleRole::Arrow: return 0x4A5058;
        case StyleRole::Track: return 0xF1F2F4;
        case StyleRole::Thumb: return 0xBFC4CB;
        case StyleRole::Grid: return 0xD9DCE1;
        case StyleRole::Light: return 0xFFFFFF;
        case StyleRole::Shadow: return 0x9AA0A8;
        case StyleRole::Surface: return 0xFAFAFA;
    }
    // The switch has no default, so a compiler can warn of a role without a case; a value outside
    // the enumeration ends here as black.
    return 0x000000;
}

bool Palette::resolve(const Ink& ink, uint32_t& rgb) {
    if (ink.role != StyleRole::None) {
        rgb = rgbOf(ink.role);
        return true;
    }
    // On false rgb keeps its old value, so the caller must test the result before using it.
    if (!ink.colour.isNumber() || ink.colour.asNumber() == clr::SysTransparent) return false;
    rgb = Screen::rgbOf(static_cast<int64_t>(ink.colour.asNumber()));
    return true;
}

}  // namespace kad
