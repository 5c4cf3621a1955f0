// Settings of the auxiliary libraries that the Windows build took from the
// machine: whether unencrypted FTP may be used at all (never by default), and
// whether the program counts as running interactively. Certificates and time
// limits come from the internet library's NetSettings. Tests flip them.
#pragma once

namespace kad {

struct AuxLibSettings {
    bool allowPlainFtp = false;
    bool userInteractive = false;  // headless by default: no user at a console

    static AuxLibSettings get();
    static void set(AuxLibSettings s);
};

}  // namespace kad
