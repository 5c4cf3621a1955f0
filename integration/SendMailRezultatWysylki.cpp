// SendMailRezultatWysylki: no members; the codes are fixed.
#include "integration/SendMailRezultatWysylki.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Publishes the result codes to callers that reach classes by name: each class method returns the
// constant of the same name from the header, so Wyslany gives 1 there and in C++ alike, and a new
// code needs an entry in both places.
KAD_REGISTER(SendMailRezultatWysylki, "SendMailRezultatWysylki") {
    using R = SendMailRezultatWysylki;
    c.method("init", [](R& r, Args&) { return r.self(); })
        .classMethod("Blad", [](const ClassInfo&, Args&) { return R::Blad; })
        .classMethod("Wyslany", [](const ClassInfo&, Args&) { return R::Wyslany; })
        .classMethod("Przerwany", [](const ClassInfo&, Args&) { return R::Przerwany; })
        .classMethod("BrakAdresuEMail", [](const ClassInfo&, Args&) { return R::BrakAdresuEMail; })
        .classMethod("NieskonfigurowaneKontoPocztowe",
                     [](const ClassInfo&, Args&) { return R::NieskonfigurowaneKontoPocztowe; });
}

}  // namespace kad
