// Base64 of byte strings (the standard alphabet, "=" padding, no line breaks),
// as the mail and signing tools exchange documents and passwords.
#pragma once

#include <string>
#include <string_view>

namespace kad {

std::string ToBase64(std::string_view bytes);
// Ignores CR and LF; accepts text with or without its padding. Any other
// character outside the alphabet, a misplaced "=" or an impossible length
// raises the runtime's argument error, never a partial result.
std::string FromBase64(std::string_view text);

}  // namespace kad
