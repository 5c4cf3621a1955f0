// Logowanie: the login of the network version against the server tables
// SERWER, UZYTK and GRUPA on the server's share. It checks that the server
// runs and names this program's version, builds the SQL manager from the
// server's SQL rows, keeps the user's row locked until logout, remembers the
// recent servers and users, and brings the workstation to the server's
// version (the update from the share). One login per process: class methods
// and class variables only.
#pragma once

#include <string>
#include <utility>

#include "platform/runtime/Object.h"

namespace kad {

class Logowanie : public virtual Object {
    KAD_CLASS(Logowanie)
public:
    Logowanie() = default;

    // True when signed in (at once for lLocalOnly); otherwise false, with the
    // reason in cBlad. The server name is in the Windows code page.
    static bool zaloguj(bool lLocalOnly, const std::string& server, const Value& user, const Value& password);
    static bool wyloguj();
    // False when the server's table is missing or cannot be opened; NIL otherwise.
    static Value uaktualnienie(const std::string& server);
    static void aktualizuj(const Value& server, const Value& user);

    static std::string uzytkownik();
    static std::string grupa();
    static std::string uzytkownikNazwa();
    static std::string dostepUzytkownik();
    static std::string dostepGrupa();

    // The start-up login dialog; returns once a login succeeded. Closing or
    // cancelling it ends the program.
    static void oknoLogowania(bool lLocalOnly);

    // {server folder, share name} of a server name.
    static std::pair<std::string, std::string> hostToSerwer(const std::string& server);
    // True when an installer or package of that name was found and started.
    static bool uruchomUaktualnienie(const std::string& folder, const std::string& name);
};

}  // namespace kad
