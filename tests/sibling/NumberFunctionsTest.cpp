// Rounding on the decimal value and the decimals needed to show numbers.
#include <gtest/gtest.h>

#include "outside/sibling/NumberFunctions.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

// Runs a table of numbers through the three rounding functions, then checks how many decimals a
// list of numbers needs, with some calls made by name through callFunction.
TEST(Rounding, HalfAwayFromZeroUpAndDownOnTheDecimalValue) {
    struct Case {
        double n;
        int dec;
        double round, up, down;
    } cases[] = {
        {2.675, 2, 2.68, 2.68, 2.67},  {-2.5, 0, -3, -2, -3},   {2.01, 0, 2, 3, 2},
        {1.1, 2, 1.1, 1.1, 1.1},       {-1.01, 1, -1, -1, -1.1}, {0.0, 3, 0, 0, 0},
        {123.4501, 2, 123.45, 123.46, 123.45}, {-0.0001, 2, 0, 0, -0.01},
    };
    for (const auto& c : cases) {
        // The double nearest to 2.675 lies just below it, so rounding the binary value would give
        // 2.67; 2.68 needs the decimal digits.
        EXPECT_DOUBLE_EQ(Zaokraglij(c.n, c.dec), c.round) << c.n;
        // Up means towards plus infinity, not away from zero: -2.5 gives -2 here and -3 when
        // rounded down.
        EXPECT_DOUBLE_EQ(ZaokraglijWGore(c.n, c.dec), c.up) << c.n;
        EXPECT_DOUBLE_EQ(ZaokraglijWDol(c.n, c.dec), c.down) << c.n;
    }
    EXPECT_DOUBLE_EQ(callFunction("ZaokraglijWGore", 2.01, 0).asNumber(), 3);
}

TEST(Rounding, FewestDecimalsThatShowEveryNumber) {
    EXPECT_EQ(MinimalnaIloscMiejscPoPrzecinku({1, 2.5, 3.125}), 3);
    EXPECT_EQ(MinimalnaIloscMiejscPoPrzecinku({4, 10}), 0);
    // One third has no finite decimal form, so the count stops at 10.
    EXPECT_EQ(MinimalnaIloscMiejscPoPrzecinku({1.0 / 3}), 10);
    EXPECT_EQ(callFunction("MinimalnaIloscMiejscPoPrzecinku", 0.5, 0.25).asNumber(), 2);
}

}  // namespace
}  // namespace kad
