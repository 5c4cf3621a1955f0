// PrzegladarkaDodatkow: destroying the browse closes its own work area.
#include "browse/PrzegladarkaDodatkow.h"

#include "platform/table/SelectedArea.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

Value PrzegladarkaDodatkow::destroy() {
    // Selecting comes first: ZamknijZbior is not told which area to close, and WorkSpace has to be
    // read before the base class takes the browse down.
    areas::select(WorkSpace);
    ZamknijZbior(false);
    return ProstaPrzegladarka::destroy();
}

Value PrzegladarkaDodatkow::aktualizuj() { return {}; }

Value PrzegladarkaDodatkow::oproznij() {
    areas::select(WorkSpace);
    // inUse() answers for the selected area, so without the select above some other table would be
    // emptied.
    areas::inUse().zap();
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
