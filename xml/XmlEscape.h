// Entity escaping between the code page 852 text inside the system and the text
// between tags or inside a double-quoted attribute value. Both directions are one
// pass and give what the fixed, ordered replacement lists give.
#pragma once

#include <string>
#include <string_view>

namespace kad {

// & < > become entities (an & directly before # stays, so references pass
// through), line feed and carriage return become &#xA; and &#xD;, byte 255 a
// space, and " becomes &quot; when quotes is true. Appends to out.
void appendEscaped(std::string& out, std::string_view text, bool quotes);
std::string escapeXml(std::string_view text, bool quotes);

// &#xA; &#xD; &apos; &quot; &lt; &gt; &amp; back to their characters; the
// characters of a reference written as text ("&amp;lt;") stay text.
std::string unescapeXml(std::string_view text);
// The same over a buffer of the caller's, which it rewrites; the new size.
std::size_t unescapeXmlInPlace(char* text, std::size_t size);

}  // namespace kad
