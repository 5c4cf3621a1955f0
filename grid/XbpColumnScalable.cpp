// XbpColumnScalable: the wrapper's registration.
#include "grid/XbpColumnScalable.h"

#include "scaling/ScalableRegistration.h"

KAD_SCALABLE_REGISTER(XbpColumn, "XbpColumnScalable")
