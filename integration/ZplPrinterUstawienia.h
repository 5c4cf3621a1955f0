// ZplPrinterUstawienia: the small window in which the user picks the label
// printer among the installed ones, prints a test label on it and goes on to
// the host's window of label scripts. The choice is one key of the options
// settings file, section "ZPL", key "Drukarka"; `odczytaj` is its only reader.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class ZplPrinterUstawienia : public OknoModalne {
    KAD_CLASS(ZplPrinterUstawienia)
public:
    ZplPrinterUstawienia() = default;

    Value init(Args& a);
    static Value odczytaj();
    bool zapisz();
    void ok();
    bool test();
    void skrypty();
    // The chosen printer: "" for "<Brak>".
    std::string drukarka() const;

private:
    Value oDrukarka;
    Value oOK;
    Value oTest;
    Value oSkrypty;
    Value oAnuluj;
};

}  // namespace kad
