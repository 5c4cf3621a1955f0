// The desktop: the root of every part tree, created from the start, as large as
// the screen model says, never destroyed. AppDesktop() answers it.
#pragma once

#include <memory>

#include "platform/gui/XbpWindow.h"

namespace kad {

class Desktop : public XbpWindow {
    KAD_CLASS(Desktop)
public:
    static std::shared_ptr<Desktop> instance();
    Size size() const override;
    // The desktop stands for the whole run: destroy answers NIL and keeps it.
    Value destroy() override { return {}; }

    // Tests: destroys every window on the desktop.
    void destroyChildren();
};

}  // namespace kad
