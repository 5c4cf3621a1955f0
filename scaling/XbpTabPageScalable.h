// XbpTabPageScalable: XbpTabPage with positions and sizes in logical units and a font
// sized for its factor (scaling/Scalable.h).
#pragma once

#include "platform/gui/XbpTabPage.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpTabPage, XbpTabPageScalable)
