// The JSON writer behind JsonDocument:save: the system's compact form, with
// names in double and texts in single quotation marks, in code page 852. A
// stack of its own keeps deep trees off the call stack.
#pragma once

#include <memory>
#include <string>

namespace kad {

class JsonObject;

namespace json {

// The text of a node; `whole` writes a document root's children side by side.
std::string write(const std::shared_ptr<JsonObject>& node, bool whole);
// The same text converted to UTF-8 as it is written (charRefs: the letters
// as character references), as XMLDocument::OEMtoUTF of write's text gives it.
std::string writeUtf8(const std::shared_ptr<JsonObject>& node, bool whole, bool charRefs);

}  // namespace json
}  // namespace kad
