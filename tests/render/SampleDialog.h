// A sample dialog holding one of every control, sized for a dpi, so the
// snapshot tests (and a developer looking at their pictures) see each look.
#pragma once

#include <memory>

namespace kad {

class XbpDialog;

// Builds and shows the dialog on the desktop at the screen's current dpi; the
// password field holds `secret`.
std::shared_ptr<XbpDialog> buildSampleDialog(const char* secret = "tajne");

}  // namespace kad
