// Facts about the machine that the Windows build asked the system for and that
// are settings here: which .NET Framework versions count as installed (the
// maker's tools are installed under "v4.0"), and whether the runtime-version
// test answers true (never on this platform unless switched on). Tests flip them.
#pragma once

namespace kad {

struct OutsideSettings {
    bool netFramework4 = true;
    bool netFramework46 = false;
    bool newerRuntime = false;

    static OutsideSettings get();
    static void set(OutsideSettings s);
};

}  // namespace kad
