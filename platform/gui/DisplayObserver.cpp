// The one observer slot: empty unless a display is on.
#include "platform/gui/DisplayObserver.h"

#include <atomic>

namespace kad {

namespace {
// One atomic pointer holds the observer. The calls that use it load it once into a local, so the
// null check and the use see the same pointer even when install() runs in between.
std::atomic<DisplayObserver*> current{nullptr};
}  // namespace

void DisplayObserver::install(DisplayObserver* observer) { current.store(observer); }

DisplayObserver* DisplayObserver::installed() { return current.load(); }

bool DisplayObserver::userSees() {
    DisplayObserver* o = current.load();
    return o && o->showsWindows();
}

void DisplayObserver::notify(XbpWindow& part, Change what) {
    if (DisplayObserver* o = current.load()) o->partChanged(part, what);
}

void DisplayObserver::notifyClipboard() {
    if (DisplayObserver* o = current.load()) o->clipboardChanged();
}

}  // namespace kad
