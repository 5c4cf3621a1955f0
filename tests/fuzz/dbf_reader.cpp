// libFuzzer target: a DBF file's header and field descriptors as the table
// engine checks them at open, then every field of the first records decoded.
// A broken file must be refused with an Error, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/table/DbfFile.h"
#include "platform/table/FieldCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    const auto path = fuzz::scratchFile("t.dbf", fuzz::text(data, size));
    guarded([&] {
        DbfFile dbf;
        dbf.open(path, "T.DBF", false);
        dbf.readStructure();
        std::vector<char> record(dbf.recordLength());
        const uint32_t n = dbf.count() < 16 ? dbf.count() : 16;
        for (uint32_t recno = 1; recno <= n; ++recno) {
            if (guarded([&] { dbf.readRecord(recno, record.data()); })) continue;
            for (const FieldInfo& f : dbf.fields()) {
                if (f.type == 'M') {
                    FieldCodec::memoBlock(f, record.data() + f.offset);
                    continue;
                }
                guarded([&] { FieldCodec::decode(f, record.data() + f.offset); });
            }
        }
        dbf.close();
    });
    return 0;
}
