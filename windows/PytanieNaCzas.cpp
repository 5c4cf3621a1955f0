// PytanieNaCzas: the countdown is the thread's timer event, so it runs while
// showModal serves the window and a test drives it on the manual clock. The
// window keeps the modal window's own close handling: without an "Anuluj"
// button Esc does not answer, and only the two buttons do.
#include "windows/PytanieNaCzas.h"

#include <memory>

#include "core/Diagnostyka.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr double kButtonWidth = 100;
// One tick is 100 hundredths, a full second, so kSeconds ticks make a countdown of three seconds.
constexpr double kTick = 100;  // hundredths of a second
constexpr int kSeconds = 3;

// Only NIL takes the fallback; the test is isNil, not isEmpty.
Value orDefault(const Value& v, const Value& fallback) { return v.isNil() ? fallback : v; }

// State shared by the two button blocks, the timer block and the function itself. The blocks own
// it through a shared_ptr, while it points at the window and the button only weakly, so a block
// stored in a button makes no ownership cycle.
struct Countdown {
    std::weak_ptr<Object> okno;
    std::weak_ptr<Object> yes;
    Value cTak;
    // Stays false unless the yes block runs, so closing the window in any other way counts as no.
    bool lResult = false;
    int nSekund = kSeconds;
};

void destroyWindow(const std::weak_ptr<Object>& okno) {
    if (const auto o = okno.lock()) send(Value(o), "destroy");
}

}  // namespace

bool PytanieNaCzas(const Value& cPytanie, const Value& cTytul, const Value& cTak, const Value& cNie,
                   const Value& nSzerokosc) {
    const Value question = orDefault(cPytanie, Value("Czy jesteś pewien?"_cp));
    const Value title = orDefault(cTytul, Value("Pytanie"));
    const Value yesCaption = orDefault(cTak, Value("Tak"));
    const Value noCaption = orDefault(cNie, Value("Nie"));
    const double width = orDefault(nSzerokosc, Value(640)).toNumber(640);
    // The plain question gets just the text and the title; the button captions and the width play
    // no part in this mode.
    if (Diagnostyka::wlaczona()) return Pytanie(question.toText(), title.toText());

    GuiGuard g;
    const Value okno = send(ClassObject("OknoModalne"), "new", pairOf(width, 80), title);
    send(okno, "create");
    const Value area = get(okno, "drawingArea");
    send(ClassObject("Napis"), "new", area, pairOf(20, 48), question);

    auto state = std::make_shared<Countdown>();
    state->okno = okno.asObject();
    state->cTak = yesCaption;
    // The buttons lie 10 apart around the middle: at width 640 yes spans 215 to 315 and no starts
    // at 325.
    const Value yes = send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(width / 2 - kButtonWidth - 5, 10),
                           pairOf(kButtonWidth, 25), Value("( )"));
    send(yes, "disable");
    state->yes = yes.asObject();
    set(yes, "activate", Value(makeBlock([state](Args&) {
            // The timer needs no stopping here, because the button is enabled only by the tick
            // that has already stopped it.
            state->lResult = true;
            destroyWindow(state->okno);
            return Value();
        })));
    const Value no = send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(width / 2 + 5, 10),
                          pairOf(kButtonWidth, 25), noCaption);
    set(no, "default", Value(true));
    set(no, "activate", Value(makeBlock([state](Args&) {
            // No can be pressed in mid-countdown, so the timer is stopped before the window goes.
            SetTimerEvent(0, Value());
            state->lResult = false;
            destroyWindow(state->okno);
            return Value();
        })));

    SetTimerEvent(kTick, Value(makeBlock([state](Args&) {
                      const auto yesButton = state->yes.lock();
                      --state->nSekund;
                      // From 3, the first tick shows "(2s)", the second "(1s)", and the third
                      // reaches 0, stops the timer and unlocks the button under its real caption.
                      if (state->nSekund <= 0) {
                          SetTimerEvent(0, Value());
                          if (!yesButton) return Value();
                          send(Value(yesButton), "enable");
                          send(Value(yesButton), "setCaption", state->cTak);
                          return Value();
                      }
                      if (yesButton)
                          send(Value(yesButton), "setCaption", Value("(" + StrTrim(Value(state->nSekund)) + "s)"));
                      return Value();
                  })));
    // The blocks and the timer must be in place by now, as the answer is read once this call
    // returns.
    send(okno, "showModal");
    // A window closed some other way leaves no countdown behind.
    if (state->nSekund > 0) SetTimerEvent(0, Value());
    return state->lResult;
}

Value SetAppFocusEx(const Value& oXbp) {
    // Without a control this is a pure query: nothing is traced and the focus stays put.
    if (oXbp.isNil()) return FocusManager::focused();
    const Value diagnostics = evaluate("Diagnostyka()");
    // Traced before the focus moves, so the entry precedes whatever the change sets off.
    send(diagnostics, "trace", Value("UstawFocus " + send(oXbp, "ClassName").toText()));
    return callFunction("SetAppFocus", oXbp);
}

KAD_FUNCTION(PYTANIENACZAS) { return Value(PytanieNaCzas(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4))); }

KAD_FUNCTION(SETAPPFOCUSEX) { return a.empty() ? SetAppFocusEx() : SetAppFocusEx(arg(a, 0)); }

}  // namespace kad
