// Czcionka: which font family the user interface uses (per purpose, cached for
// the life of the process), whether a family is installed, and ready font
// objects in a family. Used only through its class side.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Czcionka : public virtual Object {
    KAD_CLASS(Czcionka)
public:
    Czcionka() = default;

    // The family for a purpose ("" is the user-interface font).
    static std::string familyName(const std::string& purpose = {});
    // A created XbpFont; NIL arguments take the defaults (the interface family,
    // height 8, not bold). NIL when the font object itself could not be made.
    static Value stworz(const Value& family = {}, const Value& height = {}, const Value& bold = {});
    static bool AntiAliased();

private:
    static bool isInstalled(const std::string& family);
};

}  // namespace kad
