// HostGlowneOkno: the default host's main window, derived from the library's
// main window as a real host's is. Its menu bar holds the window menu: the
// host's four window commands, a separator, then the window list the main
// window keeps. Beside the client area it shows the side menu of the sample
// menu file the default host writes into its core folder; asked to show or
// hide its menu (the side menu going into the menu bar and back), it keeps
// the call. A host may give it a ribbon (oWstazka), which it lays out at the
// top of its client area. It stands above the system, so it is the one file pair of
// the host that includes the library's window classes.
#pragma once

#include "windows/GlowneOkno.h"

namespace kad {

class HostGlowneOkno : public GlowneOkno {
    KAD_CLASS(HostGlowneOkno)
public:
    HostGlowneOkno() = default;

    void StworzMenu() override;
    // Sent by the notes window after each save; the default host keeps the call.
    void ustawNotatki();
    // Whether a record list window may be built; the default host always lets it.
    bool Przelacz(Args& a);
    void showMenu();
    void hideMenu();
    // A ribbon the host put in the window (a child of the window itself)
    // stands across the client area's top, above the side menu and the
    // drawing area, which give it its height.
    void sizeChanged(Size old) override;
    // Takes the ribbon (created, a child of this window) and lays the window out again.
    void ustawWstazke(const Value& ribbon);

    Value oWstazka;
};

}  // namespace kad
