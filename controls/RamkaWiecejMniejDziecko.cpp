// RamkaWiecejMniejDziecko: the visibility a companion follows is looked up
// through the entry it names, however long the chain.
#include "controls/RamkaWiecejMniejDziecko.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

// Answers whether an entry shows by passing the question along oWidocznoscJakPole until it reaches
// an entry that follows nothing else, whose lWidoczny decides; init leaves its work to the base
// class.
Value RamkaWiecejMniejDziecko::init(Args& a) { return RamkaWiecejMniejPole::init(a); }

bool RamkaWiecejMniejDziecko::CzyWidoczny() const {
    const auto followed = std::dynamic_pointer_cast<RamkaWiecejMniejDziecko>(
        oWidocznoscJakPole.isObject() ? oWidocznoscJakPole.asObject() : ObjectRef());
    // An entry that names itself goes on to its own lWidoczny; without the comparison it would
    // call itself without end.
    if (followed && followed.get() != this) return followed->CzyWidoczny();
    // An object of another class is asked by method name, with false as the fallback for its
    // answer.
    if (oWidocznoscJakPole.isObject() && !followed) return send(oWidocznoscJakPole, "CzyWidoczny").toLogical(false);
    return lWidoczny;
}

KAD_REGISTER(RamkaWiecejMniejDziecko, "RamkaWiecejMniejDziecko") {
    using D = RamkaWiecejMniejDziecko;
    c.parents<RamkaWiecejMniejPole>()
        .member("oStaleWzgledemPolaWiecejMniej", &D::oStaleWzgledemPolaWiecejMniej)
        .member("lWidoczny", &D::lWidoczny)
        .member("lElementRamki", &D::lElementRamki)
        .member("aPolozeniePodstawowe", &D::aPolozeniePodstawowe)
        .member("aPolozenieTeraz", &D::aPolozenieTeraz)
        .member("lZawszeUkryty", &D::lZawszeUkryty)
        .method("init", &D::init)
        .method("CzyWidoczny", [](D& d, Args&) { return d.CzyWidoczny(); });
}

}  // namespace kad
