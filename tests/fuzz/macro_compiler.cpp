// libFuzzer target: the macro compiler. Any text compiles or raises Error; a
// text that compiles is also run with calls, sends and assignment refused, so
// the evaluator is tried without reaching the host or the file system.
#include <cstddef>
#include <cstdint>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    static const CompileOptions sealed = [] {
        CompileOptions o;
        o.allowedCalls = std::vector<std::string>{};
        o.noAssign = true;
        o.noSends = true;
        return o;
    }();
    const std::string_view text = fuzz::text(data, size);
    guarded([&] { compile(text); });
    guarded([&] { evaluate(text, sealed); });
    // The compiled texts are cached; a long run must not grow without bound.
    MacroCompiler::instance().clear();
    return 0;
}
