// ZamienZmienne: line ends to CR LF, tokens replaced in registration order, a
// block run only when its token occurs, the %funduszPromocji% rule and the
// caller's work area kept.
#include <gtest/gtest.h>

#include "integration/ZamienZmienne.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

// Registers tokens on a fresh ZamienZmienne object through Zmieniaj and checks the text that
// ZmienTekst returns for them. A value may be text, a number, a date or a block, and the tests
// show how each is handled. The helpers go through callFunction and send, so the class is reached
// by name as calling code would reach it.
Value zmienne() { return send(callFunction("ZamienZmienne"), "new"); }

std::string fill(const Value& z, const std::string& text) { return send(z, "ZmienTekst", text).toText(); }

TEST(ZamienZmienne, LineEndsBecomeCrLf) {
    const Value z = zmienne();
    EXPECT_EQ(fill(z, "a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    // LF followed by CR is not a pair: each counts as a line end of its own and gives two CR LF.
    EXPECT_EQ(fill(z, "a\n\rb"), "a\r\n\r\nb");
    EXPECT_EQ(fill(z, ""), "");
}

TEST(ZamienZmienne, RegisteringTwiceKeepsOnePairWithTheSecondValue) {
    const Value z = zmienne();
    // The first registration returns the object itself, while registering the same token again
    // returns NIL, so calls cannot be chained after a repeat.
    const Value first = send(z, "Zmieniaj", "%podpis%", "stary");
    EXPECT_TRUE(first.isObject());
    EXPECT_EQ(first.asObject(), z.asObject());
    EXPECT_TRUE(send(z, "Zmieniaj", "%podpis%", "Jan").isNil());
    EXPECT_EQ(fill(z, "%podpis%, %podpis%"), "Jan, Jan");
    // Case matters, and a value holding a later token has it replaced too.
    send(z, "Zmieniaj", "%Podpis%", "X");
    EXPECT_EQ(fill(z, "%Podpis%|%podpis%"), "X|Jan");
    const Value chain = zmienne();
    // %a% is handled first and brings in %b%, which is replaced in its turn: "%a%" becomes "<%b%>"
    // and then "<B>".
    send(chain, "Zmieniaj", "%a%", "<%b%>");
    send(chain, "Zmieniaj", "%b%", "B");
    EXPECT_EQ(fill(chain, "%a%"), "<B>");
}

TEST(ZamienZmienne, NumbersGoInTrimmedDatesLeaveTheirToken) {
    const Value z = zmienne();
    send(z, "Zmieniaj", "%n%", 42);
    send(z, "Zmieniaj", "%d%", Value(Date::fromYmd(2026, 12, 28)));
    EXPECT_EQ(fill(z, "[%n%] [%d%]"), "[42] [%d%]");
}

TEST(ZamienZmienne, BlocksRunOnlyForTokensThatOccur) {
    int runs = 0;
    const Value z = zmienne();
    send(z, "Zmieniaj", "%x%", Value(makeBlock([&](Args&) {
             ++runs;
             return Value("X");
         })));
    EXPECT_EQ(fill(z, "bez zmiennych"), "bez zmiennych");
    EXPECT_EQ(runs, 0);
    // Two occurrences cost one run: the block's result is used for both.
    EXPECT_EQ(fill(z, "%x%%x%"), "XX");
    EXPECT_EQ(runs, 1);
}

TEST(ZamienZmienne, EmptyPromotionFundEmptiesTheWholeText) {
    struct Case {
        Value result;
        std::string expected;
    };
    // When the block gives 0 or blank text, the words around the token vanish as well; any other
    // result is inserted like a normal value.
    for (const Case& c : {Case{Value(0), ""}, Case{Value(""), ""}, Case{Value("   "), ""},
                          Case{Value("100 PLN"), "Przed 100 PLN po\r\nkoniec"}}) {
        const Value z = zmienne();
        // The result is captured by value, so the block does not depend on the loop's case.
        send(z, "Zmieniaj", "%funduszPromocji%", Value(makeBlock([r = c.result](Args&) { return r; })));
        send(z, "Zmieniaj", "%po%", "po");
        EXPECT_EQ(fill(z, "Przed %funduszPromocji% %po%\nkoniec"), c.expected) << Var2Char(c.result);
    }
    // A plain empty text for the token only removes it.
    const Value plain = zmienne();
    send(plain, "Zmieniaj", "%funduszPromocji%", "");
    EXPECT_EQ(fill(plain, "a%funduszPromocji%b"), "ab");
}

TEST(ZamienZmienne, BlockSelectingAnotherAreaLeavesTheCallersSelected) {
    WorkAreaSet& areas = WorkAreaSet::current();
    const int before = areas.selectedNumber();
    // Area 7 is selected before filling and the block moves to 12. The filling must return to 7 by
    // itself, and the last line then restores the area selected before the test.
    areas.select(7);
    const Value z = zmienne();
    send(z, "Zmieniaj", "%t%", Value(makeBlock([&](Args&) {
             areas.select(12);
             return Value("t");
         })));
    EXPECT_EQ(fill(z, "%t%"), "t");
    EXPECT_EQ(areas.selectedNumber(), 7);
    areas.select(before);
}

}  // namespace
}  // namespace kad
