// Splits expression text into tokens in one pass. Text literals ("...", '...' and
// [...] where "[" cannot index what stands before it) may hold any byte but their
// delimiter (CR, LF and NUL included); "&" outside them is macro substitution,
// "&name" (a period may end the name, and word characters after it are a
// suffix to the substituted text) or "&(". Words and dotted keywords match
// without regard to case.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kad {

class SourceText;

enum class Tok : uint8_t {
    End, Number, String, Name, True, False, Nil,
    Macro,      // &name or &name.suffix; text holds "name" or "name.suffix"
    MacroOpen,  // the "&" of "&(": the parenthesis follows as a token of its own
    LParen, RParen, LBrace, RBrace, LBracket, RBracket, Comma, Pipe, Colon, Assign, Arrow,
    Plus, Minus, Star, Slash, Percent, Power,
    PlusAssign, MinusAssign, StarAssign, SlashAssign, PercentAssign, Inc, Dec,
    Eq, EqEq, Ne, Lt, Le, Gt, Ge, Dollar, And, Or, Not,
};

struct Token {
    Tok kind = Tok::End;
    uint32_t pos = 0;        // 1-based byte position in the text
    std::string_view text;   // the token as written; for a String, its contents
    double number = 0;
};

class Lexer {
public:
    explicit Lexer(const SourceText& src) : src_(src) {}
    // The tokens of the whole text, ending with one End token; raises on a bad character.
    std::vector<Token> tokenize();

private:
    Token next();
    Token number(std::size_t start);
    Token string(std::size_t start);
    Token bracketString(std::size_t start);
    Token macro(std::size_t start);
    Token word(std::size_t start);
    Token dotted(std::size_t start);
    Token symbol(std::size_t start);
    Token make(Tok kind, std::size_t start, std::size_t end);

    const SourceText& src_;
    std::size_t i_ = 0;
    Tok last_ = Tok::End;  // the token before the one being read
};

}  // namespace kad
