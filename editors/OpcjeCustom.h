// OpcjeCustom: the base of the host's custom option panels. A panel is a block
// of rows on an options page that builds and keeps its own fields; the options
// editor places it, numbers its fields, snapshots and restores their values and
// states, and asks it to load, check and save itself. The host derives a panel
// class, gives it a class method Count (the 30-pixel rows it takes) and the four
// hooks below.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class OpcjeCustom : public XbpStaticScalable {
    KAD_CLASS(OpcjeCustom)
public:
    OpcjeCustom() = default;

    // (parent, owner, position, size): creates the panel and its fields.
    Value init(Args& a);

    // The host's hooks.
    virtual Value tworzPola(const Value& nY) = 0;
    virtual Value poprawnie() = 0;
    virtual Value wczytaj() = 0;
    virtual Value zapisz() = 0;

    // {name, {value, enabled}} of every field at or below `oParent` (the panel when NIL).
    Value store(const Value& oParent = {});
    // Puts a snapshot back into the fields at or below `oParent`.
    void restore(const Value& aValues, const Value& oParent = {});
    // A bold caption line at nY; answers the next row position.
    Value header(const Value& nY, const Value& cText);

protected:
    // Numbers the fields depth first from nNo; answers the next free number.
    double setNames(const Value& oParent = {}, double nNo = 0);
};

}  // namespace kad
