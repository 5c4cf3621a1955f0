// Turns a syntax tree into a tree of closures (Compiled). What is fixed by the text
// is settled here: locals of code blocks become frame slots, operators their
// functions, IIf() a branch; what may change between runs (fields, variables,
// the text "&" substitutes) is looked up when it runs, and a called function is
// found once and followed through the registry's changes.
// Restricted compile options are enforced here, before anything runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/macro/Ast.h"
#include "platform/macro/CompileOptions.h"
#include "platform/macro/Compiled.h"

namespace kad {

class SourceText;

// A reference's read-change-write in one run: the change gets the value there
// and answers the one written, which update answers too.
using Change = std::function<Value(const Value&)>;
using Update = std::function<Value(const FrameRef&, const Change&)>;

class Compiler {
public:
    Compiler(std::shared_ptr<const SourceText> src, CompileOptions options);
    std::shared_ptr<const Compiled> compile(const AstNode& root);

private:
    Code code(const AstNode& n);
    Store store(const AstNode& n);
    Update update(const AstNode& n);
    void check(const AstNode& n) const;

    Code literal(const AstNode& n);
    Code array(const AstNode& n);
    Code block(const AstNode& n);
    Code name(const AstNode& n);
    Code field(const AstNode& n);
    Code aliased(const AstNode& n);
    Code macro(const AstNode& n);
    // What gives a macro's text: its variable, or its expression.
    Code macroSource(const AstNode& n);
    // classFunction: the call makes a class (`Name():New()`), so an unknown name is a class.
    Code call(const AstNode& n, bool classFunction = false);
    Code iif(const AstNode& n);
    Code send(const AstNode& n);
    Code index(const AstNode& n);
    Code assignment(const AstNode& n);
    Code stepping(const AstNode& n);
    Code unary(const AstNode& n);
    Code binary(const AstNode& n);
    Code logic(const AstNode& n);
    Code list(const AstNode& n);
    std::vector<Code> codes(const AstNode& n, std::size_t from = 0);

    // Where a block parameter of that name lives: frames up, and slot. False when
    // no enclosing block declares it.
    bool findLocal(std::string_view name, int& up, int& slot) const;
    [[noreturn]] void refuse(const AstNode& n, std::string_view why) const;

    std::shared_ptr<const SourceText> src_;
    CompileOptions options_;
    // Parameter lists of the enclosing blocks that have parameters, innermost last.
    std::vector<const std::vector<std::string>*> scopes_;
};

}  // namespace kad
