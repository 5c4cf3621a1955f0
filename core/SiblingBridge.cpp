// Calls by name into the sibling library and the XML library, with fallbacks.
#include "core/SiblingBridge.h"

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

Value callIfThere(std::string_view name, Args args = {}) {
    if (!IsFunction(name)) return {};
    return callFunction(name, args);
}

}  // namespace

bool siblingIsFtp(const Value& folder) { return callIfThere("IsFtp", {folder}).toLogical(false); }

bool siblingIsNetFramework4Supported() { return callIfThere("IsNetFramework4Supported").toLogical(false); }

void siblingXbpThemeAppProperties(bool on) { callIfThere("XbpThemeAppProperties", {Value(on)}); }

Value siblingTablePool() {
    Value pool = callIfThere("PulaZbiorow");
    return pool.isObject() ? pool : Value();
}

std::string siblingStrTrim(double n) {
    if (IsFunction("StrTrim")) return callIfThere("StrTrim", {Value(n)}).toText();
    return numberText(n);
}

std::string utf8ToOem(std::string_view utf8) {
    Value xml = ClassObject("XMLDocument");
    if (xml.isNil()) return convert(utf8, CodePage::Utf8, CodePage::Cp852);
    return send(xml, "UTFtoOEM", std::string(utf8)).toText();
}

std::string oemToUtf8(std::string_view oem852) {
    Value xml = ClassObject("XMLDocument");
    if (xml.isNil()) return convert(oem852, CodePage::Cp852, CodePage::Utf8);
    return send(xml, "OEMtoUTF", std::string(oem852), false).toText();
}

}  // namespace kad
