// XbpComboBoxScalable: XbpComboBox with positions and sizes in logical units and a font
// sized for its factor (scaling/Scalable.h).
#pragma once

#include "platform/gui/XbpComboBox.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpComboBox, XbpComboBoxScalable)
