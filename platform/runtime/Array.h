// Shared, mutable arrays with the runtime's 1-based indexing. An Array is always
// held through ArrayRef, so callers that change an element change it for everyone.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class Array {
public:
    Array() = default;
    explicit Array(std::size_t n) : items_(n) {}
    Array(std::initializer_list<Value> init) : items_(init) {}
    explicit Array(std::vector<Value> items) : items_(std::move(items)) {}

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // 1-based access; an index outside 1..size raises the runtime's bound error.
    Value& at(std::size_t i);
    const Value& at(std::size_t i) const;
    // 1-based access that answers NIL outside the bounds instead of raising.
    Value get(std::size_t i) const { return i >= 1 && i <= items_.size() ? items_[i - 1] : Value(); }

    void add(Value v) { items_.push_back(std::move(v)); }
    std::vector<Value>& items() { return items_; }
    const std::vector<Value>& items() const { return items_; }

private:
    std::vector<Value> items_;
};

inline ArrayRef makeArray(std::initializer_list<Value> init = {}) { return std::make_shared<Array>(init); }
inline ArrayRef makeArray(std::vector<Value> items) { return std::make_shared<Array>(std::move(items)); }
inline ArrayRef makeArrayOfSize(std::size_t n) { return std::make_shared<Array>(n); }

}  // namespace kad
