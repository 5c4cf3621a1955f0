// Theme colours: the defaults of a fresh class, and a change by the host that
// reaches only the progress bars made after it.
#include "composite/Kolory.h"
#include "controls/PasekPostepu.h"
#include "platform/gui/Colors.h"
#include "platform/macro/MacroCompiler.h"
#include "tests/composite/CompositeFixture.h"

namespace kad {
namespace {

class KoloryTest : public CompositeTest {
protected:
    ~KoloryTest() override { Kolory::staticClass().runInitClass(); }
};

TEST_F(KoloryTest, TheFirstReadGivesTheDefaultColours) {
    Kolory::staticClass().runInitClass();
    const Value kolory = ClassObject("Kolory");
    EXPECT_EQ(get(kolory, "Podstawowy").toNumber(), GraMakeRGBColor(144, 158, 194));
    EXPECT_EQ(get(kolory, "Dodatkowy").toNumber(), GraMakeRGBColor(174, 184, 210));
    // An instance holds nothing of its own: the same class variables answer.
    EXPECT_EQ(get(send(kolory, "new"), "Podstawowy").toNumber(), GraMakeRGBColor(144, 158, 194));
}

TEST_F(KoloryTest, TheHostReachesTheColoursAndEveryCompositeClassByName) {
    Kolory::staticClass().runInitClass();
    EXPECT_EQ(evaluate("Kolory():Podstawowy").toNumber(), GraMakeRGBColor(144, 158, 194));
    evaluate("Kolory():Dodatkowy := 5");
    EXPECT_EQ(get(ClassObject("Kolory"), "Dodatkowy").toNumber(), 5);
    for (const char* name :
         {"Kolory", "GrupaZaznaczenia", "GrupaZakladek", "DragAndDrop", "HyperLacze", "ImageView", "Wykres2D"})
        EXPECT_TRUE(evaluate(std::string(name) + "()").isObject()) << name;
}

TEST_F(KoloryTest, ANewColourReachesOnlyProgressBarsMadeAfterIt) {
    const Value kolory = ClassObject("Kolory");
    const Value before = send(ClassObject("PasekPostepu"), "new", area, pairOf(10, 10), pairOf(200, 20));
    const Value green = Value(GraMakeRGBColor(0, 200, 0));
    set(kolory, "Podstawowy", green);
    const Value after = send(ClassObject("PasekPostepu"), "new", area, pairOf(10, 40), pairOf(200, 20));
    EXPECT_EQ(as<PasekPostepu>(before)->nColor.toNumber(), GraMakeRGBColor(144, 158, 194));
    EXPECT_EQ(as<PasekPostepu>(after)->nColor.toNumber(), green.toNumber());
}

}  // namespace
}  // namespace kad
