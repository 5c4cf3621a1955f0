// A numeric DBF field in a browse column without a picture shows as the field
// is declared: N(10,4) holding 1.2345 as "1.2345" and 1.2 as "1.2000".
#include <gtest/gtest.h>

#include "tests/browse/BrowseFixture.h"

namespace kad {
namespace {

TEST_F(BrowseTest, ANumericColumnWithoutAPictureShowsTheFieldsDecimals) {
    const std::string file = (folder.path() / "ceny").string();
    // The two fields differ in declared decimals, four and none, so each column has to follow its
    // own field.
    callFunction("DbCreate", Value(file), arr({fieldRow("CENA", "N", 10, 4), fieldRow("ILOSC", "N", 6, 0)}));
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    // One value uses all four decimals, one needs padding, and zero must show as "0.0000", not as
    // a blank.
    for (double cena : {1.2345, 1.2, 0.0}) {
        callFunction("DbAppend");
        callFunction("FieldPut", Value(1), Value(cena));
        callFunction("FieldPut", Value(2), Value(12));
    }
    // Appending leaves the last record current; going to the top makes display row 1 the first
    // record, as the expected list assumes.
    callFunction("DbGoTop");
    const int area = static_cast<int>(callFunction("Select").toNumber());
    auto cena = programColumn(field("CENA"), "Cena");
    auto ilosc = programColumn(field("ILOSC"), "Ilosc");
    auto g = browse(area, 3, [&](XbpCustomBrowse& b) {
        send(Value(b.self()), "addColumn", Value(cena));
        send(Value(b.self()), "addColumn", Value(ilosc));
    });
    // The rows have to be filled before their cells are read.
    g->ForceStable();
    const char* shown[] = {"1.2345", "1.2000", "0.0000"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(XbpCellGroup::cellText(cena->DataArea->GetCell(Value(row))), shown[row - 1]) << row;
        EXPECT_EQ(XbpCellGroup::cellText(ilosc->DataArea->GetCell(Value(row))), "12") << row;
    }
}

}  // namespace
}  // namespace kad
