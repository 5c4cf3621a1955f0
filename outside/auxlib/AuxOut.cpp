// The one copy into a foreign buffer, cut to size - 1 bytes and terminated.
#include "outside/auxlib/AuxOut.h"

#include <algorithm>
#include <cstring>

namespace kad {

void writeOut(char* buffer, std::size_t size, std::string_view text) {
    if (!buffer || size == 0) return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace kad
