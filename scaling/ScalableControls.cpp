// Registration of the wrappers declared in ScalableControls.h, one line each,
// in the order the system lists them.
#include "scaling/ScalableControls.h"

#include "scaling/ScalableRegistration.h"

// Each line defines one wrapper's class description, instantiates its template code here and
// publishes it while static objects are initialised. Initialisation within a source file follows
// the text, so the order of the lines is the order of publishing, unless other code asks for a
// wrapper's staticClass() earlier.
KAD_SCALABLE_REGISTER(XbpDialog, "XbpDialogScalable")
KAD_SCALABLE_REGISTER(XbpSLE, "XbpSleScalable")
KAD_SCALABLE_REGISTER(XbpMLE, "XbpMleScalable")
KAD_SCALABLE_REGISTER(XbpStatic, "XbpStaticScalable")
KAD_SCALABLE_REGISTER(XbpPushButton, "XbpPushButtonScalable")
KAD_SCALABLE_REGISTER(XbpComboBox, "XbpComboBoxScalable")
KAD_SCALABLE_REGISTER(XbpSpinButton, "XbpSpinButtonScalable")
KAD_SCALABLE_REGISTER(XbpCheckBox, "XbpCheckBoxScalable")
KAD_SCALABLE_REGISTER(XbpScrollBar, "XbpScrollBarScalable")
KAD_SCALABLE_REGISTER(XbpTabPage, "XbpTabPageScalable")
KAD_SCALABLE_REGISTER(XbpMultiCellGroup, "XbpMultiCellGroupScalable")
KAD_SCALABLE_REGISTER(XbpCellGroup, "XbpCellGroupScalable")
KAD_SCALABLE_REGISTER(XbpListBox, "XbpListBoxScalable")
KAD_SCALABLE_REGISTER(XbpTreeView, "XbpTreeViewScalable")
KAD_SCALABLE_REGISTER(XbpActiveXControl, "XbpActiveXControlScalable")
