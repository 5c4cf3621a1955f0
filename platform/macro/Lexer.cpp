// The tokenizer. Every branch advances at least one byte, so it always ends, and
// no read goes past the text's end.
#include "platform/macro/Lexer.h"

#include <charconv>

#include "platform/macro/SourceText.h"
#include "platform/runtime/NameMap.h"

namespace kad {

namespace {

// These tests compare plain byte ranges, so the locale plays no part and a negative char is
// harmless. A byte above 127, such as an accented letter in code page 852, is neither word
// character nor blank; outside a literal it ends up in symbol()'s default case and raises.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Tokens after which "[" indexes; after any other, "[" opens a text literal.
bool endsOperand(Tok t) {
    // RBracket and RBrace are here so that a[1][2] and {1,2}[1] index. End is not, and last_
    // starts as End, so a text that begins with "[" begins with a literal.
    switch (t) {
        case Tok::Number: case Tok::String: case Tok::Name: case Tok::True: case Tok::False: case Tok::Nil:
        case Tok::Macro: case Tok::RParen: case Tok::RBracket: case Tok::RBrace: return true;
        default: return false;
    }
}

}  // namespace

// last_ changes only after next() returns, so symbol() still sees the preceding token there while
// it decides what "[" means. The position is not rewound, so a second call on the same Lexer gives
// just End.
std::vector<Token> Lexer::tokenize() {
    std::vector<Token> out;
    for (;;) {
        out.push_back(next());
        last_ = out.back().kind;
        if (last_ == Tok::End) return out;
    }
}

// The one place that moves i_, so a token's end is also where reading resumes. The text is a view
// into the SourceText, which must therefore outlive the tokens.
Token Lexer::make(Tok kind, std::size_t start, std::size_t end) {
    i_ = end;
    Token t;
    t.kind = kind;
    t.pos = static_cast<uint32_t>(start + 1);
    t.text = std::string_view(src_.text()).substr(start, end - start);
    return t;
}

Token Lexer::next() {
    const std::string& s = src_.text();
    while (i_ < s.size() && isBlank(s[i_])) ++i_;
    // End stands one past the last byte: for "ab" its pos is 3.
    if (i_ >= s.size()) return make(Tok::End, s.size(), s.size());
    const char c = s[i_];
    // Numbers are tried before dotted words, so ".5" is a number while ".T." goes on to dotted().
    if (isDigit(c) || (c == '.' && i_ + 1 < s.size() && isDigit(s[i_ + 1]))) return number(i_);
    if (c == '"' || c == '\'') return string(i_);
    if (isWordStart(c)) return word(i_);
    if (c == '.') return dotted(i_);
    return symbol(i_);
}

Token Lexer::number(std::size_t start) {
    const std::string& s = src_.text();
    std::size_t j = start;
    while (j < s.size() && isDigit(s[j])) ++j;
    // "1.AND." is the number 1 and .AND., so a dot belongs to the number only before a digit.
    if (j + 1 < s.size() && s[j] == '.' && isDigit(s[j + 1])) {
        ++j;
        while (j < s.size() && isDigit(s[j])) ++j;
    }
    // A letter or underscore right after the digits is refused, not split off: "12ab" raises at
    // its first digit, showing "12a". This also rules out exponents such as "1E5".
    if (j < s.size() && isWordStart(s[j])) src_.syntaxError(static_cast<uint32_t>(start + 1), s.substr(start, j + 1 - start));
    Token t = make(Tok::Number, start, j);
    const auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.number);
    // Digits and one dot always parse, so what fails here is a value out of range for a double.
    if (r.ec != std::errc()) src_.syntaxError(t.pos, t.text);
    return t;
}

// The first matching quote closes the literal; there is no escape, and a doubled quote gives two
// String tokens side by side.
Token Lexer::string(std::size_t start) {
    const std::string& s = src_.text();
    const char quote = s[start];
    const std::size_t close = s.find(quote, start + 1);
    if (close == std::string::npos) src_.syntaxError(static_cast<uint32_t>(start + 1), s.substr(start));
    // The token is made with its quotes, so that i_ passes the closing one, and then its text is
    // narrowed. For "ab" at offset 0, close is 3, reading resumes at 4 and the text is the 2 bytes
    // from offset 1.
    Token t = make(Tok::String, start, close + 1);
    t.text = std::string_view(s).substr(start + 1, close - start - 1);
    return t;
}

// Brackets do not nest: [a[b] ends at the first "]" and holds a[b.
Token Lexer::bracketString(std::size_t start) {
    const std::string& s = src_.text();
    const std::size_t close = s.find(']', start + 1);
    if (close == std::string::npos) src_.syntaxError(static_cast<uint32_t>(start + 1), s.substr(start));
    Token t = make(Tok::String, start, close + 1);
    t.text = std::string_view(s).substr(start + 1, close - start - 1);
    return t;
}

Token Lexer::macro(std::size_t start) {
    const std::string& s = src_.text();
    std::size_t j = start + 1;
    // Only the "&" is consumed, so the next call reads "(" as an ordinary LParen.
    if (j < s.size() && s[j] == '(') return make(Tok::MacroOpen, start, j);
    if (j >= s.size() || !isWordStart(s[j])) src_.syntaxError(static_cast<uint32_t>(start + 1), s.substr(start, 2));
    while (j < s.size() && isWordChar(s[j])) ++j;
    // The period ends the name and belongs to the macro; a suffix may follow it.
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && isWordChar(s[j])) ++j;
    }
    Token t = make(Tok::Macro, start, j);
    // Drops the "&" but keeps the period, even with no suffix: "&ab.cd" gives "ab.cd" and "&ab."
    // gives "ab.".
    t.text = t.text.substr(1);
    return t;
}

Token Lexer::word(std::size_t start) {
    const std::string& s = src_.text();
    std::size_t j = start;
    while (j < s.size() && isWordChar(s[j])) ++j;
    const std::string_view w = std::string_view(s).substr(start, j - start);
    // Only the whole word counts, so "nil" is Nil and "NILS" a Name.
    return make(namesEqual(w, "NIL") ? Tok::Nil : Tok::Name, start, j);
}

Token Lexer::dotted(std::size_t start) {
    const std::string& s = src_.text();
    struct Keyword { std::string_view text; Tok kind; };
    static constexpr Keyword keywords[] = {
        {".T.", Tok::True}, {".F.", Tok::False}, {".Y.", Tok::True}, {".N.", Tok::False},
        {".AND.", Tok::And}, {".OR.", Tok::Or}, {".NOT.", Tok::Not},
    };
    // substr() shortens itself at the end of the text, so a cut-off ".AN" simply fails to match.
    for (const auto& k : keywords)
        if (namesEqual(std::string_view(s).substr(start, k.text.size()), k.text))
            return make(k.kind, start, start + k.text.size());
    src_.syntaxError(static_cast<uint32_t>(start + 1), ".");
}

// Longer operators are tested before their first character alone, so "a--b" holds Dec, not two
// Minus tokens.
Token Lexer::symbol(std::size_t start) {
    const std::string& s = src_.text();
    const char c = s[start];
    const char d = start + 1 < s.size() ? s[start + 1] : '\0';
    const bool two = start + 1 < s.size();
    switch (c) {
        case '(': return make(Tok::LParen, start, start + 1);
        case ')': return make(Tok::RParen, start, start + 1);
        case '{': return make(Tok::LBrace, start, start + 1);
        case '}': return make(Tok::RBrace, start, start + 1);
        // After a Name, as in a[1], this is an index; after an operator, as in +[1], it is the
        // text "1".
        case '[': return endsOperand(last_) ? make(Tok::LBracket, start, start + 1) : bracketString(start);
        case ']': return make(Tok::RBracket, start, start + 1);
        case ',': return make(Tok::Comma, start, start + 1);
        case '|': return make(Tok::Pipe, start, start + 1);
        case '+':
            if (two && d == '=') return make(Tok::PlusAssign, start, start + 2);
            if (two && d == '+') return make(Tok::Inc, start, start + 2);
            return make(Tok::Plus, start, start + 1);
        case '*':
            if (two && d == '=') return make(Tok::StarAssign, start, start + 2);
            if (two && d == '*') return make(Tok::Power, start, start + 2);
            return make(Tok::Star, start, start + 1);
        case '^': return make(Tok::Power, start, start + 1);
        case '&': return macro(start);
        case '/': return two && d == '=' ? make(Tok::SlashAssign, start, start + 2) : make(Tok::Slash, start, start + 1);
        case '%':
            return two && d == '=' ? make(Tok::PercentAssign, start, start + 2) : make(Tok::Percent, start, start + 1);
        case '$': return make(Tok::Dollar, start, start + 1);
        // "#", "<>" and "!=" all become Ne, as "**" and "^" both become Power, so later stages see
        // one kind.
        case '#': return make(Tok::Ne, start, start + 1);
        case ':': return two && d == '=' ? make(Tok::Assign, start, start + 2) : make(Tok::Colon, start, start + 1);
        case '-':
            if (two && d == '>') return make(Tok::Arrow, start, start + 2);
            if (two && d == '=') return make(Tok::MinusAssign, start, start + 2);
            if (two && d == '-') return make(Tok::Dec, start, start + 2);
            return make(Tok::Minus, start, start + 1);
        case '=': return two && d == '=' ? make(Tok::EqEq, start, start + 2) : make(Tok::Eq, start, start + 1);
        case '!': return two && d == '=' ? make(Tok::Ne, start, start + 2) : make(Tok::Not, start, start + 1);
        case '<':
            if (two && d == '=') return make(Tok::Le, start, start + 2);
            if (two && d == '>') return make(Tok::Ne, start, start + 2);
            return make(Tok::Lt, start, start + 1);
        case '>': return two && d == '=' ? make(Tok::Ge, start, start + 2) : make(Tok::Gt, start, start + 1);
        // An unknown byte raises instead of being skipped; this includes a NUL outside a literal.
        default: src_.syntaxError(static_cast<uint32_t>(start + 1), s.substr(start, 1));
    }
}

}  // namespace kad
