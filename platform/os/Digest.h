// SHA-256 digests as the system's file signatures use them: lower-case hex
// text, one form for making a digest and for checking it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kad {

// 64 lower-case hex digits of the bytes' SHA-256.
std::string sha256Hex(std::string_view bytes);
// The digest of a whole file (a 1250 path), or nothing when it cannot be read
// in full (FError says why).
std::optional<std::string> sha256FileHex(std::string_view path);

}  // namespace kad
