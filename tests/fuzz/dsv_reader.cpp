// libFuzzer target: DsvFile's loading of a file with the settings the first
// byte chooses (encoding, separator, quote-aware splitting, header, trimming,
// definitions), then every cell, column name and example of what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/DsvFile.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    if (size < 2) return 0;
    static const char* const encodings[] = {"Windows-1250", "OEM 852", "UTF-8", "UTF-8"};
    static const char* const separators[] = {";", ",", "|", "\t"};
    const uint8_t flags = data[0], more = data[1];
    const std::string path = fuzz::scratchFile("dane.csv", fuzz::text(data + 2, size - 2)).string();
    DsvFile r;
    r.encoding = encodings[flags & 3];
    r.separator = separators[(flags >> 2) & 3];
    r.smartSplit = flags & 16;
    r.hasHeader = flags & 32;
    r.trim = flags & 64;
    r.parseDefinitions = flags & 128;
    if (more & 1) r.rowSeparator = "\r\n";
    guarded([&] {
        if (!r.load(path)) return;
        for (int row = 0; row <= r.rowCount() + 1; ++row)
            for (int column = 0; column <= r.colCount() + 1; ++column) r.getData(Value(row), Value(column));
        for (int column = 1; column <= r.colCount() && column <= 64; ++column) {
            const std::string name = r.getColumn(Value(column));
            // A name finds its own column or an earlier one of the same name.
            const int pos = r.getColumnPos(Value(name));
            if (name.find(" <") == std::string::npos && (pos < 1 || pos > column)) std::abort();
            r.getExample(Value(column));
        }
    });
    DsvFile::SplitLines(fuzz::text(data + 2, size - 2), "\n", separators[more >> 6]);
    return 0;
}
