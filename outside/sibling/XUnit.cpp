// The test base and its by-name registration.
#include "outside/sibling/XUnit.h"

#include <iostream>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"

namespace kad {

Value XUnit::init(Args&) { return Value(self()); }

bool XUnit::assert_(const Value& expected, const Value& actual, const std::string& message) {
    ++nAsserts;
    if (IsEqual(expected, actual)) return true;
    std::string text = ProcName(1) + ": expected " + Var2Char(expected) + ", got " + Var2Char(actual);
    if (!message.empty()) text += " (" + message + ")";
    aFailures->add(Value(text));
    std::cerr << "XUnit: " << convert(text, CodePage::Cp852, CodePage::Utf8) << '\n';
    return false;
}

KAD_REGISTER(XUnit, "XUnit") {
    c.member("nAsserts", &XUnit::nAsserts, Vis::ReadOnly);
    c.member("aFailures", &XUnit::aFailures, Vis::ReadOnly);
    c.initClass([](const ClassInfo&) {});
    c.method("init", [](XUnit& x, Args& a) { return x.init(a); });
    c.method("assert", [](XUnit& x, Args& a) { return x.assert_(arg(a, 0), arg(a, 1), arg(a, 2).toText()); });
}

}  // namespace kad
