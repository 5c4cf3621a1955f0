// UstawieniaSerwera: the work area of Serwer\Serwer is the calling thread's
// own, named by wUstawienia (0: not open in this thread). Each read seeks
// afresh, so a setting changed on the server is seen by the next call.
#include "access/UstawieniaSerwera.h"

#include "access/ThreadAreas.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

constexpr int kNameWidth = 50;

int workArea() { return threadareas::number(UstawieniaSerwera::staticClass(), "wUstawienia"); }

void setWorkArea(int n) { threadareas::set(UstawieniaSerwera::staticClass(), "wUstawienia", Value(n)); }

// Selects the settings table, opening it first when needed; false when it
// cannot be opened (wUstawienia stays 0, so the next call tries again).
bool selectTable(WorkAreaSet& set) {
    const int n = workArea();
    if (n > 0 && set.area(n)) {
        set.select(n);
        return true;
    }
    const std::string path = Publics::get("KatalogKorzenia").toText() + "Serwer\\Serwer";
    const int opened = OtworzZbior(Value(path), Value(), Value(), Value());
    setWorkArea(opened > 0 ? opened : 0);
    return opened > 0;
}

std::string valueOfRow(WorkArea& area) {
    if (const int ex = area.fieldPos("WARTOSC_EX"); ex > 0) {
        const Value v = area.fieldGet(ex);
        if (!v.isEmpty()) return Var2Char(v);
    }
    const int pos = area.fieldPos("WARTOSC");
    return pos > 0 ? area.fieldGet(pos).toText() : std::string();
}

}  // namespace

std::optional<std::string> UstawieniaSerwera::pobierz(const Value& name) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const std::string key = Fill(name.isNil() ? std::string() : name.toText(), kNameWidth);
    if (!selectTable(set)) return std::nullopt;
    std::string value;
    if (guarded([&] {
            WorkArea& area = set.selectedInUse();
            if (area.seek(Value(key), false, false)) value = valueOfRow(area);
        }))
        return std::nullopt;
    return AllTrim(value);
}

void UstawieniaSerwera::zakoncz() {
    const int n = workArea();
    if (n == 0) return;
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    setWorkArea(0);
    if (!set.area(n)) return;
    set.select(n);
    ZamknijZbior(false);
}

KAD_REGISTER(UstawieniaSerwera, "UstawieniaSerwera") {
    c.classMethod("wUstawienia",
                  [](const ClassInfo& ci, Args& a) { return threadareas::byName(ci, "wUstawienia", Value(0), a); },
                  Vis::Hidden)
        .initClass([](const ClassInfo& ci) { threadareas::set(ci, "wUstawienia", Value(0)); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); }, Vis::Hidden)
        .classMethod("pobierz",
                     [](const ClassInfo&, Args& a) { return UstawieniaSerwera::pobierz(arg(a, 0)).value_or(""); })
        .classMethod("zakoncz", [](const ClassInfo&, Args&) { UstawieniaSerwera::zakoncz(); })
        .method("init", [](UstawieniaSerwera& u, Args&) { return u.self(); });
}

}  // namespace kad
