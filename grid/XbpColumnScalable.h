// XbpColumnScalable: the browse column in logical 96-dpi units; it converts to
// screen pixels on the way in and back on the way out (position and size).
#pragma once

#include "grid/XbpColumn.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpColumn, XbpColumnScalable)
