// Escaping as one table-driven pass. The ordered list it stands for replaces "&"
// by "&amp;" and then "&amp;#" by "&#"; that is the same as leaving an "&" that
// a "#" follows, since every other row replaces one character by text that no
// later row looks at. The reverse list's patterns each begin with the only "&"
// they hold, so they never overlap and one scan finds them all.
#include "xml/XmlEscape.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kad {
namespace {

constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> s{};
    for (unsigned char c : {'&', '"', '<', '>', '\n', '\r', '\xFF'}) s[c] = true;
    return s;
}();

}  // namespace

void appendEscaped(std::string& out, std::string_view text, bool quotes) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && !kSpecial[static_cast<std::uint8_t>(text[j])]) ++j;
        out.append(text.data() + i, j - i);
        if (j == text.size()) return;
        const char c = text[j];
        switch (c) {
            case '&': out += (j + 1 < text.size() && text[j + 1] == '#') ? "&" : "&amp;"; break;
            case '"': out += quotes ? "&quot;" : "\""; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\n': out += "&#xA;"; break;
            case '\r': out += "&#xD;"; break;
            default: out += ' '; break;  // 255, the no-break space
        }
        i = j + 1;
    }
}

std::string escapeXml(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendEscaped(out, text, quotes);
    return out;
}

namespace {

// The entity at the start of s (an "&" there), or 0 with c unchanged. No
// entity begins another, so the one whose second byte matches is the only
// one to compare.
std::size_t entityAt(std::string_view s, char& c) {
    if (s.size() < 4) return 0;
    const auto is = [&](std::string_view entity, char ch) {
        if (!s.starts_with(entity)) return std::size_t{0};
        c = ch;
        return entity.size();
    };
    switch (s[1]) {
        case '#': return s[3] == 'A' ? is("&#xA;", '\n') : is("&#xD;", '\r');
        case 'a': return s[2] == 'p' ? is("&apos;", '\'') : is("&amp;", '&');
        case 'q': return is("&quot;", '"');
        case 'l': return is("&lt;", '<');
        case 'g': return is("&gt;", '>');
        default: return 0;
    }
}

}  // namespace

std::string unescapeXml(std::string_view text) {
    std::string out(text);
    out.resize(unescapeXmlInPlace(out.data(), out.size()));
    return out;
}

std::size_t unescapeXmlInPlace(char* text, std::size_t size) {
    // Every entity is longer than its character, so the write position never
    // passes the read position.
    const std::string_view all(text, size);
    const void* first = std::memchr(text, '&', size);
    if (!first) return size;
    std::size_t w = static_cast<std::size_t>(static_cast<const char*>(first) - text);
    std::size_t r = w;
    while (r < size) {
        if (text[r] == '&') {
            char c = '&';
            const std::size_t n = entityAt(all.substr(r), c);
            text[w++] = n ? c : '&';
            r += n ? n : 1;
            continue;
        }
        // The run up to the next "&" moves as one piece.
        const void* amp = std::memchr(text + r, '&', size - r);
        const std::size_t e = amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text) : size;
        std::memmove(text + w, text + r, e - r);
        w += e - r;
        r = e;
    }
    return w;
}

}  // namespace kad
