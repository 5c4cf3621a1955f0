// Schema validation of a document through the auxiliary library's validator
// (the Quorvane bridge, reached by name), the shortening of its messages into
// short Polish texts, and the namespace-prefix strip of a document's text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class XMLDocument;

namespace xmlvalid {

// The namespace-URI prefixes cut out of validator messages, each with the
// number of characters after it that go with it, in the order they are cut.
// A setting: shipped with the authorities' published values, set by tests.
using Prefixes = std::vector<std::pair<std::string, std::size_t>>;
const Prefixes& defaultPrefixes();
Prefixes prefixes();
void setPrefixes(Prefixes p);

bool schemaValidate(XMLDocument& document, const Value& schema);
Value parseXmlValidationError(const Value& message);
Value ignoreNamespace(const Value& document);

}  // namespace xmlvalid
}  // namespace kad
