// Assignment to array elements and to members' elements, compound assignment,
// ++/-- and Eval(), each form compiled from text and run against the same form
// written in C++ through the runtime; and the rights macro text runs with.
#include <gtest/gtest.h>

#include <functional>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "tests/macro/MacroFixture.h"

namespace kad {

// An object holding a list in a member, and a hidden member only its own
// methods reach; `evalHere` evaluates a text inside one of its methods.
class TListaPozycji : public virtual Object {
    KAD_CLASS(TListaPozycji)
public:
    Value aLista = Value(makeArray({Value(10), Value(20), Value(30)}));
    double nUkryta = 1;
};
KAD_REGISTER(TListaPozycji, "TListaPozycji") {
    c.member("aLista", &TListaPozycji::aLista)
        .member("nUkryta", &TListaPozycji::nUkryta, Vis::Hidden)
        .method("evalHere", [](TListaPozycji&, Args& a) { return evaluate(arg(a, 0).asText()); })
        .method("czytajUkryta", [](TListaPozycji& o, Args&) { return get(Value(o.self()), "nUkryta"); });
}

namespace test {
namespace {

// The variables a form works on, fresh for each run.
struct Env {
    Value x = Value(makeArray({Value(1), Value(makeArray({Value(2), Value(3)})), Value("a")}));
    Value n = Value(5);
    Value o = send(ClassObject("TListaPozycji"), "new");

    std::string state() const { return Var2Char(x) + " " + Var2Char(n) + " " + Var2Char(get(o, "aLista")); }
};

Value& at(const Value& a, std::size_t i) { return a.asArray()->at(i); }

struct Form {
    const char* text;
    std::function<Value(Env&)> cpp;
};

TEST_F(MacroTest, ElementAndCompoundAssignmentsDoWhatTheRuntimeDoes) {
    const Form forms[] = {
        {"x[1] := 5", [](Env& e) { return at(e.x, 1) = Value(5); }},
        {"x[2][1] := 'b'", [](Env& e) { return at(at(e.x, 2), 1) = Value("b"); }},
        {"x[2][1] += 4", [](Env& e) { return at(at(e.x, 2), 1) = Value(at(at(e.x, 2), 1).asNumber() + 4); }},
        {"x[3] += 'b'", [](Env& e) { return at(e.x, 3) = Value(at(e.x, 3).asText() + "b"); }},
        {"x[1] -= 3", [](Env& e) { return at(e.x, 1) = Value(at(e.x, 1).asNumber() - 3); }},
        {"x[2][2] *= 5", [](Env& e) { return at(at(e.x, 2), 2) = Value(at(at(e.x, 2), 2).asNumber() * 5); }},
        // a quotient and a remainder show with SET DECIMALS, as in xBase
        {"x[2][2] /= 2", [](Env& e) { return at(at(e.x, 2), 2) = Value::number(at(at(e.x, 2), 2).asNumber() / 2, 2); }},
        {"x[2][2] %= 2", [](Env& e) { return at(at(e.x, 2), 2) = Value::number(1, 2); }},
        {"n += 1", [](Env& e) { return e.n = Value(e.n.asNumber() + 1); }},
        {"n *= n", [](Env& e) { return e.n = Value(e.n.asNumber() * e.n.asNumber()); }},
        {"o:aLista[2] := 'v'", [](Env& e) { return at(get(e.o, "aLista"), 2) = Value("v"); }},
        {"o:aLista[3] -= 1", [](Env& e) { return at(get(e.o, "aLista"), 3) = Value(29); }},
        {"o:aLista := {}", [](Env& e) { Value v(makeArray()); set(e.o, "aLista", v); return v; }},
        {"++x[1]", [](Env& e) { return at(e.x, 1) = Value(2); }},
        {"x[1]++", [](Env& e) { Value old = at(e.x, 1); at(e.x, 1) = Value(2); return old; }},
        {"--o:aLista[1]", [](Env& e) { return at(get(e.o, "aLista"), 1) = Value(9); }},
        {"o:aLista[1]--", [](Env& e) { at(get(e.o, "aLista"), 1) = Value(9); return Value(10); }},
        {"n++ + n", [](Env& e) { e.n = Value(6); return Value(11); }},
        {"++n * 2", [](Env& e) { e.n = Value(6); return Value(12); }},
        {"n-- - 1", [](Env& e) { e.n = Value(4); return Value(4); }},
        {"x[n-3] := n", [](Env& e) { return at(e.x, 2) = e.n; }},
        {"{1, 2}[1] := 3", [](Env&) { return Value(3); }},
        {"x[1] := x[2][2] := 7", [](Env& e) { at(at(e.x, 2), 2) = Value(7); return at(e.x, 1) = Value(7); }},
        {"Eval({|a, b| a[1] := b}, x, 'z')", [](Env& e) { return at(e.x, 1) = Value("z"); }},
        {"Eval({|| n})", [](Env& e) { return e.n; }},
        {"Eval(NIL, 1)", [](Env&) { return Eval(Value(), 1); }},
        // "--" where an operand follows stays a minus sign and a negation.
        {"n--1", [](Env& e) { return Value(e.n.asNumber() + 1); }},
        {"5--3", [](Env&) { return Value(8); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.text);
        Env macro, cpp;
        Value fromText;
        {
            PrivateScope p{{"x", macro.x}, {"n", macro.n}, {"o", macro.o}};
            fromText = evaluate(form.text);
            macro.n = memVarGet("n");
        }
        const Value fromCpp = form.cpp(cpp);
        EXPECT_EQ(Var2Char(fromText), Var2Char(fromCpp));
        EXPECT_EQ(macro.state(), cpp.state());
    }
}

TEST_F(MacroTest, ABadIndexInAnAssignmentRaisesTheRuntimesArrayErrors) {
    const char* const texts[] = {"x[4] := 1", "x[0] += 1", "x[2][3]++", "o:aLista[-1] := 0"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Env e;
        PrivateScope p{{"x", e.x}, {"n", e.n}, {"o", e.o}};
        auto err = failure(text);
        auto fromCpp = guarded([&] { at(e.x, 4) = Value(1); });
        ASSERT_TRUE(err);
        ASSERT_TRUE(fromCpp);
        EXPECT_EQ(err->genCode, EG_BOUND);
        EXPECT_EQ(err->description, fromCpp->description);
        // Nothing was written.
        EXPECT_EQ(Var2Char(e.x), "{1, {2, 3}, a}");
    }
    Env e;
    PrivateScope p{{"x", e.x}, {"n", e.n}};
    // Not an array: the argument error, xBase's "array assign" where reading
    // the element is its "array access".
    auto notArray = failure("n[1] := 2");
    auto notArrayRead = failure("n[1]");
    ASSERT_TRUE(notArray && notArrayRead);
    EXPECT_EQ(notArray->genCode, EG_ARG);
    EXPECT_EQ(notArrayRead->genCode, EG_ARG);
    EXPECT_EQ(notArray->subCode, 1069);
    EXPECT_EQ(notArrayRead->subCode, 1068);
    EXPECT_EQ(notArray->operation, "array assign");
    EXPECT_EQ(notArrayRead->operation, "array access");
    CompileOptions noAssign;
    noAssign.noAssign = true;
    EXPECT_TRUE(compileFailure("x[1] := 1", noAssign));
    EXPECT_TRUE(compileFailure("n++", noAssign));
    EXPECT_TRUE(compileFailure("++5"));
    EXPECT_TRUE(compileFailure("x() := 1"));
}

TEST_F(MacroTest, MacroTextHasNoRightsEvenWhenAMethodEvaluatesIt) {
    const Value o = send(ClassObject("TListaPozycji"), "new");
    PrivateScope p{{"o", o}};
    EXPECT_EQ(send(o, "czytajUkryta").asNumber(), 1);  // the class's own code reaches it
    auto err = guarded([&] { send(o, "evalHere", "o:nUkryta"); });
    ASSERT_TRUE(err);
    EXPECT_EQ(err->genCode, EG_NOVARMETHOD);
    // A block compiled from text inside the method has no rights either.
    const Value block = send(o, "evalHere", "{|| o:nUkryta}");
    EXPECT_TRUE(guarded([&] { Eval(block); }));
    // Nor has the text a macro substitutes there, nor one run in another area.
    PrivateScope ukryta{{"cUkryta", Value("o:nUkryta")}};
    for (const char* text : {"&cUkryta", "&('o:nUkryta')", "KONTRAH->(o:nUkryta)"}) {
        auto substituted = guarded([&] { send(o, "evalHere", text); });
        ASSERT_TRUE(substituted) << text;
        EXPECT_EQ(substituted->genCode, EG_NOVARMETHOD) << text;
    }
}

}  // namespace
}  // namespace test
}  // namespace kad
