// Options page geometry: the kind an option makes, control positions and
// widths with their cap, the rows taken and the amount clamp.
#include <gtest/gtest.h>

#include "editors/OknoEdycjiOpcjiUklad.h"
#include "platform/runtime/Array.h"

namespace kad::test {
namespace {

using namespace kad::opcje;

TEST(UkladOpcjiTest, KindsFollowTheTypeInOrder) {
    struct Case {
        const char* type;
        bool choices;
        Rodzaj kind;
    };
    for (const Case& c : {Case{"number", true, Rodzaj::Liczba}, Case{"advanced", true, Rodzaj::Lista},
                          Case{"advanced", false, Rodzaj::Zaawansowane}, Case{"Text", false, Rodzaj::Zaznaczenie},
                          Case{"text", false, Rodzaj::Tekst}, Case{"", false, Rodzaj::Zaznaczenie},
                          Case{"", true, Rodzaj::Lista}, Case{"custom", true, Rodzaj::Panel},
                          Case{"number-select", false, Rodzaj::Obrotowe}, Case{"select", false, Rodzaj::Lista}})
        EXPECT_EQ(rodzaj(c.type, c.choices), c.kind) << c.type << " " << c.choices;
}

TEST(UkladOpcjiTest, ControlsStandRightOfTheirLabelsAndAreCapped) {
    // From the flow position, 5 right of the label.
    EXPECT_EQ(polozenieX(95 + 5, 0), 110);  // a label up to 95 px wide (x 10 .. 105)
    EXPECT_EQ(polozenieX(10 + 95 + 5, 0), 110);
    EXPECT_EQ(polozenieX(10 + 120 + 5, 0), 135);
    EXPECT_EQ(polozenieX(10 + 120 + 5, 250), 250);
    // A page panel 584 wide: the cap at x 110 is 464.
    EXPECT_EQ(szerokosc(Rodzaj::Tekst, 110, 584, 0, 0), 464);
    EXPECT_EQ(szerokosc(Rodzaj::Tekst, 110, 784, 0, 0), 500);
    EXPECT_EQ(szerokosc(Rodzaj::Tekst, 110, 584, 20, 0), 200);
    EXPECT_EQ(szerokosc(Rodzaj::Tekst, 110, 584, 0, 600), 600);
    EXPECT_EQ(szerokosc(Rodzaj::Lista, 110, 584, 0, 600), 464);
    EXPECT_EQ(szerokosc(Rodzaj::Lista, 110, 584, 0, 0), 200);
    EXPECT_EQ(szerokosc(Rodzaj::Opis, 110, 584, 0, 0), 464);
}

TEST(UkladOpcjiTest, RowsAndDropsOfTheTallControls) {
    EXPECT_EQ(wiersze(Rodzaj::Opis, 0) * 30, 60);
    EXPECT_EQ(wiersze(Rodzaj::Lista, 0) * 30, 30);
    EXPECT_EQ(wiersze(Rodzaj::Kedu, 0) * 30, 30);
    EXPECT_EQ(opadniecie(Rodzaj::Opis), 40);
    EXPECT_EQ(opadniecie(Rodzaj::Lista), 180);
    EXPECT_EQ(opadniecie(Rodzaj::Tekst), 0);
    // A custom panel of Count 3 takes 90: its height (110) less 20.
    EXPECT_EQ(wiersze(Rodzaj::Panel, 3) * 30, 90);
}

TEST(UkladOpcjiTest, TheClampKeepsNumberBoundsAndTheLowerWins) {
    EXPECT_EQ(przytnij(Value(150), Value(0), Value(100)), Value(100));
    EXPECT_EQ(przytnij(Value(50), Value(0), Value(100)), Value(50));
    EXPECT_EQ(przytnij(Value(7), Value(10), Value(5)), Value(10));  // 7 -> 5 -> 10
    EXPECT_EQ(przytnij(Value(-3), Value(), Value(100)), Value(-3));
    EXPECT_EQ(przytnij(Value(300), Value(0), Value()), Value(300));
}

}  // namespace
}  // namespace kad::test
