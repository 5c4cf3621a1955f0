// libFuzzer target: the import's values. Cells (the input cut at NUL bytes)
// enter mapping expressions only as literals, so an expression naming a
// column gives back exactly that cell's bytes whatever they hold, column
// names and quotes included; and any text converts to each field type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/DsvFile.h"
#include "formats/DsvImport.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const std::string_view input = fuzz::text(data, size);
    std::vector<std::string> cells;
    for (std::size_t from = 0; cells.size() < 3;) {
        const std::size_t nul = input.find('\0', from);
        cells.emplace_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
        if (nul == std::string_view::npos) break;
        from = nul + 1;
    }
    cells.resize(3);

    DsvImport imp;
    for (const char* type : {"N", "L", "D", "C", "M"}) {
        const Value v = imp.convertType(Value(cells[0]), type, "KOD");
        if (std::string(type) == "D" && !v.isDate()) std::abort();
    }

    DsvFile dsv;
    dsv.aHeader = makeArray({Value("Opis"), Value("Nazwa"), Value("Kwota")});
    dsv.aData = makeArray({Value(makeArray({Value(cells[0]), Value(cells[1]), Value(cells[2])}))});
    const auto expect = [&](const char* source, const std::string& bytes) {
        Value v;
        if (guarded([&] { v = imp.getData(dsv, source, 1); })) std::abort();
        if (!v.isText() || v.asText() != bytes) std::abort();
    };
    expect("&(\"Opis\")", cells[0]);
    expect("&(\"Kwota\")", cells[2]);
    expect("&(\"Opis + Nazwa + Kwota\")", cells[0] + cells[1] + cells[2]);
    return 0;
}
