// The tokens of a T-SQL text: words, [bracketed] and "quoted" names, '...'
// literals ('' doubled inside), numbers, /*...*/ and -- comments, blanks and
// punctuation. Concatenating the tokens' texts gives the input back byte for
// byte, so rewriting a statement is replacing tokens and literals and comments
// stay exactly as typed. An unterminated literal, name or comment raises.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kad {

struct SqlToken {
    enum Kind { Word, Bracketed, Quoted, Literal, Number, Comment, Blank, Punct };
    Kind kind;
    std::string text;
    int depth = 0;  // parentheses open before this token

    bool isWord(std::string_view upper) const;  // a word equal to `upper`, any case
    bool is(std::string_view punct) const { return kind == Punct && text == punct; }
    bool skippable() const { return kind == Blank || kind == Comment; }
};

class SqlTokenizer {
public:
    static std::vector<SqlToken> tokenize(std::string_view text);
    static std::string join(const std::vector<SqlToken>& tokens);
    // The index of the next token after i that is not a blank or comment, or size().
    static std::size_t next(const std::vector<SqlToken>& tokens, std::size_t i);
    static std::size_t previous(const std::vector<SqlToken>& tokens, std::size_t i);  // size() when none
};

}  // namespace kad
