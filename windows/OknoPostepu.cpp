// The progress window: the caller's side and the body of the window thread.
// The handshakes are the wait window's (its helpers are shared); the bar is
// reached from the caller's thread through its atomic counters, and the bar
// pointer itself is handed over under `lock_`.
#include "windows/OknoPostepu.h"

#include "controls/PasekPostepu.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"
#include "platform/thread/Signal.h"
#include "windows/OknoOczekiwania.h"

namespace kad {

namespace {

// Gives null when the created object is not a `PasekPostepu`; the callers' side then works without
// a bar.
std::shared_ptr<PasekPostepu> makeBar(const Value& parent, const Value& pos, const Value& size, double maximum) {
    const Value v = send(ClassObject("PasekPostepu"), "new", parent, pos, size);
    auto bar = std::dynamic_pointer_cast<PasekPostepu>(v.asObject());
    if (bar) bar->setMaximum(maximum);
    return bar;
}

Value app() { return Publics::get("oApp"); }

}  // namespace

// Either the cleared flag or the stop request ends the loop in `execute`; the destructor does not
// wait for it.
OknoPostepu::~OknoPostepu() {
    lAktywny = false;
    if (active()) requestStop();
}

// The signals, texts and loading window are set before `start`, since the window thread reads them
// without a lock. If the thread does not start, `stopped_` makes later texts and `destroy` return
// at once instead of waiting for a signal nobody would give.
Value OknoPostepu::init(Args& a) {
    nIkona = arg(a, 2).isNumber() ? arg(a, 2).asNumber() : 157;
    nIlosc = arg(a, 0).isNumber() ? arg(a, 0).asNumber() : 1;
    cTekst = arg(a, 1).isText() ? arg(a, 1).asText() : std::string("Trwa gromadzenie danych.");
    cTitle = arg(a, 3).isText() ? arg(a, 3).asText() : "Proszę poczekać"_cp;
    oAnuluj = arg(a, 4);
    oSignal = std::make_shared<Signal>();
    oSignalOpis = std::make_shared<Signal>();
    oLoading = OknoOczekiwania::loadingWindow();
    if (!start()) {
        stopped_ = true;
        return Value(self());
    }
    // Returns once `build` has finished or failed. The wait gives up the GUI model lock, which the
    // window thread needs for building.
    OknoOczekiwania::await(*oSignal);
    return Value(self());
}

// The copied pointer keeps the bar object alive for the caller even if the window thread tears the
// window down meanwhile.
std::shared_ptr<PasekPostepu> OknoPostepu::bar() const {
    std::lock_guard lk(lock_);
    return oPostep;
}

void OknoPostepu::build() {
    std::shared_ptr<PasekPostepu> made;
    if (oLoading.isObject()) {
        const Value area = get(oLoading, "drawingArea");
        // A plain dialog as the loading window has no scaled form of the area's size.
        const Value size = IsMethod(oLoading, "drawingAreaCurrentSize") ? send(oLoading, "drawingAreaCurrentSize")
                                                                        : send(area, "currentSize");
        // The bar leaves one unit free on each side: an area 600 wide gets a bar of 598 starting
        // at 1. Its maximum is one below the step count, so 100 steps give 99.
        const double width = size.isArray() ? size.asArray()->get(1).toNumber(0) : 0;
        made = makeBar(area, pairOf(1, 1), pairOf(width - 2, 5), nIlosc - 1);
        const Value host = app();
        const Value label = get(host, "napisLadowania");
        // A label object has its caption saved and replaced. Any other value that is not empty is
        // itself taken as the old text, and the host's setter is used. With an empty value nothing
        // is saved, so nothing is restored later.
        if (label.isObject()) {
            oldCaption_ = get(label, "caption");
            oLabel = label;
            send(label, "setCaption", Value(cTekst + "..."));
        } else if (!label.isEmpty()) {
            oldCaption_ = label;
            send(host, "ustawNapisLadowania", Value(cTekst + "..."));
        }
    } else {
        const bool cancel = !oAnuluj.isEmpty();
        // Makes room for the cancel button, which takes heights 10 to 35: the bar moves from 10 to
        // 45, the label from 50 to 85, and the window grows from 95 to 130.
        const double lift = cancel ? 35 : 0;
        oOkno = OknoOczekiwania::makeWindow(cTitle, 500, cancel ? 130 : 95);
        const Value area = get(oOkno, "drawingArea");
        made = makeBar(area, pairOf(10, 10 + lift), pairOf(480, 20), nIlosc - 1);
        oLabel = send(ClassObject("Napis"), "new", area, pairOf(50, 50 + lift), Value(cTekst + "..."));
        send(oLabel, "setSize", pairOf(420, 22));
        send(ClassObject("Rysunek"), "new", area, pairOf(10, 45 + lift), Value(nIkona), Value(2));
        if (cancel) {
            // The button keeps this block, so it holds the progress object weakly and does nothing
            // once that object is gone.
            std::weak_ptr<Object> me = self();
            OknoOczekiwania::makeCancelButton(oOkno, "Naciśnij jeśli chcesz anulować proces."_cp,
                                              Value(makeBlock([me](Args&) -> Value {
                                                  if (auto w = std::dynamic_pointer_cast<OknoPostepu>(me.lock()))
                                                      w->anuluj();
                                                  return {};
                                              })));
        }
        send(oOkno, "show");
    }
    // Published last: until then `bar` gives null and the counter methods do nothing.
    std::lock_guard lk(lock_);
    oPostep = made;
}

void OknoPostepu::execute() {
    // The thread's event queue is made before its id is known to others, so a
    // wake posted as soon as the creator stops waiting finds it.
    windowThread_ = ThreadQueue::current()->threadId();
    // A failed build is reported and the thread goes on, so the signal that releases `init` is
    // still given.
    if (auto e = guarded([&] { build(); })) reportToDefaultSink(*e);
    // Must precede the signal. A caller released first could call `destroy` at once, and setting
    // the flag afterwards would undo its stop.
    lAktywny = true;
    oSignal->signal();
    while (lAktywny && !stopRequested()) {
        const AppEventResult r = AppEvent(1);
        // A wake is addressed to this object and is not dispatched; it only ends the wait early so
        // that the pending text and the flag are looked at.
        if (r.target && r.target.get() != this) dispatchEvent(r);
        showPendingText();
    }
    if (auto e = guarded([&] { tearDown(); })) reportToDefaultSink(*e);
    {
        std::lock_guard lk(lock_);
        if (cUstawOpis) {  // nobody is left to show it; its caller must not wait on
            cUstawOpis.reset();
            oSignalOpis->signal();
        }
    }
    // The same signal serves twice: first for `init`, here for `destroy`, which therefore returns
    // only after the teardown.
    oSignal->signal();
}

// The loading window belongs to the host, so only its old caption is put back and the bar removed.
// A window made here is destroyed whole.
void OknoPostepu::tearDown() {
    const auto made = bar();
    if (oLoading.isObject()) {
        if (oldCaption_) {
            if (oLabel.isObject())
                send(oLabel, "setCaption", *oldCaption_);
            else
                send(app(), "ustawNapisLadowania", *oldCaption_);
        }
        if (made) {
            // `destroy` is called directly here and not through `send`, so the model lock has to
            // be taken explicitly.
            GuiGuard g;
            made->destroy();
        }
    } else if (oOkno.isObject()) {
        send(std::exchange(oOkno, Value()), "destroy");
    }
    oLabel = Value();
}

// The text is copied out so that `lock_` is not held while parts are called. It goes to the label,
// or to the host's setter if a plain text was saved; with neither it is dropped, but the waiting
// caller is still released.
void OknoPostepu::showPendingText() {
    std::optional<std::string> pending;
    {
        std::lock_guard lk(lock_);
        pending = cUstawOpis;
    }
    if (!pending) return;
    if (oLabel.isObject())
        if (auto e = guarded([&] { send(oLabel, "setCaption", Value(*pending + "...")); })) reportToDefaultSink(*e);
    if (!oLabel.isObject() && oldCaption_)
        if (auto e = guarded([&] { send(app(), "ustawNapisLadowania", Value(*pending + "...")); }))
            reportToDefaultSink(*e);
    {
        std::lock_guard lk(lock_);
        cUstawOpis.reset();
    }
    oSignalOpis->signal();
}

// Runs in the caller's thread without waiting for the window thread; without a bar it does
// nothing.
Value OknoPostepu::Zrob() {
    if (const auto b = bar()) b->increment(Value(1));
    return Value(self());
}

Value OknoPostepu::ustaw(const Value& value) {
    if (const auto b = bar()) b->setCurrent(value.toNumber(0));
    return Value(self());
}

// Takes the maximum as given, unlike `init`: 100 here sets 100, while a count of 100 there sets
// 99.
Value OknoPostepu::ustawMax(const Value& max) {
    if (const auto b = bar()) b->setMaximum(max.toNumber(0));
    return Value(self());
}

// Blocks until the window thread has dealt with the text. `lock_` is released before the wait,
// because that thread needs it to fetch the text.
Value OknoPostepu::ustawOpis(const Value& text) {
    if (stopped_) return Value(self());
    const std::string wanted = text.toText();
    {
        std::lock_guard lk(lock_);
        // The same text is already waiting to be shown, so this call returns without a second
        // handshake.
        if (cUstawOpis && *cUstawOpis == wanted) return Value(self());
        cUstawOpis = wanted;
    }
    OknoOczekiwania::wake(windowThread_, self());
    OknoOczekiwania::await(*oSignalOpis);
    return Value(self());
}

// A zero wait: asked at every step, any sleep here would add up over the loop.
bool OknoPostepu::przerwany() {
    // Without a cancel object the work never counts as interrupted. A `Signal` is asked directly,
    // any other object through its own `wait`.
    if (!oAnuluj.isObject()) return false;
    if (auto s = std::dynamic_pointer_cast<Signal>(oAnuluj.asObject())) return s->wait(0);
    return send(oAnuluj, "wait", Value(0)).toLogical(false);
}

// Only raises the signal; the window stays until `destroy`, and the working loop learns of it
// through `przerwany`.
void OknoPostepu::anuluj() {
    if (oAnuluj.isObject()) send(oAnuluj, "signal");
}

Value OknoPostepu::destroy() {
    // The exchange lets just one call do the stopping; later ones return without waiting for a
    // signal that will not come again.
    if (stopped_.exchange(true)) return Value(self());
    lAktywny = false;
    OknoOczekiwania::wake(windowThread_, self());
    OknoOczekiwania::await(*oSignal);
    return Value(self());
}

KAD_REGISTER(OknoPostepu, "OknoPostepu") {
    using W = OknoPostepu;
    c.parents<Thread>()
        .method("init", &W::init)
        .assign("Zrob", [](W& w, Args&) { return w.Zrob(); })
        .method("ustaw", &W::ustaw)
        .method("ustawMax", &W::ustawMax)
        .method("ustawOpis", &W::ustawOpis)
        .method("przerwany", &W::przerwany)
        .method("anuluj", &W::anuluj)
        .method("destroy", &W::destroy)
        .method("execute", [](W& w, Args&) { w.execute(); }, Vis::Hidden);
}

}  // namespace kad
