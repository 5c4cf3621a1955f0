// KontrolaUzytkownikow: may the signed-in user run the named function? Every
// right is granted outside the network version and while the server leaves
// per-function rights off; otherwise the user's row, the user's general
// right, the group's row, the group's general right and the server default
// decide in that order. A function asked for the first time is registered in
// the user's rights table as undecided. Class methods only.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class KontrolaUzytkownikow : public virtual Object {
    KAD_CLASS(KontrolaUzytkownikow)
public:
    KontrolaUzytkownikow() = default;

    static bool dostep(const Value& right);
    static void zakoncz();
    // Hidden by name: opens the three tables once; false (nothing left open)
    // when one fails.
    static bool inicjalizuj();
};

}  // namespace kad
