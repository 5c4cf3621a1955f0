// The folder-choosing dialog of the auxiliary library. The headless GUI layer
// has no such dialog, so the choice comes from an installed answerer (a test's
// script, a host's own dialog); without one nobody can answer and the dialog
// counts as cancelled. The folder comes back in the Windows code page, as the
// system's folder chooser gives it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text/AnsiPath.h"

namespace kad {

class FolderPicker {
public:
    // Gets the owner window's handle; answers the folder or none.
    using Answerer = std::function<std::optional<AnsiPath>(std::int64_t hwnd)>;
    static void install(Answerer answerer);  // empty removes it
    static std::optional<AnsiPath> choose(std::int64_t hwnd);
};

}  // namespace kad
