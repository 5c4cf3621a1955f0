// libFuzzer target: PlikEpp's reading of an EPP file in either encoding, then
// a walk over every section and row, each field read as every type.
#include <cstddef>
#include <cstdint>

#include "formats/PlikEpp.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kad;
    if (size == 0) return 0;
    const std::string path = fuzz::scratchFile("plik.epp", fuzz::text(data + 1, size - 1)).string();
    guarded([&] {
        PlikEpp epp;
        epp.init(path);
        if (data[0] & 1) epp.setKodowanie(Value("OEM 852"));
        epp.wczytaj();
        int sections = 0;
        while (epp.nastepnaSekcja(Value()) && ++sections < 16) {
            int rows = 0;
            do {
                const int fields = static_cast<int>(epp.liczbaPol().toNumber());
                for (int n = 1; n <= fields + 1 && n <= 16; ++n)
                    for (const char* type : {"C", "N", "D", "L", "M"}) epp.pole(Value(n), Value(type), Value());
            } while (epp.nastepnyWiersz() && ++rows < 32);
        }
    });
    return 0;
}
