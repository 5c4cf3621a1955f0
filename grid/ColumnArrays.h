// The two exported functions that keep arrays of column numbers in order:
// AINSNUMBERED puts a number at its sorted place, ADJUSTCOLUMNARRAYS renumbers
// a grid's three area arrays after a column was inserted or deleted.
#pragma once

#include "platform/runtime/Value.h"

namespace kad {

class XbpBrowse;

// Inserts v after every element not greater than it; answers the same array.
Value AINSNUMBERED(const Value& a, const Value& v);
// A negative step (a column deleted at p) lowers every number above p; any
// other step (a column inserted at p) raises every number from p on.
void ADJUSTCOLUMNARRAYS(XbpBrowse& grid, int p, int d = -1);

}  // namespace kad
