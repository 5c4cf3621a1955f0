// The scalable wrappers over the GUI library's controls, one line each: the
// class XbpStaticScalable is Scalable<XbpStatic>, and so on. The wrappers over
// classes of the system itself (browse, column, splitter bar, toolbar) are
// declared with their bases.
#pragma once

#include "platform/gui/XbpActiveXControl.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpListBox.h"
#include "platform/gui/XbpMLE.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpSpinButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/gui/XbpTreeView.h"
#include "scaling/Scalable.h"

KAD_SCALABLE(XbpDialog, XbpDialogScalable)
KAD_SCALABLE(XbpSLE, XbpSleScalable)
KAD_SCALABLE(XbpMLE, XbpMleScalable)
KAD_SCALABLE(XbpStatic, XbpStaticScalable)
KAD_SCALABLE(XbpPushButton, XbpPushButtonScalable)
KAD_SCALABLE(XbpComboBox, XbpComboBoxScalable)
KAD_SCALABLE(XbpSpinButton, XbpSpinButtonScalable)
KAD_SCALABLE(XbpCheckBox, XbpCheckBoxScalable)
KAD_SCALABLE(XbpScrollBar, XbpScrollBarScalable)
KAD_SCALABLE(XbpTabPage, XbpTabPageScalable)
KAD_SCALABLE(XbpMultiCellGroup, XbpMultiCellGroupScalable)
KAD_SCALABLE(XbpCellGroup, XbpCellGroupScalable)
KAD_SCALABLE(XbpListBox, XbpListBoxScalable)
KAD_SCALABLE(XbpTreeView, XbpTreeViewScalable)
KAD_SCALABLE(XbpActiveXControl, XbpActiveXControlScalable)
