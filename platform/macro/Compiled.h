// A compiled expression: a tree of closures over the runtime, built once and run
// as often as needed, from any thread (it holds no mutable state). A text that is
// a reference (a name, FIELD->X, alias->X, obj:member) can also be assigned.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class SourceText;

// The locals of one running code block: its parameters, and the frame of the
// block it was made in, so inner blocks share (not copy) the outer ones' locals.
struct LocalFrame {
    std::vector<Value> slots;
    std::shared_ptr<LocalFrame> parent;
};
using FrameRef = std::shared_ptr<LocalFrame>;

using Code = std::function<Value(const FrameRef&)>;
using Store = std::function<void(const FrameRef&, const Value&)>;

class Compiled {
public:
    Compiled(std::shared_ptr<const SourceText> src, Code code, Store store, bool blockLiteral);

    Value evaluate() const;
    // Assigns the reference the text names; raises when the text is not one.
    void assign(const Value& v) const;
    // The text is a code block literal as a whole ("{|x| ...}").
    bool isBlockLiteral() const { return blockLiteral_; }
    const std::string& text() const;

private:
    std::shared_ptr<const SourceText> src_;
    Code code_;
    Store store_;
    bool blockLiteral_;
};

}  // namespace kad
