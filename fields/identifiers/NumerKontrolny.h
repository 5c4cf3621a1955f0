// The shape the REGON and ILN fields share: a digits-only entry with a check
// button at its right end, register buttons beside it, the check of the
// number by its check digit with its messages, and the register lookup. Each
// field keeps its own buttons and switch; only the kind's texts, length and
// rule differ.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

class PoleWybiorcze;

namespace numer {

struct Rodzaj {
    const char* nazwa;  // "REGON" or "ILN": the kind in messages and in the register lookup
    int dlugosc;
    std::string pomoc;  // the check button's tip
    // Why the trimmed number is wrong; empty when its check digit holds.
    std::string (*regula)(const std::string& number);
};

// The digit at position i (from 0); a character that is not a digit counts as 0.
int cyfra(const std::string& number, std::size_t i);
std::string regon(const std::string& number);
std::string iln(const std::string& number);

// The size that the entry gets of the group's size: 25 less for the check button.
Value rozmiarPola(const Value& size);
// The check button of the group {pos, size} in `parent`, pressing it runs `waliduj` of the field.
Value przyciskSprawdzania(PoleWybiorcze& field, const Value& parent, const Value& pos, const Value& size,
                          const Rodzaj& r);
// The manual check (false) or the check on leaving and before a lookup (true).
bool waliduj(PoleWybiorcze& field, const Rodzaj& r, bool pytaj);
// A register button right of the check button; returns it.
Value przyciskRejestru(PoleWybiorcze& field, const Rodzaj& r, const Value& bBlock);

}  // namespace numer
}  // namespace kad
