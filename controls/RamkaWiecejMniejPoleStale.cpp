// RamkaWiecejMniejPoleStale: a plain record; the frame fills it.
#include "controls/RamkaWiecejMniejPoleStale.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

Value RamkaWiecejMniejPoleStale::init(Args&) { return Value(self()); }

KAD_REGISTER(RamkaWiecejMniejPoleStale, "RamkaWiecejMniejPoleStale") {
    using S = RamkaWiecejMniejPoleStale;
    c.member("oPole", &S::oPole)
        .member("oPoleWzgledem", &S::oPoleWzgledem)
        .member("oWidocznoscJakPole", &S::oWidocznoscJakPole)
        .method("init", &S::init);
}

}  // namespace kad
