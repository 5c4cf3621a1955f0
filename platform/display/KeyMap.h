// GDK key values and modifier states to the system's key codes: characters as
// the code page 852 byte of the typed letter, special keys as 65536 plus their
// Windows virtual-key code, with the Shift, Alt and Ctrl bits the system adds.
// Pure functions, so the table is checked without a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kad::keymap {

// Modifier bits as GDK reports them (GdkModifierType).
enum Modifier : unsigned { Shift = 1u << 0, Ctrl = 1u << 2, Alt = 1u << 3 };

// The key code of one key press, or none for a key the system has no code for
// (a modifier alone, a character code page 852 cannot hold).
std::optional<int64_t> keyCode(unsigned keyval, unsigned modifiers);
// The key codes of text an input method committed (UTF-8), one per character;
// characters code page 852 cannot hold are left out.
std::vector<int64_t> typedText(std::string_view utf8);
// The system's code of a modifier key alone (for the held-keys state), or none.
std::optional<int64_t> modifierKey(unsigned keyval);

}  // namespace kad::keymap
