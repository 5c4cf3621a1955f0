// PoziomZabezpieczen: the protected data archive. Between runs the whole root
// data folder can exist only as the password-packed "Archiwum\Dane.zip" of the
// program folder: inicjalizacja tests the password and unpacks at start,
// deinicjalizacja packs and erases at close, wylaczHaslo switches the
// protection off. The level and the password of the run live in class
// variables, in memory only; the password is never written anywhere.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class PoziomZabezpieczen : public virtual Object {
    KAD_CLASS(PoziomZabezpieczen)
public:
    PoziomZabezpieczen() = default;

    static bool inicjalizacja();
    static bool deinicjalizacja();
    static bool wylaczHaslo();

    // The class variables poziom, haslo and ostatnieHaslo.
    static std::string variable(const char* name);
    static void setVariable(const char* name, const std::string& value);
};

}  // namespace kad
