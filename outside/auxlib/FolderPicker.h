// The folder-choosing dialog of the auxiliary library. The headless GUI layer
// has no such dialog, so the choice comes from an installed answerer (a test's
// script, a host's own dialog); without one nobody can answer and the dialog
// counts as cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kad {

class FolderPicker {
public:
    // Gets the owner window's handle; answers the folder (UTF-8 OS path) or none.
    using Answerer = std::function<std::optional<std::string>(std::int64_t hwnd)>;
    static void install(Answerer answerer);  // empty removes it
    static std::optional<std::string> choose(std::int64_t hwnd);
};

}  // namespace kad
