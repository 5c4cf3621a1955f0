// OknoLogowania: the reusable modal prompt for a server, a user and a
// password. `new` shows the window and runs its loop until it closes; the
// caller then reads lSukces and the three entries. A check block may decide
// whether the entries are good; without one any complete entry is accepted.
#pragma once

#include "windows/OknoModalne.h"

namespace kad {

class OknoLogowania : public OknoModalne {
    KAD_CLASS(OknoLogowania)
public:
    OknoLogowania() = default;

    // (cHost, cUzytkownik, cHaslo, bLogowanie, aUzytkownicy)
    Value init(Args& a);
    // The OK action: true when the entry was accepted and the window closed.
    bool logowanie(const Value& bLogowanie);

    Value aPole;
    bool lSukces{};
    Value cHost;
    Value cUzytkownik;
    Value cHaslo;

private:
    void fillUsers(const Value& list, const Value& users);
};

}  // namespace kad
