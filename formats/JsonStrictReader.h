// The strict JSON reader: exactly one RFC 8259 text, read into the same tree
// shape as the lenient reader (escapes decoded, texts converted to code page
// 852 character by character, numbers and null as their texts). Any violation
// raises an Error naming the line and the column where it was found.
#pragma once

#include <memory>
#include <string_view>

namespace kad {

class JsonObject;

namespace json {

// `utf8`: the text is UTF-8, checked and converted; false: it is already 852.
void readStrict(std::string_view text, bool utf8, const std::shared_ptr<JsonObject>& root);

}  // namespace json
}  // namespace kad
