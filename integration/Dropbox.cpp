// Dropbox: the path is joined without separators, exactly as Windows gives the
// two variables (HOMEDRIVE "C:", HOMEPATH "\Users\jan"), so with neither
// set it is the folder at the root of the current drive. A file of the same
// name does not count: the test asks for a directory.
#include "integration/Dropbox.h"

#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

void Dropbox::init() {
    const std::string path = GetEnv("HOMEDRIVE") + GetEnv("HOMEPATH") + "\\Dropbox";
    userFolder = DirExists(path) ? Value(path) : Value();
}

KAD_REGISTER(Dropbox, "Dropbox") {
    using C = Dropbox;
    c.member("userFolder", &C::userFolder)
        .method("init",
                [](C& o, Args&) {
                    o.init();
                    return o.self();
                });
}

}  // namespace kad
