// Recursive-descent (Pratt) parser from tokens to the syntax tree. Precedence, from
// loosest: ":=" and the compound assignments (right), .OR., .AND., .NOT./!, comparisons and "$", + -, * / %,
// ^ and ** (from the left), unary - and prefix ++/--, then sends, indexing (a[i, j] is a[i][j]), postfix ++/--,
// calls and "->". Nesting is bounded, so a hostile text gets a syntax error rather than exhausting the stack.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/macro/Ast.h"
#include "platform/macro/Lexer.h"

namespace kad {

class SourceText;

class Parser {
public:
    static constexpr int kMaxDepth = 256;

    explicit Parser(const SourceText& src);
    // The whole text: one expression, or a comma list of them.
    AstPtr parse();

private:
    AstPtr expression(int minPower);
    AstPtr prefix();
    AstPtr name();
    // After "->": a field, or "(" expressions ")" run in that area. The area is
    // the alias, or what `area` (an expression in parentheses) gives.
    AstPtr aliased(std::string alias, AstPtr area, uint32_t pos);
    // After "(": the expressions up to ")", a List when more than one.
    AstPtr parenthesized(uint32_t openPos);
    AstPtr braces();
    AstPtr block(uint32_t openPos);
    AstPtr send(AstPtr receiver);
    AstPtr index(AstPtr target);
    AstPtr infix(AstPtr left, const Token& op);
    AstPtr step(AstPtr target, const Token& op, bool prefix);
    // Turns the "++" or "--" under the cursor back into two signs.
    void splitStep();
    // Expressions up to `close`; `allowEmpty` turns a missing one into NIL.
    std::vector<AstPtr> items(Tok close, bool allowEmpty);

    AstPtr make(AstKind kind, uint32_t pos);
    AstPtr finish(AstPtr n);
    const Token& peek(std::size_t ahead = 0) const;
    Token take();
    Token expect(Tok kind);
    [[noreturn]] void unexpected(const Token& t) const;

    const SourceText& src_;
    std::vector<Token> toks_;
    std::size_t at_ = 0;
    int nesting_ = 0;
};

}  // namespace kad
