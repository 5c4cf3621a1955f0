// Writing a text into a caller's buffer whose size the interface does not
// carry: each export knows its documented size, and never writes more than that
// many bytes, the terminating NUL included.
#pragma once

#include <cstddef>
#include <string_view>

// An exported function of one of the libraries, by its C name.
#define KAD_AUX_EXPORT extern "C" __attribute__((visibility("default")))

namespace kad {

void writeOut(char* buffer, std::size_t size, std::string_view text);

}  // namespace kad
