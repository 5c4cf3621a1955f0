// PoleKoduKraju: the two-letter country code field, a dictionary lookup over
// the company table KRAJ. It takes upper-case Latin letters only, can move on
// by itself when full, checks a paste as a whole (spilling "AB-CD" into the
// next code field across a "-" label) and carries its own edit context menu.
#pragma once

#include "lists/PolePrzegladarki.h"

namespace kad {

class PoleKoduKraju : public PolePrzegladarki {
    KAD_CLASS(PoleKoduKraju)
public:
    PoleKoduKraju() = default;

    // Builds the shared edit menu of the class.
    static void initClass(const ClassInfo& c);
    static Value UaktywnijMenu(const Value& field);

    // (parent, position, size)
    Value init(Args& a);
    Value bezWyboruKraju();
    Value cKod() const;
    Value cNazwa() const;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value pasteMarked(const Value& text = {});
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    Value ItemSelected(const Value& nItem);

    Value upperCase{false};
    Value CiagDopuszczalny{""};
};

}  // namespace kad
