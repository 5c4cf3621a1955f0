// Pomoc: a control's help link. It holds a help id (the help text itself, the
// number of a text in the help-text library, or an array of ids), set once by
// the constructor; the help-tip thread turns it into the tip's text.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Pomoc : public virtual Object {
    KAD_CLASS(Pomoc)
public:
    Pomoc() = default;
    explicit Pomoc(Value id) : nID(std::move(id)) {}

    Value init(Args& a);
    Value getID() const { return nID; }
    bool ShowHelpLink() const { return false; }

    // Hidden by name. Written only while the object is built, so the help-tip
    // thread may read it without a lock.
    Value nID;
};

}  // namespace kad
