// The simple tax number field: code and number shown together from the two
// parts set, read back apart, and the longest code and number filling it.
#include <string>

#include "fields/identifiers/PoleNipuProste.h"
#include "platform/gui/XbpSLE.h"
#include "tests/fields/identifiers/IdentifierFixture.h"

namespace kad {
namespace {

class PoleNipuProsteTest : public IdentifierTest {
protected:
    // No size is passed, so the size seen in the test is the field's own default.
    Value simple() {
        const Value f = send(ClassObject("PoleNipuProste"), "new", area, pair(20, 200));
        send(f, "create");
        return f;
    }
};

TEST_F(PoleNipuProsteTest, CodeAndNumberShowTogetherAndReadApart) {
    const Value f = simple();
    EXPECT_EQ(pairOf(win(f)->currentSize()), (Pair{100, 20}));
    // Room for a code of 2 letters and a number of 13 characters.
    EXPECT_EQ(std::dynamic_pointer_cast<XbpSLE>(win(f))->bufferLength, 15);
    send(f, "ustawNIP", Value("1234563218"));
    EXPECT_EQ(shown(f), "1234563218");
    // The code is set after the number and still goes in front of it: the text is put together
    // from the two parts whichever is set first.
    send(f, "ustawKod", Value("PL"));
    EXPECT_EQ(shown(f), "PL1234563218");
    EXPECT_EQ(send(f, "pobierzKod"), Value("PL"));
    EXPECT_EQ(send(f, "pobierzNIP"), Value("1234563218"));

    // Setting the number alone also resets the code, here from PL to two blanks.
    send(f, "ustawDana", Value("5260250995"));
    EXPECT_EQ(shown(f), "5260250995") << "the two blanks of no code are trimmed away";
    EXPECT_EQ(send(f, "pobierzKod"), Value("  "));
    // The value is filled up to the full 15 characters: ten digits and five blanks.
    EXPECT_EQ(send(f, "pobierzDana").toText(), "5260250995     ");

    send(f, "ustawDana", Value("99999999-9-99"), Value("HU"));
    EXPECT_EQ(shown(f), "HU99999999-9-99") << "two letters and 13 characters fill it";
    EXPECT_EQ(send(f, "pobierzDana"), Value("HU99999999-9-99"));

    focus(f);
    put(f, "|");
    gui.type("DE1");
    // The parts are kept apart from the text on the screen, so what is typed there never reaches
    // them.
    EXPECT_EQ(send(f, "pobierzKod"), Value("HU")) << "typing changes neither part";
    EXPECT_EQ(send(f, "pobierzNIP"), Value("99999999-9-99"));
}

}  // namespace
}  // namespace kad
