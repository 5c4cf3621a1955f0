// The application as the runtime sees it: its type and how it quits. AppQuit goes
// through an installable handler so that tests and hosts decide what "quit" means.
#pragma once

#include <functional>

namespace kad {

constexpr int AppType() { return 3; }  // a GUI application

using QuitHandler = std::function<void(int exitCode)>;
void setQuitHandler(QuitHandler h);
// Ends the program through the handler; without one, the process exits.
void AppQuit(int exitCode = 0);

}  // namespace kad
