// The xBase numbering of errors beyond the genCodes of Error.h: the string
// overflow genCode, and the subCodes xBase gives the errors of its functions,
// which raise() fills in for an error raised without one.
#pragma once

#include <string_view>

namespace kad {

// A text would grow past what the runtime builds (Replicate, Space, Pad, "+").
inline constexpr int EG_STROVERFLOW = 3;

// The subCode xBase numbers an error of this genCode raised by this function or
// operator with (names without regard to case), or 0 where it numbers none.
// The "does not exist" family (function, alias, variable, method, member) has
// one number whatever names it.
int xbaseSubCode(int genCode, std::string_view operation);

}  // namespace kad
