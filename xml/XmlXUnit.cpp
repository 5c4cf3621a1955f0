// The XML self-check and its registration.
#include "xml/XmlXUnit.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

bool XmlXUnit::SignToAmp() {
    const Value doc = send(ClassObject("XMLDocument"), "new");
    // Expected text comes first; the leading ampersand meets another ampersand, so it starts no
    // reference and is escaped.
    return assert_(Value("&amp;&#1053;&#1102;"), send(doc, "SignToAmp", "&&#1053;&#1102;", false));
}

KAD_REGISTER(XmlXUnit, "XmlXUnit") {
    c.parents<XUnit>();
    c.initClass([](const ClassInfo&) {});
    c.method("init", [](XmlXUnit& x, Args& a) { return x.init(a); });
    // Any arguments passed are ignored, and the assertion's bool goes back wrapped in a Value.
    c.method("SignToAmp", [](XmlXUnit& x, Args&) { return Value(x.SignToAmp()); });
}

}  // namespace kad
