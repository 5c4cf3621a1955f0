// Haslo: the dialogs of the access password that protects the company data at
// rest: the prompt (inside the host's loading window during the start, as a
// modal window later), the window that takes a new password twice, the choice
// of the security level and the settings flow that sets the password or
// switches it off. Every window lives only while its method runs; passwords
// stay in memory and reach nothing but PoziomZabezpieczen:haslo.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Haslo : public virtual Object {
    KAD_CLASS(Haslo)
public:
    Haslo() = default;

    // One field or a list of one or two: the trimmed password, or "" after a message.
    static std::string pobierzHaslo(const Value& fields);
    // NIL when the user cancels.
    static Value poprosDoZapisania();
    static Value poprosDoOdczytania();
    static std::string wybierzPoziomZabezpieczen();
    static bool ustawienia();
};

}  // namespace kad
