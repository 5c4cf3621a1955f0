// The key table: what each GDK key and modifier state becomes as the system's key code.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/display/KeyMap.h"
#include "platform/gui/Keys.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using namespace keymap;

// One row of the table: a GDK key value, the modifier bits held with it, and the code expected.
// The code is 64 bits wide because combinations go far beyond one byte.
struct Case {
    unsigned keyval;
    unsigned modifiers;
    int64_t code;
};

TEST(KeyMap, keysAndCombinationsBecomeTheSystemsCodes) {
    // Accented letters are cast through unsigned char because plain char may be signed: Ł is byte
    // 157 in code page 852 and would otherwise become -99. Ctrl and Alt combinations are coded
    // with the capital letter, whether GDK reports c or V. ISO_Left_Tab means Shift+Tab even with
    // no modifier bit set.
    const Case cases[] = {
        {GDK_KEY_a, 0, 'a'},
        {GDK_KEY_A, Shift, 'A'},
        {GDK_KEY_Lstroke, Shift, static_cast<unsigned char>("Ł"_cp[0])},
        {GDK_KEY_oacute, 0, static_cast<unsigned char>("ó"_cp[0])},
        {GDK_KEY_zabovedot, 0, static_cast<unsigned char>("ż"_cp[0])},
        {GDK_KEY_space, 0, key::Space},
        {GDK_KEY_Return, 0, key::Enter},
        {GDK_KEY_KP_Enter, 0, key::Enter},
        {GDK_KEY_Return, Ctrl, key::CtrlEnter},
        {GDK_KEY_Tab, 0, key::Tab},
        {GDK_KEY_Tab, Shift, key::ShiftTab},
        {GDK_KEY_ISO_Left_Tab, 0, key::ShiftTab},
        {GDK_KEY_Escape, 0, key::Esc},
        {GDK_KEY_BackSpace, 0, key::Backspace},
        {GDK_KEY_F1, 0, key::F1},
        {GDK_KEY_F4, Alt, key::AltF4},
        {GDK_KEY_Left, Alt, 327717},
        {GDK_KEY_Right, Alt, 327719},
        {GDK_KEY_Home, Shift, key::shift(key::Home)},
        {GDK_KEY_Insert, Shift, key::ShiftIns},
        {GDK_KEY_Insert, Ctrl, key::CtrlIns},
        {GDK_KEY_Delete, 0, key::Del},
        {GDK_KEY_KP_Page_Down, 0, key::PgDn},
        {GDK_KEY_Page_Up, 0, key::PgUp},
        {GDK_KEY_c, Ctrl, key::ctrl('C')},
        {GDK_KEY_V, Ctrl | Shift, key::ctrlShift('V')},
        {GDK_KEY_x, Alt, 65536 + 'X' + key::kAltBit},
    };
    for (const Case& c : cases) {
        auto code = keyCode(c.keyval, c.modifiers);
        // An empty result ends the test here, since the next line dereferences it; a wrong code
        // only fails its own row and the loop goes on.
        ASSERT_TRUE(code.has_value()) << gdk_keyval_name(c.keyval);
        EXPECT_EQ(*code, c.code) << gdk_keyval_name(c.keyval) << " with " << c.modifiers;
    }
}

// keyCode gives an empty optional, not a zero code, for keys it does not translate. Space has a
// code alone but none with Ctrl, and a modifier pressed alone is named by modifierKey instead.
TEST(KeyMap, modifiersAloneAndCharactersWithout852HaveNoCode) {
    EXPECT_FALSE(keyCode(GDK_KEY_Shift_L, Shift));
    EXPECT_FALSE(keyCode(GDK_KEY_Greek_alpha, 0));
    EXPECT_FALSE(keyCode(GDK_KEY_space, Ctrl));
    EXPECT_EQ(modifierKey(GDK_KEY_Control_R), key::CtrlKey);
    EXPECT_EQ(modifierKey(GDK_KEY_a), std::nullopt);
}

TEST(KeyMap, committedTextBecomesOneCodePerCharacterIn852) {
    // The expected list has nine codes, one for each 852 byte, while the UTF-8 text given to
    // typedText takes fifteen bytes.
    const std::string text = "Łódź żółw"_cp;
    std::vector<int64_t> expected;
    for (unsigned char c : text) expected.push_back(c);
    EXPECT_EQ(typedText("Łódź żółw"), expected);
    // A character 852 lacks is left out, the rest stays.
    EXPECT_EQ(typedText("a€b"), (std::vector<int64_t>{'a', 'b'}));
}

}  // namespace
}  // namespace kad
