// IsUtfFriendly: whether the current record of the selected work area holds
// only characters that the system's 852 -> UTF-8 table converts, in every
// text and memo field. The browses mark the rows that fail it.
#pragma once

namespace kad {

// True also with no work area selected (nothing to reject).
bool IsUtfFriendly();

}  // namespace kad
