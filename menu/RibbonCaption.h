// RibbonCaption: the text label under a ribbon button's image. It is created
// in its constructor and hands the pointer's entering and leaving on to its
// part.
#pragma once

#include "menu/WeakLink.h"
#include "platform/gui/XbpStatic.h"

namespace kad {

class RibbonCaption : public XbpStatic {
    KAD_CLASS(RibbonCaption)
public:
    RibbonCaption() = default;

    // (oPart, aPos, cCaption): the label, created, in oPart at aPos (NIL: its origin).
    Value init(Args& a);
    void enter(const Value& pos = {}, const Value& mp2 = {}) override;
    void leave(const Value& pos = {}, const Value& mp2 = {}) override;

    // A created font of the interface family at `height` device pixels, made on
    // the main window's drawing area as the ribbon's labels are.
    static Value ribbonFont(int height);

    WeakLink oPart;
};

}  // namespace kad
