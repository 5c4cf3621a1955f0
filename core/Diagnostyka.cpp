// Diagnostyka: the trace log and the reports. Starting the log and writing a
// line happen under one lock, so concurrent first calls empty the log once
// and start one window, and lines never interleave. Intervals and elapsed
// times come from the monotonic counter and are clamped to their columns, so
// midnight or a clock change never breaks the layout the trace window reads.
// Report files are created readable by their owner only, and only in an
// existing report folder: nothing here creates "\Raporty\".
#include "core/Diagnostyka.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "core/AutoIt.h"
#include "core/DbNotify.h"
#include "core/OknoSledzenia.h"
#include "core/SiblingBridge.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/gui/GuiLock.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "platform/thread/Thread.h"

namespace kad {

namespace {

constexpr std::size_t kLineWidth = 200;
constexpr int64_t kMaxInterval = 99999;                       // five digits, in hundredths
// As a number this is 35,999,999 hundredths.
constexpr int64_t kMaxElapsed = ((99 * 60 + 59) * 60 + 59) * 100 + 99;  // 99:59:59:99
constexpr int kOkCancel = 1;
constexpr int kStopIcon = 16;
constexpr int kCancel = 2;
constexpr int kMaxOrders = 50;
// The memory-watch library lies in the program folder; it is loaded by its
// full path there, never through the library search order.
constexpr const char* kMemoryWatchLibrary = "KontrolaPamieci.dll";

// Every access to the class variables goes through here, so the class is built and its initialiser
// has run before a variable is first touched.
const ClassInfo& cls() {
    static const ClassInfo& c = [] () -> const ClassInfo& {
        const ClassInfo& ci = Diagnostyka::staticClass();
        ci.classObject();  // builds the class and runs its initialiser once
        return ci;
    }();
    return c;
}

// The slot is looked up once and its address kept; whoever reads or writes through it must hold
// the class variable lock.
Value* wlaczonaSlot() {
    static Value* slot = cls().classVarSlot("wlaczona");
    return slot;
}



// The lock is taken here, so a caller must not already hold the class variable lock.
void setHidden(const char* name, const Value& v) {
    std::lock_guard lk(cls().classVarLock());
    cls().classVar(name) = v;
}

std::string textVar(const char* name) { return memVarGet(name).toText(); }

// What the tracing threads share; `lock` guards all of it.
struct TraceState {
    std::mutex lock;
    bool started = false;  // nTrace is defined
    // Zero or less means that there is no log to write to.
    int handle = -1;
    bool hasPrevious = false;
    int64_t previousMs = 0;
    // Set by the first traceReset; from then on lines are stamped with the time since resetMs
    // instead of the time of day.
    bool hasReset = false;
    int64_t resetMs = 0;
    // Kept so that the window's thread can be stopped and waited for later.
    std::shared_ptr<Thread> window;
};

TraceState& state() {
    static TraceState s;
    return s;
}

std::mutex& notifierLock() {
    static std::mutex m;
    return m;
}

std::string twoDigits(int64_t n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(n));
    return buf;
}

// 366105 hundredths become "01:01:01:05": one hour, one minute, one second and five hundredths. A
// negative time gives "00:00:00:00".
std::string elapsedStamp(int64_t hundredths) {
    hundredths = std::clamp<int64_t>(hundredths, 0, kMaxElapsed);
    return twoDigits(hundredths / 360000) + ":" + twoDigits(hundredths / 6000 % 60) + ":" +
           twoDigits(hundredths / 100 % 60) + ":" + twoDigits(hundredths % 100);
}

// Five digits with leading zeros: 250 hundredths give "00250", and anything above 99999 stays at
// "99999".
std::string intervalText(int64_t hundredths) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(std::clamp<int64_t>(hundredths, 0, kMaxInterval)));
    return buf;
}

// The call stack from `level` levels above the running report (the report
// itself is level 0), one line per level.
std::string stackLines(int level) {
    std::string out;
    // The walk ends at the first level without a name, which is the bottom of the stack.
    for (std::string name = ProcName(level); !name.empty(); name = ProcName(++level))
        out += AllTrim(name) + " (" + std::to_string(ProcLine(level)) + ")\r\n";
    return out;
}

// The same walk on a single line, for a log entry or a message: levels A at 12 and B at 40 give
// "A(12)\B(40)\".
std::string compactStack(int level) {
    std::string out;
    for (std::string name = ProcName(level); !name.empty(); name = ProcName(++level))
        out += AllTrim(name) + "(" + std::to_string(ProcLine(level)) + ")\\";
    return out;
}

// The log is created anew owner-only (a stale file or a link in its place is
// removed first), then opened shared for reading and writing at its end.
int openTraceLog(const std::string& path) {
    FErase(path);
    // This handle only creates the file with its restricted access and is gone at the end of the
    // statement; the handle that stays is the shared one opened next, so the trace window can read
    // while lines are written.
    if (!FileHandle(FCreate(path, Exclusive | OwnerOnly)).valid()) return -1;
    const int handle = FOpen(path, FO_READWRITE | FO_SHARED);
    if (handle <= 0) return -1;
    FSeek(handle, 0, FS_END);
    return handle;
}

// Runs with the trace lock held by doTrace. The started flag is set before anything else, so a log
// that could not be opened is not tried again with each traced line.
void startTrace(TraceState& s) {
    s.started = true;
    s.handle = openTraceLog(Diagnostyka::traceLogPath());
    setHidden("nTrace", Value(s.handle));
    // What the window's thread would otherwise build first is built here, before
    // the thread starts: a program may end while that thread is still starting,
    // and the exit stops threads only before the statics built before them go.
    OknoSledzenia::prepare();
    s.window = std::make_shared<Thread>();
    // The thread enters through the public method, so it has a named frame of its own on the call
    // stack.
    s.window->start(makeBlock([](Args&) {
        Diagnostyka::oknoSledzenia();
        return Value();
    }));
}

// Writes one line: stamp, interval, text padded to a fixed width, then the call stack. The first
// line of a run also opens the log and starts the window.
void doTrace(const Value& value, const Value& showInterval) {
    // With the mode off nothing changes, not even the time from which the next interval is
    // counted.
    if (!Diagnostyka::wlaczona()) return;
    const bool show = showInterval.toLogical(false);
    // The text of the caller's stack: this frame is trace's own.
    const std::string text = value.isNil() ? compactStack(1) : Var2Char(value);
    TraceState& s = state();
    // The text is ready before the lock is taken, so converting a large value does not hold up
    // other threads. The times are read under the lock, so their order is the order of the lines.
    std::lock_guard lk(s.lock);
    const ClockReading now = currentClock()->now();
    const int64_t ms = currentClock()->monotonicMilliseconds();
    // Rounded from milliseconds to hundredths: 2504 ms give 250. The first line has nothing to
    // measure from and shows the maximum, 99999.
    const int64_t interval = s.hasPrevious ? std::llround((ms - s.previousMs) / 10.0) : kMaxInterval;
    s.hasPrevious = true;
    s.previousMs = ms;
    if (!s.started) startTrace(s);
    // Without a log the line is dropped, but the time of this call has already been kept for the
    // next interval.
    if (s.handle <= 0) return;
    // After a reset, 61234 ms are cut to 6123 hundredths and shown as "00:01:01:23". Before one,
    // the time of day is used with its hundredths appended.
    const std::string stamp = s.hasReset ? elapsedStamp((ms - s.resetMs) / 10)
                                         : now.timeText() + ":" + twoDigits(now.hundredths % 100);
    // Five blanks take the place of an interval that is not wanted, so the text starts in the same
    // column either way.
    std::string line = stamp + " " + (show ? intervalText(interval) : Space(5)) + " " + text;
    // Shorter lines are filled up so that the call stack begins right after column 200. A longer
    // line is not cut, and its stack simply follows the text.
    if (line.size() < kLineWidth) line.append(kLineWidth - line.size(), ' ');
    line += CallStack() + "\r\n";
    FWrite(s.handle, line);
}

// Restarts the elapsed time. Stamps are worked out from resetMs on the monotonic counter; cTime
// and nSeconds only record the time of day of the reset.
void doTraceReset() {
    const ClockReading now = currentClock()->now();
    {
        // This block ends before setHidden is called, so the trace lock is not held while the
        // class variable lock is taken.
        TraceState& s = state();
        std::lock_guard lk(s.lock);
        s.hasReset = true;
        s.resetMs = currentClock()->monotonicMilliseconds();
    }
    setHidden("cTime", Value(now.timeText()));
    setHidden("nSeconds", Value(now.seconds()));
}

std::string recordDump(const Value& areaNumber) {
    WorkAreaSet& areas = WorkAreaSet::current();
    // Anything that is not a number of at least 1 means the selected area; a fraction is cut off,
    // so 2.9 means area 2.
    const int n = areaNumber.isNumber() && areaNumber.asNumber() >= 1 ? static_cast<int>(areaNumber.asNumber())
                                                                      : areas.selectedNumber();
    // The selection lasts for this scope, so the caller's own area is not left changed.
    WorkAreaSet::Selection in(n);
    WorkArea* area = areas.selected();
    if (!area) return {};
    std::string out;
    for (int pos = 1; pos <= area->fieldCount(); ++pos) {
        const std::string& name = area->field(pos).name;
        // Fields whose names begin with two underscores are left out, except those that begin with
        // "__IX".
        if (name.starts_with("__") && !name.starts_with("__IX")) continue;
        const Value v = area->fieldGet(pos);
        out += name;
        // Names under eight characters get a second tab: with tab stops every eight columns, a
        // name of 3 and one of 8 characters both bring the type to the same column.
        if (name.size() < 8) out += '\t';
        out += "\t (" + ValType(v) + ") -> " + Var2Char(v) + "\r\n";
    }
    return out;
}

// A tag query of another subsystem; one that fails or is missing says no.
bool asks(const Value& receiver, const char* message) {
    if (receiver.isNil()) return false;
    bool yes = false;
    // An error leaves the answer at false, and so does a reply that is not a logical value; a
    // report about open files must not fail because of a remark in it.
    guarded([&] { yes = send(receiver, message).toLogical(false); });
    return yes;
}

// Nil stands both for a function that does not exist and for one that failed, and asks takes nil
// as a no.
Value functionResult(const char* name) {
    if (!IsFunction(name)) return {};
    Value out;
    guarded([&] { out = callFunction(name); });
    return out;
}

// Describes the selected area, so the caller has to select the one it means. The result is empty
// when no table is open there, and for Kontrola.dbf unless all files are wanted.
std::string openTableLine(bool all) {
    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return {};
    std::string line = area->info(1).toText();
    if (!all && line.find("Kontrola.dbf") != std::string::npos) return {};
    if (asks(ClassObject("KontekstZbioru"), "toKontekst")) line += " (Kontekst zbioru)";
    const Value pool = siblingTablePool();
    if (asks(pool, "oczekujeWPuli")) line += " (Oczekuje w puli zbiorów)"_cp;
    if (asks(pool, "otwartyWPuli")) line += " (Otwarty w puli zbiorów)"_cp;
    if (asks(functionResult("KontrolerPlikowTymczasowych"), "toPlikTymczasowy")) line += " (Plik tymczasowy)";
    line += " (W:" + std::to_string(area->number()) + ", R:" + std::to_string(area->recNo());
    // Orders are numbered from 1 and counted up to the first one with an empty key, at most 50:
    // keys on orders 1 to 3 and none on 4 give "#I:3".
    int orders = 0;
    while (orders < kMaxOrders && orders < area->orderCount() && !area->orderKey(orders + 1).empty()) ++orders;
    return line + ", #I:" + std::to_string(orders) + ")\r\n";
}

void doRaportujOtwartePliki(bool all) {
    WorkAreaSet& areas = WorkAreaSet::current();
    std::string joined;
    for (int n : areas.inUse()) {
        // Each area in use is selected in turn because openTableLine looks only at the selected
        // one.
        WorkAreaSet::Selection in(n);
        joined += openTableLine(all);
    }
    // No message appears when nothing is left to list, which includes the case where only
    // Kontrola.dbf is open and was not asked for.
    if (joined.empty()) return;
    std::string registerText;
    // The register of open files is an extra: if it is missing or its trace fails, the list of
    // tables is shown without it.
    if (const Value files = functionResult("OtwartePliki"); files.isObject())
        guarded([&] { registerText = Var2Char(send(files, "trace")); });
    Powiadomienie("Pozostały otwarte następujące pliki:"_cp + "\r\n" + joined + "\r\n" + registerText);
}

void doRaportujBlad(const Value& error) {
    if (!Diagnostyka::wlaczona()) return;
    static const char* const fields[] = {"args",     "canDefault", "canRetry",  "canSubstitute", "cargo",
                                         "description", "filename", "genCode",  "operation",     "osCode",
                                         "severity", "subCode",    "subSystem", "thread",        "tries"};
    std::string text = "Wystąpił błąd programu w trybie diagnostycznym:"_cp + "\r\n\r\n";
    for (const char* field : fields) {
        Value v;
        // Each field is read on its own, so one that cannot be read is printed as nil and the rest
        // still appear. An argument that is no object gives nil for every field.
        if (error.isObject()) guarded([&] { v = get(error, field); });
        text += std::string(field) + ":" + Var2Char(v) + "\r\n";
    }
    // Level 1 leaves out the report's own frame, so the stack starts with the code that reported
    // the error.
    text += "\r\n" + "Stos wywołań:"_cp + "\r\n" + stackLines(1);
    Powiadomienie(text);
}

void doRaportujSymbole() {
    std::string text = "Załadowane symbole:"_cp + "\r\n";
    for (const std::string& name : symbols()) text += Var2Char(Value(name)) + ", ";
    // The result is not looked at: the message below shows the symbols whether or not the file
    // could be written.
    Diagnostyka::zapiszRaport(Diagnostyka::raportyFolder() + "Symbol.txt", text);
    Powiadomienie(text);
}

// Attaches the one shared DbNotify object to the selected area, creating it at the first call.
void doZarejestrujWorkSpace() {
    if (!Diagnostyka::wlaczona()) return;
    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return;  // nothing open here to watch
    Value notifier;
    {
        // The check and the creation happen under the locks, so two threads that register at the
        // same time end up with the same notifier.
        std::lock_guard lk(notifierLock());
        std::lock_guard vars(cls().classVarLock());
        Value& slot = cls().classVar("oDbNotifer");
        if (!slot.isObject()) slot = Value(DbNotify::staticClass().create());
        // Taken out of the slot so that the calls below run after both locks are released. Logging
        // the event may need the class variable lock of DbNotify and open its log file.
        notifier = slot;
    }
    area->registerClient(notifier.asObject());
    // The table was opened before the notifier was attached, so its opening is reported by hand:
    // code 0 is logged as "Table opened in work area".
    send(notifier, "notify", kNotifyEvent, 0);
}

void doAssert() {
    // The message is the stack from the caller of the assertion upwards. Only Cancel ends the
    // program, with exit code 1; any other answer lets it go on.
    const Value answer = callFunction("ConfirmBox", Value(), compactStack(1), "Asercja", kOkCancel, kStopIcon);
    if (answer.toNumber() == kCancel) evaluate("AppQuit(1)");
}

// The window's thread is host code on the model: it holds the model lock
// while it builds and runs its window, and gives it up only while it waits
// for an event.
void doOknoSledzenia() {
    GuiGuard model;
    OknoSledzenia window(Diagnostyka::traceLogPath());
    // An error while the window is built or runs is caught here and passed to the default sink, so
    // it does not escape from the thread.
    if (auto e = guarded([&] {
            window.create();
            window.run();
        }))
        reportToDefaultSink(*e);
}

}  // namespace

// Keeps the copy of `wlaczona`; nothing can switch the mode on before the class
// exists, so the copy starts off.
void mirrorWlaczona(const Value& v) {
    // Anything but a logical true counts as off. Relaxed order is enough for a flag that stands
    // alone and announces no other data.
    Diagnostyka::wlaczonaCopy_.store(v.isLogical() && v.asLogical(), std::memory_order_relaxed);
}

// True only when the file was created, every byte written and the closing succeeded. The old
// report is erased first because the exclusive creation does not accept an existing file.
bool Diagnostyka::zapiszRaport(const std::string& path, const std::string& bytes) {
    FErase(path);
    FileHandle file(FCreate(path, Exclusive | OwnerOnly));
    if (!file.valid()) return false;
    const bool written = FWrite(file.get(), bytes) == bytes.size();
    // The closing comes first in the condition, so it is carried out even after a short write.
    return file.close() && written;
}

void Diagnostyka::setWlaczona(bool on) {
    // Fetched before the lock, since the first use may build the class and run its initialiser.
    Value* slot = wlaczonaSlot();
    std::lock_guard lk(cls().classVarLock());
    *slot = Value(on);
    // The value was written straight through the slot, so the copy is brought up to date here,
    // still under the lock; otherwise two threads switching the mode could leave the copy and the
    // variable different.
    mirrorWlaczona(*slot);
}

// The result ends with a backslash, so callers append a bare file name.
std::string Diagnostyka::raportyFolder() { return textVar("KatalogProgramu") + "\\Raporty\\"; }

// Only the first letter of the program's name goes into the file name: "Kasa" gives "TraceK.log".
std::string Diagnostyka::traceLogPath() {
    return raportyFolder() + "Trace" + Left(textVar("NazwaProgramu"), 1) + ".log";
}

// The public methods open a named frame and then do the work, which makes the method level 0 for
// the stack reports. Without the frame, a report that starts at level 1 would skip its real
// caller.
void Diagnostyka::zakoncz() {
    FrameGuard f("Diagnostyka", "zakoncz");
    if (wlaczona()) doRaportujOtwartePliki(false);
}

void Diagnostyka::kontrolaPamieci() {
    FrameGuard f("Diagnostyka", "kontrolaPamieci");
    DllLoad(textVar("KatalogProgramu") + "\\" + kMemoryWatchLibrary);
}

void Diagnostyka::raportujOtwartePliki(bool all) {
    FrameGuard f("Diagnostyka", "raportujOtwartePliki");
    doRaportujOtwartePliki(all);
}

// Returns the line for the selected area instead of showing it, and is empty in the same cases as
// openTableLine.
std::string Diagnostyka::raportujOtwartePlikiEval(bool all) {
    FrameGuard f("Diagnostyka", "raportujOtwartePlikiEval");
    return openTableLine(all);
}

void Diagnostyka::raportujStosWywolan() {
    FrameGuard f("Diagnostyka", "raportujStosWywolan");
    if (wlaczona()) Powiadomienie(stackLines(1));
}

void Diagnostyka::raportujBlad(const Value& error) {
    FrameGuard f("Diagnostyka", "raportujBlad");
    doRaportujBlad(error);
}

void Diagnostyka::raportujSymbole() {
    FrameGuard f("Diagnostyka", "raportujSymbole");
    doRaportujSymbole();
}

void Diagnostyka::raportujRekord(const Value& area) {
    FrameGuard f("Diagnostyka", "raportujRekord");
    Powiadomienie(recordDump(area));
}

void Diagnostyka::zarejestrujWorkSpace() {
    FrameGuard f("Diagnostyka", "zarejestrujWorkSpace");
    doZarejestrujWorkSpace();
}

void Diagnostyka::traceReset() {
    FrameGuard f("Diagnostyka", "traceReset");
    doTraceReset();
}

void Diagnostyka::traceNow(const Value& value, const Value& showInterval) {
    // The frame carries the name under which the method is registered, "trace", not the C++ one.
    FrameGuard f("Diagnostyka", "trace");
    doTrace(value, showInterval);
}

void Diagnostyka::traceRekord(const Value& area) {
    FrameGuard f("Diagnostyka", "traceRekord");
    // Sent as a message to whatever `Diagnostyka()` yields instead of calling doTrace directly.
    // The dump is built before trace can check whether the mode is on.
    send(evaluate("Diagnostyka()"), "trace", recordDump(area));
}

void Diagnostyka::asercja() {
    FrameGuard f("Diagnostyka", "assert");
    doAssert();
}

void Diagnostyka::autoIt() {
    FrameGuard f("Diagnostyka", "autoIt");
    AutoIt::staticClass().create();
}

void Diagnostyka::oknoSledzenia() {
    FrameGuard f("Diagnostyka", "oknoSledzenia");
    doOknoSledzenia();
}

std::string Diagnostyka::stosWywolan() {
    FrameGuard f("Diagnostyka", "stosWywolan");
    // Level 0 is this method and level 1 the code that asked, so the text starts with the caller
    // of that code.
    return compactStack(2);
}

// Puts the trace state back to that of a fresh run: the next traced line opens a new log and a new
// window, once the mode is switched on again.
void Diagnostyka::resetForTests() {
    TraceState& s = state();
    std::shared_ptr<Thread> window;
    {
        std::lock_guard lk(s.lock);
        // The thread is moved out under the lock but waited for after it is released; a window
        // thread that needed the trace lock while ending would otherwise never finish.
        window = std::move(s.window);
        if (s.handle > 0) FClose(s.handle);
        s.started = false;
        s.handle = -1;
        s.hasPrevious = false;
        s.hasReset = false;
    }
    if (window) {
        // The stop is requested before the wait, because the window's thread runs until it is told
        // to end.
        window->requestStop();
        window->synchronize();
    }
    setHidden("nTrace", Value());
    setHidden("cTime", Value(""));
    setHidden("nSeconds", Value());
    setHidden("oDbNotifer", Value());
    setWlaczona(false);
}

// The handlers call the helpers directly and not the public methods, whose frame guards would add
// a second frame and shift the stack levels by one.
KAD_REGISTER(Diagnostyka, "Diagnostyka") {
    using D = Diagnostyka;
    // A missing argument, or one that is not logical, counts as false.
    const auto flag = [](const Args& a) { return arg(a, 0).toLogical(false); };
    c.classVar("nTrace", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("oDbNotifer", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("cTime", Value(""), ClassVarScope::Own, Vis::Hidden)
        .classVar("nSeconds", Value(), ClassVarScope::Own, Vis::Hidden)
        .classVar("wlaczona", Value(false), ClassVarScope::Shared, Vis::Exported, mirrorWlaczona)
        .initClass([](const ClassInfo& ci) {
            // The variable and its copy are reset together, so running the class initialiser again
            // also switches the mode off in both.
            ci.classVar("wlaczona") = Value(false);
            mirrorWlaczona(Value(false));
        })
        .method("init", [](D& d, Args&) { return d.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); })
        .classMethod("zakoncz", [](const ClassInfo&, Args&) { if (D::wlaczona()) doRaportujOtwartePliki(false); })
        .classMethod("kontrolaPamieci",
                     [](const ClassInfo&, Args&) { DllLoad(textVar("KatalogProgramu") + "\\" + kMemoryWatchLibrary); })
        .classMethod("raportujOtwartePliki", [flag](const ClassInfo&, Args& a) { doRaportujOtwartePliki(flag(a)); })
        .classMethod("raportujOtwartePlikiEval", [flag](const ClassInfo&, Args& a) { return openTableLine(flag(a)); })
        .classMethod("raportujStosWywolan", [](const ClassInfo&, Args&) { if (D::wlaczona()) Powiadomienie(stackLines(1)); })
        .classMethod("raportujBlad", [](const ClassInfo&, Args& a) { doRaportujBlad(arg(a, 0)); })
        .classMethod("raportujSymbole", [](const ClassInfo&, Args&) { doRaportujSymbole(); })
        .classMethod("raportujRekord", [](const ClassInfo&, Args& a) { Powiadomienie(recordDump(arg(a, 0))); })
        .classMethod("zarejestrujWorkSpace", [](const ClassInfo&, Args&) { doZarejestrujWorkSpace(); })
        .classMethod("traceReset", [](const ClassInfo&, Args&) { doTraceReset(); })
        .classMethod("trace", [](const ClassInfo&, Args& a) { doTrace(arg(a, 0), arg(a, 1)); })
        .classMethod("traceRekord",
                     [](const ClassInfo&, Args& a) { send(evaluate("Diagnostyka()"), "trace", recordDump(arg(a, 0))); })
        .classMethod("assert", [](const ClassInfo&, Args&) { doAssert(); })
        .classMethod("autoIt", [](const ClassInfo&, Args&) { AutoIt::staticClass().create(); })
        .classMethod("oknoSledzenia", [](const ClassInfo&, Args&) { doOknoSledzenia(); })
        .classMethod("stosWywolan", [](const ClassInfo&, Args&) { return compactStack(2); });
}

}  // namespace kad
