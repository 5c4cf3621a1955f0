// PytanieNaCzas: a yes/no question whose yes button unlocks after a countdown
// of three seconds, with no as the default; in diagnostic mode it is the
// plain question. SetAppFocusEx: SetAppFocus that, in diagnostic mode, traces
// the class of the control that receives the focus.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

// (question, title, yes caption, no caption, outer width); each may be NIL.
bool PytanieNaCzas(const Value& cPytanie = {}, const Value& cTytul = {}, const Value& cTak = {},
                   const Value& cNie = {}, const Value& nSzerokosc = {});
Value SetAppFocusEx(const Value& oXbp = {});

}  // namespace kad
