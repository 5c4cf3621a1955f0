// Transform with the picture functions and template rules of xBase, for
// numbers, texts, dates and logicals: each case a value, a picture and the
// text xBase gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Settings.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Runs Transform over tables of value, picture and expected text, which the tests hand to
// expectAll. The comparison is exact, so padding blanks count as much as digits. Decimals and date
// format come from the shared Settings, which SetUp fixes before each test and the date rows rely
// on.
struct Case {
    Value v;
    const char* picture;
    std::string expected;
};

class TransformPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::setDecimals(2);
        Settings::setDateFormat("dd.mm.yyyy");
    }
    // The last test switches the date format, so it is put back here, which also happens when an
    // expectation has failed.
    void TearDown() override { Settings::setDateFormat("dd.mm.yyyy"); }

    static void expectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(Transform(c.v, c.picture), c.expected) << "picture \"" << c.picture << "\"";
    }
};

// Under @( the bracket stays in the leftmost column, under @) it moves up to the digits: -123
// gives "( 123)" and " (123)". The bracket needs a column of its own, so -1234 overflows 9999 into
// stars. @Z blanks only a true zero: 0.001 still shows "0.00".
TEST_F(TransformPictures, NumberFunctions) {
    expectAll({
        {1234.5, "@E 9,999.99", "1.234,50"},
        {1234.5, "@E 999,999.99", "  1.234,50"},
        {-1234.5, "@E 99,999.99", "-1.234,50"},
        {1234567.891, "@E 999,999,999.99", "  1.234.567,89"},
        {1234567, "@E 9,999.99", "*****,**"},
        {Value::number(1234.5, 2), "@E", "      1234,50"},
        {12.5, "@B 9999.99", "12.50  "},
        {-5, "@B", "-5        "},
        {1234.5, "@EB 99,999.99", "1.234,50 "},
        {0, "@Z 9999.99", "       "},
        {0, "@Z", "          "},
        {0.001, "@Z 9.99", "0.00"},
        {-123, "@( 99999", "( 123)"},
        {-123, "@( 9999", "(123)"},
        {123, "@( 9999", " 123"},
        {-1234, "@( 9999", "*****"},
        {-123, "@) 99999", " (123)"},
        {-1234.5, "@) 99,999.99", "(1,234.50)"},
        {-5, "@(", "(        5)"},
        {100, "@C 9999", " 100 CR"},
        {-100, "@C 9999", "-100"},
        {0, "@C 9999", "   0"},
        {-100, "@X 9999", " 100 DB"},
        {100, "@X 9999", " 100"},
        {-1234.5, "@EX 9,999.99", "1.234,50 DB"},
        {1234.5, "@S4 9,999.99", "1,23"},
        {1234.5, "@! 9,999.99", "1,234.50"},
    });
}

// A star or dollar fills only the blank columns where it stands: 41 in $999 is "$ 41". The minus
// sign takes a digit's column, so -0.5 in 9.99 loses its leading zero.
TEST_F(TransformPictures, NumberTemplates) {
    expectAll({
        {41, "***9", "**41"},
        {-41, "***9", "*-41"},
        {41, "$999", "$ 41"},
        {1234.5, "$$$,$$9.99", "$$1,234.50"},
        {5, "*,**9", "****5"},
        {5, "9,999", "    5"},
        {1234.5, "9,999.99", "1,234.50"},
        {-0.5, "9.99", "-.50"},
        {42, "## kg", "42 kg"},
        {123456, "***9", "****"},
    });
}

// Without @R a literal uses up a source character: "abcd" in !!-! loses its c. With @R it is
// pushed in between, and a short text is padded to the template's end.
TEST_F(TransformPictures, TextTemplatesReplaceWithoutRAndInsertWithIt) {
    expectAll({
        {"abcdef", "@! !lkm!", "ABkmE"},
        {"abcd", "!!-!", "AB-D"},
        {"abcd", "@R !!-!!", "AB-CD"},
        {"1234567890", "@R 999-999-99-99", "123-456-78-90"},
        {"12345", "@R 99-99", "12-34"},
        {"ab", "@R 99-99", "ab-  "},
        {"ab", "XXXX", "ab  "},
        {"hello", "aaaaa", "hello"},
        {"hello", "!xXx!", "HellO"},
        {"abc", "@!", "ABC"},
        {"zażółć"_cp, "@! XXXXXX", "ZAŻÓŁĆ"_cp},
        {"abcdef", "@S3", "abc"},
        {"abcdef", "@!S3", "ABC"},
        {"abcdef", "@S3 XXXXX", "abc"},
        {"abcdef", "@S10", "abcdef"},
        {"05032024", "@D", "05.03.2024"},
        {"abc", "", "abc"},
    });
}

// For a logical the first template symbol answers, so YY gives one letter, while literals such as
// brackets stay.
TEST_F(TransformPictures, DatesAndLogicals) {
    const Date d = Date::fromYmd(2024, 3, 5);
    expectAll({
        {d, "", "05.03.2024"},
        {d, "@D", "05.03.2024"},
        {d, "@E", "05/03/2024"},
        {d, "@S5", "05.03"},
        {Date(), "@E", "  /  /    "},
        {true, "", "T"},
        {false, "", "F"},
        {true, "Y", "Y"},
        {false, "Y", "N"},
        {false, "@! y", "N"},
        {true, "L", "T"},
        {false, "#", "F"},
        {true, "[Y]", "[Y]"},
        {true, "YY", "Y"},
    });
    // @E keeps day, month, year and slashes under this format too, but takes the two-digit year
    // from it.
    Settings::setDateFormat("mm/dd/yy");
    expectAll({
        {d, "@E", "05/03/24"},
        {d, "@D", "03/05/24"},
        {"030524", "@D", "03/05/24"},
    });
}

}  // namespace
}  // namespace kad
