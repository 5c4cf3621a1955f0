// Haslo: the windows are built by name from the system's own classes (the
// modal window, labels, pictures, icon buttons, text and check-box fields), so
// each looks and behaves as every other window does. Password fields take 16
// characters with masked entry; Enter on the field that ends a prompt presses
// "OK" through the field's keyboard block. The loading-window prompt runs its
// own event loop inside the start, so nothing else goes on until a password
// is given or the program ends.
#include "access/Haslo.h"

#include "access/DialogParts.h"
#include "access/PoziomZabezpieczen.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "platform/gui/Keys.h"

namespace kad {
namespace {

using namespace dialog;

// Asks for passwords and turns the protection of the database on or off. ustawienia is the way in
// for settings: it either checks the old password and switches protection off, or lets the user
// choose a level and type a new password twice. The prompts return nil when given up, and the
// modal ones leave all checking to pobierzHaslo, which reports a problem and lets the window stay
// open for another try. The chosen level and password are kept as the variables "poziom" and
// "haslo" of PoziomZabezpieczen.
constexpr int kPasswordLength = 16;
constexpr int kSysPointerType = 3;
constexpr int kArrowPointer = 1;
constexpr int kWaitPointer = 3;
constexpr const char* kZip = "ZIP";

// False for nil, for an object that is not a part, and for a part already destroyed, so a loop can
// test a field that may vanish under it.
bool alive(const Value& part) {
    auto p = part.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(part.asObject()) : nullptr;
    return p && p->alive();
}

Value passwordField(const Value& parent, const Value& pos, const Value& size, const Value& help = {}) {
    const Value field = make("PoleTekstowe", {parent, pos, size, Value(kPasswordLength)});
    set(field, "unReadable", Value(true));
    send(field, "create", help);
    return field;
}

// "OK" and "Anuluj" side by side, centred at the bottom.
void okAndCancel(const Window& w, const std::string& okHelp, const BlockRef& ok) {
    // Two buttons of 100 with a gap of 10 take 210. In an area 470 wide, left is 130, the second
    // button starts at 240 and ends at 340, leaving 130 on the right as well.
    const double left = (w.w - 210) / 2;
    button(w.area, pairOf(left, 10), pairOf(100, 25), "OK", 9, Value(okHelp), ok);
    button(w.area, pairOf(left + 110, 10), pairOf(100, 25), "Anuluj", 24,
           Value("Naciśnij jeśli chcesz anulować wprowadzenie hasła"_cp),
           action([win = WeakPart(w.window)] { destroy(win); }));
}

// The callers' OK blocks write to a local variable by reference, so they are valid only while this
// call is running. The result is read after the event loop returns.
void runModal(const Window& w, const Value& first) {
    send(w.window, "show");
    focus(first);
    EventLoop(w.window);
}

Value modalPrompt() {
    Value result;
    const Window w = modalWindow(470, 130, "Hasło"_cp);
    banner(w.area, pairOf(0, 75), pairOf(w.w, w.h - 75), "Podaj hasło"_cp);
    make("Napis", {w.area, pairOf(10, 45), Value("Hasło"_cp)});
    const Value field = passwordField(w.area, pairOf(90, 45), pairOf(370, 20));
    // The result is taken by reference, but the field and window weakly, because the window's own
    // parts store this block.
    const BlockRef ok = action([&result, f = WeakPart(field), win = WeakPart(w.window)] {
        const std::string password = Haslo::pobierzHaslo(f.get());
        // pobierzHaslo has already told the user what is wrong; returning without destroying the
        // window leaves it open to try again.
        if (password.empty()) return;
        result = Value(password);
        destroy(win);
    });
    okAndCancel(w, "Naciśnij jeśli chcesz wprowadzić hasło"_cp, ok);
    enterPresses(field, ok);
    runModal(w, field);
    // Still nil if the window was closed or cancelled.
    return result;
}

void setPointer(const Value& part, int pointer) { send(part, "setPointer", Value(), pointer, kSysPointerType); }

// The prompt inside the host's loading window: Enter gives the password, Esc
// and Alt+F4 end the program.
Value loadingPrompt(const Value& loading) {
    const Value area = get(loading, "drawingArea");
    setPointer(area, kArrowPointer);
    const Value panel = make("XbpStaticScalable", {area, Value(), pairOf(15, 30), pairOf(210, 55)});
    send(panel, "create");
    send(panel, "setColorBG", -255);
    make("Rysunek", {panel, pairOf(10, 5), Value(127), Value(2)});
    make("Napis", {panel, pairOf(50, 25), Value("Hasło"_cp)});
    const Value field = passwordField(panel, pairOf(50, 5), pairOf(150, 20), Value(1134));
    // Shared by the blocks below and the event loop: a block sets done, and the loop then ends.
    bool done = false;
    Value result;
    const BlockRef ok = action([&] {
        // Surrounding spaces are dropped before the test, so a password of spaces alone is refused
        // and the focus goes back to the field.
        const std::string password = AllTrim(send(field, "pobierzDana").toText());
        if (password.empty()) {
            Niepowodzenie("Nie wprowadzono hasła"_cp);
            focus(field);
            return;
        }
        result = Value(password);
        done = true;
    });
    // Reached by the field's Esc and by the hidden button's own Esc: once.
    const BlockRef cancel = action([&] {
        if (done) return;
        done = true;
        AppQuit(1);
    });
    // At x -210 and 90 wide, the buttons end at -120, left of the panel's edge, and they are
    // hidden as well. The user works with the keyboard; the field's Enter and Esc run the same
    // blocks.
    const Value buttons[] = {button(panel, pairOf(-210, 10), pairOf(90, 25), "OK", 9, Value(1135), ok),
                             button(panel, pairOf(-210, 10), pairOf(90, 25), "Anuluj", 24, Value(1136), cancel)};
    for (const Value& b : buttons) send(b, "hide");
    set(field, "keyboard", Value(makeBlock([ok, cancel](Args& a) {
            const double key = arg(a, 0).toNumber();
            if (key == key::Enter) (*ok)();
            else if (key == key::Esc || key == key::AltF4) (*cancel)();
            return Value();
        })));
    // While the prompt is open, focus given to the loading window is passed on to the field. The
    // previous handler is kept so that it can be put back at the end.
    const Value handOver = get(loading, "setInputFocus");
    set(loading, "setInputFocus", Value(action([f = WeakPart(field)] { focus(f.get()); })));
    send(loading, "show");
    focus(field);
    // Testing the field as well ends the loop if the loading window is torn down before an answer,
    // in which case the result is nil.
    while (!done && alive(field)) {
        const AppEventResult r = AppEvent(0);
        dispatchLikeHost(r);
    }
    // The blocks refer to this call's state: none may run once it returns.
    set(field, "keyboard", Value());
    for (const Value& b : buttons) set(b, "activate", Value());
    // The panel goes after its handlers are cleared, so events raised by destroying it cannot
    // reach a block that uses this call's variables.
    send(panel, "destroy");
    set(loading, "setInputFocus", handOver);
    // Loading carries on after the prompt, so the wait pointer comes back.
    setPointer(area, kWaitPointer);
    return result;
}

// Nil unless the application is loading and its window already exists; poprosDoOdczytania then
// uses the modal prompt.
Value loadingWindow() {
    const Value app = Publics::get("oApp");
    if (!app.isObject() || !get(app, "trwaLadowanie").toLogical(false)) return {};
    const Value window = get(app, "oknoLadowania");
    return window.isObject() ? window : Value();
}

// Level and password are written as a pair, so that one is never left from an earlier setting.
void setLevel(const std::string& level, const std::string& password) {
    PoziomZabezpieczen::setVariable("poziom", level);
    PoziomZabezpieczen::setVariable("haslo", password);
}

void reselectCompany() { evaluate("WybierzTaFirme()"); }

void openDriveEncryption() {
    // With WINDIR set to C:\Windows this gives C:\Windows\System32\control.exe, a full path that
    // does not depend on the search path.
    const std::string control = GetEnv("WINDIR") + "\\System32\\control.exe";
    callFunction("ShellExecuteA", send(callFunction("AppDesktop"), "getHwnd"), "open", control,
                 "/name Microsoft.BitLockerDriveEncryption", CurDirEx(), 1);
}

// Protection on: the old password switches it off, the archive goes at once.
bool switchOff() {
    // A level other than kZip is left untouched, and ustawienia passes the false on to its caller.
    if (PoziomZabezpieczen::variable("poziom") != kZip) return false;
    // Asks again after each wrong password. Leaving the prompt empty-handed returns before any
    // setting has changed.
    for (;;) {
        const Value given = Haslo::poprosDoOdczytania();
        if (given.isEmpty()) return false;
        // Both prompts return the password trimmed, just as it was when ustawienia stored it, so
        // the two can be compared directly.
        if (given.toText() != PoziomZabezpieczen::variable("haslo")) {
            Niepowodzenie("Zostało źle podane stare hasło. Upewnij się, że wpisujesz je prawidłowo."_cp);
            continue;
        }
        setLevel("", "");
        PoziomZabezpieczen::wylaczHaslo();
        Powiadomienie("Hasło dostępu do systemu zostało wyłączone."_cp);
        reselectCompany();
        return true;
    }
}

}  // namespace

// Accepts one field or an array of them; a second field is the repeated entry, and later ones are
// ignored. An empty answer means the input was refused and the user has already been told.
std::string Haslo::pobierzHaslo(const Value& given) {
    std::vector<Value> fields;
    if (given.isArray()) fields = given.asArray()->items();
    else if (given.isObject()) fields = {given};
    // A field destroyed in the meantime arrives as nil through WeakPart and is reported here,
    // before a message is sent to it.
    if (fields.empty() || !fields[0].isObject()) {
        Niepowodzenie("Nieznane hasło"_cp);
        return {};
    }
    const std::string first = send(fields[0], "pobierzDana").toText();
    // Text made up of spaces counts as missing.
    if (AllTrim(first).empty()) {
        Niepowodzenie("Proszę podać hasło"_cp);
        focus(fields[0]);
        return {};
    }
    // The entries are compared before trimming, so abc and abc with a trailing space are reported
    // as different, although either alone would give abc.
    if (fields.size() >= 2 && send(fields[1], "pobierzDana").toText() != first) {
        Niepowodzenie("Hasła nie są takie same"_cp);
        focus(fields[0]);
        return {};
    }
    return AllTrim(first);
}

Value Haslo::poprosDoZapisania() {
    Value result;
    const Window w = modalWindow(470, 160, "Hasło"_cp);
    banner(w.area, pairOf(0, 105), pairOf(w.w, w.h - 105), "Podaj hasło"_cp);
    make("Napis", {w.area, pairOf(10, 75), Value("Hasło"_cp)});
    const Value first = passwordField(w.area, pairOf(90, 75), pairOf(370, 20));
    make("Napis", {w.area, pairOf(10, 45), Value("Powtórz"_cp)});
    const Value second = passwordField(w.area, pairOf(90, 45), pairOf(370, 20));
    const BlockRef ok = action([&result, f1 = WeakPart(first), f2 = WeakPart(second), win = WeakPart(w.window)] {
        // Both fields go in as one array, which makes pobierzHaslo compare them; focus returns to
        // the first if they differ.
        const std::string password = pobierzHaslo(Value(makeArray({f1.get(), f2.get()})));
        if (password.empty()) return;
        result = Value(password);
        destroy(win);
    });
    okAndCancel(w, "Naciśnij jeśli chcesz wprowadzić hasło"_cp, ok);
    // Enter is tied to the second field alone, since at the first one the repeated entry is still
    // to come.
    enterPresses(second, ok);
    runModal(w, first);
    return result;
}

Value Haslo::poprosDoOdczytania() {
    // During loading the prompt goes into the window already on screen and runs its own event loop
    // there.
    if (const Value loading = loadingWindow(); loading.isObject()) return loadingPrompt(loading);
    return modalPrompt();
}

std::string Haslo::wybierzPoziomZabezpieczen() {
    std::string result;
    const Window w = modalWindow(470, 155, "Wybierz poziom zabezpieczeń"_cp);
    banner(w.area, pairOf(0, 110), pairOf(w.w, w.h - 105), "Poziom zabezpieczeń"_cp);
    const Value drive = make("PrzyciskZIkona", {w.area, pairOf(10, 75), pairOf(300, 25),
                                                Value("Ustawienia szyfrowania dysku twardego"), Value(167)});
    set(drive, "activate", Value(action(openDriveEncryption)));
    const Value box = make("PoleZaznaczenia", {w.area, pairOf(10, 45), Value("Zaszyfruj bazę danych hasłem w trakcie przechowywania"_cp)});
    // The box is given its value after create and starts unticked, so protection has to be chosen.
    send(box, "create");
    send(box, "ustawDana", false);
    okAndCancel(w, "Naciśnij jeśli chcesz wybrać poziom zabezpieczeń"_cp,
                action([&result, b = WeakPart(box), win = WeakPart(w.window)] {
                    // The value is read before the window is destroyed, while the box still
                    // exists. If the window is closed another way, result stays empty as
                    // constructed.
                    result = send(b.get(), "pobierzDana").toLogical(false) ? kZip : "";
                    destroy(win);
                }));
    runModal(w, box);
    return result;
}

bool Haslo::ustawienia() {
    const Value mainWindow = Publics::get("GOkno");
    // The company is selected again after a change, so open windows have to go first. If the user
    // declines, nothing is changed and the answer is false.
    if (mainWindow.isObject() && send(mainWindow, "IloscOkien").toNumber(0) > 0) {
        if (!Pytanie("Przed zmianą hasła należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?"_cp)) return false;
        send(mainWindow, "ZamknijOkna");
    }
    // A stored level means protection is on, so the same command now leads to switching it off.
    if (!PoziomZabezpieczen::variable("poziom").empty()) return switchOff();
    const std::string level = wybierzPoziomZabezpieczen();
    if (level.empty()) {
        setLevel("", "");
        reselectCompany();
        return true;
    }
    // wybierzPoziomZabezpieczen gives kZip or an empty level at present; a further level added
    // there stops here until this method handles it.
    if (level != kZip) {
        Niepowodzenie("Nieobsługiwany poziom zabezpieczeń"_cp);
        return false;
    }
    const Value password = poprosDoZapisania();
    // Giving up at the password leaves the stored settings as they were, yet the answer is still
    // true.
    if (password.isEmpty()) return true;
    // Level and password are saved together, and only once the password has been accepted; the
    // company is selected again after that.
    setLevel(kZip, password.toText());
    Powiadomienie("Baza danych zostanie zabezpieczona podczas zamykania programu."_cp);
    reselectCompany();
    return true;
}

KAD_REGISTER(Haslo, "Haslo") {
    using H = Haslo;
    // The prompts are class methods, called on the class by name without creating an object.
    c.classMethod("pobierzHaslo", [](const ClassInfo&, Args& a) { return H::pobierzHaslo(arg(a, 0)); })
        .classMethod("poprosDoZapisania", [](const ClassInfo&, Args&) { return H::poprosDoZapisania(); })
        .classMethod("poprosDoOdczytania", [](const ClassInfo&, Args&) { return H::poprosDoOdczytania(); })
        .classMethod("ustawienia", [](const ClassInfo&, Args&) { return H::ustawienia(); })
        .classMethod("wybierzPoziomZabezpieczen", [](const ClassInfo&, Args&) { return H::wybierzPoziomZabezpieczen(); })
        .method("init", [](H& h, Args&) { return h.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
