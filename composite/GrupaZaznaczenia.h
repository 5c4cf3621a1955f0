// GrupaZaznaczenia: a column of check-box fields made from an array of
// captions, read and written as one array of logicals in caption order. It is
// no control of its own: the fields stand directly in the parent, 30 logical
// pixels apart, the first caption on top. The fields are made by name, as the
// field classes lie above the composite controls.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class GrupaZaznaczenia : public virtual Object {
    KAD_CLASS(GrupaZaznaczenia)
public:
    GrupaZaznaczenia() = default;

    // (parent, position {x, y} of the lowest field, captions)
    Value init(Args& a);
    // (help text ids, one per field; optional)
    Value create(const Value& ids);
    Value destroy();
    Value pobierzDana() const;
    Value ustawDana(const Value& values);

private:
    Value Pole;
};

}  // namespace kad
