// PoleRegonu: the REGON kind of the check-digit field.
#include "fields/identifiers/PoleRegonu.h"

#include "platform/text/Literal.h"

namespace kad {

const numer::Rodzaj& PoleRegonu::rodzaj() const {
    static const numer::Rodzaj r{"REGON", 14,
                                 "Naciśnij jeśli chcesz sprawdzić poprawność wprowadzonego numeru REGON."_cp,
                                 &numer::regon};
    return r;
}

KAD_REGISTER(PoleRegonu, "PoleRegonu") { opisz(c); }

}  // namespace kad
