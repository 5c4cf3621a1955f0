// XmlXUnit: the XML library's self-check, a test class on the sibling library's
// XUnit base. Its one test, SignToAmp, asserts that a lone ampersand is escaped
// while numeric character references stay whole.
#pragma once

#include "outside/sibling/XUnit.h"

namespace kad {

class XmlXUnit : public XUnit {
    KAD_CLASS(XmlXUnit)
public:
    bool SignToAmp();
};

}  // namespace kad
