// The key table: GDK's special keys by value, everything else by the
// character it types.
#include "platform/display/KeyMap.h"

#include <gdk/gdk.h>

#include "platform/gui/Keys.h"
#include "platform/text/CodePage.h"

namespace kad::keymap {

namespace {

// Key translation runs in two stages. keyCode() looks the key value up in kSpecials first and lets
// withModifiers() work the modifiers in; a key not in the table goes to character(), which has its
// own rules for letters, digits and other characters. An empty optional at the end means the key
// has no code. typedText() skips both stages and converts committed text straight to code page
// bytes. Nothing here keeps state between calls.
struct Special {
    unsigned keyval;
    int64_t code;
};

// Keypad keys as their main-block twins: with Num Lock off they are the same keys.
constexpr Special kSpecials[] = {
    {GDK_KEY_BackSpace, key::Backspace}, {GDK_KEY_Tab, key::Tab},        {GDK_KEY_ISO_Left_Tab, key::Tab},
    {GDK_KEY_Return, key::Enter},        {GDK_KEY_KP_Enter, key::Enter}, {GDK_KEY_Escape, key::Esc},
    {GDK_KEY_Page_Up, key::PgUp},        {GDK_KEY_KP_Page_Up, key::PgUp}, {GDK_KEY_Page_Down, key::PgDn},
    {GDK_KEY_KP_Page_Down, key::PgDn},   {GDK_KEY_End, key::End},        {GDK_KEY_KP_End, key::End},
    {GDK_KEY_Home, key::Home},           {GDK_KEY_KP_Home, key::Home},   {GDK_KEY_Left, key::Left},
    {GDK_KEY_KP_Left, key::Left},        {GDK_KEY_Up, key::Up},          {GDK_KEY_KP_Up, key::Up},
    {GDK_KEY_Right, key::Right},         {GDK_KEY_KP_Right, key::Right}, {GDK_KEY_Down, key::Down},
    {GDK_KEY_KP_Down, key::Down},        {GDK_KEY_Insert, key::Ins},     {GDK_KEY_KP_Insert, key::Ins},
    {GDK_KEY_Delete, key::Del},          {GDK_KEY_KP_Delete, key::Del},  {GDK_KEY_F1, key::F1},
    {GDK_KEY_F2, key::F2},               {GDK_KEY_F3, key::F3},          {GDK_KEY_F4, key::F4},
    {GDK_KEY_F5, key::F5},               {GDK_KEY_F6, key::F6},          {GDK_KEY_F7, key::F7},
    {GDK_KEY_F8, key::F8},               {GDK_KEY_F9, key::F9},          {GDK_KEY_F10, key::F10},
    {GDK_KEY_F11, key::F11},             {GDK_KEY_F12, key::F12},
};

std::optional<int64_t> special(unsigned keyval) {
    for (const Special& s : kSpecials)
        if (s.keyval == keyval) return s.code;
    return std::nullopt;
}

// The four keys below 256 keep their character codes; only the combinations the
// system names change them (Shift+Tab, Ctrl+Enter).
int64_t withModifiers(int64_t code, unsigned mods) {
    const bool shift = mods & Shift, ctrl = mods & Ctrl, alt = mods & Alt;
    // Other combinations fall back to the plain code: Alt+Enter gives Enter and Ctrl+Tab gives
    // Tab.
    if (code < 256) {
        if (code == key::Tab && shift) return key::ShiftTab;
        if (code == key::Enter && ctrl) return key::CtrlEnter;
        return code;
    }
    // The bits are added, not ORed, so the code passed in must not carry any of them yet.
    if (shift) code += key::kShiftBit;
    if (alt) code += key::kAltBit;
    if (ctrl) code += key::kCtrlBit;
    return code;
}

std::optional<int64_t> character(unsigned keyval, unsigned mods) {
    const char32_t ch = gdk_keyval_to_unicode(keyval);
    if (ch == 0) return std::nullopt;
    const bool ctrl = mods & Ctrl, alt = mods & Alt;
    // Letters fold to upper case, so 'a' (97) and 'A' (65) share one code: Alt with either gives
    // 65536 + 65 + kAltBit. Ctrl is tested before Alt, so with both held the letter counts as a
    // Ctrl key.
    if (ch < 128 && key::isLetter(ch)) {
        const int64_t upper = ch & ~0x20;
        if (ctrl && (mods & Shift)) return key::ctrlShift(upper);
        if (ctrl) return key::ctrl(upper);
        if (alt) return 65536 + upper + key::kAltBit;
    }
    if (ctrl || alt) {
        // Shift is masked out because some layouts need it just to reach a digit. Ctrl+5 gives
        // 65536 + 53 + kCtrlBit with or without Shift.
        if (ch >= '0' && ch <= '9') return withModifiers(65536 + ch, mods & ~Shift);
        return std::nullopt;
    }
    // Shift needs no bit here, since the key value already names the shifted character. Results
    // below 32 are refused, which keeps control characters from passing as typed text.
    const int byte = fromUnicode(CodePage::Cp852, ch);
    if (byte < 32) return std::nullopt;
    return byte;
}

}  // namespace

std::optional<int64_t> keyCode(unsigned keyval, unsigned modifiers) {
    if (auto code = special(keyval)) {
        // ISO_Left_Tab is what Shift+Tab sends; its Shift may already be consumed.
        if (keyval == GDK_KEY_ISO_Left_Tab) modifiers |= Shift;
        return withModifiers(*code, modifiers);
    }
    return character(keyval, modifiers);
}

// The input must be valid UTF-8: the GLib calls step by lead byte and do not validate.
std::vector<int64_t> typedText(std::string_view utf8) {
    std::vector<int64_t> out;
    for (const char* p = utf8.data(); p < utf8.data() + utf8.size(); p = g_utf8_next_char(p)) {
        const int byte = fromUnicode(CodePage::Cp852, g_utf8_get_char(p));
        if (byte >= 32) out.push_back(byte);
    }
    return out;
}

// Left and right twins share one code, so the held state cannot tell them apart.
std::optional<int64_t> modifierKey(unsigned keyval) {
    switch (keyval) {
        case GDK_KEY_Shift_L:
        case GDK_KEY_Shift_R: return key::ShiftKey;
        case GDK_KEY_Control_L:
        case GDK_KEY_Control_R: return key::CtrlKey;
        case GDK_KEY_Alt_L:
        case GDK_KEY_Alt_R: return key::AltKey;
        default: return std::nullopt;
    }
}

}  // namespace kad::keymap
