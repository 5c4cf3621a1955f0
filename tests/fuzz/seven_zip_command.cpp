// libFuzzer target: the 7-Zip command parser. Whatever it accepts must hold
// no field that the tool would read as a switch or that breaks out of quotes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Biblioteka7ZipCommand.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const auto c = Biblioteka7ZipCommand::parse(fuzz::text(data, size));
    if (!c) return 0;
    if (c->verb != 'a' && c->verb != 'x') std::abort();
    for (const std::string* field : {&c->archive, &c->source, &c->mask}) {
        if (field->find('"') != std::string::npos) std::abort();
        if (!field->empty() && field->front() == '-') std::abort();
    }
    return 0;
}
