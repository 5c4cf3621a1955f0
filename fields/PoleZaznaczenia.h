// PoleZaznaczenia: the check-box field. Its value is a logical; "t" and "n"
// check and uncheck, Enter moves on as Tab; its state enables and disables
// dependent controls, and a value set by code notifies them the first time
// and afterwards only on a change. It sizes itself to its caption and, with
// visual styles on, draws a focus frame in the field highlight colour.
#pragma once

#include "scaling/XbpCheckBoxScalable.h"

namespace kad {

class PoleZaznaczenia : public XbpCheckBoxScalable {
    KAD_CLASS(PoleZaznaczenia)
public:
    PoleZaznaczenia() = default;

    // (parent, position, caption)
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    void selected(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value kontroluje(const Value& control, const Value& lClear = {});
    Value zalezyOd(const Value& master, const Value& lClear = {});
    bool PobierzDana() const;
    // (value, notify = .T., force = .F.)
    Value UstawDana(Args& a);

private:
    Value lUstawionyRaz{false};
    Value aKontrola;
    Value lIsThemeActive{false};

protected:
    void drawLook(XbpPresSpace& ps) override;
};

}  // namespace kad
