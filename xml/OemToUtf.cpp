// Code page 852 to UTF-8 or to references: two 256-entry tables built once from
// the published code page and the system's exceptions, and one pass that copies
// ASCII runs whole. Bytes that the system's own table leaves out (box drawing,
// ¤, đ, the accents, the no-break space; Ţ ţ in the reference form) are written
// as their published characters rather than copied raw: a raw byte of 0x80 or
// above would make the output invalid UTF-8. The decoder has a row for each of
// them (its groups 4s and the matching references), so they read back.
#include "xml/OemToUtf.h"

#include <array>
#include <cstdint>

#include "platform/text/CodePage.h"
#include "platform/text/SystemUtf8Table.h"
#include "xml/Utf8.h"

namespace kad {
namespace {

using FormTable = OemForms;

OemForm formOf(const std::string& s) {
    OemForm f{};
    for (char c : s) f.bytes[f.length++] = c;
    return f;
}

std::string hexReference(char32_t cp) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t v = cp; v; v >>= 4) hex.insert(hex.begin(), digits[v & 0xF]);
    return "&#x" + hex + ";";
}

std::string decimalReference(char32_t cp) { return "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";"; }

bool isPolishLetter(std::uint8_t b) {
    static constexpr std::uint8_t polish[] = {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE,
                                              0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD};
    for (std::uint8_t p : polish)
        if (p == b) return true;
    return false;
}

// The character a byte stands for, where the system departs from the published
// table; the decoder reads each of these back as the same byte, except 0xD6,
// whose UTF-8 form is the bytes of ý.
char32_t systemCharacter(std::uint8_t b, bool charRefs) {
    switch (b) {
        case 0xD5: return 0x20AC;
        case 0xED: return 0x176;
        case 0xEC: return 0x177;
        case 0xD6: return charRefs ? 0xCD : 0xFD;
        default: return toUnicode(CodePage::Cp852, b);
    }
}

FormTable buildTable(bool charRefs) {
    FormTable t{};
    for (int b = 0; b < 0x80; ++b) t[b] = formOf(std::string(1, static_cast<char>(b)));
    for (int b = 0x80; b < 0x100; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t cp =
            inSystemUtf8Table(byte) ? systemCharacter(byte, charRefs) : toUnicode(CodePage::Cp852, byte);
        if (byte == 0xF0) t[b] = formOf("-");  // the soft hyphen as a plain hyphen
        else if (!charRefs) t[b] = formOf(utf8Of(cp));
        else if (isPolishLetter(byte)) t[b] = formOf(hexReference(cp));
        else t[b] = formOf(decimalReference(cp));
    }
    return t;
}

}  // namespace

const OemForms& oemToUtfForms(bool charRefs) {
    static const FormTable refs = buildTable(true);
    static const FormTable utf = buildTable(false);
    return charRefs ? refs : utf;
}

void appendOemForms(std::string& out, std::string_view in, const OemForms& t) {
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t j = i;
        while (j < in.size() && static_cast<std::uint8_t>(in[j]) < 0x80) ++j;
        out.append(in.data() + i, j - i);
        for (i = j; i < in.size() && static_cast<std::uint8_t>(in[i]) >= 0x80; ++i) {
            const OemForm& f = t[static_cast<std::uint8_t>(in[i])];
            out.append(f.bytes, f.length);
        }
    }
}

std::string oemToUtf(std::string_view in, bool charRefs) {
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    appendOemForms(out, in, oemToUtfForms(charRefs));
    return out;
}

}  // namespace kad
