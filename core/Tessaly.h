// Tessaly: the bridge to the maker's auxiliary library Tessaly.dll (task-bar
// progress and error states, the folder picker, the interactive-session test,
// file versions and shell links). Used only through class methods; a library
// that cannot be loaded is never reported to the user, every operation then
// quietly answers its not-loaded value.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Tessaly : public virtual Object {
    KAD_CLASS(Tessaly)
public:
    static Value dllCall(const std::string& function, const Value& first, const Value& second = {},
                         bool withSecond = false);
    static bool restart();
    static double getHwnd();

    static void destroy();
    static void StartProgress();
    static void NotifyProgress(const Value& progress);
    static void StopProgress();
    static void StartError();
    static void StopError();
    static std::string BrowseForFolder();
    static bool IsUserInteractive();
    static std::string GetFileVersion(const Value& file);
    static bool CreateLink(const Value& a, const Value& b, const Value& c);
    static std::string ResolveLink(const Value& link);
};

}  // namespace kad
