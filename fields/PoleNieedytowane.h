// PoleNieedytowane: the base of the single-line fields. It carries the field
// protocol's shared part: the focus highlight with the replaced colour kept,
// change detection between focus-in and focus-out, the required asterisk,
// dependent controls, companions and the caption label. The value operations
// belong to each concrete field.
#pragma once

#include "scaling/XbpSleScalable.h"

namespace kad {

class PoleNieedytowane : public XbpSleScalable {
    KAD_CLASS(PoleNieedytowane)
public:
    PoleNieedytowane() = default;

    // The field highlight colour, shared by every field that highlights.
    static constexpr int64_t kPodswietlenie = 16777216 + 250 + 256 * 250 + 65536 * 150;
    // Whether the user's option asks for the highlight (read at every focus gain).
    static bool podswietlanie();
    // The emptiness rule of the dependency and watermark rules.
    static bool pusta(const Value& v);
    // The trace line of a dependency that cannot be made.
    static void sladBrakuZaleznosci();

    // (parent, owner, position, size, presentation parameters)
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    Value disable(const Value& lClear = {});
    Value enable();
    Value wymagane(const Value& nColor = {});
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value setPos(const Value& pos, const Value& lPaint = {});
    Value kontroluje(const Value& control, const Value& lClear = {});
    Value setData(const Value& data);
    Value zalezyOd(const Value& master, const Value& lClear = {});
    virtual Value ustawDana(Args& a);
    virtual Value pobierzDana();
    Value link(const Value& companion);
    Value show() override;
    Value hide() override;
    bool ZaznaczonoCalosc() const;

    Value skrotKlawiszowy;
    Value bZmiana;
    Value oNapis;

    // Hidden and protected by name; reached by the registration below.
    Value kontrola();
    Value gwiazdka(const Value& nColor = {});

    Value oBgColor;
    Value aLink;
    Value aKontrola;
    Value oGwiazdka;
    Value cPoprzedniaDana;

private:
    void evaluatePair(const Value& pair);
    Value me() { return Value(self()); }

protected:
    // The focus-out step. A field that keeps its own record of the value runs
    // the change block itself and leaves it out here, so it runs once.
    void leaveFocus(const Value& mp1, const Value& mp2, bool runChangeBlock);
};

}  // namespace kad
