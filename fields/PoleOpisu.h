// PoleOpisu: the memo field, a multi-line text for notes. Enter either moves
// on as Tab or starts a new line, by `enterNewLine`; Tab always moves on. The
// whole text is selected and the background highlighted while it has the
// focus, and the leave callback runs at every focus loss.
#pragma once

#include "scaling/XbpMleScalable.h"

namespace kad {

class PoleOpisu : public XbpMleScalable {
    KAD_CLASS(PoleOpisu)
public:
    PoleOpisu() = default;

    // (parent, position, size, horizontal scroll, vertical scroll, Enter as new line)
    Value init(Args& a);
    Value UstawDana(const Value& text);
    Value PobierzDana() const { return getData(); }
    Value WstawDana(const Value& text, const Value& pos = {});
    bool BrakWartosci() const;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    // (help text id)
    Value create(Args& a) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value wymagane();

    Value bOpusc;
    Value enterNewLine{false};

private:
    Value gwiazdka(const Value& nColor = {});

    Value oBgColor;
};

}  // namespace kad
