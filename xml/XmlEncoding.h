// XmlEncoding, the writer's target encoding: code page 852 text appended to
// the output already in UTF-8 (bytes or references), Windows-1250 or 852 as it
// stands, byte by byte through one table, escaped for XML on the way when
// asked. Every conversion is byte for byte, so converting piece by piece gives
// the bytes that converting the whole text afterwards would.
#pragma once

#include <string>
#include <string_view>

#include "xml/OemToUtf.h"

namespace kad {

class XmlEncoding {
public:
    // By the name the writer's caller gives: "Windows-1250", "ISO-8859-2"
    // (852 as it stands), anything else UTF-8, as references when charRefs.
    static XmlEncoding named(std::string_view name, bool charRefs);
    static XmlEncoding oem852() { return XmlEncoding(nullptr); }

    void append(std::string& out, std::string_view oem852) const;
    // SignToAmp's escaping, then the conversion: & < > (an & before # stays),
    // line feed and carriage return as references, byte 255 as a space, and
    // the double quotation mark as &quot; when quotes is true.
    void appendEscaped(std::string& out, std::string_view oem852, bool quotes) const;

private:
    explicit XmlEncoding(const OemForms* forms) : forms_(forms) {}
    const OemForms* forms_;  // null: no conversion
};

}  // namespace kad
