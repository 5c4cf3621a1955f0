// libFuzzer target: the XML parser through the document's public load, then
// the writer on whatever tree came out (a broken text still gives a tree).
#include <cstddef>
#include <cstdint>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const std::string text(fuzz::text(data, size));
    guarded([&] {
        const Value doc = send(ClassObject("XMLDocument"), "new");
        send(doc, "load", Value(), text);
        send(doc, "save");
        send(doc, "destroy");
    });
    return 0;
}
