// Pomoc: the id is kept exactly as given; nothing checks or converts it.
#include "scaling/Pomoc.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

Value Pomoc::init(Args& a) {
    nID = arg(a, 0);
    return Value(self());
}

KAD_REGISTER(Pomoc, "Pomoc") {
    c.member("nID", &Pomoc::nID, Vis::Hidden)
        .method("init", &Pomoc::init)
        .method("getID", &Pomoc::getID)
        .method("ShowHelpLink", &Pomoc::ShowHelpLink);
}

}  // namespace kad
