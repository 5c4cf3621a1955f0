// The syntax tree the parser builds and the compiler turns into closures. Nodes
// own their children; positions are 1-based byte offsets into the expression text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

enum class AstKind : uint8_t {
    Literal,  // value
    Empty,    // a skipped argument or array element: NIL
    Array,    // {kids...}
    Block,    // {|params| kids...}; name holds the block's text
    Name,     // a bare identifier: local, field, private or public
    Field,    // alias->name ("FIELD": the selected work area; "M", "MEMVAR": a memory
              // variable); byArea: (kids[0])->name, kids[0] giving an area number or alias
    Aliased,  // alias->(kids.back()) with that area selected; byArea: (kids[0])->(kids[1])
    Macro,    // &name or &name.suffix (value holds the suffix), or &(kids[0]): the text
              // that gives, compiled and run in place
    Call,     // name(kids...)
    IIf,      // IIf/IF(cond, then, else), short-circuit
    Send,     // kids[0]:name(kids[1..]); hasArgs tells a call from a member read
    Index,    // kids[0][kids[1]]
    Assign,   // kids[0] := kids[1]; op set for a compound one (+= -= *= /= %=)
    Step,     // ++ or -- (op Add or Sub) of kids[0]; prefix tells ++x from x++
    Unary,    // op kids[0]
    Binary,   // kids[0] steps[0] kids[1] steps[1] kids[2] ..., folded from the left
    And,      // kids joined by .AND., short-circuit
    Or,       // kids joined by .OR., short-circuit
    List,     // (kids...): every one in turn, the last one's value
};

enum class Op : uint8_t { None, Add, Sub, Mul, Div, Mod, Pow, Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, Neg, Not };

struct AstNode;
using AstPtr = std::unique_ptr<AstNode>;

// One operator of a chain: it joins the value so far with the next kid.
struct AstStep {
    Op op = Op::None;
    uint32_t pos = 0;
};

struct AstNode {
    AstKind kind = AstKind::Empty;
    uint32_t pos = 0;
    Op op = Op::None;
    Value value;
    std::string name;
    std::string alias;
    bool hasArgs = false;
    bool prefix = false;
    bool byArea = false;
    std::vector<std::string> params;
    std::vector<AstPtr> kids;
    std::vector<AstStep> steps;  // Binary, And, Or: one fewer than kids
    int depth = 1;  // height of the subtree, bounded by the parser
};

}  // namespace kad
