// SekcjaSieciowa: the file lock of Serwer\Sekcja serialises making the row of
// a new name (sought again under that lock, so one name gets one row); the
// record lock of the row is the section. No lock is held while waiting for
// another: the file lock goes before the wait for the row. Lock tries that the
// design makes "at once" pause 2 ms, so a wait without a time limit neither
// spins a core nor polls the share. The cancel signal is latched, so one
// "Anuluj" ends both the lock wait here and the window's loop. The two tables
// are open in each entering thread's own work areas (wSekcje, wSekcja answer
// the calling thread's numbers): a thread's record locks are its own, so a
// section entered by one thread is held there, and a thread's end, which
// closes its areas, leaves its sections.
#include "access/SekcjaSieciowa.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "access/ThreadAreas.h"
#include "core/Diagnostyka.h"
#include "core/Siec.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "platform/thread/Signal.h"
#include "platform/thread/Thread.h"

namespace kad {
namespace {

constexpr auto kLockPause = std::chrono::milliseconds(2);

// Whether the sections are on for this run: decided once when the class is
// made (network version and the lock table's files present), off again
// after zakoncz.
bool gOn = false;

struct Tables {
    int sekcje = 0;
    int sekcja = 0;
    int width = 0;
};

std::recursive_mutex& varLock() { return ClassInfo::classVarLock(); }

bool sectionsOn() {
    std::lock_guard lk(varLock());
    return gOn;
}

// The calling thread's two work areas, or nothing while this thread has not
// opened them (or something closed them since).
std::optional<Tables> tablesOfThread() {
    const ClassInfo& c = SekcjaSieciowa::staticClass();
    const int sekcje = threadareas::number(c, "wSekcje");
    const int sekcja = threadareas::number(c, "wSekcja");
    WorkAreaSet& set = WorkAreaSet::current();
    if (sekcje == 0 || !set.area(sekcje) || !set.area(sekcja)) return std::nullopt;
    c.classObject();
    std::lock_guard lk(varLock());
    return Tables{sekcje, sekcja, static_cast<int>(c.classVar("nSekcja").toNumber(0))};
}

std::string root() { return Publics::get("KatalogKorzenia").toText(); }

bool exists(const std::string& path) {
    try {
        return std::filesystem::exists(toOsPath(path));
    } catch (const PathError&) {
        return false;
    }
}

void closeArea(int n) {
    WorkAreaSet& set = WorkAreaSet::current();
    if (n <= 0 || !set.area(n)) return;
    set.select(n);
    if (auto e = guarded([] { ZamknijZbior(false); })) Diagnostyka::trace(Value(e->description));
}

void forgetAreas(const ClassInfo& c) {
    threadareas::set(c, "wSekcje", Value());
    threadareas::set(c, "wSekcja", Value());
}

// Opens both tables in the calling thread's own work areas; on a failure
// nothing stays open and the next entry of this thread tries again.
bool openForThread(const ClassInfo& c) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const int sekcja = OtworzZbior(Value(root() + "Serwer\\Sekcja"), Value(), Value(), Value());
    const int sekcje = sekcja < 0 ? -1 : OtworzZbior(Value(root() + "Serwer\\Sekcje"), Value(), Value(), Value());
    int width = 0;
    if (sekcje > 0)
        if (const int pos = set.area(sekcje)->fieldPos("SEKCJA"); pos > 0) width = set.area(sekcje)->field(pos).length;
    if (sekcja < 0 || sekcje < 0 || width <= 0) {
        closeArea(sekcje);
        closeArea(sekcja);
        forgetAreas(c);
        return false;
    }
    threadareas::set(c, "wSekcja", Value(sekcja));
    threadareas::set(c, "wSekcje", Value(sekcje));
    std::lock_guard lk(varLock());
    c.classVar("nSekcja") = Value(width);
    return true;
}

void initClass(const ClassInfo& c) {
    forgetAreas(c);
    {
        std::lock_guard lk(varLock());
        c.classVar("nSekcja") = Value();
        gOn = false;
    }
    if (!Siec::wersjaSieciowa()) return;
    const std::string base = root() + "Serwer\\Sekcja";
    const std::string dataExt = callFunction("DbComponentDataExt", "DBFNTX").toText();
    const std::string orderExt = callFunction("DbComponentOrderExt", "DBFNTX").toText();
    if (!exists(base + "." + dataExt)) return;
    if (!exists(base + "1." + orderExt) && !exists(base + "." + orderExt)) return;
    {
        std::lock_guard lk(varLock());
        gOn = true;
    }
    openForThread(c);
}

std::string keyOf(const std::string& name, int width) { return Fill(name, width); }

bool holds(WorkArea& area, uint32_t recno) {
    for (uint32_t r : area.lockList())
        if (r == recno) return true;
    return false;
}

// Waits for a lock: with a cancel signal, up to `hundredths` for the cancel
// between tries (false when it came); without one, a short pause.
// The pauses give up the GUI lock, should the caller hold it: the wait
// window must paint, and another thread's GUI call must not wait as long as
// the section does.
template <class Try>
bool waitFor(Try tryLock, const std::shared_ptr<Signal>& anuluj, double hundredths) {
    while (!tryLock()) {
        const GuiRelease letGo;
        if (!anuluj) {
            std::this_thread::sleep_for(kLockPause);
            continue;
        }
        if (anuluj->wait(hundredths)) return false;
    }
    return true;
}

// Step one of an entry: the row of a name not found, made under the file
// lock of Serwer\Sekcja (found again, a free row taken, or one appended).
// False when the entry must end interrupted.
bool makeRow(WorkArea& sekcje, WorkArea& sekcja, const std::string& key, const std::shared_ptr<Signal>& anuluj) {
    bool locked = false, made = false;
    const auto failure = guarded([&] {
        locked = waitFor([&] { return sekcja.fileLock(); }, anuluj, 10);
        if (!locked) return;
        if (sekcje.seek(Value(key), false, false)) {
            made = true;
            return;
        }
        const int field = sekcje.fieldPos("SEKCJA");
        for (sekcje.goTop(); !sekcje.eof(); sekcje.skip(1)) {
            const uint32_t recno = sekcje.recNo();
            if (!sekcje.fieldGet(field).isEmpty() || holds(sekcje, recno) || !sekcje.recordLock(recno)) continue;
            sekcje.fieldPut(field, Value(key));
            sekcje.recordUnlock(recno);
            sekcje.commit();
            made = true;
            return;
        }
        // Appending keeps the record locks of the sections held here.
        if (!sekcje.append(true)) return;
        sekcje.fieldPut(field, Value(key));
        sekcje.recordUnlock(sekcje.recNo());
        sekcje.commit();
        made = true;
    });
    if (locked) sekcja.unlockAll();
    if (failure) Diagnostyka::trace(Value(failure->description));
    return made && !failure;
}

struct Taken {
    bool lockTaken = false;  // this call took the row's lock
    bool counted = false;    // this call counted ILOSC up
};

// Step two: the row's record lock (unless held here already) and the count.
bool takeSection(WorkArea& sekcje, const std::shared_ptr<Signal>& anuluj, Taken& t) {
    bool cancelled = false;
    const auto failure = guarded([&] {
        if (sekcje.eof()) raiseError(EG_LOCK, "Brak wiersza sekcji sieciowej"_cp, "SekcjaSieciowa:wejdz");
        const uint32_t recno = sekcje.recNo();
        const int ilosc = sekcje.fieldPos("ILOSC");
        if (!holds(sekcje, recno)) {
            if (!waitFor([&] { return sekcje.recordLock(recno); }, anuluj, 100)) {
                cancelled = true;
                return;
            }
            t.lockTaken = true;
            sekcje.fieldPut(ilosc, Value(0));
        }
        sekcje.fieldPut(sekcje.fieldPos("TIMESTAMP"), Value(Time()));
        sekcje.fieldPut(sekcje.fieldPos("STACJA"), Value(NetName()));
        sekcje.fieldPut(ilosc, Value(sekcje.fieldGet(ilosc).toNumber(0) + 1));
        t.counted = true;
        sekcje.commit();
    });
    if (failure) Diagnostyka::trace(Value(failure->description));
    return !failure && !cancelled;
}

std::shared_ptr<Signal> signalOf(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<Signal>(v.asObject()) : nullptr;
}

}  // namespace

bool SekcjaSieciowa::wejdz(const std::string& name, bool cancellable) {
    if (!Siec::wersjaSieciowa()) return true;
    staticClass().classObject();
    if (!sectionsOn()) return true;
    std::optional<Tables> tables = tablesOfThread();
    if (!tables && openForThread(staticClass())) tables = tablesOfThread();
    if (!tables) {
        Niepowodzenie("Nie można otworzyć tabeli sekcji sieciowych."_cp);
        return false;
    }
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    auto zablokowano = std::make_shared<Signal>();
    auto watekZakonczony = std::make_shared<Signal>();
    auto anuluj = cancellable ? std::make_shared<Signal>(Signal::Latched) : nullptr;
    auto thread = std::make_shared<Thread>();
    const bool waiting = thread->start(makeBlock([=](Args&) {
        oczekuj(name, anuluj, zablokowano, watekZakonczony);
        return Value();
    }));
    bool entered = false;
    Taken taken;
    const auto failure = guarded([&] {
        set.select(tables->sekcje);
        WorkArea& sekcje = set.selectedInUse();
        WorkArea* sekcja = set.area(tables->sekcja);
        const std::string key = keyOf(name, tables->width);
        if (!sekcje.seek(Value(key), false, false)) {
            const bool made = sekcja && makeRow(sekcje, *sekcja, key, anuluj);
            set.select(tables->sekcje);
            if (!made) return;
        }
        entered = takeSection(sekcje, anuluj, taken);
    });
    if (failure) Diagnostyka::trace(Value(failure->description));
    zablokowano->signal();
    if (waiting) {
        // The wait window's thread closes its window on the way out.
        const GuiRelease letGo;
        watekZakonczony->wait();
        thread->synchronize();
    }
    if (entered) return true;
    if (taken.counted) {
        opusc(Value(name));
    } else if (taken.lockTaken) {
        set.select(tables->sekcje);
        if (WorkArea* sekcje = set.area(tables->sekcje))
            guarded([&] { sekcje->recordUnlock(sekcje->recNo()); });
    }
    return false;
}

bool SekcjaSieciowa::opusc(const Value& names) {
    if (!Siec::wersjaSieciowa()) return true;
    const std::optional<Tables> tables = tablesOfThread();
    if (!tables) return true;
    if (names.isArray()) {
        const std::vector<Value> list = names.asArray()->items();
        for (const Value& n : list) opusc(n);
        return true;
    }
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const auto failure = guarded([&] {
        set.select(tables->sekcje);
        WorkArea& sekcje = set.selectedInUse();
        if (!sekcje.seek(Value(keyOf(names.toText(), tables->width)), false, false)) return;
        const uint32_t recno = sekcje.recNo();
        if (!holds(sekcje, recno)) return;
        const int ilosc = sekcje.fieldPos("ILOSC");
        sekcje.fieldPut(sekcje.fieldPos("TIMESTAMP"), Value(Time()));
        sekcje.fieldPut(sekcje.fieldPos("STACJA"), Value(""));
        const double left = sekcje.fieldGet(ilosc).toNumber(0) - 1;
        sekcje.fieldPut(ilosc, Value(left));
        if (left <= 0) sekcje.recordUnlock(recno);
        sekcje.commit();
    });
    if (failure) Diagnostyka::trace(Value(failure->description));
    return true;
}

void SekcjaSieciowa::zakoncz() {
    const ClassInfo& c = staticClass();
    c.classObject();
    {
        std::lock_guard lk(varLock());
        gOn = false;
    }
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    for (const char* name : {"wSekcja", "wSekcje"}) {
        closeArea(threadareas::number(c, name));
        threadareas::set(c, name, Value());
    }
}

// A name that quotes its own parts (the record edit window's "Edycja rekordu
// "AA" tabeli "KLIENT"") is shown without a second pair around it, which
// would end the text in two quotation marks.
std::string SekcjaSieciowa::waitText(const std::string& name) {
    if (name.find('"') != std::string::npos) return "Oczekiwanie na blokadę funkcji "_cp + name + ".";
    return "Oczekiwanie na blokadę funkcji \""_cp + name + "\".";
}

void SekcjaSieciowa::oczekuj(const std::string& name, const std::shared_ptr<Signal>& anuluj,
                             const std::shared_ptr<Signal>& zablokowano, const std::shared_ptr<Signal>& watekZakonczony) {
    if (!zablokowano || !watekZakonczony) return;
    const auto failure = guarded([&] {
        if (zablokowano->wait(100)) return;
        const Value window = send(ClassObject("OknoOczekiwania"), "new", waitText(name), Value(), Value(),
                                  anuluj ? Value(std::static_pointer_cast<Object>(anuluj)) : Value());
        while (!zablokowano->wait(10) && !(anuluj && anuluj->wait(10))) {
            const AppEventResult r = AppEvent(1);
            if (r.code != 0 && r.target) dispatchEvent(r);
        }
        if (window.isObject()) send(window, "destroy");
    });
    if (failure) Diagnostyka::trace(Value(failure->description));
    watekZakonczony->signal();
}

KAD_REGISTER(SekcjaSieciowa, "SekcjaSieciowa") {
    using S = SekcjaSieciowa;
    for (const char* area : {"wSekcje", "wSekcja"})
        c.classMethod(area, [area](const ClassInfo& ci, Args& a) { return threadareas::byName(ci, area, Value(), a); },
                      Vis::Hidden);
    c.classVar("nSekcja", Value(), ClassVarScope::Shared, Vis::Hidden)
        .initClass(initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); }, Vis::Hidden)
        .classMethod("wejdz", [](const ClassInfo&, Args& a) { return S::wejdz(arg(a, 0).toText(), arg(a, 1).toLogical(false)); })
        .classMethod("opusc", [](const ClassInfo&, Args& a) { return S::opusc(arg(a, 0)); })
        .classMethod("zakoncz", [](const ClassInfo&, Args&) { S::zakoncz(); })
        .classMethod("oczekuj",
                     [](const ClassInfo&, Args& a) {
                         S::oczekuj(arg(a, 0).toText(), signalOf(arg(a, 1)), signalOf(arg(a, 2)), signalOf(arg(a, 3)));
                     })
        .method("init", [](S& s, Args&) { return s.self(); });
}

}  // namespace kad
