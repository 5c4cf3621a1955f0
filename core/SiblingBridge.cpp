// Calls by name into the sibling library and the XML library.
#include "core/SiblingBridge.h"

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

Value call(std::string_view name, Args args = {}) { return callFunction(name, args); }

Value xmlDocument() { return ClassObject("XMLDocument"); }

}  // namespace

bool siblingIsFtp(const Value& folder) { return call("IsFtp", {folder}).toLogical(false); }

bool siblingIsNetFramework4Supported() { return call("IsNetFramework4Supported").toLogical(false); }

void siblingXbpThemeAppProperties(bool on) { call("XbpThemeAppProperties", {Value(on)}); }

Value siblingTablePool() {
    Value pool = call("PulaZbiorow");
    return pool.isObject() ? pool : Value();
}

std::string siblingStrTrim(double n) { return call("StrTrim", {Value(n)}).toText(); }

std::string utf8ToOem(std::string_view utf8) { return send(xmlDocument(), "UTFtoOEM", std::string(utf8)).toText(); }

std::string oemToUtf8(std::string_view oem852) {
    return send(xmlDocument(), "OEMtoUTF", std::string(oem852), false).toText();
}

}  // namespace kad
