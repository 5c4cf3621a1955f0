// The bar thread: it creates the bar part of the object in the given window,
// serves the events of its own queue and destroys the bar at the end; the
// caller waits for both through the one signal.
#include "windows/PostepPasekWatek.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ThreadState.h"
#include "platform/thread/Signal.h"
#include "windows/OknoOczekiwania.h"

namespace kad {

PostepPasekWatek::~PostepPasekWatek() {
    lAktywny = false;
    if (active()) requestStop();
}

Value PostepPasekWatek::init(Args& a) {
    oOkno = arg(a, 0);
    aPos = arg(a, 1);
    aSize = arg(a, 2);
    if (!arg(a, 3).isNumber()) raiseError(EG_ARG, "PostepPasekWatek needs its count");
    nIlosc = arg(a, 3).asNumber() - 1;
    oSygnal = std::make_shared<Signal>();
    if (!start()) {
        stopped_ = true;
        return Value(Thread::self());
    }
    OknoOczekiwania::await(*oSygnal);
    return Value(Thread::self());
}

void PostepPasekWatek::execute() {
    // The thread's event queue is made before its id is known to others, so a
    // wake posted as soon as the creator stops waiting finds it.
    barThread_ = ThreadQueue::current()->threadId();
    lAktywny = true;
    if (auto e = guarded([&] {
            GuiGuard g;
            Args bar{oOkno, aPos, aSize};
            PasekPostepu::init(bar);
            setMaximum(nIlosc);
        }))
        reportToDefaultSink(*e);
    oSygnal->signal();
    while (lAktywny && !stopRequested()) {
        const AppEventResult r = AppEvent(10);
        if (r.target && r.target.get() != static_cast<Object*>(this)) dispatchEvent(r);
    }
    if (auto e = guarded([&] {
            GuiGuard g;
            PasekPostepu::destroy();
        }))
        reportToDefaultSink(*e);
    oSygnal->signal();
}

void PostepPasekWatek::ustaw(const Value& max) {
    setMaximum(max.toNumber(0));
    setCurrent(1);
}

Value PostepPasekWatek::stop() {
    if (stopped_.exchange(true)) return Value(Thread::self());
    lAktywny = false;
    // From the bar's own thread (its window destroyed there): the loop ends by itself.
    if (barThread_ == ThreadID()) return Value(Thread::self());
    OknoOczekiwania::wake(barThread_, Thread::self());
    OknoOczekiwania::await(*oSygnal);
    return Value(Thread::self());
}

KAD_REGISTER(PostepPasekWatek, "PostepPasekWatek") {
    using W = PostepPasekWatek;
    c.parents<Thread, PasekPostepu>()
        .method("init", &W::init)
        .method("ustaw", &W::ustaw)
        .method("execute", [](W& w, Args&) { w.execute(); }, Vis::Hidden);
}

}  // namespace kad
