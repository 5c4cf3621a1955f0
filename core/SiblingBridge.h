// The sibling library's functions that core services call, reached by name as the
// system reaches them; while one is not registered the answer is the plain one (no
// FTP, no .NET Framework, no visual-style switch, no table pool). Also the code
// page 852 <-> UTF-8 converters of the XML library.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

bool siblingIsFtp(const Value& folder);
bool siblingIsNetFramework4Supported();
void siblingXbpThemeAppProperties(bool on);
// The sibling library's table pool object, or NIL while there is none.
Value siblingTablePool();
// StrTrim(number): the number's text without blanks.
std::string siblingStrTrim(double n);

// XMLDocument:UTFtoOEM and XMLDocument:OEMtoUTF(text, .F.) when the XML library is
// loaded, else the text layer's own conversion.
std::string utf8ToOem(std::string_view utf8);
std::string oemToUtf8(std::string_view oem852);

}  // namespace kad
