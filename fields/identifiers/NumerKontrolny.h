// The shape the REGON and ILN fields share: a digits-only entry with a check
// button at its right end, register buttons beside it, the check of the
// number by its check digit with its messages, and the register lookup. Only
// the kind's texts, length and rule differ.
#pragma once

#include <string>

#include "fields/PoleWybiorcze.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Value.h"

namespace kad {

namespace numer {

struct Rodzaj {
    const char* nazwa;  // "REGON" or "ILN": the kind in messages and in the register lookup
    int dlugosc;
    std::string pomoc;  // the check button's tip
    // Why the trimmed number is wrong; empty when its check digit holds.
    std::string (*regula)(const std::string& number);
};

// The digit at position i (from 0); a character that is not a digit counts as 0.
int cyfra(const std::string& number, std::size_t i);
std::string regon(const std::string& number);
std::string iln(const std::string& number);

// The size that the entry gets of the group's size: 25 less for the check button.
Value rozmiarPola(const Value& size);
// The check button of the group {pos, size} in `parent`, pressing it runs `waliduj` of the field.
Value przyciskSprawdzania(PoleWybiorcze& field, const Value& parent, const Value& pos, const Value& size,
                          const Rodzaj& r);
// The manual check (false) or the check on leaving and before a lookup (true).
bool waliduj(PoleWybiorcze& field, const Rodzaj& r, bool pytaj);
// A register button right of the check button; returns it.
Value przyciskRejestru(PoleWybiorcze& field, const Rodzaj& r, const Value& bBlock);

}  // namespace numer

// The field both kinds are: its buttons, its switch and its methods. Not a
// class of its own by name: PoleRegonu and PoleILN each register these members
// through opisz, so both stay children of PoleWybiorcze alone.
class PoleNumeruKontrolnego : public PoleWybiorcze {
public:
    // (parent, position, size of the whole group)
    Value init(Args& a);
    // (help text of the entry)
    Value create(Args& a) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value waliduj(const Value& lPytaj = {});
    Value disable();
    Value enable();
    Value hide() override;
    Value show() override;
    Value rejestrKontrahentow(const Value& bBlock = {});

protected:
    PoleNumeruKontrolnego() = default;
    virtual const numer::Rodzaj& rodzaj() const = 0;

    template <class P>
    static void opisz(ClassBuilder<P>& c) {
        c.template parents<PoleWybiorcze>()
            .member("aButton", &P::aButton, Vis::Hidden)
            .member("bAutoWalidacja", &P::bAutoWalidacja, Vis::Hidden)
            .method("init", &P::init)
            .method("create", &P::create)
            .method("killInputFocus", [](P& p, Args& a) {
                p.killInputFocus(arg(a, 0), arg(a, 1));
                return Value(p.self());
            })
            .method("waliduj", [](P& p, Args& a) { return p.waliduj(arg(a, 0)); })
            .method("disable", [](P& p, Args&) { return p.disable(); })
            .method("enable", [](P& p, Args&) { return p.enable(); })
            .method("hide", [](P& p, Args&) { return p.hide(); })
            .method("show", [](P& p, Args&) { return p.show(); })
            .method("rejestrKontrahentow", [](P& p, Args& a) { return p.rejestrKontrahentow(arg(a, 0)); });
    }

private:
    Value aButton;
    Value bAutoWalidacja{false};
};

}  // namespace kad
