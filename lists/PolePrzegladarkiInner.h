// PolePrzegladarkiInner: the text editor a lookup field can hold inside
// itself. It edits like a text field but hands Up, Down and Enter to the
// lookup field, which moves through or opens its list with them.
#pragma once

#include "fields/PoleTekstowe.h"

namespace kad {

class PolePrzegladarkiInner : public PoleTekstowe {
    KAD_CLASS(PolePrzegladarkiInner)
public:
    PolePrzegladarkiInner() = default;

    Value init(Args& a);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
};

}  // namespace kad
