// OneDrive: every error of the registry read is ignored, so a missing key, a
// missing value and a failing read all leave `userFolder` NIL without a word.
#include "integration/OneDrive.h"

#include "outside/sibling/SystemFunctions.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

void OneDrive::init() {
    userFolder = Value();
    try {
        const std::string folder = QueryRegistry(Value("HKEY_CURRENT_USER"), "SOFTWARE\\Microsoft\\OneDrive", "UserFolder");
        if (!folder.empty()) userFolder = Value(folder);
    } catch (...) {
        userFolder = Value();
    }
}

KAD_REGISTER(OneDrive, "OneDrive") {
    using C = OneDrive;
    c.member("userFolder", &C::userFolder)
        .method("init", [](C& o, Args&) {
            o.init();
            return o.self();
        });
}

}  // namespace kad
