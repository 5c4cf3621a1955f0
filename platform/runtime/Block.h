// Code blocks: callables over Value arguments. Missing parameters read as NIL and
// extra arguments are ignored, by the convention of the callee; C++ makes blocks
// from lambdas, the macro compiler from text (keeping the text for display).
// A block runs with the rights of the class whose method made it (see
// SenderScope); a block compiled from text has none beyond the exported.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/CallStack.h"
#include "platform/runtime/Value.h"

namespace kad {

class Block {
public:
    using Fn = std::function<Value(Args&)>;

    explicit Block(Fn fn, std::string source = {})
        : fn_(std::move(fn)), source_(std::move(source)), sender_(currentSender()) {}
    // A block with the rights of `sender` whoever makes it (null: exported only).
    Block(Fn fn, std::string source, const ClassInfo* sender)
        : fn_(std::move(fn)), source_(std::move(source)), sender_(sender) {}

    Value call(Args& args) const {
        SenderScope as(sender_);
        return fn_(args);
    }
    Value operator()(Args& args) const { return call(args); }
    template <class... A>
    Value operator()(A&&... a) const {
        Args args{Value(std::forward<A>(a))...};
        return call(args);
    }
    // The text the block was compiled from, or "" for blocks made in C++.
    const std::string& source() const { return source_; }

private:
    Fn fn_;
    std::string source_;
    const ClassInfo* sender_;
};

inline BlockRef makeBlock(Block::Fn fn, std::string source = {}) {
    return std::make_shared<Block>(std::move(fn), std::move(source));
}
// A block made from data (macro text): it never has a class's rights.
inline BlockRef makeDataBlock(Block::Fn fn, std::string source) {
    return std::make_shared<Block>(std::move(fn), std::move(source), nullptr);
}

// The n-th argument (0-based) or NIL when the caller passed fewer.
inline const Value& arg(const Args& args, std::size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

// Evaluates a block held in a value; a NIL or non-block value is skipped and gives NIL.
Value Eval(const Value& block, Args& args);
template <class... A>
Value Eval(const Value& block, A&&... a) {
    Args args{Value(std::forward<A>(a))...};
    return Eval(block, args);
}

}  // namespace kad
