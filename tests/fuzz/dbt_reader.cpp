// libFuzzer target: a DBT memo file as the table engine reads it: the header
// checked at open, then the texts of the first blocks and of a few far ones.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/Error.h"
#include "platform/table/MemoFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const auto path = fuzz::scratchFile("t.dbt", fuzz::text(data, size));
    guarded([&] {
        MemoFile memo;
        memo.open(path, "T.DBT", false, true);
        for (uint32_t block : {0u, 1u, 2u, 3u, 4u, 8u, 1000u, 0xFFFFFFFFu}) guarded([&] { memo.read(block); });
        memo.close();
    });
    return 0;
}
