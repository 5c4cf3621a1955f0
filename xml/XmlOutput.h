// XmlOutput, where the writer puts its text: code page 852 appended to a
// string already in the target encoding (UTF-8 bytes or references,
// Windows-1250, or 852 as it stands), escaped for XML on the way when asked,
// through a small buffer so that the many short pieces of a document cost
// little. Every conversion is byte for byte, so converting piece by piece
// gives the bytes that converting the whole text afterwards would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xml/OemToUtf.h"

namespace kad {

class XmlOutput {
public:
    // By the name the writer's caller gives: "Windows-1250", "ISO-8859-2"
    // (852 as it stands), anything else UTF-8, as references when charRefs.
    static const OemForms* formsNamed(std::string_view name, bool charRefs);
    // No conversion: 852 as it stands.
    static const OemForms* none();

    XmlOutput(std::string& out, const OemForms* forms) : out_(out), forms_(forms), packed_(packedOf(forms)) {}
    ~XmlOutput() { flush(); }
    XmlOutput(const XmlOutput&) = delete;
    XmlOutput& operator=(const XmlOutput&) = delete;

    // Markup of the writer's own, ASCII: written as it is.
    void markup(char c) {
        if (n_ == kSize) flush();
        buf_[n_++] = c;
    }
    void markup(std::string_view s);
    void spaces(std::size_t n);
    // Text in code page 852, converted.
    void text(std::string_view oem852);
    // SignToAmp's escaping, then the conversion: & < > (an & before # stays),
    // line feed and carriage return as references, byte 255 as a space, and
    // the double quotation mark as &quot; when quotes is true; and, unlike
    // SignToAmp, the control bytes XML cannot carry (below 32 but TAB, LF
    // and CR) dropped, so that the document written is well-formed.
    void escaped(std::string_view oem852, bool quotes);
    void flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }

private:
    static constexpr std::size_t kSize = 4096;
    // Room for one more piece of at most eight bytes, and then some: the
    // loops that write straight into the buffer stop eight bytes before its end.
    void room() {
        if (n_ + 16 > kSize) flush();
    }
    // The same forms packed four bytes a byte (the bytes, then the length),
    // for the writer's tables whose forms are at most three bytes; null
    // otherwise. In the escaping's copy the bytes it replaces have length 0.
    using Packed = std::array<std::uint32_t, 256>;
    struct PackedForms {
        Packed text, escaping;
        bool asciiSame = true;  // every ASCII byte not escaped is its own form
    };
    static const PackedForms* packedOf(const OemForms* forms);
    static std::optional<PackedForms> pack(const OemForms& forms);

    std::string& out_;
    const OemForms* forms_;
    const PackedForms* packed_;
    char buf_[kSize];
    std::size_t n_ = 0;
};

}  // namespace kad
