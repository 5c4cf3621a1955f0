// Sekwencja: numbers from named counters that every workstation of a company
// shares, kept in the company table SEKW (NAZWA C20, NUMER). The record lock of
// a name's row covers the read, increment and write of its number; the first
// row of a new name is made under the table's file lock.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Sekwencja : public virtual Object {
    KAD_CLASS(Sekwencja)
public:
    Sekwencja() = default;

    // The name padded with spaces to 20 characters; a longer name is not cut.
    static std::string klucz(const std::string& name);
    // The next number: one more than the larger of the stored number and the
    // number to exceed; stored before it is returned. Raises an Error when SEKW
    // cannot be opened, so that no number is handed out without being stored.
    static double pobierz(const std::string& name, double exceed = 0);
};

}  // namespace kad
