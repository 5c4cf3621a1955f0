// libFuzzer target: JsonDocument's reading of a text by the lenient and the
// strict reader (the first byte chooses which, and whether the text is UTF-8),
// then the queries and the writer on whatever tree came out.
#include <cstddef>
#include <cstdint>

#include "formats/JsonDocument.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    if (size == 0) return 0;
    const bool strict = data[0] & 1;
    const bool utf8 = data[0] & 2;
    const std::string text(fuzz::text(data + 1, size - 1));
    JsonDocument doc;
    // A strict read raises on a broken text and keeps the previous tree.
    guarded([&] { doc.load(Value(), Value(text), Value(utf8), Value(strict)); });
    doc.select("a/b");
    doc.findSingleNode("a");
    doc.save();
    doc.save(Value(), Value(), Value("Windows-1250"));
    return 0;
}
