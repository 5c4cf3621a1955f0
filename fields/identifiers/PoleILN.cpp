// PoleILN: the ILN kind of the check-digit field.
#include "fields/identifiers/PoleILN.h"

#include "platform/text/Literal.h"

namespace kad {

const numer::Rodzaj& PoleILN::rodzaj() const {
    static const numer::Rodzaj r{"ILN", 13,
                                 "Naciśnij jeśli chcesz sprawdzić poprawność wprowadzonego numeru ILN."_cp,
                                 &numer::iln};
    return r;
}

KAD_REGISTER(PoleILN, "PoleILN") { opisz(c); }

}  // namespace kad
