// The parser. Each step consumes at least one token or stops with an error, and
// the token list always ends with End, so it cannot loop or read past the end.
#include "platform/macro/Parser.h"

#include <algorithm>

#include "platform/macro/SourceText.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Binding powers, the higher binding tighter. They share one scale with the numbers in infixOf, so
// neither can be changed alone. .NOT. lies between .AND. (30) and the comparisons (50), so ".NOT.
// a = b" negates the comparison; negation lies above "^" (75), so "-2 ^ 2" is (-2) ^ 2 = 4.
constexpr int kAssignPower = 10;
constexpr int kNotPower = 40;
constexpr int kNegPower = 80;
constexpr int kPostfixPower = 90;

// Power 0 marks a token that is no infix operator, which ends the loop in expression(). For an
// assignment, op is the arithmetic of a compound one and None for plain ":=".
struct Infix {
    int power = 0;
    AstKind kind = AstKind::Binary;
    Op op = Op::None;
};

Infix infixOf(Tok t) {
    switch (t) {
        case Tok::Assign: return {kAssignPower, AstKind::Assign, Op::None};
        case Tok::PlusAssign: return {kAssignPower, AstKind::Assign, Op::Add};
        case Tok::MinusAssign: return {kAssignPower, AstKind::Assign, Op::Sub};
        case Tok::StarAssign: return {kAssignPower, AstKind::Assign, Op::Mul};
        case Tok::SlashAssign: return {kAssignPower, AstKind::Assign, Op::Div};
        case Tok::PercentAssign: return {kAssignPower, AstKind::Assign, Op::Mod};
        case Tok::Or: return {20, AstKind::Or, Op::None};
        case Tok::And: return {30, AstKind::And, Op::None};
        case Tok::Eq: return {50, AstKind::Binary, Op::Eq};
        case Tok::EqEq: return {50, AstKind::Binary, Op::ExactEq};
        case Tok::Ne: return {50, AstKind::Binary, Op::Ne};
        case Tok::Lt: return {50, AstKind::Binary, Op::Lt};
        case Tok::Le: return {50, AstKind::Binary, Op::Le};
        case Tok::Gt: return {50, AstKind::Binary, Op::Gt};
        case Tok::Ge: return {50, AstKind::Binary, Op::Ge};
        case Tok::Dollar: return {50, AstKind::Binary, Op::Contains};
        case Tok::Plus: return {60, AstKind::Binary, Op::Add};
        case Tok::Minus: return {60, AstKind::Binary, Op::Sub};
        case Tok::Star: return {70, AstKind::Binary, Op::Mul};
        case Tok::Slash: return {70, AstKind::Binary, Op::Div};
        case Tok::Percent: return {70, AstKind::Binary, Op::Mod};
        case Tok::Power: return {75, AstKind::Binary, Op::Pow};
        default: return {};
    }
}

// What may stand left of an assignment or take "++" and "--". A send counts only without
// parentheses: "o:x := 1" parses, "o:x() := 1" is a syntax error.
bool isReference(const AstNode& n) {
    return n.kind == AstKind::Name || n.kind == AstKind::Field || n.kind == AstKind::Index ||
           n.kind == AstKind::Macro || (n.kind == AstKind::Send && !n.hasArgs);
}

// Tokens that can begin an operand; after one of them "--" is a minus sign and
// a negation ("n--1" is n - -1), as it always was.
bool startsOperand(Tok t) {
    // Plus and Minus are absent, so in "n++ - 1" the "++" stays a postfix step.
    switch (t) {
        case Tok::Number: case Tok::String: case Tok::Name: case Tok::True: case Tok::False: case Tok::Nil:
        case Tok::Macro: case Tok::MacroOpen:
        case Tok::LParen: case Tok::LBrace: case Tok::Not: case Tok::Inc: case Tok::Dec: return true;
        default: return false;
    }
}

}  // namespace

// The whole text is tokenized before parsing starts. src is kept by reference and must outlive the
// parser.
Parser::Parser(const SourceText& src) : src_(src), toks_(Lexer(src).tokenize()) {}

// items() stops at the first token that is neither part of an expression nor a comma, so
// expect(End) is what rejects leftovers such as the "b" of "a b". An empty text is an error too,
// and a single expression comes back without a List around it.
AstPtr Parser::parse() {
    const uint32_t pos = peek().pos;
    std::vector<AstPtr> all = items(Tok::End, false);
    if (all.empty()) unexpected(peek());
    expect(Tok::End);
    if (all.size() == 1) return std::move(all.front());
    AstPtr list = make(AstKind::List, pos);
    list->kids = std::move(all);
    return finish(std::move(list));
}

// Looking past the end gives the last token, End, so peek(1) needs no bounds check.
const Token& Parser::peek(std::size_t ahead) const { return toks_[std::min(at_ + ahead, toks_.size() - 1)]; }

// Returns a copy, because splitStep() inserts into toks_ and could leave a reference dangling
// while a caller still uses its operator. The cursor stays on End once there.
Token Parser::take() {
    Token t = peek();
    if (at_ < toks_.size() - 1) ++at_;
    return t;
}

Token Parser::expect(Tok kind) {
    if (peek().kind != kind) unexpected(peek());
    return take();
}

void Parser::unexpected(const Token& t) const { src_.syntaxError(t.pos, t.text); }

AstPtr Parser::make(AstKind kind, uint32_t pos) {
    auto n = std::make_unique<AstNode>();
    n->kind = kind;
    n->pos = pos;
    return n;
}

// Call it once the kids are attached: the depth comes from theirs, which are already set. This
// limit is separate from nesting_, since "a[1][2][3]" gains a tree level per index in a loop,
// without deeper recursion in expression().
AstPtr Parser::finish(AstPtr n) {
    int deepest = 0;
    for (const auto& k : n->kids) deepest = std::max(deepest, k->depth);
    n->depth = deepest + 1;
    if (n->depth > kMaxDepth) src_.raise(EG_SYNTAX, "Zbyt złożone wyrażenie"_cp, {}, n->pos);
    return n;
}

// Reads an operand, then takes operators while they bind tighter than minPower. In "a + b * c" the
// right side of "+" is read with 60, so "*" (70) is taken into it; in "a - b - c" the second "-"
// (60) is not, and the outer loop applies it to a - b.
AstPtr Parser::expression(int minPower) {
    if (++nesting_ > kMaxDepth) src_.raise(EG_SYNTAX, "Zbyt złożone wyrażenie"_cp, {}, peek().pos);
    AstPtr left = prefix();
    for (;;) {
        const Token& t = peek();
        if (t.kind == Tok::Colon || t.kind == Tok::LBracket) {
            // The highest minPower passed in is kNegPower (80), so "-a[1]" negates the element,
            // not the array.
            if (kPostfixPower <= minPower) break;
            left = t.kind == Tok::Colon ? send(std::move(left)) : index(std::move(left));
            continue;
        }
        if (t.kind == Tok::Inc || t.kind == Tok::Dec) {
            // A postfix step needs a target and no operand after it. Otherwise, as in "5--3", the
            // token is split and the next round meets a plain "-", giving 5 - -3.
            if (isReference(*left) && !startsOperand(peek(1).kind)) {
                if (kPostfixPower <= minPower) break;
                const Token op = take();
                left = step(std::move(left), op, false);
                continue;
            }
            splitStep();  // a sign and a sign again
            continue;
        }
        const Infix in = infixOf(t.kind);
        // Equal power stops as well; that is what groups to the left. When an inner call stops
        // here, the operator stays under the cursor for the caller.
        if (in.power == 0 || in.power <= minPower) break;
        left = infix(std::move(left), take());
    }
    --nesting_;
    return left;
}

AstPtr Parser::infix(AstPtr left, const Token& op) {
    const Infix in = infixOf(op.kind);
    // In "a + b := 1" the left side is already the whole sum, so the error falls on ":=" before
    // the right side is read.
    if (in.kind == AstKind::Assign && !isReference(*left)) unexpected(op);
    // Assignment groups to the right, every other operator to the left.
    AstPtr right = expression(in.kind == AstKind::Assign ? in.power - 1 : in.power);
    // With the right side read at 9, "a := b := 1" lets the second ":=" (10) into it and becomes a
    // := (b := 1).
    if (in.kind == AstKind::Assign) {
        AstPtr n = make(in.kind, op.pos);
        n->op = in.op;
        n->kids.push_back(std::move(left));
        n->kids.push_back(std::move(right));
        return finish(std::move(n));
    }
    // A left operand that is itself a chain of the same kind grows by one step
    // instead of gaining a level: folding the kids from the left is exactly the
    // left-grouped tree, so a long flat chain ("KOD='A' .OR. KOD='B' ...") costs
    // no depth, and only real nesting counts against the limit.
    AstPtr chain = left->kind == in.kind && !left->steps.empty() ? std::move(left) : nullptr;
    // A chain may mix operators of one kind: "a * b + c" is kids a, b, c with steps "*", "+". Step
    // i joins the result so far with kid i + 1, and op holds just the first operator, so read the
    // steps instead.
    if (!chain) {
        chain = make(in.kind, op.pos);
        chain->op = in.op;
        chain->kids.push_back(std::move(left));
        chain->depth = chain->kids.front()->depth + 1;
    }
    // Kept up to date by hand, since finish() would go through all the kids again for each
    // operator added.
    chain->depth = std::max(chain->depth, right->depth + 1);
    chain->kids.push_back(std::move(right));
    chain->steps.push_back({in.op, op.pos});
    if (chain->depth > kMaxDepth) src_.raise(EG_SYNTAX, "Zbyt złożone wyrażenie"_cp, {}, op.pos);
    return chain;
}

AstPtr Parser::prefix() {
    const Token t = take();
    switch (t.kind) {
        case Tok::Number: {
            AstPtr n = make(AstKind::Literal, t.pos);
            n->value = NumberLiteral(t.number, t.text);
            return n;
        }
        case Tok::String: {
            AstPtr n = make(AstKind::Literal, t.pos);
            n->value = Value(t.text);
            return n;
        }
        case Tok::True:
        case Tok::False: {
            AstPtr n = make(AstKind::Literal, t.pos);
            n->value = Value(t.kind == Tok::True);
            return n;
        }
        case Tok::Nil: return make(AstKind::Literal, t.pos);
        // name() and braces() take their first token themselves, so the cursor goes back by one.
        case Tok::Name: --at_; return name();
        // Parentheses leave no node of their own, unless they hold a comma list. Before "->" the
        // inner expression selects the area, and the empty alias says so.
        case Tok::LParen: {
            AstPtr inner = parenthesized(t.pos);
            if (peek().kind != Tok::Arrow) return inner;
            take();
            return aliased({}, std::move(inner), t.pos);
        }
        case Tok::Macro: {
            AstPtr n = make(AstKind::Macro, t.pos);
            // Splits at the first dot: "AB.CD" gives name "AB" and value "CD". Without a dot, or
            // with nothing after it, the value is the empty text.
            const std::size_t dot = t.text.find('.');
            n->name = std::string(t.text.substr(0, dot));
            n->value = Value(dot == std::string_view::npos ? std::string_view() : t.text.substr(dot + 1));
            return n;
        }
        case Tok::MacroOpen: {
            AstPtr n = make(AstKind::Macro, t.pos);
            n->kids.push_back(parenthesized(expect(Tok::LParen).pos));
            return finish(std::move(n));
        }
        case Tok::LBrace: --at_; return braces();
        case Tok::Inc:
        case Tok::Dec: {
            // Postfix parts bind tighter, so "++a[1]" steps the element.
            AstPtr operand = expression(kNegPower);
            if (isReference(*operand)) return step(std::move(operand), t, true);
            if (t.kind == Tok::Inc) unexpected(t);
            // "--5" negates twice, as two signs always did.
            AstPtr inner = make(AstKind::Unary, t.pos + 1);
            inner->op = Op::Neg;
            inner->kids.push_back(std::move(operand));
            AstPtr n = make(AstKind::Unary, t.pos);
            n->op = Op::Neg;
            n->kids.push_back(finish(std::move(inner)));
            return finish(std::move(n));
        }
        case Tok::Minus:
        case Tok::Not: {
            AstPtr n = make(AstKind::Unary, t.pos);
            n->op = t.kind == Tok::Minus ? Op::Neg : Op::Not;
            n->kids.push_back(expression(t.kind == Tok::Minus ? kNegPower : kNotPower));
            return finish(std::move(n));
        }
        // "+" ends up here too, so there is no unary plus. End does as well, which reports "a +"
        // as cut short.
        default: unexpected(t);
    }
}

// Callers have already checked the target with isReference(), and `prefix` tells "++n" from "n++".
AstPtr Parser::step(AstPtr target, const Token& op, bool prefix) {
    AstPtr n = make(AstKind::Step, op.pos);
    n->op = op.kind == Tok::Inc ? Op::Add : Op::Sub;
    n->prefix = prefix;
    n->kids.push_back(std::move(target));
    return finish(std::move(n));
}

// The cursor must be on Inc or Dec and stays put: "--" at position 3 becomes "-" at 3 and "-" at
// 4. The second half is built before the first is cut, and the insert comes last because it can
// invalidate t.
void Parser::splitStep() {
    Token& t = toks_[at_];
    const Tok half = t.kind == Tok::Inc ? Tok::Plus : Tok::Minus;
    Token second = t;
    second.kind = half;
    second.pos = t.pos + 1;
    second.text = t.text.substr(1);
    t.kind = half;
    t.text = t.text.substr(0, 1);
    toks_.insert(toks_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, second);
}

AstPtr Parser::parenthesized(uint32_t openPos) {
    std::vector<AstPtr> all = items(Tok::RParen, false);
    // "()" is an error, unlike an empty argument list or array.
    if (all.empty()) unexpected(peek());
    expect(Tok::RParen);
    if (all.size() == 1) return std::move(all.front());
    AstPtr n = make(AstKind::List, openPos);
    n->kids = std::move(all);
    return finish(std::move(n));
}

// Called with "->" already taken. When the area is an expression it is the first kid, so
// "(n)->(x)" has kids n, x, while "K->(x)" has only x; byArea tells the two apart.
AstPtr Parser::aliased(std::string alias, AstPtr area, uint32_t pos) {
    AstPtr n;
    if (peek().kind == Tok::LParen) {
        n = make(AstKind::Aliased, pos);
        if (area) n->kids.push_back(std::move(area));
        n->kids.push_back(parenthesized(take().pos));
    } else {
        n = make(AstKind::Field, pos);
        n->name = std::string(expect(Tok::Name).text);
        if (area) n->kids.push_back(std::move(area));
    }
    // Must precede the move, after which alias has no dependable content.
    n->byArea = alias.empty();
    n->alias = std::move(alias);
    return finish(std::move(n));
}

AstPtr Parser::name() {
    const Token t = take();
    if (peek().kind == Tok::Arrow) {
        take();
        return aliased(std::string(t.text), nullptr, t.pos);
    }
    if (peek().kind != Tok::LParen) {
        AstPtr n = make(AstKind::Name, t.pos);
        n->name = std::string(t.text);
        return n;
    }
    take();
    const bool iif = namesEqual(t.text, "IIf") || namesEqual(t.text, "IF");
    AstPtr n = make(iif ? AstKind::IIf : AstKind::Call, t.pos);
    n->name = std::string(t.text);
    n->kids = items(Tok::RParen, true);
    const Token close = expect(Tok::RParen);
    // A missing third argument becomes Empty, so an IIf node that leaves here has exactly three
    // kids. A wrong count is reported at the closing parenthesis.
    if (iif && (n->kids.size() < 2 || n->kids.size() > 3)) unexpected(close);
    if (iif && n->kids.size() == 2) n->kids.push_back(make(AstKind::Empty, close.pos));
    return finish(std::move(n));
}

AstPtr Parser::braces() {
    const Token open = take();
    if (peek().kind == Tok::Pipe) return block(open.pos);
    AstPtr n = make(AstKind::Array, open.pos);
    // "{}" has no kids, while "{1,}" has two, the second Empty.
    n->kids = items(Tok::RBrace, true);
    expect(Tok::RBrace);
    return finish(std::move(n));
}

AstPtr Parser::block(uint32_t openPos) {
    expect(Tok::Pipe);
    AstPtr n = make(AstKind::Block, openPos);
    while (peek().kind != Tok::Pipe) {
        const Token p = expect(Tok::Name);
        // A repeated parameter name is an error at its second place.
        for (const auto& q : n->params)
            if (namesEqual(q, p.text)) unexpected(p);
        n->params.emplace_back(p.text);
        if (peek().kind != Tok::Comma) break;
        take();
    }
    expect(Tok::Pipe);
    n->kids = items(Tok::RBrace, false);
    const Token close = expect(Tok::RBrace);
    // Keeps the block's own source, braces included. Positions are 1-based: "{|x|x+1}" at the
    // start of the text has its braces at 1 and 8, giving substr(0, 8).
    n->name = src_.text().substr(openPos - 1, close.pos - openPos + 1);
    return finish(std::move(n));
}

// The receiver is the first kid and the arguments follow. hasArgs is needed because "o:m" and
// "o:m()" have the same kids.
AstPtr Parser::send(AstPtr receiver) {
    const Token colon = take();
    const Token msg = expect(Tok::Name);
    AstPtr n = make(AstKind::Send, colon.pos);
    n->name = std::string(msg.text);
    n->kids.push_back(std::move(receiver));
    if (peek().kind == Tok::LParen) {
        take();
        n->hasArgs = true;
        for (auto& a : items(Tok::RParen, true)) n->kids.push_back(std::move(a));
        expect(Tok::RParen);
    }
    return finish(std::move(n));
}

// "a[i, j]" wraps once per subscript: the node for i becomes the target of the node for j, whose
// position is the comma's.
AstPtr Parser::index(AstPtr target) {
    Token at = take();
    for (;;) {
        AstPtr n = make(AstKind::Index, at.pos);
        n->kids.push_back(std::move(target));
        n->kids.push_back(expression(0));
        target = finish(std::move(n));
        if (peek().kind != Tok::Comma) break;
        at = take();
    }
    expect(Tok::RBracket);
    return target;
}

// Leaves `close` for the caller to take, so a stray token fails in the caller's expect(). With
// allowEmpty, "a,,b" gives a, Empty, b and a lone "," gives two Empty nodes, but nothing at all
// gives no items.
std::vector<AstPtr> Parser::items(Tok close, bool allowEmpty) {
    std::vector<AstPtr> out;
    if (peek().kind == close) return out;
    for (;;) {
        const Token& t = peek();
        if (allowEmpty && (t.kind == Tok::Comma || t.kind == close))
            out.push_back(make(AstKind::Empty, t.pos));
        else
            out.push_back(expression(0));
        if (peek().kind != Tok::Comma) return out;
        take();
    }
}

}  // namespace kad
