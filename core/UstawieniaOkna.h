// UstawieniaOkna, the window and browse layout memory: for each window its
// size, position and maximised state, and for its browse the column widths,
// the order of the scrolling columns and the sort column, with any extra
// pairs the window keeps, all in the settings file "Okna". The file is loaded
// once, when the class is first used; only `zakoncz` writes it back.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class UstawieniaOkna : public virtual Object {
    KAD_CLASS(UstawieniaOkna)
public:
    UstawieniaOkna() = default;

    // The class variable `oINI`, the loaded copy of "Okna".
    static Value oINI();

    static bool zapisz(const Value& window, const Value& group = {}, const Value& browse = {},
                       const Value& extras = {});
    static Value odczytaj(const Value& window, const Value& group = {}, const Value& browse = {});
    static void zakoncz();
};

}  // namespace kad
