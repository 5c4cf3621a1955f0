// XbpSortowanie: the sort-arrow picture of a table browse heading, a Bitmapa
// loaded with a picture number of the icon library for the display scale.
#pragma once

#include "scaling/Bitmapa.h"

namespace kad {

class XbpSortowanie : public Bitmapa {
    KAD_CLASS(XbpSortowanie)
public:
    XbpSortowanie() = default;
};

}  // namespace kad
