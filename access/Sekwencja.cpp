// Sekwencja: a found row is drawn from under its record lock. A new name is
// queried again under the SEKW file lock and appended only when there is still
// no row, so two workstations never both start a name at 1; when that second
// query finds a row, the file lock goes before the row's lock is taken, since
// the sibling layer refuses a row covered by another area's lock. The name is
// always a bound parameter of the query, never part of its text.
#include "access/Sekwencja.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "outside/sibling/TableOpen.h"
#include "outside/sibling/Xql.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

constexpr std::size_t kKeyWidth = 20;
constexpr auto kLockPause = std::chrono::milliseconds(2);
constexpr const char* kQuery = "FROM SEKW WHERE NAZWA={1}";

int fieldOf(WorkArea& area, const char* name) {
    const int pos = area.fieldPos(name);
    if (pos == 0) raiseError(EG_ARG, "Brak pola "_cp + name + " w tabeli SEKW", "Sekwencja:pobierz");
    return pos;
}

// The query's row: locked, read, raised, written, released; the query closed.
double drawFromFound(double exceed) {
    double next = 0;
    const auto failure = guarded([&] {
        ForceRecLock();
        WorkArea& area = WorkAreaSet::current().selectedInUse();
        const int numer = fieldOf(area, "NUMER");
        next = std::max(area.fieldGet(numer).toNumber(0), exceed) + 1;
        area.fieldPut(numer, Value(next));
        RecUnlock();
    });
    XqlClose();
    if (failure) raise(*failure);
    return next;
}

double drawFirst(const std::string& name, double exceed) {
    WorkAreaSet& set = WorkAreaSet::current();
    const int table = OtworzZbior(Value("SEKW"), Value(), Value(), Value());
    if (table < 0) raiseError(EG_OPEN, "Nie można otworzyć tabeli SEKW. "_cp + lastOpenFailure(), "Sekwencja:pobierz");
    double next = std::max(0.0, exceed) + 1;
    const auto failure = guarded([&] {
        WorkArea& area = set.selectedInUse();
        while (!area.fileLock()) std::this_thread::sleep_for(kLockPause);
        if (Xql(kQuery, {Value(name)}).toLogical(false)) {
            area.unlockAll();
            next = drawFromFound(exceed);
            set.select(table);
            return;
        }
        set.select(table);
        if (!RecAppend(false)) raiseError(EG_LOCK, "Nie można dopisać rekordu do tabeli SEKW"_cp, "Sekwencja:pobierz");
        area.fieldPut(fieldOf(area, "NAZWA"), Value(name));
        area.fieldPut(fieldOf(area, "NUMER"), Value(next));
    });
    set.select(table);
    const auto closing = guarded([] { ZamknijZbior(false); });
    if (failure) raise(*failure);
    if (closing) raise(*closing);
    return next;
}

}  // namespace

std::string Sekwencja::klucz(const std::string& name) {
    return name.size() >= kKeyWidth ? name : name + std::string(kKeyWidth - name.size(), ' ');
}

double Sekwencja::pobierz(const std::string& name, double exceed) {
    const WorkAreaSet::Selection keep(WorkAreaSet::current().selectedNumber());
    if (Xql(kQuery, {Value(name)}).toLogical(false)) return drawFromFound(exceed);
    return drawFirst(name, exceed);
}

KAD_REGISTER(Sekwencja, "Sekwencja") {
    c.classMethod("klucz", [](const ClassInfo&, Args& a) { return Sekwencja::klucz(arg(a, 0).toText()); })
        .classMethod("pobierz",
                     [](const ClassInfo&, Args& a) { return Sekwencja::pobierz(arg(a, 0).toText(), arg(a, 1).toNumber(0)); })
        .method("init", [](Sekwencja& s, Args&) { return s.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); });
}

}  // namespace kad
