// XbpSortowanie takes Bitmapa's constructor unchanged.
#include "browse/XbpSortowanie.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

KAD_REGISTER(XbpSortowanie, "XbpSortowanie") { c.parents<Bitmapa>(); }

}  // namespace kad
