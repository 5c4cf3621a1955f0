// KontekstZbioru: the open contexts (aKontekst) and the stack of saved states
// (aStos) are hidden class variables shared by the whole process. A saved
// state is {caller's area, its order, its record, context's area, its order,
// its record}; the last three only when an open context was reused. Tables
// carried over between years ("ZAMOWD" ...) opened with a key in order 1 are
// looked for in the other years' folders too.
#include "access/KontekstZbioru.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "core/Diagnostyka.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// True only while otworz searches the year folders, so that the nested calls
// of that search do not search again.
std::atomic<bool> lSzukanieWLatach{false};

// These are matched against the end of a name, so a full path qualifies as well as a bare table
// name.
constexpr const char* aTabeleWieloletnie[] = {"OBROTYD", "OBROTYT", "ZAMOWD", "ZAMOWT", "OFERTAD", "OFERTAT", "FIRMA"};

// Returns a reference to the shared array itself: what callers add, pop or erase changes the class
// variable. A slot that holds no array gets an empty one first, so callers need no NIL test.
ArrayRef classArray(const char* name) {
    const ClassInfo& c = KontekstZbioru::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    Value& v = c.classVar(name);
    if (!v.isArray()) v = Value(makeArray());
    return v.asArray();
}

ArrayRef aKontekst() { return classArray("aKontekst"); }
ArrayRef aStos() { return classArray("aStos"); }

// Null for anything that is not a KontekstZbioru; the list loops test for it before reading a
// member.
KontekstZbioru* contextOf(const Value& v) {
    return v.isObject() ? dynamic_cast<KontekstZbioru*>(v.asObject().get()) : nullptr;
}

int number(const Value& v) { return static_cast<int>(v.toNumber(0)); }

// This is what lets zwolnij and toKontekst work on the selected area when called without an
// argument.
int selectedOrMissing(const Value& workSpace) {
    return workSpace.isNil() ? WorkAreaSet::current().selectedNumber() : number(workSpace);
}

// {area, order, record} of an area; order and record 0 when it is not in use.
void describeArea(int n, Value& area, Value& order, Value& record) {
    // The number is kept even when the area is not in use, so that zamknij can still select it
    // again.
    WorkArea* a = WorkAreaSet::current().area(n);
    area = Value(n);
    order = Value(a ? a->orderFocus() : 0);
    record = Value(a ? static_cast<double>(a->recNo()) : 0.0);
}

// Takes the path without its extension, which is added here. A path that toOsPath refuses counts
// as a missing file, so the year search moves on to the next folder.
bool tableFileExists(const std::string& path) {
    const std::string file = path + "." + callFunction("DbComponentDataExt", "DBFNTX").toText();
    try {
        return std::filesystem::exists(toOsPath(file));
    } catch (const PathError&) {
        return false;
    }
}

// The root is joined without a separator and must bring its own backslash: "D:\K\" and year 2024
// give "D:\K\2024\".
std::string yearFolder(const Value& year) { return Publics::get("KatalogKorzenia").toText() + StrTrim(year) + "\\"; }

// For "2023\zamowd" the last six characters, upper-cased, equal "ZAMOWD", so that name is
// returned; otworz uses the result only as a yes or no.
const char* carriedOverMatch(const std::string& plik) {
    const std::string upper = Upper852(plik);
    for (const char* name : aTabeleWieloletnie) {
        const std::string n(name);
        if (upper.size() >= n.size() && upper.compare(upper.size() - n.size(), n.size(), n) == 0) return name;
    }
    return nullptr;
}

// The search of the year folders: the current year first, then the host's
// years from the last to the first. The flag comes back on every exit, also
// when a nested otworz raises.
bool searchYears(const std::string& plik, const Value& kolejnosc, const Value& klucz) {
    // The path built for each year still ends in the carried-over name, so without the flag the
    // nested otworz would start this search again without end.
    lSzukanieWLatach = true;
    struct Restore {
        ~Restore() { lSzukanieWLatach = false; }
    } restore;
    // The file is looked for first, so a year that lacks the table costs no attempt to open it. On
    // success the nested otworz has already pushed the saved state, and the caller's single
    // zamknij pops it; on failure that call has cleaned up after itself.
    const auto tryYear = [&](const Value& year) {
        const std::string path = yearFolder(year) + plik;
        return tableFileExists(path) && KontekstZbioru::otworz(Value(path), kolejnosc, klucz);
    };
    if (tryYear(Publics::get("RokKsiegowy"))) return true;
    const Value years = get(evaluate("DaneRoczne()"), "DostepneLata");
    if (!years.isArray()) return false;
    // A copy, so the iterators stay valid whatever the nested opens do to the host's array.
    const std::vector<Value> list = years.asArray()->items();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (tryYear(*it)) return true;
    return false;
}

// Builds the name under which a context is listed. With root "D:\K\" and year 2024, "Firma"
// becomes "D:\K\2024\FIRMA", the same key as the full path typed in lower case. A name with a
// backslash, or one that XdlIsSingleTable accepts, gets no folder.
std::string contextKey(std::string plik) {
    if (plik.find('\\') == std::string::npos && !callFunction("XdlIsSingleTable", plik).toLogical(false))
        plik = yearFolder(Publics::get("RokKsiegowy")) + plik;
    return ConvToAnsiCP(Upper852(ConvToOemCP(plik)));
}

// The listed context of a key whose area is still open; a context whose area
// was closed behind its back is forgotten, so that it is opened afresh.
KontekstZbioru* listedContext(const std::string& key) {
    // Positions count from 1. The loop ends right after AErase, so no index is used on the
    // shortened list. The pointer returned is owned by the list and is good only while the entry
    // stays there.
    const ArrayRef list = aKontekst();
    for (std::size_t i = 1; i <= list->size(); ++i) {
        KontekstZbioru* k = contextOf(list->get(i));
        if (!k || k->cPlik != key) continue;
        if (WorkAreaSet::current().area(static_cast<int>(k->nWorkSpace))) return k;
        AErase(list, static_cast<long>(i));
        return nullptr;
    }
    return nullptr;
}

// A text key may be just the beginning of the order's key: the soft seek stops at the nearest key
// and the comparison below decides. "AB" accepts "ABC" but neither "AC" nor "A". Other types need
// an exact match.
bool seekKey(WorkArea& area, const Value& klucz) {
    if (!klucz.isText()) return area.seek(klucz, false, false);
    area.seek(klucz, true, false);
    const Value current = area.orderKeyVal();
    if (!current.isText()) return area.seek(klucz, false, false);
    const std::string& wanted = klucz.asText();
    const std::string& have = current.asText();
    return !area.eof() && have.size() >= wanted.size() && have.compare(0, wanted.size(), wanted) == 0;
}

// Saves the caller's place before anything is selected, then reuses or opens the area, pushes the
// state and positions the record. Whenever it returns false or raises after the push, zamknij has
// already popped that state.
bool openOrdinary(const std::string& plik, int order, const Value& klucz) {
    WorkAreaSet& set = WorkAreaSet::current();
    ArrayRef saved = makeArrayOfSize(6);
    describeArea(set.selectedNumber(), saved->at(1), saved->at(2), saved->at(3));
    const std::string key = contextKey(plik);
    if (KontekstZbioru* k = listedContext(key)) {
        set.select(static_cast<int>(k->nWorkSpace));
        // A filter left from the previous use could hide the record sought now.
        set.selectedInUse().clearFilter();
        // The reused area may still be serving an outer otworz. If that one stands on record 12 in
        // order 1, these slots let zamknij put it back there. A freshly opened area leaves them
        // unset.
        describeArea(set.selectedNumber(), saved->at(4), saved->at(5), saved->at(6));
    } else {
        auto fresh = std::make_shared<KontekstZbioru>();
        // The list entry made by init keeps the object alive after this pointer is gone.
        fresh->init(key);
        if (fresh->nWorkSpace == -1) {
            // Pushed only to be popped at once: zamknij then reselects the caller's area,
            // whichever one the failed open left selected.
            aStos()->add(Value(saved));
            KontekstZbioru::zamknij();
            return false;
        }
    }
    aStos()->add(Value(saved));
    bool found = true;
    // A bad order or key must not leave this call's saved state on the stack.
    if (auto failure = guarded([&] {
            WorkArea& area = set.selectedInUse();
            area.setOrderFocus(order);
            // Without a key the result stays true even for an empty table, so true does not
            // promise a record.
            if (klucz.isNil()) area.goTop();
            else found = seekKey(area, klucz);
        })) {
        KontekstZbioru::zamknij();
        raise(*failure);
    }
    if (!found) KontekstZbioru::zamknij();
    return found;
}

}  // namespace

// An object whose table failed to open is never listed, so it goes away with the caller's pointer.
void KontekstZbioru::init(const std::string& plik) {
    nWorkSpace = OtworzZbior(Value(plik), Value(), Value(false), Value());
    cPlik = plik;
    if (nWorkSpace != -1) aKontekst()->add(Value(self()));
}

bool KontekstZbioru::otworz(const Value& plikValue, const Value& kolejnosc, const Value& klucz) {
    const std::string plik = plikValue.toText();
    if (Diagnostyka::wlaczona() && (!kolejnosc.isNil() || !klucz.isNil()) &&
        callFunction("XdlIsSqlTable", plik).toLogical(false)) {
        Niepowodzenie("Próba otwarcia tabeli SQL "_cp + plik + " jako kontekst zbioru z indeksem.");
        Diagnostyka::raportujStosWywolan();
    }
    const int order = kolejnosc.isNil() ? 1 : number(kolejnosc);
    // Only a keyed search in order 1 goes through the years. When no year has the key, the name is
    // opened as given below, and that result stands.
    if (!klucz.isNil() && !lSzukanieWLatach && order == 1 && carriedOverMatch(plik) &&
        searchYears(plik, Value(order), klucz))
        return true;
    return openOrdinary(plik, order, klucz);
}

// The false branch must not call zamknij: otworz has already popped its state, and a second pop
// would take an outer caller's.
bool KontekstZbioru::istnieje(const Value& plik, const Value& kolejnosc, const Value& klucz) {
    if (!otworz(plik, kolejnosc, klucz)) return false;
    zamknij();
    return true;
}

// NIL stands for a record not found as well as for an unknown field. An error while reading is
// held back until zamknij has restored the caller, then raised again.
Value KontekstZbioru::pobierz(const Value& plik, const Value& kolejnosc, const Value& klucz, const Value& pole) {
    if (!otworz(plik, kolejnosc, klucz)) return {};
    Value out;
    const auto failure = guarded([&] {
        WorkArea& area = WorkAreaSet::current().selectedInUse();
        if (const int pos = area.fieldPos(pole.toText()); pos > 0) out = area.fieldGet(pos);
    });
    zamknij();
    if (failure) raise(*failure);
    return out;
}

// States come off last in, first out, so calls must nest. The context's area has to be the
// selected one on entry: its order and record go to whatever area is selected, and slot 4 is not
// consulted.
void KontekstZbioru::zamknij() {
    const Value top = APop(aStos());
    if (!top.isArray()) {
        Diagnostyka::trace(Value("Zamykany kontekst pusty!!! BŁĄD"_cp));
        return;
    }
    const ArrayRef s = top.asArray();
    WorkAreaSet& set = WorkAreaSet::current();
    // The context's place goes back before the caller's area is selected, since afterwards
    // selected() would mean the caller.
    if (!s->get(5).isEmpty() && !s->get(6).isEmpty())
        if (WorkArea* own = set.selected()) {
            own->setOrderFocus(number(s->get(5)));
            own->goTo(static_cast<uint32_t>(number(s->get(6))));
        }
    const int caller = number(s->get(1));
    if (caller <= 0) return;
    set.select(caller);
    // A caller's area that is no longer in use is only selected; there is no order or record to
    // set.
    if (WorkArea* area = set.area(caller)) {
        area->setOrderFocus(number(s->get(2)));
        area->goTo(static_cast<uint32_t>(number(s->get(3))));
    }
}

// Forgets an area without closing its table or moving any record: the first saved state that
// reused it and its listing are removed, and a trace is left for each that is not found.
void KontekstZbioru::zwolnij(const Value& workSpace) {
    const int n = selectedOrMissing(workSpace);
    const auto removeFirst = [&](const ArrayRef& list, auto&& matches) {
        for (std::size_t i = 1; i <= list->size(); ++i)
            if (matches(list->get(i))) {
                AErase(list, static_cast<long>(i));
                return;
            }
        Diagnostyka::trace(Value("Nieprawidłowo zwolniony kontekst zbioru"_cp));
    };
    // An unset slot 4 reads as 0, so the test on n keeps area 0 from matching states of freshly
    // opened contexts.
    removeFirst(aStos(), [&](const Value& s) { return s.isArray() && number(s.asArray()->get(4)) == n && n != 0; });
    removeFirst(aKontekst(), [&](const Value& k) { return contextOf(k) && contextOf(k)->nWorkSpace == n; });
}

// ZamknijZbior works on the selected area, hence the select before each call; `keep` holds the
// caller's selection meanwhile.
void KontekstZbioru::zamknijWszystkie() {
    const WorkAreaSet::Selection keep;
    WorkAreaSet& set = WorkAreaSet::current();
    const ArrayRef contexts = aKontekst();
    for (const Value& v : contexts->items()) {
        const KontekstZbioru* k = contextOf(v);
        if (!k || !set.area(static_cast<int>(k->nWorkSpace))) continue;
        set.select(static_cast<int>(k->nWorkSpace));
        ZamknijZbior(false);
    }
    aKontekst()->items().clear();
    // Pending states point at areas just closed. A zamknij still owed after this finds the stack
    // empty, leaves a trace and changes nothing.
    aStos()->items().clear();
}

// True also between uses, because zamknij leaves the context listed.
bool KontekstZbioru::toKontekst(const Value& workSpace) {
    const int n = selectedOrMissing(workSpace);
    const ArrayRef contexts = aKontekst();
    for (const Value& v : contexts->items())
        if (const KontekstZbioru* k = contextOf(v); k && k->nWorkSpace == n) return true;
    return false;
}

KAD_REGISTER(KontekstZbioru, "KontekstZbioru") {
    using K = KontekstZbioru;
    c.member("nWorkSpace", &K::nWorkSpace)
        .member("cPlik", &K::cPlik)
        .classVar("aKontekst", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("aStos", Value(), ClassVarScope::Shared, Vis::Hidden)
        .initClass([](const ClassInfo& ci) {
            // Running initClass again swaps in empty arrays: listings and saved states are
            // dropped, but no table is closed.
            ci.classVar("aKontekst") = Value(makeArray());
            ci.classVar("aStos") = Value(makeArray());
        })
        .method("init",
                [](K& k, Args& a) {
                    k.init(arg(a, 0).toText());
                    return k.self();
                },
                Vis::Protected)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); })
        .classMethod("otworz", [](const ClassInfo&, Args& a) { return K::otworz(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("otworzDoZapisu",
                     [](const ClassInfo&, Args& a) { return K::otworz(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("istnieje", [](const ClassInfo&, Args& a) { return K::istnieje(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("zwolnij", [](const ClassInfo&, Args& a) { K::zwolnij(arg(a, 0)); })
        .classMethod("zamknij", [](const ClassInfo&, Args&) { K::zamknij(); })
        .classMethod("zamknijWszystkie", [](const ClassInfo&, Args&) { K::zamknijWszystkie(); })
        .classMethod("pobierz",
                     [](const ClassInfo&, Args& a) { return K::pobierz(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .classMethod("toKontekst", [](const ClassInfo&, Args& a) { return K::toKontekst(arg(a, 0)); });
}

}  // namespace kad
