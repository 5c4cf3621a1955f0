// The tax office field over KODUS: one column headed "Urząd Skarbowy", a word
// from the middle of a name finding the office even when the options search by
// initial characters, and the value padded to 75 before and after a pick.
#include <string>

#include "fields/identifiers/PoleUrzeduSkarbowego.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

class PoleUrzeduSkarbowegoTest : public DaneFirmyTest {
protected:
    PoleUrzeduSkarbowegoTest() {
        test::addIconPictures({117, 26, 6, 8, 12, 119, 29, 30, 31, 32});
        table("KODUS", {{Value("Pierwszy Urząd Skarbowy w Gdańsku"_cp)},
                        {Value("Urząd Skarbowy Kraków-Podgórze"_cp)},
                        {Value("Drugi Urząd Skarbowy Warszawa-Śródmieście"_cp)}});
    }
    Value field() {
        const Value f = send(ClassObject("PoleUrzeduSkarbowego"), "new", area, pair(20, 200), pair(300, 20));
        send(f, "create");
        return f;
    }
};

TEST_F(PoleUrzeduSkarbowegoTest, AWordFromTheMiddleFindsTheOfficeWhateverTheOptionSays) {
    for (bool initial : {true, false}) {
        SCOPED_TRACE(initial);
        set(opcje, "szukajPoZnakachPoczatkowych", Value(initial));
        const Value f = field();
        EXPECT_EQ(get(f, "PobierzDana"), Value(std::string(75, ' '))) << "before a pick";
        focus(f);
        gui.type("P");  // the first letter opens the pop-up; the search line then holds the word
        const auto lookup = std::dynamic_pointer_cast<PolePrzegladarki>(f.asObject());
        ASSERT_TRUE(lookup->Okno.isObject() && windowOf(lookup->Okno)->isVisible()) << "the pop-up opens";
        send(lookup->Pole, "setData", Value("Podg"));
        lookup->KlawiaturaPola(Value(static_cast<double>('g')));
        EXPECT_EQ(callFunction("DbFilter"), Value("(\"podg\" $ Lower(WARTOSC))")) << "anywhere in the name";
        gui.press(key::Enter);
        EXPECT_EQ(get(f, "PobierzDana").toText(), PadR("Urząd Skarbowy Kraków-Podgórze"_cp, 75));
        send(f, "UstawDana", Value(""));
        EXPECT_EQ(get(f, "PobierzDana"), Value(std::string(75, ' '))) << "after an empty value";
        send(f, "destroy");
    }
}

TEST_F(PoleUrzeduSkarbowegoTest, ThePopUpShowsOneColumn) {
    const Value f = field();
    const auto lookup = std::dynamic_pointer_cast<PolePrzegladarki>(f.asObject());
    EXPECT_FALSE(lookup->Slownik()) << "choice mode";
    lookup->Open();
    EXPECT_EQ(send(lookup->Przegladarka, "colCount"), Value(1));
}

}  // namespace
}  // namespace kad
