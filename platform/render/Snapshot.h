// render::snapshot writes a PNG of a window part and everything in it, as the
// renderer paints it, at the part's size in device pixels. The same tree and
// screen give the same picture: fonts come from the fixed font set. A menu
// open over the window is in the picture too, as the user sees it: the
// picture then grows to hold the pull-downs that reach past the window.
#pragma once

#include <filesystem>

#include "platform/runtime/Value.h"

namespace kad::render {

// Raises a runtime error for a value that is not a created window part, and
// when the file cannot be written.
void snapshot(const ObjectRef& part, const std::filesystem::path& png);

}  // namespace kad::render
