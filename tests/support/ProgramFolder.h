// A program folder of a test's own below the executables' folder, where the
// auxiliary libraries load from, holding copies of the built libraries it is
// given; KatalogProgramu names it while it lives, and the task-bar bridge
// starts from a fresh run (no library held, no fault) at both ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/Tessaly.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"

namespace kad::test {

class ProgramFolder {
public:
    // Library paths relative to the program folder: "Biblioteki/System/Tessaly.dll".
    explicit ProgramFolder(std::initializer_list<const char*> libraries) {
        namespace fs = std::filesystem;
        root_ = programFolder() / ("progtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::remove_all(root_);
        for (const char* library : libraries) {
            fs::create_directories((root_ / library).parent_path());
            fs::copy_file(programFolder() / library, root_ / library);
        }
        Publics::set("KatalogProgramu", Value(fromOsPath(root_)));
        freshTessaly();
    }
    ~ProgramFolder() {
        freshTessaly();
        Publics::release("KatalogProgramu");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    static void freshTessaly() {
        Tessaly::destroy();
        Tessaly::staticClass().classVar("lFault") = Value(false);
        Tessaly::staticClass().classVar("nDll") = Value(0);
    }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path root_;
};

}  // namespace kad::test
