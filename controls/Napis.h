// Napis: the system's text label. Created, sized to its text and shown in one
// step from parent, position and text; the emphasised variant (a large red
// asterisk beside required fields) is created hidden. Sizes are logical pixels.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class Napis : public XbpStaticScalable {
    KAD_CLASS(Napis)
public:
    Napis() = default;

    // (parent, position, text = "", emphasised = false)
    Value init(Args& a);
    // Makes the label width + 2 wide with its text centred.
    Value centruj(const Value& width);
    // An unchanged text answers true and never reaches the control.
    Value setCaption(const Value& text);
};

}  // namespace kad
