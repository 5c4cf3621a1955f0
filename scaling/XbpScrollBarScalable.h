// XbpScrollBarScalable: XbpScrollBar with positions and sizes in logical units and a font
// sized for its factor (scaling/Scalable.h).
#pragma once

#include "platform/gui/XbpScrollBar.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpScrollBar, XbpScrollBarScalable)
