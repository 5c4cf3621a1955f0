// WydrukPrzegladarki: the printout of any browse as a table, through the
// host's print classes reached by name (Wydruk, ParametryWydruku,
// DrukarkaTabela). The whole printout runs inside the constructor: the
// visible columns share the page width in proportion to their built widths,
// every row of the data is collected, and the pages break at the bottom
// margin with both headers repeated.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class WydrukPrzegladarki : public virtual Object {
    KAD_CLASS(WydrukPrzegladarki)
public:
    WydrukPrzegladarki() = default;

    static constexpr double kPionSzer = 2110;
    static constexpr double kPionWys = 2960;
    static constexpr double kDolnyMargines = 110;

    // (browse, title, prepare flag, print key, company flag)
    Value init(Args& a);
};

}  // namespace kad
