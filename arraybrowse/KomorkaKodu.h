// KomorkaKodu: the drop-down cell editor over entries that begin with a
// numeric code ("01 Kasa"): it stores the code of the chosen entry, and a
// choice from the list is stored at once, the editor reopening on the cell.
#pragma once

#include "arraybrowse/KomorkaZwijana.h"

namespace kad {

class KomorkaKodu : public KomorkaZwijana {
    KAD_CLASS(KomorkaKodu)
public:
    KomorkaKodu() = default;
    using KomorkaZwijana::create;

    Value pobierzDana() override;
    Value ustawDana(const Value& nKod) override;
    void itemSelected(const Value& mp1 = {}, const Value& mp2 = {}) override;

    // The code a text begins with: its first three characters read as a number.
    static double kod(const Value& text);
};

}  // namespace kad
