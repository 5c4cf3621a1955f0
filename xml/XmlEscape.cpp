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

constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&#xA;", '\n'}, {"&#xD;", '\r'}, {"&apos;", '\''}, {"&quot;", '"'},
    {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
};

// The entity at the start of s (an "&" there), or 0 with c unchanged.
std::size_t entityAt(std::string_view s, char& c) {
    for (const auto& [entity, ch] : kEntities) {
        if (s.substr(0, entity.size()) != entity) continue;
        c = ch;
        return entity.size();
    }
    return 0;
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
        char c = '&';
        const std::size_t n = text[r] == '&' ? entityAt(all.substr(r), c) : 0;
        text[w++] = n ? c : text[r];
        r += n ? n : 1;
    }
    return w;
}

}  // namespace kad
