// PoleWybiorcze: the single-line field that takes only the characters of its
// allowed set, up to its length. Typed letters may be upper-cased; a full
// field can hand the focus on; a paste is checked as a whole and a long one
// spreads over the following fields across the labels between them; the right
// mouse button shows the edit context menu shared by the class family.
#pragma once

#include "fields/PoleNieedytowane.h"

namespace kad {

class PoleWybiorcze : public PoleNieedytowane {
    KAD_CLASS(PoleWybiorcze)
public:
    PoleWybiorcze() = default;

    // Builds the shared edit menu anew.
    static void initClass(const ClassInfo& c);
    static Value UaktywnijMenu(const Value& field);

    // (parent, position, size, length, allowed characters)
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value pasteMarked(const Value& text = {});
    Value ItemSelected(const Value& nItem);
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    Value ustawDana(Args& a) override;
    Value pobierzDana() override;
    bool brakWartosci();

    Value upperCase{false};
    Value CiagDopuszczalny{""};

private:
    bool allowed(const std::string& ch) const;
    // The whole text of the edit control, untrimmed.
    std::string text() const { return editBuffer().toText(); }
    void focusNextTabStop();
    Value me() { return Value(self()); }
};

}  // namespace kad
