// XbpMultiCellGroupScalable: XbpMultiCellGroup with positions and sizes in logical units and a font
// sized for its factor (scaling/Scalable.h).
#pragma once

#include "platform/gui/XbpMultiCellGroup.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpMultiCellGroup, XbpMultiCellGroupScalable)
