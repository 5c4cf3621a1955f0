// The wait window: the caller's side (construction, texts, stop) and the body
// of the window thread. The two threads share only the atomic flags, the
// members under `lock_` and the two signals; every GUI object of the own
// window is made, used and destroyed in the window thread, under the model
// lock that each send to a part takes. The stopped state is checked first,
// so a second destroy or a text after destroy never waits for a thread that
// is gone.
#include "windows/OknoOczekiwania.h"

#include "core/Tessaly.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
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

namespace kad {

namespace {

// The wake-up a worker window's loop receives: addressed to the worker object
// itself, which is no part, so the loop only wakes and hands nothing on.
constexpr int64_t kWake = 134217728 + 700;

Value text(const Value& v, const std::string& fallback) { return v.isText() ? v : Value(fallback); }

// The application window, when it is a dialog titled exactly "Proszę poczekać".
// A window already destroyed may still be the application window for a moment
// (nothing visible took its place): it stands for nothing.
Value shownWaitWindow() {
    GuiGuard g;
    const Value app = FocusManager::appWindow();
    if (!app.isObject() || !isDerivedFrom(app, Value("XbpDialog"))) return {};
    if (send(app, "status").toNumber(0) != 1) return {};
    const Value title = get(app, "title");
    return title.isText() && title.asText() == "Proszę poczekać"_cp ? app : Value();
}

// A later text in the loading window: its label when the host gives one, else through the host's setter.
void setLoadingText(const std::string& text) {
    const Value app = Publics::get("oApp");
    if (!app.isObject()) return;
    Value label;
    guarded([&] { label = get(app, "napisLadowania"); });
    if (auto e = guarded([&] {
            if (label.isObject())
                send(label, "setCaption", Value(text));
            else
                send(app, "ustawNapisLadowania", Value(text));
        }))
        reportToDefaultSink(*e);
}

}  // namespace

OknoOczekiwania::~OknoOczekiwania() {
    lAktywny = false;
    if (active()) requestStop();
}

Value OknoOczekiwania::loadingWindow() {
    const Value app = Publics::get("oApp");
    if (!app.isObject()) return {};
    Value window;
    if (guarded([&] { window = get(app, "oknoLadowania"); })) return {};
    return window.isObject() ? window : Value();
}

void OknoOczekiwania::await(Signal& s) {
    GuiRelease unlocked;
    s.wait();
}

void OknoOczekiwania::wake(int thread, const std::shared_ptr<Object>& target) {
    if (thread == 0) return;
    if (auto q = ThreadQueue::of(thread)) q->post(Event{kWake, {}, {}, target, false}, false);
}

Value OknoOczekiwania::makeWindow(const std::string& title, double width, double height) {
    const Value window = send(ClassObject("OknoModalne"), "new", pairOf(width, height), Value(title));
    set(window, "lPokazPomoc", Value(false));
    set(window, "icon", Value(-1));
    send(window, "setPointer", Value(), Value(3), Value(2));
    send(window, "create");
    return window;
}

Value OknoOczekiwania::makeCancelButton(const Value& window, const std::string& help, const Value& action) {
    const Value button = send(ClassObject("PrzyciskZIkona"), "new", get(window, "drawingArea"), pairOf(200, 10),
                              pairOf(100, 25), Value("Anuluj"), Value(24));
    set(button, "helpLink", send(ClassObject("Pomoc"), "New", Value(help)));
    set(button, "activate", action);
    return button;
}

Value OknoOczekiwania::init(Args& a) {
    nIkona = arg(a, 2).isNumber() ? arg(a, 2).asNumber() : kIkonaDomyslna;
    cTytul = text(arg(a, 1), "Proszę poczekać"_cp).asText();
    cOpis = text(arg(a, 0), "Trwa przetwarzanie danych").asText();
    lZawszePokazuj = arg(a, 5).toLogical(false);
    if (nIkona != kIkonaPoczty) {
        oAmbientParent = shownWaitWindow();
        lAmbient = oAmbientParent.isObject();
    }
    {
        std::lock_guard lk(lock_);
        oAnuluj = arg(a, 3);
        bAnuluj = arg(a, 4);
    }
    if (lAmbient) return Value(self());
    oLoading = loadingWindow();
    oSignal = std::make_shared<Signal>();
    oSignalOpis = std::make_shared<Signal>();
    if (!start()) {
        stopped_ = true;
        return Value(self());
    }
    await(*oSignal);
    Tessaly::StartProgress();
    return Value(self());
}

bool OknoOczekiwania::hasCancel() const {
    std::lock_guard lk(lock_);
    return oAnuluj.isObject() || bAnuluj.isBlock();
}

void OknoOczekiwania::execute() {
    // The thread's event queue is made before its id is known to others, so a
    // wake posted as soon as the creator stops waiting finds it.
    windowThread_ = ThreadQueue::current()->threadId();
    if (auto e = guarded([&] {
            if (oLoading.isObject() && !lZawszePokazuj) {
                setLoadingText(cOpis + "...");
                return;
            }
            const bool cancel = hasCancel();
            const Value window = makeWindow(cTytul, 500, cancel ? 115 : 70);
            const Value area = get(window, "drawingArea");
            oLabel = send(ClassObject("Napis"), "new", area, pairOf(50, cancel ? 60 : 15), Value(cOpis));
            send(oLabel, "setSize", pairOf(420, 22));
            send(ClassObject("Rysunek"), "new", area, pairOf(10, cancel ? 55 : 10), Value(nIkona), Value(2));
            if (cancel) {
                std::weak_ptr<Object> me = self();
                makeCancelButton(window, "Naciśnij jeśli chcesz anulować proces oczekiwania."_cp,
                                 Value(makeBlock([me](Args&) -> Value {
                                     if (auto w = std::dynamic_pointer_cast<OknoOczekiwania>(me.lock())) w->anuluj();
                                     return {};
                                 })));
            }
            send(window, "show");
            std::lock_guard lk(lock_);
            oOkno = window;
        }))
        reportToDefaultSink(*e);
    lAktywny = true;
    oSignal->signal();
    while (lAktywny && !stopRequested()) {
        const AppEventResult r = AppEvent(10);
        if (r.target && r.target.get() != this) dispatchEvent(r);
        showPendingText();
    }
    Value window;
    {
        std::lock_guard lk(lock_);
        window = std::exchange(oOkno, Value());
        if (cUstawOpis) {  // nobody is left to show it; its caller must not wait on
            cUstawOpis.reset();
            oSignalOpis->signal();
        }
    }
    if (window.isObject())
        if (auto e = guarded([&] { send(window, "destroy"); })) reportToDefaultSink(*e);
    oLabel = Value();
    oSignal->signal();
}

void OknoOczekiwania::showPendingText() {
    std::optional<std::string> pending;
    {
        std::lock_guard lk(lock_);
        pending = cUstawOpis;
    }
    if (!pending) return;
    if (auto e = guarded([&] {
            if (oLabel.isObject())
                send(oLabel, "setCaption", Value(*pending + "..."));
            else if (oLoading.isObject() && !lZawszePokazuj)
                setLoadingText(*pending + "...");
        }))
        reportToDefaultSink(*e);
    {
        std::lock_guard lk(lock_);
        cUstawOpis.reset();
    }
    oSignalOpis->signal();
}

Value OknoOczekiwania::ustawOpis(const Value& opis) {
    if (stopped_ || lAmbient) return Value(self());
    {
        std::lock_guard lk(lock_);
        cUstawOpis = opis.toText();
    }
    wake(windowThread_, self());
    await(*oSignalOpis);
    return Value(self());
}

void OknoOczekiwania::ustawAnuluj(const Value& signal) {
    std::lock_guard lk(lock_);
    oAnuluj = signal;
}

void OknoOczekiwania::anuluj() {
    Value signal, block;
    {
        std::lock_guard lk(lock_);
        signal = oAnuluj;
        block = bAnuluj;
    }
    if (signal.isObject()) send(signal, "signal");
    if (block.isBlock()) Eval(block);
}

Value OknoOczekiwania::dajOkno() {
    if (lAmbient) return oAmbientParent;
    {
        std::lock_guard lk(lock_);
        if (oOkno.isObject()) return oOkno;
    }
    if (lZawszePokazuj) return {};
    return loadingWindow();
}

Value OknoOczekiwania::destroy() {
    if (stopped_.exchange(true)) return Value(self());
    lAktywny = false;
    if (lAmbient) return Value(self());
    wake(windowThread_, self());
    await(*oSignal);
    Tessaly::StopProgress();
    return Value(self());
}

KAD_REGISTER(OknoOczekiwania, "OknoOczekiwania") {
    using W = OknoOczekiwania;
    c.parents<Thread>()
        .method("init", &W::init)
        .method("ustawOpis", &W::ustawOpis)
        .method("ustawAnuluj", &W::ustawAnuluj)
        .method("anuluj", &W::anuluj)
        .method("dajOkno", &W::dajOkno)
        .method("destroy", &W::destroy)
        .method("execute", [](W& w, Args&) { w.execute(); }, Vis::Hidden);
}

}  // namespace kad
