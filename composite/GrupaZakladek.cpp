// GrupaZakladek: the offsets are percentages left unrounded; the tab row is 25
// logical pixels high in device pixels. The group never does anything to a
// page it no longer holds: a selection removed by usun or ukryj is not sent
// behind, and with no selection the chosen page simply comes to the front.
#include "composite/GrupaZakladek.h"

#include <algorithm>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Logical height of the tab row. aktualizuj passes it through DpiScale before handing it to a
// page, so nothing else may use it as a device measure.
constexpr double kTabRow = 25;

// Reads one entry of a {x, y} pair, counted from one. A value that is no array reads as 0, so a
// group without margins reaches up to its parent's edges.
double number(const Value& pair, std::size_t i) {
    return pair.isArray() ? pair.asArray()->get(i).toNumber() : 0;
}

bool isPage(const Value& v) { return v.isObject() && isDerivedFrom(v, Value("XbpTabPage")); }

// Exact, trailing blanks and all.
bool captionIs(const Value& page, const std::string& text) {
    const Value caption = get(page, "caption");
    return caption.isText() && caption.asText() == text;
}

// A page Value can outlive its window, so both a missing part and one that is no longer alive
// count as destroyed.
bool destroyed(const Value& page) {
    auto part = partOf(page);
    return !part || !part->alive();
}

// Gives tab k of m its share of the strip, k counted from one. preOffset is the percentage left of
// the tab, postOffset the percentage right of it plus the gap. With m = 4, tab 1 gets 0 and 76,
// tab 2 gets 25 and 51, tab 4 gets 75 and 1. m must not be 0; both callers loop up to m, so an
// empty strip never gets here.
void spread(const Value& page, std::size_t k, std::size_t m) {
    const double n = static_cast<double>(m);
    set(page, "preOffset", Value(static_cast<double>(k - 1) * 100 / n));
    set(page, "postOffset", Value(100 - static_cast<double>(k) * 100 / n + 1));
}

}  // namespace

// Hands out the live list, not a copy, so a loop that may change the group has to copy it first,
// as ustawAktywna does for captions. Before init has made the array the list is empty.
const std::vector<Value>& GrupaZakladek::pages() const {
    static const std::vector<Value> none;
    return Zakladka.isArray() ? Zakladka.asArray()->items() : none;
}

// Compares object identity, not captions, since two pages may share a caption. The argument must
// already be known to be an object.
bool GrupaZakladek::holds(const Value& page) const {
    const auto& all = pages();
    return std::any_of(all.begin(), all.end(), [&](const Value& p) { return p.isObject() && p.asObject() == page.asObject(); });
}

// The order matters: calculateSize reads Odstep and the position the base init has taken over, so
// both come before it, and the size must be known when create runs.
Value GrupaZakladek::init(Args& a) {
    Odstep = arg(a, 2);
    Args base{arg(a, 0), Value(), arg(a, 1)};
    XbpStaticScalable::init(base);
    Zakladka = Value(makeArray());
    Args created{Value(), Value(), Value(), calculateSize()};
    create(created);
    return Value(self());
}

// What is left of the parent after the margin and the own position. A parent of 800 x 600 with
// margins {10, 20} and position {5, 5} gives 785 x 575.
Value GrupaZakladek::calculateSize() {
    const Value parent = setParentCurrentSize();
    const Value pos = currentPos();
    return pairOf(number(parent, 1) - number(Odstep, 1) - number(pos, 1),
                  number(parent, 2) - number(Odstep, 2) - number(pos, 2));
}

Value GrupaZakladek::dodaj(const Value& caption, const Value& tabStop) {
    const Value stops = tabStop.isNil() ? Value(true) : tabStop;
    const Value page =
        send(ClassObject("XbpTabPageScalable"), "new", Value(self()), Value(), Value(), currentSize());
    // The page joins the list before anything else, so a list size of 1 below means that it is the
    // first page, also after the group was emptied.
    Zakladka.asArray()->add(page);
    if (pages().size() == 1) {
        Wybrana = page;
        set(page, "minimized", Value(false));
    }
    set(page, "tabStop", stops);
    set(page, "caption", caption);
    send(page, "create");
    // The page keeps both blocks and the group keeps the page. Strong references here would close
    // a ring that holds group and pages in memory for good.
    const std::weak_ptr<Object> group = self();
    const std::weak_ptr<Object> weakPage = page.asObject();
    set(page, "tabActivate", Value(makeBlock([group, weakPage](Args&) {
            // Either object may be gone by the time the event arrives; the block then does
            // nothing.
            auto g = group.lock();
            auto p = weakPage.lock();
            if (g && p) send(Value(g), "ustawAktywna", Value(p));
            return Value();
        })));
    set(page, "keyboard", Value(makeBlock([group, weakPage](Args& a) {
            auto g = group.lock();
            auto p = weakPage.lock();
            if (g && p) send(Value(g), "tabKeyBoard", arg(a, 0), Value(p));
            return Value();
        })));
    // One page more narrows all the others, so the whole strip is divided anew.
    aktualizuj();
    // The first page is already Wybrana, and ustawAktywna returns early for the selected page, so
    // it has to be brought to the front here.
    if (pages().size() == 1) {
        send(page, "maximize");
        send(page, "invalidateRect");
    }
    return Value(self());
}

Value GrupaZakladek::usun(const Value& n) {
    // The page is looked up before the erase, because afterwards the same position may name
    // another page.
    const Value page = zakladka(n);
    if (page.isObject()) send(page, "destroy");
    AErase(Zakladka.asArray(), static_cast<long>(n.toNumber()));
    aktualizuj();
    return Value(self());
}

// A nil refresh counts as true. With false the new offsets and height are only stored in the
// pages, which are neither configured nor repainted here.
Value GrupaZakladek::aktualizuj(const Value& refresh) {
    const bool apply = refresh.toLogical(true);
    const auto& all = pages();
    const Value height = DpiScale::Scale(Value(kTabRow));
    for (std::size_t i = 1; i <= all.size(); ++i) {
        const Value& page = all[i - 1];
        spread(page, i, all.size());
        set(page, "tabHeight", height);
        if (!apply) continue;
        send(page, "configure");
        send(page, "invalidateRect");
    }
    return {};
}

Value GrupaZakladek::usunWszystkie() {
    for (const Value& page : pages()) send(page, "destroy");
    Zakladka = Value(makeArray());
    // With the selection cleared as well, the next dodaj starts over with a first page in front.
    Wybrana = Value();
    return Value(self());
}

// Unlike usun, the page is only hidden and lives on outside the group. The others get their new
// offsets without being configured at once.
Value GrupaZakladek::ukryj(const Value& n) {
    const Value page = zakladka(n);
    if (page.isObject()) send(page, "hide");
    AErase(Zakladka.asArray(), static_cast<long>(n.toNumber()));
    aktualizuj(Value(false));
    return Value(self());
}

// Accepts a page, a caption or a position from one. A page is returned as it is, without asking
// whether this group holds it; for a shared caption the first match wins, and no match gives nil.
Value GrupaZakladek::zakladka(const Value& which) const {
    if (isPage(which)) return which;
    if (which.isText()) {
        for (const Value& page : pages())
            if (captionIs(page, which.asText())) return page;
        return {};
    }
    // Converting a negative double to an unsigned type is undefined, so it is raised to 0 first.
    // Fractions are cut: 2.7 means page 2.
    if (which.isNumber()) return Zakladka.asArray()->get(static_cast<std::size_t>(std::max(0.0, which.asNumber())));
    return {};
}

// Pages are as large as the group, so they must be given the same size whenever the group's is
// worked out again.
Value GrupaZakladek::dostosuj() {
    const Value size = calculateSize();
    setSize(size, Value());
    for (const Value& page : pages()) send(page, "setSize", size);
    return Value(self());
}

Value GrupaZakladek::ustawAktywna(const Value& which) {
    if (which.isNumber()) return ustawAktywna(zakladka(which));
    if (which.isText()) {
        // A copy, since activating a page sends messages whose handlers may change the list. Every
        // page with this caption is activated in turn, so the last match ends in front, whereas
        // zakladka returns the first.
        const std::vector<Value> all = pages();
        for (const Value& page : all)
            if (captionIs(page, which.asText())) ustawAktywna(page);
        return Value(self());
    }
    if (!isPage(which)) return Value(self());
    if (Wybrana.isObject() && Wybrana.asObject() == which.asObject()) return Value(self());
    send(which, "maximize");
    // The two tests catch different pages: one destroyed by usun is no longer alive, one dropped
    // by ukryj is alive but no longer held.
    if (Wybrana.isObject() && !destroyed(Wybrana) && holds(Wybrana)) send(Wybrana, "minimize");
    Wybrana = which;
    return Value(self());
}

Value GrupaZakladek::tabKeyBoard(const Value& key, const Value& page) {
    const auto& all = pages();
    // A page that is not in the list is treated as the first.
    std::size_t p = 1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].isObject() && page.isObject() && all[i].asObject() == page.asObject()) {
            p = i + 1;
            break;
        }
    const int64_t code = static_cast<int64_t>(key.toNumber());
    // p counts from one and all from zero, so all[p - 2] is the tab before and all[p] the one
    // after. On page 3 of 3, Left focuses page 2 and Right does nothing; the focus does not wrap.
    if (code == key::Left && p > 1) callFunction("SetAppFocus", all[p - 2]);
    else if (code == key::Right && p < all.size()) callFunction("SetAppFocus", all[p]);
    else if (code == key::Enter) send(page, "keyboard", Value(static_cast<double>(key::Tab)));
    return Value(self());
}

// Captions go to the shown pages in page order, not in the order of numbers: {3, 1} gives the
// first caption to page 1 and the second to page 3. A repeated number shows its page once, and
// numbers that are no array hide every page.
Value GrupaZakladek::pokaz(const Value& numbers, const Value& captions) {
    const auto& all = pages();
    std::vector<Value> shown;
    for (std::size_t i = 1; i <= all.size(); ++i) {
        bool named = false;
        if (numbers.isArray())
            for (const Value& v : numbers.asArray()->items()) named = named || (v.isNumber() && v.asNumber() == static_cast<double>(i));
        send(all[i - 1], named ? "show" : "hide");
        if (named) shown.push_back(all[i - 1]);
    }
    for (std::size_t k = 1; k <= shown.size(); ++k) {
        set(shown[k - 1], "caption", captions.isArray() ? captions.asArray()->get(k) : Value());
        // Only the shown pages share the strip: two of them get 0 and 51, then 50 and 1. Zakladka
        // keeps the hidden pages, so a later aktualizuj divides by all of them again.
        spread(shown[k - 1], k, shown.size());
        send(shown[k - 1], "configure");
    }
    return {};
}

Value GrupaZakladek::pobierzOdstep() const {
    if (!Odstep.isArray()) return Odstep;
    // A new array, so a caller who changes the result does not move the group's margins.
    return Value(makeArray(Odstep.asArray()->items()));
}

// Only stores the margins and repaints; the size follows them when dostosuj next calls
// calculateSize.
Value GrupaZakladek::ustawOdstep(const Value& margins) {
    Odstep = margins;
    invalidateRect();
    return {};
}

KAD_REGISTER(GrupaZakladek, "GrupaZakladek") {
    using G = GrupaZakladek;
    c.parents<XbpStaticScalable>()
        .member("Odstep", &G::Odstep, Vis::Protected)
        .member("Zakladka", &G::Zakladka, Vis::ReadOnly)
        .member("Wybrana", &G::Wybrana, Vis::ReadOnly)
        .method("calculateSize", [](G& g, Args&) { return g.calculateSize(); }, Vis::Protected)
        .method("init", &G::init)
        .method("dodaj", [](G& g, Args& a) { return g.dodaj(arg(a, 0), arg(a, 1)); })
        .method("usun", [](G& g, Args& a) { return g.usun(arg(a, 0)); })
        .method("aktualizuj", [](G& g, Args& a) { return g.aktualizuj(arg(a, 0)); })
        .method("usunWszystkie", [](G& g, Args&) { return g.usunWszystkie(); })
        .method("ukryj", [](G& g, Args& a) { return g.ukryj(arg(a, 0)); })
        .method("zakladka", [](G& g, Args& a) { return g.zakladka(arg(a, 0)); })
        .method("dostosuj", [](G& g, Args&) { return g.dostosuj(); })
        .method("ustawAktywna", [](G& g, Args& a) { return g.ustawAktywna(arg(a, 0)); })
        .method("tabKeyBoard", [](G& g, Args& a) { return g.tabKeyBoard(arg(a, 0), arg(a, 1)); })
        .method("pokaz", [](G& g, Args& a) { return g.pokaz(arg(a, 0), arg(a, 1)); })
        .method("pobierzOdstep", [](G& g, Args&) { return g.pobierzOdstep(); })
        .method("ustawOdstep", [](G& g, Args& a) { return g.ustawOdstep(arg(a, 0)); });
}

}  // namespace kad
