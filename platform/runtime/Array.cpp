// Bounds-checked, 1-based element access.
#include "platform/runtime/Array.h"

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

[[noreturn]] void outOfBounds(std::size_t i, std::size_t size) {
    raiseError(EG_BOUND, "Przekroczenie zakresu tablicy"_cp, "[]",
               Value(std::to_string(i) + " / " + std::to_string(size)));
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
