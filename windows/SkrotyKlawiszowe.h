// SkrotyKlawiszowe: the one keyboard-shortcut handler every key of the
// application passes before its control. In a fixed order it tries the
// built-in and diagnostic keys, the shortcut keys of the focused dialog's
// controls, the user's macros of the company table SKROTY, the global keys
// of the quick-find bar, notes, help tip and options, and last the barcode
// reader. Class methods only; nothing is kept between keys.
#pragma once

#include <cstdint>

#include "platform/runtime/Object.h"

namespace kad {

class SkrotyKlawiszowe : public virtual Object {
    KAD_CLASS(SkrotyKlawiszowe)
public:
    SkrotyKlawiszowe() = default;

    // (key code, the event's second parameter, target) -> consumed
    static bool obsluz(int64_t key, const Value& mp2, const Value& target);
    // Searches the controls, last to first and depth first, for one whose shortcut is the key.
    static bool obsluzDlaOkna(const Value& controls, int64_t key);
    static bool wlaczone();

    static constexpr int64_t kHelpRequest = 134217731;
    static constexpr int64_t kActivate = 1048609;
};

}  // namespace kad
