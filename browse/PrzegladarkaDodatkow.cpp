// PrzegladarkaDodatkow: destroying the browse closes its own work area.
#include "browse/PrzegladarkaDodatkow.h"

#include "outside/sibling/TableOpen.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Functions.h"

namespace kad {

Value PrzegladarkaDodatkow::destroy() {
    callFunction("DbSelectArea", WorkSpace);
    ZamknijZbior(false);
    return ProstaPrzegladarka::destroy();
}

Value PrzegladarkaDodatkow::aktualizuj() { return {}; }

Value PrzegladarkaDodatkow::oproznij() {
    callFunction("DbSelectArea", WorkSpace);
    callFunction("DbZap");
    return Value(self());
}

KAD_REGISTER(PrzegladarkaDodatkow, "PrzegladarkaDodatkow") {
    using P = PrzegladarkaDodatkow;
    c.parents<ProstaPrzegladarka>()
        .method("destroy", &P::destroy)
        .method("aktualizuj", &P::aktualizuj)
        .method("oproznij", &P::oproznij);
}

}  // namespace kad
