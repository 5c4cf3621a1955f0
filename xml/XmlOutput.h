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
#include <cstring>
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
    void markup(std::string_view s) {
        if (s.size() <= kShort && n_ + s.size() <= kSize) {
            std::memcpy(buf_ + n_, s.data(), s.size());
            n_ += s.size();
            return;
        }
        markupLong(s);
    }
    void spaces(std::size_t n);
    // Text in code page 852, converted. A short text whose every byte is its
    // own form, as most names are, is copied as it is.
    void text(std::string_view oem852) {
        if (packed_ && copiedAsIs(oem852, packed_->textSame)) return;
        textConverted(oem852);
    }
    // SignToAmp's escaping, then the conversion: & < > (an & before # stays),
    // line feed and carriage return as references, byte 255 as a space, and
    // the double quotation mark as &quot; when quotes is true; and, unlike
    // SignToAmp, the control bytes XML cannot carry (below 32 but TAB, LF
    // and CR) dropped, so that the document written is well-formed.
    void escaped(std::string_view oem852, bool quotes) {
        if (packed_ && copiedAsIs(oem852, packed_->escapingSame)) return;
        escapedConverted(oem852, quotes);
    }
    void flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }

private:
    static constexpr std::size_t kSize = 4096;
    static constexpr std::size_t kShort = 32;
    using Same = std::array<std::uint8_t, 256>;  // 1: the byte is its own form

    // Copies a short text all of whose bytes are their own forms; false, and
    // nothing written, otherwise.
    bool copiedAsIs(std::string_view s, const Same& same) {
        if (s.size() > kShort || n_ + s.size() > kSize) return false;
        unsigned all = 1;
        for (const char c : s) all &= same[static_cast<std::uint8_t>(c)];
        if (!all) return false;
        std::memcpy(buf_ + n_, s.data(), s.size());
        n_ += s.size();
        return true;
    }
    void markupLong(std::string_view s);
    void textConverted(std::string_view oem852);
    void escapedConverted(std::string_view oem852, bool quotes);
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
        Same textSame, escapingSame;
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
