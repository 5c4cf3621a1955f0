// OpcjeDemo: the demo host's options object, the library's own with the two
// settings of the host that the demo's option pages show besides the
// library's: the menu mode the side menu reads (1 side sections, 2 the menu
// bar's pull-downs) and the credit limit of the register. A new menu mode
// (the options window's "OK" writes it) has the main window's menu read
// again at once.
#pragma once

#include "core/OpcjeKadmoria.h"

namespace kad {

class OpcjeDemo : public OpcjeKadmoria {
    KAD_CLASS(OpcjeDemo)
public:
    OpcjeDemo() = default;

    Value trybMenu() const { return Value(trybMenu_); }
    void setTrybMenu(const Value& v);

    double limitKredytu = 5000;

private:
    double trybMenu_ = 1;
};

}  // namespace kad
