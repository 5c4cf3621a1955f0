// The insurance title code: six characters over three parts, the check of
// complete parts with the focus on the first part at fault, and the list
// buttons that fill their part.
#include <string>

#include "fields/identifiers/PoleKoduTytuluUbezpieczenia.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

class PoleKoduTytuluUbezpieczeniaTest : public DaneFirmyTest {
protected:
    Value field() {
        const Value f = send(ClassObject("PoleKoduTytuluUbezpieczenia"), "new", area, pair(20, 200));
        send(f, "create");
        return f;
    }
    static Value part(const Value& f, const char* name) {
        return sendFrom(PoleKoduTytuluUbezpieczenia::staticClass(), f, name);
    }
};

TEST_F(PoleKoduTytuluUbezpieczeniaTest, TheCodeIsSixCharactersOverThreeParts) {
    const Value f = field();
    EXPECT_EQ(get(f, "pobierzDana"), Value("      "));
    send(f, "ustawDana", Value("1234AB"));
    EXPECT_EQ(get(f, "pobierzDana"), Value("1234AB"));
    EXPECT_EQ(shown(part(f, "oPodmiot")), "1234");
    EXPECT_EQ(shown(part(f, "oPrawoDoEmerytury")), "A");
    EXPECT_EQ(shown(part(f, "oStopienNiepelnosprawnosci")), "B");
    send(f, "ustawDana", Value("0110"));
    EXPECT_EQ(get(f, "pobierzDana"), Value("0110  ")) << "missing parts are empty";
    // Typed into the parts, each up to its length.
    send(f, "ustawDana", Value(""));
    focus(part(f, "oPodmiot"));
    gui.type("012345");
    EXPECT_EQ(get(f, "pobierzDana"), Value("0123  "));
    // Three list buttons, one beside each part.
    int buttons = 0;
    for (const auto& child : win(f)->children())
        if (child->className() == "PrzyciskListy") ++buttons;
    EXPECT_EQ(buttons, 3);
}

TEST_F(PoleKoduTytuluUbezpieczeniaTest, TheCheckRefusesTheFirstIncompletePart) {
    const Value f = field();
    const std::string message = "Pole kodu tytułu ubezpieczenia jest wypełnione nieprawidłowo"_cp;
    const struct {
        const char* code;
        bool valid;
        const char* focused;
    } cases[] = {
        {"      ", true, nullptr},  {"1234AB", true, nullptr},
        {"123 AB", false, "oPodmiot"},  // the entity first, whatever follows
        {"123   ", false, "oPodmiot"},
        {"0110  ", false, "oPrawoDoEmerytury"},
        {"0110A ", false, "oStopienNiepelnosprawnosci"},
        {"    AB", false, "oPodmiot"},
        {"9999ZZ", true, nullptr},  // lengths only, not the lists' codes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        away();
        send(f, "ustawDana", Value(c.code));
        const std::size_t before = boxes().size();
        if (!c.valid) gui.answerMessageBox(1);
        EXPECT_EQ(send(f, "waliduj"), Value(c.valid));
        EXPECT_EQ(boxes().size(), before + (c.valid ? 0 : 1));
        if (c.valid) continue;
        EXPECT_EQ(lastBox(), message);
        EXPECT_EQ(gui.focused(), win(part(f, c.focused)));
        EXPECT_EQ(get(f, "pobierzDana"), Value(c.code)) << "the value stays as typed";
    }
}

}  // namespace
}  // namespace kad
