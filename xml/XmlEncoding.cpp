// The writer's encodings: the UTF-8 tables of the encoder, the runtime's
// 852 -> 1250 table in the same form, and one escaping pass that converts
// as it copies.
#include "xml/XmlEncoding.h"

#include <array>
#include <cstdint>

#include "platform/text/CodePage.h"

namespace kad {
namespace {

// The table is built on the first call and lives as long as the program, so an XmlEncoding can
// keep its address.
const OemForms& ansiForms() {
    static const OemForms t = [] {
        OemForms f{};
        for (int b = 0; b < 256; ++b) {
            f[b].bytes[0] = static_cast<char>(ansiFromOem(static_cast<std::uint8_t>(b)));
            f[b].length = 1;
        }
        return f;
    }();
    return t;
}

// What the escaping pass does with each byte.
enum : std::uint8_t { Copy, Escape, Convert };

constexpr std::array<std::uint8_t, 256> kAction = [] {
    std::array<std::uint8_t, 256> a{};
    // ASCII is left at Copy, so the escaping pass never looks it up in the forms.
    for (int b = 0x80; b < 0x100; ++b) a[b] = Convert;
    // Runs after the loop, since 255 must change from Convert to Escape; the unsigned char makes
    // '\xFF' index 255, not -1.
    for (unsigned char c : {'&', '"', '<', '>', '\n', '\r', '\xFF'}) a[c] = Escape;
    return a;
}();

}  // namespace

XmlEncoding XmlEncoding::named(std::string_view name, bool charRefs) {
    // Names match exactly, case included: "windows-1250" falls through to UTF-8.
    if (name == "Windows-1250") return XmlEncoding(&ansiForms());
    if (name == "ISO-8859-2") return oem852();
    return XmlEncoding(&oemToUtfForms(charRefs));
}

void XmlEncoding::append(std::string& out, std::string_view text) const {
    if (forms_) appendOemForms(out, text, *forms_);
    else out.append(text);
}

void XmlEncoding::appendEscaped(std::string& out, std::string_view text, bool quotes) const {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain bytes go out as one run: "ab<c" appends "ab", then "&lt;", and resumes at index 3.
        std::size_t j = i;
        while (j < n && kAction[static_cast<std::uint8_t>(text[j])] == Copy) ++j;
        out.append(text.data() + i, j - i);
        if (j == n) return;
        const char c = text[j];
        i = j + 1;
        if (kAction[static_cast<std::uint8_t>(c)] == Convert) {
            // Without a table the byte stays as it is, but 255 still becomes a space because it is
            // marked Escape.
            if (!forms_) {
                out += c;
                continue;
            }
            const OemForm& f = (*forms_)[static_cast<std::uint8_t>(c)];
            out.append(f.bytes, f.length);
            continue;
        }
        switch (c) {
            // Here i is already past the "&": "&#10;" stays, "&lt;" gives "&amp;lt;". An "&"
            // ending the text is escaped, so a reference must not be split between calls.
            case '&': out += (i < n && text[i] == '#') ? "&" : "&amp;"; break;
            case '"': out += quotes ? "&quot;" : "\""; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\n': out += "&#xA;"; break;
            case '\r': out += "&#xD;"; break;
            default: out += ' '; break;  // 255, the no-break space
        }
    }
}

}  // namespace kad
