// The sibling library's functions that core services call, reached by name as the
// system reaches them (so a test can stand a fake in for one), and the code page
// 852 <-> UTF-8 converters of the XML library, whose class lies in a layer above.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

bool siblingIsFtp(const Value& folder);
bool siblingIsNetFramework4Supported();
void siblingXbpThemeAppProperties(bool on);
// The sibling library's table pool object, or NIL when it gives none.
Value siblingTablePool();
// StrTrim(number): the number's text without blanks.
std::string siblingStrTrim(double n);

// XMLDocument:UTFtoOEM and XMLDocument:OEMtoUTF(text, .F.).
std::string utf8ToOem(std::string_view utf8);
std::string oemToUtf8(std::string_view oem852);

}  // namespace kad
