// AppQuit and its handler, registered for macro text ("AppQuit(1)").
#include "platform/runtime/App.h"

#include <cstdlib>
#include <mutex>

#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// Keeps one process-wide quit handler behind a lock and routes AppQuit through it.
std::mutex quitLock;
// Built on first use, so a handler can be set even during static initialisation.
QuitHandler& quitSlot() {
    static QuitHandler h;
    return h;
}

}  // namespace

void setQuitHandler(QuitHandler h) {
    std::lock_guard lk(quitLock);
    quitSlot() = std::move(h);
}

void AppQuit(int exitCode) {
    QuitHandler h;
    {
        std::lock_guard lk(quitLock);
        h = quitSlot();
    }
    // The copy is called with the lock released, so a handler may itself call setQuitHandler.
    if (h) {
        h(exitCode);
        return;
    }
    std::exit(exitCode);
}

KAD_FUNCTION(AppQuit) {
    AppQuit(static_cast<int>(arg(a, 0).toNumber(0)));
    return {};
}

KAD_FUNCTION(AppType) { return Value(AppType()); }

}  // namespace kad
