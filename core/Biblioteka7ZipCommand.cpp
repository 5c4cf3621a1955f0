// A small tokenizer for the fixed grammar: a token is a run of non-blanks, or a
// switch or field whose value is between double quotation marks; a quotation
// mark anywhere else makes the whole command invalid.
#include "core/Biblioteka7ZipCommand.h"

namespace kad {

namespace {

// The quoted flag and the prefix are kept beside the text so that parse can tell the word -r from
// a file name "-r" in quotation marks.
struct Token {
    std::string prefix;  // "", "-o", "-p"
    std::string text;
    bool quoted = false;
};

std::optional<std::vector<Token>> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        // The prefix is split off only when a quotation mark follows it directly, so the branch
        // below then reads the value: -o"C:\Dane" gives prefix -o and text C:\Dane. A bare -pabc
        // stays an ordinary word and is not accepted as a password.
        if ((s.substr(i, 3) == "-o\"" || s.substr(i, 3) == "-p\"")) {
            t.prefix = std::string(s.substr(i, 2));
            i += 2;
        }
        if (s[i] == '"') {
            const auto end = s.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            t.text = std::string(s.substr(i + 1, end - i - 1));
            t.quoted = true;
            i = end + 1;
            if (i < s.size() && s[i] != ' ') return std::nullopt;  // a quote inside a field
        } else {
            auto end = s.find(' ', i);
            if (end == std::string_view::npos) end = s.size();
            t.text = std::string(s.substr(i, end - i));
            if (t.text.find('"') != std::string::npos) return std::nullopt;
            i = end;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A leading '-' is refused because the tool could read such a name as a switch.
bool isName(const Token& t) { return t.quoted && t.prefix.empty() && !t.text.empty() && t.text[0] != '-'; }
bool isWord(const Token& t, std::string_view w) { return !t.quoted && t.prefix.empty() && t.text == w; }

}  // namespace

std::optional<Biblioteka7ZipCommand> Biblioteka7ZipCommand::parse(std::string_view utf8) {
    auto tokens = tokenize(utf8);
    // Four tokens is the shortest packing form; the check also makes t[0] to t[3] valid to index
    // below.
    if (!tokens || tokens->size() < 4) return std::nullopt;
    const auto& t = *tokens;
    Biblioteka7ZipCommand c;
    std::size_t i = 0;
    if (isWord(t[0], "a")) {
        if (!isName(t[1]) || !isName(t[2]) || !isWord(t[3], "-r")) return std::nullopt;
        c.verb = 'a';
        c.archive = t[1].text;
        c.source = t[2].text;
        i = 4;
        // The two exclusions count only as a pair in this order; one alone stays unread and fails
        // the final length check.
        if (i + 1 < t.size() && isWord(t[i], "-x!*.ntx") && isWord(t[i + 1], "-x!*.cdx")) {
            c.excludeIndexes = true;
            i += 2;
        }
        if (i < t.size() && t[i].prefix == "-p") c.password = t[i++].text;
        return i == t.size() ? std::optional(c) : std::nullopt;
    }
    if (!isWord(t[0], "x") || !isName(t[1]) || t[2].prefix != "-o" || t[2].text.empty() || t[2].text[0] == '-')
        return std::nullopt;
    c.verb = 'x';
    c.archive = t[1].text;
    c.source = t[2].text;
    i = 3;
    // An unquoted token is never empty, so its first character can be read.
    if (i < t.size() && !t[i].quoted && t[i].prefix.empty() && t[i].text != "-r") {
        if (t[i].text[0] == '-') return std::nullopt;
        c.mask = t[i++].text;
    }
    // Exactly -r and the password must remain. With a mask, six tokens are needed: i moves from 3
    // to 4, and 4 + 2 = 6.
    if (i + 2 != t.size()) return std::nullopt;
    if (!isWord(t[i], "-r") || t[i + 1].prefix != "-p") return std::nullopt;
    c.password = t[i + 1].text;
    return c;
}

}  // namespace kad
