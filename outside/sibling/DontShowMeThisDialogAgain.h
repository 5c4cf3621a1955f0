// DontShowMeThisDialogAgain: whether the user hid a notice for good. It reads
// and writes the rows of PytaniaIPowiadomienia, the one per-user store.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class DontShowMeThisDialogAgain : public virtual Object {
    KAD_CLASS(DontShowMeThisDialogAgain)
public:
    // True when a row of that text has its show flag false.
    static bool get(const std::string& text);
    // Hides (or shows again) the text, keeping the rest of its row.
    static bool set(const std::string& text, bool hide);
};

}  // namespace kad
