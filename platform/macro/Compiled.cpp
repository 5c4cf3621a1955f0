// Running a compiled expression. Each run is a frame on the call stack named by
// its text, so ProcName and error reports show which expression was running,
// and runs with no class's rights: text from data reaches exported entries only,
// even when a method evaluates it.
#include "platform/macro/Compiled.h"

#include "platform/macro/SourceText.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

Compiled::Compiled(std::shared_ptr<const SourceText> src, Code code, Store store, bool blockLiteral)
    : src_(std::move(src)), code_(std::move(code)), store_(std::move(store)), blockLiteral_(blockLiteral) {}

const std::string& Compiled::text() const { return src_->text(); }

Value Compiled::evaluate() const {
    FrameGuard frame(nullptr, "", src_->text());
    return code_(nullptr);
}

void Compiled::assign(const Value& v) const {
    if (!store_) src_->raise(EG_SYNTAX, "Wyrażenie nie jest odwołaniem do zmiennej"_cp, src_->text(), 1);
    FrameGuard frame(nullptr, "", src_->text());
    store_(nullptr, v);
}

}  // namespace kad
