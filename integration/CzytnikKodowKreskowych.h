// CzytnikKodowKreskowych: the keyboard-wedge barcode scanner. Every key the
// shortcut handler leaves passes `obsluz`, which tells a scanner from a person
// by the speed of the digits, swallows a scan and its Enter, and posts the
// whole code to the dialog of the control that got the keys. The class also
// answers the rules of in-store EAN-13 codes carrying a price or a quantity.
// Class methods only; the scan being gathered lives in class variables.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class CzytnikKodowKreskowych : public virtual Object {
    KAD_CLASS(CzytnikKodowKreskowych)
public:
    CzytnikKodowKreskowych() = default;

    static constexpr int64_t kBarcodeEvent = 134217734;

    // (key code, unused, the control that got the key) -> the key is taken
    static bool obsluz(int64_t key, const Value& mp2, const Value& target);
    static bool isPriceEmbedded(const std::string& code);
    static bool isCountEmbedded(const std::string& code);
    static std::string normalizeEmbeddedBarcode(const std::string& code, bool itemCodeOnly = false);
    static double getPriceEmbedded(const std::string& code);
    static double getCountEmbedded(const std::string& code);
    static std::string checkDigit(const std::string& code);
    // Opens the settings window without waiting for it.
    static bool ustawienia();
};

}  // namespace kad
