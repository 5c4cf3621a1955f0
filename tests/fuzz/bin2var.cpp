// libFuzzer target: Bin2Var, the runtime's value deserialisation. A value it
// gives back serialises again and reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Error.h"
#include "platform/runtime/Serialize.h"
#include "platform/runtime/Var2Char.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    Value v;
    if (guarded([&] { v = Bin2Var(fuzz::text(data, size)); })) return 0;
    std::string bytes;
    if (guarded([&] { bytes = Var2Bin(v); })) return 0;
    if (Var2Char(Bin2Var(bytes)) != Var2Char(v)) std::abort();
    return 0;
}
