// The macro compiler's entry points: expression text (code page 852) to evaluable
// code, cached by text and options in a bounded, thread-safe LRU, so a text run
// again ("Diagnostyka()", a filter per record) is compiled once.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/macro/CompileOptions.h"
#include "platform/macro/Compiled.h"
#include "platform/runtime/Value.h"

namespace kad {

// Compiles (or finds in the cache) a text; a faulty or refused text raises Error.
std::shared_ptr<const Compiled> compile(std::string_view text, const CompileOptions& options = {});
Value evaluate(std::string_view text, const CompileOptions& options = {});
// A block from a text: a block literal gives that block, any other expression a
// block that evaluates it on each call (its arguments are ignored).
BlockRef compileBlock(std::string_view text, const CompileOptions& options = {});
// Assigns a value to the reference a text names ("Opcje:x", "FIELD->NAZWA", "ref").
void assign(std::string_view text, const Value& v, const CompileOptions& options = {});

// A literal that reads back as exactly these bytes, whatever they hold. It is
// made of quoted pieces joined by "+" and nothing else, so no byte of the text
// can become code.
std::string quoteLiteral(std::string_view bytes);

class MacroCompiler {
public:
    static constexpr std::size_t kDefaultCapacity = 2048;

    static MacroCompiler& instance();

    std::shared_ptr<const Compiled> compile(std::string_view text, const CompileOptions& options);
    std::size_t size() const;
    void clear();

private:
    MacroCompiler();
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace kad
