// OknoNormalne: the working window inside the main window, a modeless child
// of its client area owned by the main window. It closes on its close box,
// keeps the main window's window menu current (the list rebuilt as windows
// come and go, the focused one checked, the first four items enabled while
// any window is open), becomes the application window when it gets the
// focus, and opens maximised in the accounting-office edition.
#pragma once

#include "windows/OknoBazowe.h"

namespace kad {

class OknoNormalne : public OknoBazowe {
    KAD_CLASS(OknoNormalne)
public:
    OknoNormalne() = default;

    // (parent, owner, pos, size, presParams, visible, title)
    Value init(Args& a);
    Value create(Args& a) override;
    using OknoBazowe::create;
    Value destroy() override;
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;

    bool lStworzony = false;

private:
    // Items 1 to 4 of the owner's window menu.
    static void switchItems(const Value& menu, bool on);
};

}  // namespace kad
