// KontrolaUzytkownikow: the server switch lives in a hidden class variable;
// the work areas of the three rights tables are the calling thread's own
// (each thread that checks a right opens the tables in its own areas). A
// right is never granted because something could not be read: a switch that
// cannot be read stays NIL and a table that cannot be opened leaves nothing
// open, so the next check tries again. Keys are cut to their field widths, so a right name
// longer than FUNKCJA still finds the row it registered.
#include "access/KontrolaUzytkownikow.h"

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "access/Logowanie.h"
#include "access/ThreadAreas.h"
#include "access/UstawieniaSerwera.h"
#include "core/Diagnostyka.h"
#include "core/Siec.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

constexpr int kUserWidth = 25;
constexpr int kRightWidth = 100;
constexpr auto kLockPause = std::chrono::milliseconds(2);

const char* const kTables[] = {"wKontrola", "wKontrole", "wGrupy"};
const char* const kFiles[] = {"Serwer\\KUzytkownika", "Serwer\\KUzytkownikow", "Serwer\\KGrup"};

Value classVar(const char* name) {
    const ClassInfo& c = KontrolaUzytkownikow::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    return c.classVar(name);
}

void setClassVar(const char* name, const Value& v) {
    const ClassInfo& c = KontrolaUzytkownikow::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar(name) = v;
}

// What the user's rows said, kept per thread beside the thread's areas, good
// while the rights file shows the same identity, size and time of change. A
// commit anywhere (another workstation included) writes the file and moves
// its time; two commits within one step of the file system's clock could
// leave the time as it was, so rows read while the file's time was that
// recent are not trusted and are read again until the file has been quiet
// for longer than the step.
constexpr long long kClockStepNs = 100'000'000;

struct Witness {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long changedNs = 0;
    bool operator==(const Witness&) const = default;
};

struct RightsMemory {
    // The rights area's own descriptor: a look at an open file costs a
    // fraction of one by its path, and it is the file the area reads. Never
    // closed here (that would drop the process's locks on the file).
    int file = -1;
    Witness seen;
    bool trusted = false;
    std::string user;                                     // whose rows are loaded
    bool loaded = false;
    std::unordered_map<std::string, std::string> access;  // right -> DOSTEP
    void forget() {
        file = -1;
        user.clear();
        loaded = false;
        seen = Witness();
        trusted = false;
        access.clear();
    }
};

// A thread's memory goes before the objects of static life a program ends
// with, and these may still close the tables.
thread_local bool memoryGone = false;
struct ThreadMemory : RightsMemory {
    ~ThreadMemory() { memoryGone = true; }
};
thread_local ThreadMemory memory;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The rights file's witness now; false when it cannot be looked at, and then
// nothing remembered is used.
bool witness(int file, Witness& w) {
    struct stat st {};
    if (file < 0 || ::fstat(file, &st) != 0) return false;
    w.device = st.st_dev;
    w.inode = st.st_ino;
    w.size = st.st_size;
    w.changedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return true;
}

// The remembered rows when the file is as it was when they were read;
// otherwise they are forgotten and the witness taken now goes with the rows
// read from here on.
bool memoryStillGood(WorkArea& rights) {
    if (memoryGone) return false;
    if (memory.file < 0) {
        const auto* dbf = dynamic_cast<const DbfWorkArea*>(&rights);
        if (!dbf) return false;
        memory.file = dbf->dataDescriptor();
        if (memory.file < 0) return false;
    }
    Witness now;
    if (!witness(memory.file, now)) {
        memory.forget();
        return false;
    }
    if (now == memory.seen && memory.trusted) return true;
    memory.access.clear();
    memory.loaded = false;
    memory.seen = now;
    memory.trusted = nowNs() - now.changedNs >= kClockStepNs;
    return true;
}

// Every row of the user, read in one pass along the order (user + right).
void loadUser(WorkArea& rights, const std::string& user) {
    if (auto* dbf = dynamic_cast<DbfWorkArea*>(&rights)) dbf->readAfresh();
    memory.access.clear();
    memory.loaded = false;
    memory.user = user;
    const int userPos = rights.fieldPos("UZYTK");
    const int rightPos = rights.fieldPos("FUNKCJA");
    const int accessPos = rights.fieldPos("DOSTEP");
    for (rights.seek(Value(user), true, false); !rights.eof(); rights.skip(1)) {
        if (rights.fieldGet(userPos).toText() != user) break;
        memory.access.emplace(rights.fieldGet(rightPos).toText(), rights.fieldGet(accessPos).toText());
    }
    memory.loaded = true;
}

int areaOf(const char* name) { return threadareas::number(KontrolaUzytkownikow::staticClass(), name); }

void setArea(const char* name, const Value& v) { threadareas::set(KontrolaUzytkownikow::staticClass(), name, v); }

// Fill pads; the key also has to fit the field, or a longer text never
// matches the row that stores it cut.
std::string key(const std::string& text, int width) { return Fill(text, width).substr(0, width); }

void refusedBecause(const std::string& why) { Diagnostyka::trace(Value("KontrolaUzytkownikow:dostep: "_cp + why)); }

// The tables' areas are still there (nothing closed them behind our back).
bool tablesOpen() {
    WorkAreaSet& set = WorkAreaSet::current();
    for (const char* t : kTables)
        if (const int n = areaOf(t); n <= 0 || !set.area(n)) return false;
    return true;
}

void closeTables() {
    if (!memoryGone) memory.forget();
    WorkAreaSet& set = WorkAreaSet::current();
    for (const char* t : kTables) {
        const int n = areaOf(t);
        setArea(t, Value());
        if (n <= 0 || !set.area(n)) continue;
        set.select(n);
        if (auto e = guarded([] { ZamknijZbior(false); })) Diagnostyka::trace(Value(e->description));
    }
}

// The user's row for the right, registered as undecided when missing; the
// file lock of Serwer\KUzytkownika makes the second seek and the append one
// step across workstations.
void findOrRegister(WorkArea& rights, WorkArea& mutex, const std::string& user, const std::string& right) {
    const Value k(user + right);
    if (rights.seek(k, false, false)) return;
    while (!mutex.fileLock()) std::this_thread::sleep_for(kLockPause);
    const auto failure = guarded([&] {
        if (rights.seek(k, false, false)) return;
        if (!rights.append(true)) raiseError(EG_LOCK, "Nie można dopisać uprawnienia"_cp, "KontrolaUzytkownikow:dostep");
        rights.fieldPut(rights.fieldPos("UZYTK"), Value(user));
        rights.fieldPut(rights.fieldPos("FUNKCJA"), Value(right));
        rights.fieldPut(rights.fieldPos("DOSTEP"), Value("?"));
        rights.commit();
        rights.recordUnlock(rights.recNo());
    });
    mutex.unlockAll();
    if (failure) throw *failure;
}

std::string accessOfRow(WorkArea& area) { return area.eof() ? std::string() : area.fieldGet(area.fieldPos("DOSTEP")).toText(); }

}  // namespace

bool KontrolaUzytkownikow::inicjalizuj() {
    if (!Siec::wersjaSieciowa()) return true;
    if (tablesOpen()) return true;
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    closeTables();
    const std::string root = Publics::get("KatalogKorzenia").toText();
    for (int i = 0; i < 3; ++i) {
        const int n = OtworzZbior(Value(root + kFiles[i]), Value(), Value(), Value());
        if (n <= 0) {
            refusedBecause("nie można otworzyć tabeli "_cp + kFiles[i] + " (" + lastOpenFailure() + ")");
            closeTables();
            return false;
        }
        setArea(kTables[i], Value(n));
    }
    return true;
}

bool KontrolaUzytkownikow::dostep(const Value& rightName) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    if (!Siec::wersjaSieciowa()) return true;
    if (rightName.isEmpty()) return true;
    Value rightsOn = classVar("lNadawajUprawnienia");
    if (rightsOn.isNil()) {
        const auto setting = UstawieniaSerwera::pobierz(Value("NADAWAJ UPRAWNIENIA"));
        if (!setting) {
            refusedBecause("nie można odczytać ustawienia \"NADAWAJ UPRAWNIENIA\""_cp);
            return false;
        }
        rightsOn = Value(*setting == "T");
        setClassVar("lNadawajUprawnienia", rightsOn);
    }
    if (!rightsOn.toLogical(false)) return true;
    if (!inicjalizuj()) return false;

    const std::string user = key(Logowanie::uzytkownik(), kUserWidth);
    const std::string right = key(rightName.toText(), kRightWidth);
    std::string access;
    const auto failure = guarded([&] {
        WorkArea& rights = *set.area(areaOf("wKontrole"));
        bool remember = memoryStillGood(rights);
        if (remember && (!memory.loaded || memory.user != user)) {
            set.select(rights.number());
            loadUser(rights, user);
            // Rows committed while they were read: read again at the next check.
            Witness after;
            if (!witness(memory.file, after) || !(after == memory.seen)) {
                memory.access.clear();
                memory.loaded = false;
                remember = false;
            }
        }
        const auto known = remember ? memory.access.find(right) : memory.access.end();
        if (known != memory.access.end()) {
            access = known->second;
        } else {
            // Not among the user's rows: registered here, which changes the
            // file, so the rows are read again at the next check.
            set.select(rights.number());
            findOrRegister(rights, *set.area(areaOf("wKontrola")), user, right);
            access = accessOfRow(rights);
        }
        if (access == "?") access = Logowanie::dostepUzytkownik();
        if (access == "?") {
            WorkArea& groups = *set.area(areaOf("wGrupy"));
            set.select(groups.number());
            const std::string group = key(Logowanie::grupa(), kUserWidth);
            if (groups.seek(Value(group + right), false, false)) access = accessOfRow(groups);
        }
        if (access == "?") access = Logowanie::dostepGrupa();
    });
    if (failure) {
        refusedBecause(failure->description);
        closeTables();
        return false;
    }
    if (access == "?") {
        const auto fallback = UstawieniaSerwera::pobierz(Value("DOMYŚLNE UPRAWNIENIA"_cp));
        if (!fallback) refusedBecause("nie można odczytać ustawienia \"DOMYŚLNE UPRAWNIENIA\""_cp);
        access = fallback ? fallback->substr(0, 1) : std::string();
    }
    return access == "T";
}

void KontrolaUzytkownikow::zakoncz() {
    if (!Siec::wersjaSieciowa()) return;
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    closeTables();
}

KAD_REGISTER(KontrolaUzytkownikow, "KontrolaUzytkownikow") {
    for (const char* area : kTables)
        c.classMethod(area, [area](const ClassInfo& ci, Args& a) { return threadareas::byName(ci, area, Value(), a); },
                      Vis::Hidden);
    c.classVar("lNadawajUprawnienia", Value(), ClassVarScope::Shared, Vis::Hidden)
        .initClass([](const ClassInfo& ci) {
            for (const char* area : kTables) threadareas::set(ci, area, Value());
            std::lock_guard lk(ClassInfo::classVarLock());
            ci.classVar("lNadawajUprawnienia") = Value();
        })
        .classMethod("inicjalizuj", [](const ClassInfo&, Args&) { KontrolaUzytkownikow::inicjalizuj(); }, Vis::Hidden)
        .classMethod("dostep", [](const ClassInfo&, Args& a) { return KontrolaUzytkownikow::dostep(arg(a, 0)); })
        .classMethod("zakoncz", [](const ClassInfo&, Args&) { KontrolaUzytkownikow::zakoncz(); })
        .method("init", [](KontrolaUzytkownikow& k, Args&) { return k.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return Value(ci.classObject()); });
}

}  // namespace kad
