// ExtendedThread: the countdown in steps of a tenth of a second.
#include "browse/ExtendedThread.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

namespace {

constexpr double kStep = 10;  // hundredths

}  // namespace

// A run holds its object, so this runs only once no run is left.
ExtendedThread::~ExtendedThread() = default;

Value ExtendedThread::init(const Value& timeout) {
    nTimeout = timeout.isNumber() ? timeout.asNumber() : 15;
    setInterval(0);
    terminated = false;
    return Value(self());
}

bool ExtendedThread::start() {
    if (active()) return false;
    terminated = false;
    return Thread::start();
}

Value ExtendedThread::terminate() {
    if (!terminated.exchange(true)) {
        // The wake-up only shortens the wait: the run still ends by the flag.
        requestStop();
    }
    synchronize();
    return Value(self());
}

void ExtendedThread::execute() {
    cargo = true;
    while (cargo.exchange(false)) {
        for (double i = 1; i <= nTimeout * 10; ++i) {
            if (terminated) {
                quit();
                return;
            }
            // The countdown a person sees: real time, whatever clock tests install.
            waitRealTime(kStep);
        }
    }
    quit();
}

KAD_REGISTER(ExtendedThread, "ExtendedThread") {
    using E = ExtendedThread;
    c.parents<Thread>()
        .member("nTimeout", &E::nTimeout, Vis::Protected)
        .access("terminated", [](E& e, Args&) { return Value(e.terminated.load()); }, Vis::Protected)
        .assign("terminated", [](E& e, Args& a) { e.terminated = arg(a, 0).toLogical(false); }, Vis::Protected)
        .access("cargo", [](E& e, Args&) { return Value(e.cargo.load()); })
        .assign("cargo", [](E& e, Args& a) { e.cargo = arg(a, 0).toLogical(false); })
        .method("init", &E::init)
        .method("start", [](E& e, Args&) { return e.start(); })
        .method("terminate", &E::terminate)
        .method("execute", [](E& e, Args&) { e.execute(); });
}

}  // namespace kad
