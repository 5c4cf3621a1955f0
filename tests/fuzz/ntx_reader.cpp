// libFuzzer target: an NTX order file as the table engine reads it: the
// header at open, then its pages through a walk in both directions, a seek
// and the full structural check. Pages that point anywhere must end in an
// Error, never in a loop or a read out of bounds.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/Error.h"
#include "platform/table/NtxIndex.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const auto path = fuzz::scratchFile("t.ntx", fuzz::text(data, size));
    guarded([&] {
        NtxIndex ntx;
        ntx.open(path, "T.NTX", false, true);
        NtxEntry e;
        int steps = 0;
        guarded([&] {
            for (bool more = ntx.first(e); more && steps < 2000; more = ntx.next(e)) ++steps;
        });
        guarded([&] {
            for (bool more = ntx.last(e); more && steps < 4000; more = ntx.prev(e)) ++steps;
        });
        guarded([&] { ntx.seek("M", false, e); });
        guarded([&] { ntx.keyCount(); });
        guarded([&] { ntx.verify(100000); });
        ntx.close();
    });
    return 0;
}
