// libFuzzer target: IniFile's loading of a text, with and without trimming,
// and its saved text loaded again, which must give the same groups and pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    if (size == 0) return 0;
    const bool trim = data[0] & 1;
    const std::string text(fuzz::text(data + 1, size - 1));
    const std::string name = (fuzz::scratchFolder() / "brak.ini").string();
    IniFile first;
    first.trim = trim;
    first.load(Value(name), Value(text));
    IniFile again;
    again.trim = trim;
    again.load(Value(name), Value(first.text() + "x"));  // never blank, so no file is read
    if (again.text() != first.text()) std::abort();
    return 0;
}
