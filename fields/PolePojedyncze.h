// PolePojedyncze: one numeric segment of a composite field (day, month, year;
// hour, minute; the parts of a postal code). The caret runs on into the
// neighbouring segments with the arrow keys, a full segment moves the user on,
// and a paste spreads over the following segments across the labels between
// them, with the user's clipboard put back afterwards.
#pragma once

#include "fields/PoleLiczby.h"

namespace kad {

class PolePojedyncze : public PoleLiczby {
    KAD_CLASS(PolePojedyncze)
public:
    PolePojedyncze() = default;

    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // The argument is not used: the text comes from the clipboard.
    Value pasteMarked(const Value& ignored = {});

    Value nMax{1};
    Value nNumer{1};
    Value oPole;

private:
    // Segment n of the owner, or NIL.
    Value segment(double n) const;
    double numer() const { return nNumer.toNumber(1); }
    Value me() { return Value(self()); }
};

}  // namespace kad
