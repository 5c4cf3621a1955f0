// The wizard form's field record; the links stay empty until the host sets them.
#include "arraybrowse/PrzegladarkaKreatorPole.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

Value PrzegladarkaKreatorPole::init(const Value& pole, const Value& nazwa, const Value& autoZapis) {
    oPole = pole;
    cNazwa = nazwa;
    bAutoZapis = autoZapis;
    return Value(self());
}

KAD_REGISTER(PrzegladarkaKreatorPole, "PrzegladarkaKreatorPole") {
    using P = PrzegladarkaKreatorPole;
    c.member("cNazwa", &P::cNazwa)
        .member("oPole", &P::oPole)
        .member("oGora", &P::oGora)
        .member("oDol", &P::oDol)
        .member("oLewo", &P::oLewo)
        .member("oPrawo", &P::oPrawo)
        .member("bAutoZapis", &P::bAutoZapis)
        .method("init", &P::init);
}

}  // namespace kad
