// KontrolaUzytkownikow: the server switch lives in a hidden class variable;
// the work areas of the three rights tables are the calling thread's own
// (each thread that checks a right opens the tables in its own areas). A
// right is never granted because something could not be read: a switch that
// cannot be read stays NIL and a table that cannot be opened leaves nothing
// open, so the next check tries again. Keys are cut to their field widths, so a right name
// longer than FUNKCJA still finds the row it registered.
#include "access/KontrolaUzytkownikow.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// Where the rows lie, by the hash of the right's name as the field holds it
// (trailing blanks left off): a flat table, so that a check among many rows
// touches one line of memory. Names are not kept; the record read tells
// whether a place is the right's (two names of one hash simply give two
// places to try).
class Places {
public:
    static constexpr uint32_t kGone = ~uint32_t{0};  // a place found wrong: probing goes on past it

    void clear() {
        slots_.clear();
        taken_ = 0;
    }
    void put(uint64_t hash, uint32_t recno) {
        if ((taken_ + 1) * 2 > slots_.size()) grow();
        std::size_t free = slots_.size();
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.recno == 0) {
                if (free == slots_.size()) {
                    free = i;
                    ++taken_;
                }
                break;
            }
            if (s.hash == hash && s.recno == recno) return;
            if (s.recno == kGone && free == slots_.size()) free = i;
        }
        slots_[free] = {hash, recno};
    }
    // The hash's first place is asked for from memory while the check does
    // its other work: among many rows it is rarely in the cache.
    void prefetch(uint64_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask()]);
    }
    // Each place of the hash in turn until `tryPlace` takes one; a place it
    // finds wrong (it answers false) is dropped.
    template <class F>
    bool find(uint64_t hash, F&& tryPlace) {
        if (slots_.empty()) return false;
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.recno == 0) return false;
            if (s.hash != hash || s.recno == kGone) continue;
            if (tryPlace(s.recno)) return true;
            s.recno = kGone;
        }
    }

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t recno = 0;  // 0: never used
    };
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot());
        taken_ = 0;
        for (const Slot& s : old)
            if (s.recno != 0 && s.recno != kGone) put(s.hash, s.recno);
    }
    std::vector<Slot> slots_;
    std::size_t taken_ = 0;  // slots ever used, dropped ones included
};

uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

// A field's place in the record.
struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Where the user's rows lie, kept per thread beside the thread's areas: each
// right the user has a row for, by its name as the field holds it (trailing
// blanks left off), with the row's record number. What a row says is never
// kept: a check reads the row again from the file, one positioned read of the
// record, and uses it only while it is still the user's row for that right
// and not deleted; otherwise the order decides, as for a right not kept.
// Another workstation's change of the row (an in-place write of DOSTEP moves
// neither the record count nor the order) is in the file once its commit is
// done, so the next check sees it, with no clock or quiet time involved.
struct RightsMemory {
    const DbfWorkArea* area = nullptr;  // the area the rows were found through
    FileId file;                        // and its file
    Span userField, rightField, accessField;
    std::string user;  // whose rows are kept, as the key compares it
    bool loaded = false;
    Places rows;
    std::string record;  // the record read last, its buffer kept
    void forget() {
        area = nullptr;
        file = FileId();
        user.clear();
        loaded = false;
        rows.clear();
    }
};

// A thread's memory goes before the objects of static life a program ends
// with, and these may still close the tables.
thread_local bool memoryGone = false;
struct ThreadMemory : RightsMemory {
    ~ThreadMemory() { memoryGone = true; }
};
thread_local ThreadMemory memory;

// A value as the key field holds it, cut to the field's width; trailing
// blanks left off, as padding makes them no difference.
std::string_view fieldText(std::string_view text, int width) {
    text = text.substr(0, static_cast<std::size_t>(width));
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The key as the order compares it: padded to the field's width.
std::string key(std::string_view text, int width) { return Fill(text, width); }

// The field's bytes in the record hold the text, padded with blanks.
bool holds(const std::string& record, Span f, std::string_view text) {
    if (text.size() > f.length) return false;
    const char* at = record.data() + f.offset;
    if (text.compare(0, text.size(), at, text.size()) != 0) return false;
    for (std::size_t i = text.size(); i < f.length; ++i)
        if (at[i] != ' ') return false;
    return true;
}

Span spanOf(const WorkArea& area, const char* name) {
    const FieldInfo& f = area.field(area.fieldPos(name));
    return {f.offset, f.length};
}

// The memory belongs to this area and its file; when it does not, it is
// made so, empty.
void own(RightsMemory& m, const DbfWorkArea& rights) {
    if (m.area == &rights && m.file == rights.fileId()) return;
    m.forget();
    m.userField = spanOf(rights, "UZYTK");
    m.rightField = spanOf(rights, "FUNKCJA");
    m.accessField = spanOf(rights, "DOSTEP");
    m.area = &rights;
    m.file = rights.fileId();
}

// Where every row of the user lies, read in one pass along the order (user +
// right). Only the places are kept, so a row changed while they are read is
// still read as it is when it is checked.
void loadUser(RightsMemory& m, DbfWorkArea& rights, std::string_view user) {
    rights.readAfresh();
    m.user.clear();
    m.loaded = false;
    m.rows.clear();
    const int userPos = rights.fieldPos("UZYTK");
    const int rightPos = rights.fieldPos("FUNKCJA");
    for (rights.seek(Value(key(user, kUserWidth)), true, false); !rights.eof(); rights.skip(1)) {
        if (fieldText(rights.fieldGet(userPos).toText(), kUserWidth) != user) break;
        m.rows.put(hashOf(fieldText(rights.fieldGet(rightPos).toText(), kRightWidth)), rights.recNo());
    }
    m.user = user;
    m.loaded = true;
}

// The access the user's row for the right holds in the file now, when the
// row's place is kept and the record there still is that row; false when
// the order has to decide.
bool keptAccess(RightsMemory& m, const DbfWorkArea& rights, std::string_view user, std::string_view right,
                uint64_t hash, std::string& access) {
    if (m.area != &rights || !(m.file == rights.fileId()) || !m.loaded || m.user != user) return false;
    return m.rows.find(hash, [&](uint32_t recno) {
        bool read = false;
        try {
            read = rights.readRecordNow(recno, m.record);
        } catch (const Error&) {
            return false;  // sought instead, which reads it again and says why it fails
        }
        if (!read || m.record[0] != ' ' || !holds(m.record, m.userField, user) || !holds(m.record, m.rightField, right))
            return false;
        access.assign(m.record, m.accessField.offset, m.accessField.length);
        return true;
    });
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

// The user's row for the right when its kept place does not answer: the
// places of the user's rows are read when they are not kept (and the right
// answered from them when it is among them), otherwise the row is sought
// along the order, and registered when missing; its place is kept for the
// next checks.
std::string userRow(WorkAreaSet& set, const Tables& t, RightsMemory* m, DbfWorkArea* dbf, std::string_view user,
                    std::string_view right) {
    set.select(t.rights->number());
    if (m) {
        own(*m, *dbf);
        if (!m->loaded || m->user != user) {
            loadUser(*m, *dbf, user);
            std::string access;
            if (keptAccess(*m, *dbf, user, right, hashOf(right), access)) return access;
        }
    }
    // A run read ahead a moment ago may be older than another program's commit.
    if (dbf) dbf->readAfresh();
    findOrRegister(*t.rights, *t.mutex, key(user, kUserWidth), key(right, kRightWidth));
    if (m && !t.rights->eof()) m->rows.put(hashOf(right), t.rights->recNo());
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
    const std::string_view right = fieldText(rightName.isText() ? std::string_view(rightName.asText()) : std::string_view(), kRightWidth);
    const uint64_t hash = hashOf(right);
    if (!memoryGone) memory.rows.prefetch(hash);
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
    // A right whose row's place is kept answers from one read of that row;
    // the rest is read from the tables.
    DbfWorkArea* const dbf = dynamic_cast<DbfWorkArea*>(t.rights);
    RightsMemory* const m = memoryGone || !dbf ? nullptr : &memory;
    std::string access;
    const bool kept = m && keptAccess(*m, *dbf, user, right, hash, access);
    if (!kept || access == "?") {
        const auto failure = guarded([&] {
            if (!kept) access = userRow(set, t, m, dbf, user, right);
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
