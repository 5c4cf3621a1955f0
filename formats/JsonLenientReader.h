// The lenient JSON reader behind JsonDocument:load: names and texts in double or
// single quotation marks, bare names and scalars, numbers and null kept as
// text, and whatever part of a tree malformed text allows. It fails only on a
// colon where a key's value should stand; its own stack of calls keeps any
// depth off the call stack.
#pragma once

#include <memory>
#include <string_view>

namespace kad {

class JsonObject;

namespace json {

// Reads `text` (code page 852, line breaks and tabs already removed) into
// `root`; raises a syntax Error for a colon where a value should stand.
void readLenient(std::string_view text, const std::shared_ptr<JsonObject>& root);

}  // namespace json
}  // namespace kad
