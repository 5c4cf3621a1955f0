// XbpBrowseScalable: the wrapper's registration.
#include "grid/XbpBrowseScalable.h"

#include "scaling/ScalableRegistration.h"

KAD_SCALABLE_REGISTER(XbpBrowse, "XbpBrowseScalable")
