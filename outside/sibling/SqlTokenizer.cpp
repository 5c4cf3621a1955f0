// One pass over the text; every byte lands in exactly one token.
#include "outside/sibling/SqlTokenizer.h"

#include "platform/runtime/Error.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

bool wordStart(unsigned char c) { return c == '_' || c == '@' || c == '#' || isAlpha852(c); }
bool wordChar(unsigned char c) { return wordStart(c) || c == '$' || isDigit852(c); }
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void unterminated(const char* what) {
    raiseError(EG_SYNTAX, "Niezakończony "_cp + what + " w zapytaniu SQL", "SqlDialect");
}

}  // namespace

// Only the token's side is folded, so `upper` must already be in capitals. A bracketed [FROM] is
// not a Word and never matches a keyword.
bool SqlToken::isWord(std::string_view upper) const {
    if (kind != Word || text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper852(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i])) return false;
    return true;
}

std::vector<SqlToken> SqlTokenizer::tokenize(std::string_view s) {
    std::vector<SqlToken> out;
    int depth = 0;
    std::size_t i = 0;
    // Stamps the token with the depth at this moment and then moves i, so `end` must lie beyond i
    // or the loop would not advance.
    const auto push = [&](SqlToken::Kind k, std::size_t end) {
        out.push_back({k, std::string(s.substr(i, end - i)), depth});
        i = end;
    };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            std::size_t e = i;
            while (e < s.size() && (s[e] == ' ' || s[e] == '\t' || s[e] == '\r' || s[e] == '\n')) ++e;
            push(SqlToken::Blank, e);
        } else if (c == '\'') {
            std::size_t e = i + 1;
            for (;; ++e) {
                if (e >= s.size()) unterminated("tekst");
                if (s[e] != '\'') continue;
                // A doubled quote stays inside the literal: in 'it''s' the quotes at 3 and 4 are
                // stepped over together and the one at 6 ends the token.
                if (e + 1 < s.size() && s[e + 1] == '\'') {
                    ++e;
                    continue;
                }
                break;
            }
            push(SqlToken::Literal, e + 1);
        } else if (c == '[' || c == '"') {
            const char close = c == '[' ? ']' : '"';
            const std::size_t e = s.find(close, i + 1);
            if (e == std::string_view::npos) unterminated("identyfikator");
            push(c == '[' ? SqlToken::Bracketed : SqlToken::Quoted, e + 1);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t e = s.find("*/", i + 2);
            if (e == std::string_view::npos) unterminated("komentarz");
            push(SqlToken::Comment, e + 2);
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            // The newline is left for the next Blank token. A line comment may also end with the
            // text, so this kind raises nothing.
            const std::size_t e = s.find('\n', i);
            push(SqlToken::Comment, e == std::string_view::npos ? s.size() : e);
        } else if (digit(c) || (c == '.' && i + 1 < s.size() && digit(static_cast<unsigned char>(s[i + 1])))) {
            std::size_t e = i;
            while (e < s.size() && (digit(static_cast<unsigned char>(s[e])) || s[e] == '.')) ++e;
            push(SqlToken::Number, e);
        } else if (wordStart(c)) {
            std::size_t e = i;
            while (e < s.size() && wordChar(static_cast<unsigned char>(s[e]))) ++e;
            push(SqlToken::Word, e);
        } else {
            static const char* const pairs[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>"};
            std::size_t e = i + 1;
            for (const char* p : pairs)
                if (s.substr(i, 2) == p) e = i + 2;
            // Closing before the push and opening after it gives both parentheses the outer depth:
            // a(b) yields 0, 0, 1, 0.
            if (c == ')') --depth;
            push(SqlToken::Punct, e);
            if (c == '(') ++depth;
        }
    }
    return out;
}

std::string SqlTokenizer::join(const std::vector<SqlToken>& tokens) {
    std::string s;
    for (const SqlToken& t : tokens) s += t.text;
    return s;
}

std::size_t SqlTokenizer::next(const std::vector<SqlToken>& tokens, std::size_t i) {
    for (++i; i < tokens.size(); ++i)
        if (!tokens[i].skippable()) return i;
    return tokens.size();
}

std::size_t SqlTokenizer::previous(const std::vector<SqlToken>& tokens, std::size_t i) {
    // The test comes before the decrement, so i = 0 ends the loop without wrapping around.
    while (i-- > 0)
        if (!tokens[i].skippable()) return i;
    return tokens.size();
}

}  // namespace kad
