// PoleZwijane: the drop-down list field. Each item may carry a value of any
// kind, and the field is read and set by that value (or by position, shown
// text or first letter); Enter moves on as Tab; the focus highlights the
// background; under visual themes the items are owner-drawn on fixed pale
// colours and the control stands a little higher than its callers see.
#pragma once

#include "scaling/XbpComboBoxScalable.h"

namespace kad {

class PoleZwijane : public XbpComboBoxScalable {
    KAD_CLASS(PoleZwijane)
public:
    PoleZwijane() = default;

    static constexpr int64_t kPodswietlony = 16777216 + 150 + 256 * 250 + 65536 * 150;
    static constexpr int64_t kTlo = 16777216 + 250 + 256 * 250 + 65536 * 150;

    // (parent, position, size); the height includes the open list.
    Value init(Args& a);
    // (help text id)
    Value create(Args& a) override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    void itemSelected(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void measureItem(const Value& nItem, const Value& aDims) override;
    void drawItem(const Value& ps, const Value& info) override;
    Value setPos(const Value& pos, const Value& lPaint = {});
    Value setSize(const Value& size, const Value& lPaint = {});
    Value currentPos() const override;
    Value setPosAndSize(const Value& pos, const Value& size, const Value& lPaint = {});
    Value setColorBG(const Value& colour = {});
    Value addItem(const Value& text, const Value& value = {});
    Value pobierzDana();
    Value pobierzZawartosc() const;
    bool naLiscie(const Value& text) const;
    Value ustawDana(const Value& dana, const Value& lEval = {});
    Value ustawZawartosc(const Value& text, const Value& lEval = {});
    Value ustawSkrot(const Value& key, const Value& lEval = {});
    Value wymagane();
    Value gwiazdka(const Value& nColor = {});
    Value show() override;
    Value hide() override;

    Value aMap;
    Value oNapis;
    Value skrotKlawiszowy;

private:
    Value oBgColor;
    Value nOffsetY{0};

    bool hasMap() const { return aMap.isArray() && !aMap.asArray()->empty(); }
    int chosenPosition() const;
    // Chooses the item at n when it is not chosen yet, then tells the window.
    void choosePosition(int n, bool notify);
    double offset() const { return nOffsetY.toNumber(0); }
    Value me() { return Value(self()); }
};

}  // namespace kad
