// The money amount field: the symbol label beside the field and what each
// setSymbol shows and keeps, no minus typed, and ten integer digits typed
// while a longer amount set by code shows in full.
#include "controls/Napis.h"
#include "fields/PoleZlotowki.h"
#include "platform/text/Literal.h"
#include "platform/runtime/CallStack.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

// A member the class hides from other classes, read by name with its own rights.
Value own(const Value& f, const char* name) {
    SenderScope as(PoleZlotowki::staticClass());
    return get(f, name);
}

class PoleZlotowkiTest : public FieldsTest {
protected:
    Value money(Value symbol = {}) {
        const Value f = send(ClassObject("PoleZlotowki"), "new", area, pair(20, 200), pair(100, 22), symbol);
        send(f, "create");
        return f;
    }
    static PoleZlotowki& of(const Value& f) { return *std::dynamic_pointer_cast<PoleZlotowki>(f.asObject()); }
    static std::string label(const Value& f) { return get(own(f, "oSymbol"), "caption").toText(); }
};

TEST_F(PoleZlotowkiTest, SymbolLabelFollowsTheField) {
    const Value f = money();
    ASSERT_TRUE(own(f, "oSymbol").isObject());
    EXPECT_EQ(label(f), "zł"_cp);
    EXPECT_EQ(pairOf(send(own(f, "oSymbol"), "currentPos")), Pair(125, 200));
    send(f, "setPos", pair(40, 150));
    EXPECT_EQ(pairOf(send(own(f, "oSymbol"), "currentPos")), Pair(145, 150));
    send(f, "hide");
    EXPECT_FALSE(windowOf(own(f, "oSymbol"))->isVisible()) << "a companion of the field";
}

TEST_F(PoleZlotowkiTest, WhatSetSymbolShowsAndKeeps) {
    const Value bare = money(Value(""));
    EXPECT_TRUE(own(bare, "oSymbol").isNil());
    send(bare, "setSymbol", Value("EUR"));
    EXPECT_TRUE(own(bare, "oSymbol").isNil()) << "no label later";
    EXPECT_EQ(own(bare, "cSymbol"), Value("EUR"));

    const Value f = money();
    send(f, "setSymbol", Value(" EUR "));
    EXPECT_EQ(label(f), "EUR");
    EXPECT_EQ(own(f, "cSymbol"), Value(" EUR "));
    send(own(f, "oSymbol"), "setCaption", Value("?"));
    send(f, "setSymbol");
    EXPECT_EQ(label(f), "EUR") << "NIL applies the stored symbol again";
    send(f, "setSymbol", Value(""));
    EXPECT_EQ(label(f), "zł"_cp);
    EXPECT_EQ(own(f, "cSymbol"), Value(""));
}

TEST_F(PoleZlotowkiTest, NoMinusTypedAndTenIntegerDigits) {
    const Value f = money();
    focus(f);
    gui.type("-");
    EXPECT_NE(calculatorOf(f), nullptr) << "a refused minus opens the calculator";
    gui.press(key::Esc);
    EXPECT_EQ(shown(f), "");
    gui.type("123456789012");
    EXPECT_EQ(shown(f), "1234567890");
    away();
    send(f, "UstawDana", Value(-5));
    EXPECT_EQ(shown(f), "-5,00");
    send(f, "UstawDana", Value(12345678901.0));
    EXPECT_EQ(shown(f), "12 345 678 901,00");
    EXPECT_EQ(send(f, "PobierzDana"), Value(12345678901.0));
}

}  // namespace
}  // namespace kad
