// UstawieniaOkna: every window, browse and column is reached by message, so
// the layout memory needs none of the window, browse or scaling classes; the
// class tests are derivation tests by name. Sizes and positions read back are
// clamped to the area the window lives in (a restored position never puts a
// window off that area); sizes go through DpiScale when it is there.
#include "core/UstawieniaOkna.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/Diagnostyka.h"
#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kMaximised = 2;
constexpr int kStaleOrderKeys = 5;
constexpr double kMinTotalWidth = 10;
constexpr double kFallbackWidth = 100;

const std::string kSize = "Wielkość okna"_cp;
const std::string kPos = "Pozycja okna";
const std::string kMaximisedKey = "Zmaksymalizowane";
const std::string kOrder = "Kolumna ";
const std::string kSort = "Aktywna kolumna";

struct Pair {
    double a = 0;
    double b = 0;
};

const ClassInfo& cls() {
    static const ClassInfo& c = []() -> const ClassInfo& {
        const ClassInfo& ci = UstawieniaOkna::staticClass();
        ci.classObject();
        return ci;
    }();
    return c;
}

bool derives(const Value& obj, const char* name) { return isDerivedFrom(obj, Value(name)); }

// DpiScale:Scale and :Descale of one number, rounded; an empty result is 0.
double byScale(const char* op, double n) {
    const Value dpi = ClassObject("DpiScale");
    if (dpi.isNil()) return std::round(n);
    return send(dpi, op, n).toNumber(0);
}
double scale(double n) { return byScale("Scale", n); }
double descale(double n) { return byScale("Descale", n); }

Pair pairOf(const Value& v) {
    if (!v.isArray()) raiseError(EG_ARG, "Oczekiwano pary liczb"_cp, "UstawieniaOkna");
    return {v.asArray()->get(1).toNumber(0), v.asArray()->get(2).toNumber(0)};
}
Value pairValue(Pair p) { return Value(makeArray({Value(p.a), Value(p.b)})); }
Pair scaled(Pair p) { return {scale(p.a), scale(p.b)}; }
Pair descaled(Pair p) { return {descale(p.a), descale(p.b)}; }

std::string number(double n) { return StrTrim(Value(n)); }
std::string pairText(Pair p) { return number(p.a) + "," + number(p.b); }

// A stored "a,b"; one without a comma stops the restore, as any runtime error.
Pair storedPair(const std::string& text) {
    const std::vector<std::string> parts = ASplit(text, ",");
    if (parts.size() < 2) raiseError(EG_BOUND, "Nieprawidłowa wartość "_cp + text, "UstawieniaOkna");
    return {Val(parts[0]), Val(parts[1])};
}

bool option(const char* name) {
    const Value opcje = Publics::get("Opcje");
    bool on = false;
    if (opcje.isObject()) guarded([&] { on = get(opcje, name).toLogical(false); });
    return on;
}

// The loaded copy, reached by message so that a caller's own replacement works too.
class Okna {
public:
    explicit Okna(Value group) : ini_(UstawieniaOkna::oINI()), group_(std::move(group)) {}
    std::string read(const std::string& key) const { return send(ini_, "get", group_, key).toText(); }
    void put(const std::string& key, const std::string& value) const { send(ini_, "upDate", group_, key, value); }
    void remove(const std::string& key) const { send(ini_, "delete", group_, key); }
    Value wholeGroup() const { return send(ini_, "getGroup", group_); }

private:
    Value ini_;
    Value group_;
};

struct Target {
    Value window;
    Value group;
    Value browse;
};

Target withDefaults(const Value& window, const Value& group, const Value& browse) {
    Target t{window, group, browse};
    if (window.isObject() && t.group.isNil()) t.group = Value(window.asObject()->className());
    if (t.browse.isEmpty() && window.isObject() && IsMemberVar(window, "Przegladarka"))
        t.browse = get(window, "Przegladarka");
    return t;
}

// The key of column i: the heading it was created with when a window was
// given and the browse keeps those, else its current heading; CR becomes char 1.
std::string headingKey(const Target& t, const Value& column) {
    const bool original = t.window.isObject() && IsMemberVar(t.browse, "aNaglowekOryginalny");
    const Value headings = get(t.browse, original ? "aNaglowekOryginalny" : "aNaglowek");
    const std::size_t i = static_cast<std::size_t>(column.toNumber(0));
    const Value heading = headings.isArray() ? headings.asArray()->get(i) : Value();
    return StrTran(heading.isText() ? heading.asText() : Var2Char(heading), "\r", "\x01");
}

int columnCount(const Value& browse) { return static_cast<int>(get(browse, "ColCount").toNumber(0)); }
Value column(const Value& browse, int i) { return send(browse, "GetColumn", i); }
Pair columnSize(const Value& col) { return pairOf(send(col, "currentSize")); }

bool maximised(const Value& window) { return send(window, "getFrameState").toNumber(0) == kMaximised; }
bool hasMaxButton(const Value& window) { return get(window, "maxButton").toLogical(false); }

// ---- saving

void saveWindow(const Target& t, const Okna& okna) {
    const Value& w = t.window;
    const std::string state = maximised(w) ? "tak" : "nie";
    if (derives(w, "GlowneOkno")) {
        okna.put(kSize, pairText(scaled(pairOf(send(w, "currentSize")))));
        okna.put(kPos, pairText(pairOf(send(w, "currentPos"))));
        if (hasMaxButton(w)) okna.put(kMaximisedKey, state);
        return;
    }
    if (hasMaxButton(w)) {
        okna.put(kSize, pairText(pairOf(send(w, "currentSize"))));
        okna.put(kMaximisedKey, state);
    }
    if (option("zapamietujPolozenieOkienModalnych")) okna.put(kPos, pairText(pairOf(send(w, "currentPos"))));
}

void saveWidths(const Target& t, const Okna& okna) {
    const Value frozen = send(t.browse, "SetLeftFrozen");
    for (int i = 1; i <= columnCount(t.browse); ++i) {
        const std::string key = headingKey(t, Value(i));
        if (frozen.isArray() && AContains(frozen.asArray(), Value(i))) {
            okna.remove(key);
            continue;
        }
        okna.put(key, number(descale(columnSize(column(t.browse, i)).a)));
    }
}

void saveOrder(const Target& t, const Okna& okna) {
    if (!IsMemberVar(t.browse, "Scrollable") || !IsMemberVar(t.browse, "aPoczatkowaKolejnosc")) return;
    const Value initial = get(t.browse, "aPoczatkowaKolejnosc");
    if (!initial.isArray()) return;
    const Value scrollable = get(t.browse, "Scrollable");
    const ArrayRef s = scrollable.isArray() ? scrollable.asArray() : makeArray();
    const long n = static_cast<long>(s->size());
    if (ACompare(scrollable, initial)) {
        for (long i = 1; i <= n + kStaleOrderKeys; ++i) okna.remove(kOrder + std::to_string(i));
        return;
    }
    bool differs = false;
    for (long i = n; i >= 1; --i) {
        const std::size_t at = static_cast<std::size_t>(i);
        differs = differs || !IsEqual(s->get(at), initial.asArray()->get(at));
        if (differs)
            okna.put(kOrder + std::to_string(i), headingKey(t, s->get(at)));
        else
            okna.remove(kOrder + std::to_string(i));
    }
}

void saveBody(const Target& t, const Value& extras) {
    const Okna okna(t.group);
    if (t.window.isObject()) saveWindow(t, okna);
    if (t.browse.isObject()) {
        saveWidths(t, okna);
        saveOrder(t, okna);
    }
    if (!t.browse.isEmpty() && IsMemberVar(t.browse, "nIndeks")) {
        const Value sort = get(t.browse, "nIndeks");
        if (sort.isNumber()) okna.put(kSort, number(sort.asNumber()));
    }
    if (!extras.isArray()) return;
    for (const Value& pair : extras.asArray()->items()) {
        if (!pair.isArray()) continue;
        const auto text = [](const Value& v) { return v.isText() ? v.asText() : Var2Char(v); };
        okna.put(text(pair.asArray()->get(1)), text(pair.asArray()->get(2)));
    }
}

// ---- restoring

void restoreWidths(const Target& t, const Okna& okna) {
    const int count = columnCount(t.browse);
    double total = 0;
    for (int i = 1; i <= count; ++i) {
        const Value col = column(t.browse, i);
        const std::string stored = okna.read(headingKey(t, Value(i)));
        if (!Empty(Value(stored))) {
            const double width = scale(Val(stored));
            const Pair now = columnSize(col);
            if (now.a != width) send(col, "setSize", pairValue({width, now.b}));
        }
        total += columnSize(col).a;
    }
    if (count < 1 || total >= kMinTotalWidth) return;
    const Value first = column(t.browse, 1);
    send(first, "setSize", pairValue({kFallbackWidth, columnSize(first).b}));
}

// Each stored position brings its column forward from a later position only,
// so positions already placed stay put.
void restoreOrder(const Target& t, const Okna& okna) {
    if (!IsMemberVar(t.browse, "Scrollable")) return;
    const Value scrollable = get(t.browse, "Scrollable");
    if (!scrollable.isArray()) return;
    std::vector<Value> a = scrollable.asArray()->items();
    const int count = columnCount(t.browse);
    bool changed = false;
    for (std::size_t i = 1;; ++i) {
        const std::string key = okna.read(kOrder + std::to_string(i));
        if (Empty(Value(key))) break;
        for (int j = 1; j <= count; ++j) {
            if (headingKey(t, Value(j)) != key) continue;
            for (std::size_t k = i + 1; k <= a.size(); ++k) {
                if (!IsEqual(a[k - 1], Value(j))) continue;
                a[k - 1] = a[i - 1];
                a[i - 1] = Value(j);
                changed = true;
                break;
            }
        }
    }
    if (!changed) return;
    set(t.browse, "Scrollable", Value(makeArray(std::move(a))));
    send(t.browse, "Rearrange");
}

void restoreSort(const Target& t, const Okna& okna) {
    const std::string stored = okna.read(kSort);
    const Value which = !Empty(Value(stored)) && Val(stored) != 0 ? Value(Val(stored)) : Value();
    if (!guarded([&] { send(t.browse, "indeksuj", which, true); })) return;
    send(t.browse, "indeksuj", which, false);
    set(t.browse, "lOdswiez", Value(true));
}

Pair atLeast(Pair p, Pair min) { return {std::max(p.a, min.a), std::max(p.b, min.b)}; }
Pair atMost(Pair p, Pair max) { return {std::min(p.a, max.a), std::min(p.b, max.b)}; }
// Within [0, room]: lowered first, so a window larger than its area lands at 0.
Pair within(Pair p, Pair room) { return atLeast(atMost(p, room), {0, 0}); }

Value desktop() { return callFunction("AppDesktop"); }

void restoreFrameState(const Value& w, const Okna& okna) {
    if (!maximised(w) && hasMaxButton(w) && okna.read(kMaximisedKey) == "tak") send(w, "setFrameState", kMaximised);
}

void restoreMain(const Value& w, const Value& owner, const Okna& okna) {
    const Pair area = owner == desktop() ? pairOf(send(owner, "currentSize"))
                                         : scaled(pairOf(send(owner, "drawingAreaCurrentSize")));
    if (const std::string stored = okna.read(kSize); !Empty(Value(stored))) {
        Pair size = storedPair(stored);
        if (const Value min = get(w, "minSize"); min.isArray()) size = atLeast(size, pairOf(min));
        send(w, "setSize", pairValue(descaled(atMost(size, area))));
    }
    if (const std::string stored = okna.read(kPos); !Empty(Value(stored))) {
        const Pair size = scaled(pairOf(send(w, "currentSize")));
        send(w, "setPos", pairValue(within(storedPair(stored), {area.a - size.a, area.b - size.b})));
    }
    restoreFrameState(w, okna);
}

void restoreOther(const Value& w, const Value& owner, const Okna& okna) {
    const bool modal = derives(w, "OknoModalne");
    Value size;
    Value pos;
    const std::string storedSize = okna.read(kSize);
    if (hasMaxButton(w) && !maximised(w) && !Empty(Value(storedSize))) {
        Pair s = storedPair(storedSize);
        if (const Value min = get(w, "minSize"); min.isArray()) s = atLeast(s, descaled(pairOf(min)));
        Value centreIn = desktop();
        if (!modal) {
            s = atMost(s, pairOf(send(owner, "drawingAreaCurrentSize")));
            centreIn = get(owner, "drawingArea");
        }
        const Pair screen = scaled(s);
        const Point centred = SrodekOkna(centreIn, {static_cast<int>(screen.a), static_cast<int>(screen.b)});
        size = pairValue(s);
        pos = pointValue(centred);
    }
    const std::string storedPos = okna.read(kPos);
    if (modal && option("zapamietujPolozenieOkienModalnych") && !Empty(Value(storedPos))) {
        const Pair room = pairOf(send(desktop(), "currentSize"));
        const Pair present = scaled(pairOf(send(w, "currentSize")));
        pos = pairValue(within(storedPair(storedPos), {room.a - present.a, room.b - present.b}));
    }
    if (size.isArray() && pos.isArray())
        send(w, "setPosAndSize", pos, size);
    else if (pos.isArray())
        send(w, "setPos", pos);
    else if (size.isArray())
        send(w, "setSize", size);
    restoreFrameState(w, okna);
}

Value restoreBody(const Target& t) {
    const Okna okna(t.group);
    if (t.browse.isObject()) restoreWidths(t, okna);
    if (t.browse.isObject() && derives(t.browse, "XbpCustomBrowse")) {
        restoreOrder(t, okna);
        restoreSort(t, okna);
    }
    if (t.window.isObject()) {
        const Value owner = send(t.window, "setOwner");
        if (derives(t.window, "GlowneOkno"))
            restoreMain(t.window, owner, okna);
        else
            restoreOther(t.window, owner, okna);
    }
    return okna.wholeGroup();
}

void report(const Error& e) { Diagnostyka::raportujBlad(Value(std::make_shared<Error>(e))); }

}  // namespace

Value UstawieniaOkna::oINI() {
    std::lock_guard lk(cls().classVarLock());
    return cls().classVar("oINI");
}

bool UstawieniaOkna::zapisz(const Value& window, const Value& group, const Value& browse, const Value& extras) {
    const Target t = withDefaults(window, group, browse);
    // In diagnostic mode an error goes on to the handling in force unchanged.
    if (Diagnostyka::wlaczona()) {
        saveBody(t, extras);
        return true;
    }
    if (auto e = guarded([&] { saveBody(t, extras); })) report(*e);
    return true;
}

Value UstawieniaOkna::odczytaj(const Value& window, const Value& group, const Value& browse) {
    const Target t = withDefaults(window, group, browse);
    Value result;
    if (auto e = guarded([&] { result = restoreBody(t); })) {
        report(*e);
        return Value(makeArray());
    }
    return result;
}

void UstawieniaOkna::zakoncz() { send(oINI(), "save"); }

KAD_REGISTER(UstawieniaOkna, "UstawieniaOkna") {
    using U = UstawieniaOkna;
    c.classVar("oINI", Value(), ClassVarScope::Shared, Vis::Exported)
        .initClass([](const ClassInfo& ci) {
            // Without the folder variables there is nothing to load: an empty
            // copy keeps the windows working, and its save reports the missing name.
            Value ini;
            if (guarded([&] { ini = Value(Ustawienia::ini("Okna", false)); })) ini = Value(std::make_shared<IniFile>());
            ci.classVar("oINI") = ini;
        })
        .method("init", [](U& u, Args&) { return u.self(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); })
        .classMethod("zapisz", [](const ClassInfo&, Args& a) { return U::zapisz(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .classMethod("odczytaj", [](const ClassInfo&, Args& a) { return U::odczytaj(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("zakoncz", [](const ClassInfo&, Args&) { U::zakoncz(); });
}

}  // namespace kad
