// The scalable wrappers over the GUI library's controls, all together, for
// the registration and the tests; library code includes the one header of
// the wrapper it uses. The wrappers over classes of the system itself
// (browse, column, splitter bar, toolbar) are declared with their bases.
#pragma once

#include "scaling/XbpActiveXControlScalable.h"
#include "scaling/XbpCellGroupScalable.h"
#include "scaling/XbpCheckBoxScalable.h"
#include "scaling/XbpComboBoxScalable.h"
#include "scaling/XbpDialogScalable.h"
#include "scaling/XbpListBoxScalable.h"
#include "scaling/XbpMleScalable.h"
#include "scaling/XbpMultiCellGroupScalable.h"
#include "scaling/XbpPushButtonScalable.h"
#include "scaling/XbpScrollBarScalable.h"
#include "scaling/XbpSleScalable.h"
#include "scaling/XbpSpinButtonScalable.h"
#include "scaling/XbpStaticScalable.h"
#include "scaling/XbpTabPageScalable.h"
#include "scaling/XbpTreeViewScalable.h"
