// SekcjaSieciowa: named critical sections between the workstations of a
// networked company. Holding a section is holding the record lock of its row
// in Serwer\Sekcje; the holder may enter again, and ILOSC counts the entries
// not yet left. A wait longer than a second shows a wait window from a second
// thread, which the caller may let the user cancel. Outside the network
// version, or without the section tables, every section is entered at once.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Signal;

class SekcjaSieciowa : public virtual Object {
    KAD_CLASS(SekcjaSieciowa)
public:
    SekcjaSieciowa() = default;

    // True when entered (or nothing to enter); false when the wait was
    // cancelled or broken off, and then nothing is held.
    static bool wejdz(const std::string& name, bool cancellable = false);
    // A name or an array of names; always true.
    static bool opusc(const Value& names);
    static void zakoncz();
    // The wait thread's body; `anuluj` may be null.
    static void oczekuj(const std::string& name, const std::shared_ptr<Signal>& anuluj,
                        const std::shared_ptr<Signal>& zablokowano, const std::shared_ptr<Signal>& watekZakonczony);
    // The wait window's text for the section `name` (oczekuj shows it).
    static std::string waitText(const std::string& name);
};

}  // namespace kad
