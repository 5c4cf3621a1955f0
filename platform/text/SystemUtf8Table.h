// The bytes of code page 852 that the system's own 852 -> UTF-8 table maps.
// The table names 80 letters and signs (and the UTF-8 form adds Ţ, ţ and the
// soft hyphen); everything else of 0x80 and above (box drawing, ¤, đ, the
// accents, the no-break space) is a byte the system itself never converts, so
// a record holding one is not fit for UTF-8.
#pragma once

#include <cstdint>
#include <string_view>

namespace kad {

// True for ASCII and for every byte the system's UTF-8 table holds.
bool inSystemUtf8Table(std::uint8_t oem852);
// True when every byte of the text is.
bool allInSystemUtf8Table(std::string_view oem852);

}  // namespace kad
