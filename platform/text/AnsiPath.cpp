// AnsiPath: the conversions are the code page tables.
#include "platform/text/AnsiPath.h"

#include <utility>

#include "platform/text/CodePage.h"

namespace kad {

AnsiPath AnsiPath::fromAnsi(std::string bytes1250) { return AnsiPath(std::move(bytes1250)); }

AnsiPath AnsiPath::fromOem(std::string_view text852) { return AnsiPath(ConvToAnsiCP(text852)); }

std::string AnsiPath::oem() const { return ConvToOemCP(bytes_); }

}  // namespace kad
