// Facts about the machine that the Windows build asked the system for and that
// are settings here: which .NET Framework versions count as installed (the
// maker's tools are installed under "v4.0"). Tests flip them.
#pragma once

namespace kad {

struct OutsideSettings {
    bool netFramework4 = true;
    bool netFramework46 = false;

    static OutsideSettings get();
    static void set(OutsideSettings s);
};

}  // namespace kad
