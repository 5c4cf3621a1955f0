// PoleUrzeduSkarbowego: the name column is listed twice. The second copy has
// no heading, so the pop-up shows one column, and a row of two elements keeps
// the field out of dictionary mode: its value is the name of the picked row.
#include "fields/identifiers/PoleUrzeduSkarbowego.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"

namespace kad {

Value PoleUrzeduSkarbowego::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2)};
    PolePrzegladarki::init(base);
    Plik = Value("KODUS");
    Pola = Value(makeArray({Value("WARTOSC"), Value("WARTOSC")}));
    Opis = Value(makeArray({Value("Urząd Skarbowy"_cp), Value("")}));
    Dlugosc = Value(makeArray({Value(75), Value(0)}));
    Rekord = Value(makeArray({Value(""), Value("")}));
    PozwalajZawszeSzukacPoWszystkichZnakach();
    return Value(self());
}

KAD_REGISTER(PoleUrzeduSkarbowego, "PoleUrzeduSkarbowego") {
    c.parents<PolePrzegladarki>().method("init", &PoleUrzeduSkarbowego::init);
}

}  // namespace kad
