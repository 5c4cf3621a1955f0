// The pop-up calculator over a number field: its layout, the operators and
// the running result, what Enter, Tab and Esc give back to the field, and
// closing when the second operand loses the focus, twice without harm.
#include "controls/Napis.h"
#include "platform/runtime/CallStack.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

// A member the class hides from other classes, read by name with its own rights.
template <class T>
Value own(const std::shared_ptr<T>& o, const char* name) {
    SenderScope as(T::staticClass());
    return get(Value(std::static_pointer_cast<Object>(o)), name);
}


class KalkulatorTest : public FieldsTest {
protected:
    // A number field 120 wide holding `value`, and the calculator `sign` opens on it.
    std::shared_ptr<Kalkulator> open(double value, char sign, double width = 120) {
        field = number(20, 200, width);
        next = number(20, 160);
        send(field, "UstawDana", Value(value));
        set(field, "killInputFocus", block([this](Args&) { leaves.push_back(send(field, "PobierzDana")); }));
        focus(field);
        put(field, shown(field) + "|");  // a minus with a selection would be the sign rule's
        gui.press(sign);
        leaves.clear();
        return calculatorOf(field);
    }
    static Value first(const std::shared_ptr<Kalkulator>& k) { return own(k, "aArgument").asArray()->get(1); }
    static Value second(const std::shared_ptr<Kalkulator>& k) { return own(k, "aArgument").asArray()->get(2); }
    static std::string sign(const std::shared_ptr<Kalkulator>& k) { return own(k, "oOperator").isObject() ? get(own(k, "oOperator"), "caption").toText() : ""; }

    Value field, next;
    std::vector<Value> leaves;  // the field's value each time its focus-loss block ran
};

TEST_F(KalkulatorTest, OperandsAndSignCoverTheField) {
    const auto k = open(5, '=');
    ASSERT_TRUE(k);
    EXPECT_EQ(pairOf(k->currentPos()), Pair(0, 0));
    EXPECT_EQ(pairOf(k->currentSize()), Pair(120, 22));
    EXPECT_EQ(pairOf(send(first(k), "currentPos")), Pair(0, 0));
    EXPECT_EQ(pairOf(send(first(k), "currentSize")), Pair(51, 18));
    EXPECT_EQ(pairOf(send(own(k, "oOperator"), "currentPos")), Pair(55, 0));
    EXPECT_EQ(pairOf(send(second(k), "currentPos")), Pair(65, 0));
    EXPECT_EQ(pairOf(send(second(k), "currentSize")), Pair(51, 18));
    EXPECT_EQ(sign(k), "+") << "= opens as +";
    EXPECT_EQ(shown(first(k)), "5,00");
    EXPECT_EQ(gui.focused(), win(second(k)));
    EXPECT_EQ(shown(field), "5,00") << "the field itself is unchanged while it is open";
}

TEST_F(KalkulatorTest, EnterHandsBackTheResult) {
    const struct {
        double value;
        char sign;
        const char* typed;
        int64_t closing;
        double result;
    } cases[] = {
        {10, '/', "0", key::Enter, 10},  // a zero divisor is skipped
        {7, '*', "6-2", key::Enter, 40},
        {7, '*', "6=", key::Enter, 0},  // "=" leaves the second empty, which reads 0
        {7, '*', "", key::Tab, 0},
        {5, '-', "8", key::Tab, -3},
        {1, '+', "2,5", key::Enter, 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + c.sign + c.typed);
        const auto k = open(c.value, c.sign);
        ASSERT_TRUE(k);
        gui.type(c.typed);
        gui.press(c.closing);
        EXPECT_EQ(send(field, "PobierzDana"), Value(c.result));
        EXPECT_EQ(leaves, std::vector<Value>{Value(c.result)}) << "its focus-loss block, after the result";
        EXPECT_EQ(k->status(), 0);
        EXPECT_EQ(gui.focused(), win(field));
        send(field, "destroy");
        send(next, "destroy");
    }
}

TEST_F(KalkulatorTest, RunningResultMovesIntoTheFirstOperand) {
    const auto k = open(7, '*');
    gui.type("6-");
    EXPECT_EQ(shown(first(k)), "42,00");
    EXPECT_EQ(shown(second(k)), "");
    EXPECT_EQ(sign(k), "-");
    gui.type("50=");
    EXPECT_EQ(shown(first(k)), "-8,00") << "a negative result shows in the first";
    EXPECT_EQ(sign(k), "-") << "= keeps the operator";
    gui.type("-");
    EXPECT_EQ(shown(second(k)), "") << "the second takes no minus";
    gui.type("3");
    EXPECT_EQ(shown(second(k)), "3");
}

TEST_F(KalkulatorTest, EscGivesBackTheOpeningValue) {
    const auto k = open(12.5, '+');
    gui.type("5*2=");
    gui.press(key::Esc);
    EXPECT_EQ(send(field, "PobierzDana"), Value(12.5));
    EXPECT_TRUE(leaves.empty()) << "no focus-loss block on Esc";
    EXPECT_EQ(k->status(), 0);
    EXPECT_EQ(gui.focused(), win(field));
}

TEST_F(KalkulatorTest, FocusLossOfTheSecondOperandClosesIt) {
    const auto k = open(3, '+');
    gui.type("4");
    gui.click(win(next));
    EXPECT_EQ(k->status(), 0);
    EXPECT_EQ(send(field, "PobierzDana"), Value(3));
    EXPECT_EQ(calculatorOf(field), nullptr);
    send(Value(k), "destroy");
    send(Value(k), "keyboard", Value(key::Enter));
    EXPECT_EQ(send(field, "PobierzDana"), Value(3)) << "Enter on a closed calculator does nothing";
    EXPECT_TRUE(leaves.empty());
}

}  // namespace
}  // namespace kad
