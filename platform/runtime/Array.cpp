// Bounds-checked, 1-based element access.
#include "platform/runtime/Array.h"

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// xBase's bound error of reading an element: "array access", subCode 1132.
[[noreturn]] void outOfBounds(std::size_t i, std::size_t size) {
    Error e("Przekroczenie zakresu tablicy"_cp, EG_BOUND, "array access");
    e.args = Value(std::to_string(i) + " / " + std::to_string(size));
    e.subCode = 1132;
    raise(std::move(e));
}

}  // namespace

Value& Array::at(std::size_t i) {
    if (i < 1 || i > items_.size()) outOfBounds(i, items_.size());
    return items_[i - 1];
}

const Value& Array::at(std::size_t i) const {
    if (i < 1 || i > items_.size()) outOfBounds(i, items_.size());
    return items_[i - 1];
}

}  // namespace kad
