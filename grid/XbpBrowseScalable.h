// XbpBrowseScalable: the browse grid in logical 96-dpi units; it converts to
// screen pixels before the grid's own six-argument init, create and configure.
#pragma once

#include "grid/XbpBrowse.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpBrowse, XbpBrowseScalable)
