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

std::string unescapeXml(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&#xA;", '\n'}, {"&#xD;", '\r'}, {"&apos;", '\''}, {"&quot;", '"'},
        {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const void* amp = std::memchr(text.data() + i, '&', text.size() - i);
        const std::size_t j = amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text.data()) : text.size();
        out.append(text.data() + i, j - i);
        if (j == text.size()) break;
        i = j + 1;
        out += '&';
        for (const auto& [entity, c] : kEntities) {
            if (text.substr(j, entity.size()) != entity) continue;
            out.back() = c;
            i = j + entity.size();
            break;
        }
    }
    return out;
}

}  // namespace kad
