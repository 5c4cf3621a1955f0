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
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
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

// The server switch's slot, looked up once: a slot stays where it is once
// the class is built, and the switch is read at every check.
Value& rightsSwitch() {
    static Value* const slot = [] {
        const ClassInfo& c = KontrolaUzytkownikow::staticClass();
        c.classObject();
        return &c.classVar("lNadawajUprawnienia");
    }();
    return *slot;
}

Value switchNow() {
    std::lock_guard lk(ClassInfo::classVarLock());
    return rightsSwitch();
}

void setSwitch(const Value& v) {
    std::lock_guard lk(ClassInfo::classVarLock());
    rightsSwitch() = v;
}

// What the user's rows said, kept per thread beside the thread's areas, good
// while the rights file shows the same identity, size and time of change. A
// commit anywhere (another workstation included) writes the file and moves
// its time; two commits within one step of the file system's clock could
// leave the time as it was, so rows are read only once the file has been
// quiet for longer than the step, and until then every check seeks.
constexpr long long kClockStepNs = 100'000'000;

struct Witness {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long changedNs = 0;
    bool operator==(const Witness&) const = default;
};

// Rights by name as the field holds them, trailing blanks left off, so that
// a check looks up the name it was given without padding it.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct RightsMemory {
    // The rights area's own descriptor: a look at an open file costs a
    // fraction of one by its path, and it is the file the area reads. Never
    // closed here (that would drop the process's locks on the file).
    int file = -1;
    Witness seen;
    bool quiet = false;  // the file had been quiet for a clock step when seen
    std::string user;    // whose rows are loaded, as the key compares it
    bool loaded = false;
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> access;  // right -> DOSTEP
    void forgetRows() {
        user.clear();
        loaded = false;
        access.clear();
    }
    void forget() {
        forgetRows();
        file = -1;
        seen = Witness();
        quiet = false;
    }
    const std::string* find(std::string_view who, std::string_view right) const {
        if (!loaded || who != user) return nullptr;
        const auto it = access.find(right);
        return it == access.end() ? nullptr : &it->second;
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

// Whether rows kept (or read now) can answer: the file is as it was when
// they were read, or it changed and has been quiet since for longer than
// the clock step. Rows of a file that changed are forgotten.
bool memoryUsable(RightsMemory& m, WorkArea& rights) {
    if (m.file < 0) {
        const auto* dbf = dynamic_cast<const DbfWorkArea*>(&rights);
        if (!dbf) return false;
        m.file = dbf->dataDescriptor();
        if (m.file < 0) return false;
    }
    Witness now;
    if (!witness(m.file, now)) {
        m.forget();
        return false;
    }
    if (now == m.seen && m.quiet) return true;
    m.forgetRows();
    m.seen = now;
    m.quiet = nowNs() - now.changedNs >= kClockStepNs;
    return m.quiet;
}

// A value as the key field holds it, cut to the field's width; trailing
// blanks left off, as padding makes them no difference.
std::string_view fieldText(std::string_view text, int width) {
    text = text.substr(0, static_cast<std::size_t>(width));
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The key as the order compares it: padded to the field's width.
std::string key(std::string_view text, int width) { return Fill(text, width); }

// Every row of the user, read in one pass along the order (user + right).
// The rows stay only when the file did not change while they were read.
void loadUser(RightsMemory& m, WorkArea& rights, std::string_view user) {
    if (auto* dbf = dynamic_cast<DbfWorkArea*>(&rights)) dbf->readAfresh();
    m.forgetRows();
    const int userPos = rights.fieldPos("UZYTK");
    const int rightPos = rights.fieldPos("FUNKCJA");
    const int accessPos = rights.fieldPos("DOSTEP");
    for (rights.seek(Value(key(user, kUserWidth)), true, false); !rights.eof(); rights.skip(1)) {
        if (fieldText(rights.fieldGet(userPos).toText(), kUserWidth) != user) break;
        m.access.emplace(fieldText(rights.fieldGet(rightPos).toText(), kRightWidth), rights.fieldGet(accessPos).toText());
    }
    Witness after;
    if (!witness(m.file, after) || !(after == m.seen)) {
        m.forgetRows();
        return;
    }
    m.user = user;
    m.loaded = true;
}

// The three tables' areas in the calling thread; false when one is not open
// (nothing closed them behind our back when true).
struct Tables {
    WorkArea* mutex = nullptr;
    WorkArea* rights = nullptr;
    WorkArea* groups = nullptr;
};

int areaOf(const char* name) { return threadareas::number(KontrolaUzytkownikow::staticClass(), name); }

void setArea(const char* name, const Value& v) { threadareas::set(KontrolaUzytkownikow::staticClass(), name, v); }

// The numbers last read, good while the thread has set no area variable
// since: a check then asks the thread's table of numbers nothing.
struct KnownAreas {
    unsigned long version = ~0UL;
    int numbers[3] = {};
};
thread_local KnownAreas knownAreas;

bool tablesOpen(Tables& t) {
    KnownAreas& known = knownAreas;
    if (const unsigned long v = threadareas::version(); known.version != v) {
        for (int i = 0; i < 3; ++i) known.numbers[i] = areaOf(kTables[i]);
        known.version = v;
    }
    WorkAreaSet& set = WorkAreaSet::current();
    WorkArea** slots[] = {&t.mutex, &t.rights, &t.groups};
    for (int i = 0; i < 3; ++i) {
        *slots[i] = known.numbers[i] > 0 ? set.area(known.numbers[i]) : nullptr;
        if (!*slots[i]) return false;
    }
    return true;
}

void refusedBecause(const std::string& why) { Diagnostyka::trace(Value("KontrolaUzytkownikow:dostep: "_cp + why)); }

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

// The tables open in the calling thread's areas, opened now when they are
// not; false (nothing left open) when one cannot be opened.
bool openTables(Tables& t) {
    if (tablesOpen(t)) return true;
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
    return tablesOpen(t);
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

// The user's row for the right: from the rows kept when the file allows,
// read now when it is quiet and they are not kept, otherwise sought (and
// registered when missing, which changes the file, so the rows are read
// again once it is quiet).
std::string userRow(WorkAreaSet& set, const Tables& t, RightsMemory* usable, std::string_view user,
                    std::string_view right) {
    if (usable) {
        if (!usable->loaded || usable->user != user) {
            set.select(t.rights->number());
            loadUser(*usable, *t.rights, user);
        }
        if (const std::string* kept = usable->find(user, right)) return *kept;
    }
    set.select(t.rights->number());
    findOrRegister(*t.rights, *t.mutex, key(user, kUserWidth), key(right, kRightWidth));
    return accessOfRow(*t.rights);
}

}  // namespace

bool KontrolaUzytkownikow::inicjalizuj() {
    if (!Siec::wersjaSieciowa()) return true;
    Tables t;
    return openTables(t);
}

bool KontrolaUzytkownikow::dostep(const Value& rightName) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    if (!Siec::wersjaSieciowa()) return true;
    if (rightName.isEmpty()) return true;
    Value rightsOn = switchNow();
    if (rightsOn.isNil()) {
        const auto setting = UstawieniaSerwera::pobierz(Value("NADAWAJ UPRAWNIENIA"));
        if (!setting) {
            refusedBecause("nie można odczytać ustawienia \"NADAWAJ UPRAWNIENIA\""_cp);
            return false;
        }
        rightsOn = Value(*setting == "T");
        setSwitch(rightsOn);
    }
    if (!rightsOn.toLogical(false)) return true;
    Tables t;
    if (!openTables(t)) return false;

    const std::string userName = Logowanie::uzytkownik();
    const std::string_view user = fieldText(userName, kUserWidth);
    const std::string_view right = fieldText(rightName.isText() ? std::string_view(rightName.asText()) : std::string_view(), kRightWidth);
    // A right kept from the rows read answers without a seek; the rest is
    // read from the tables.
    RightsMemory* const m = memoryGone ? nullptr : &memory;
    RightsMemory* const usable = m && memoryUsable(*m, *t.rights) ? m : nullptr;
    const std::string* kept = usable ? usable->find(user, right) : nullptr;
    std::string access = kept ? *kept : std::string();
    if (!kept || access == "?") {
        const auto failure = guarded([&] {
            if (!kept) access = userRow(set, t, usable, user, right);
            if (access == "?") access = Logowanie::dostepUzytkownik();
            if (access == "?") {
                set.select(t.groups->number());
                const std::string group = key(Logowanie::grupa(), kUserWidth);
                if (t.groups->seek(Value(group + key(right, kRightWidth)), false, false)) access = accessOfRow(*t.groups);
            }
            if (access == "?") access = Logowanie::dostepGrupa();
        });
        if (failure) {
            refusedBecause(failure->description);
            closeTables();
            return false;
        }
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
