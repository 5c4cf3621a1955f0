// RamkaWiecejMniej: construction, registration, the buttons and the resize
// reaction; the preparation of levels; the level change with its compaction.
// A group frame whose content is all hidden goes with its lines and caption,
// and comes back refitted when some of its content does: left alone it would
// be refitted around nothing and show a stray box below and left of the form.
// When gaps are measured a group frame counts with its box, although it is an
// element otherwise: measured only to its content, a hidden row below it would
// be closed up to the content and leave the box's lower margin across the row
// beneath.
// The child order of the preparation comes from moving each child to the end
// of the frame's own child list, which gives the order a pass through a
// temporary container would.
#include "controls/RamkaWiecejMniej.h"

#include <algorithm>
#include <memory>

#include "controls/Ramka.h"
#include "controls/RamkaGrupujaca.h"
#include "controls/RamkaWiecejMniejDziecko.h"
#include "controls/RamkaWiecejMniejPole.h"
#include "controls/RamkaWiecejMniejPoleStale.h"
#include "controls/RamkaWiecejMniejRamkaGrupujaca.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr double kButtonWidth = 50;
constexpr double kButtonHeight = 15;
constexpr double kButtonGap = 10;
// Stands for "nothing above" in compact, so real gaps must stay below it.
constexpr double kNoGap = 10000;  // no control above
constexpr int kLineType = 9;

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Compares identity, not content. Two nils are not the same, so an unset reference in an entry
// never matches a control.
bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

// Hands out a copy, so callers may move children or replace the list while they walk it. A value
// that is no array gives an empty list.
std::vector<Value> itemsOf(const Value& list) { return list.isArray() ? list.asArray()->items() : std::vector<Value>{}; }

// Gives null for nil or an object of another class. The pointer owns nothing and lives only as
// long as the object behind the value.
template <class T>
T* as(const Value& v) {
    return v.isObject() ? dynamic_cast<T*>(v.asObject().get()) : nullptr;
}

// Creates the object by class name through the runtime's `new`, the same way as a message from a
// form would.
template <class T>
std::shared_ptr<T> fresh() {
    return std::dynamic_pointer_cast<T>(send(ClassObject(T::staticClass().name()), "new").asObject());
}

// A vertical extent, closed at both ends.
struct Extent {
    double bottom = 0, top = 0;
    // Extents that merely touch do meet: 10 to 20 meets 20 to 30, but not 21 to 30.
    bool meets(const Extent& o) const { return !(bottom > o.top || top < o.bottom); }
};

// Asks by message, so it works on controls as well as on the field and child entries, which answer
// the same two names.
Extent extentOf(const Value& obj) {
    const double y = nth(send(obj, "currentPos"), 2);
    return {y, y + nth(send(obj, "currentSize"), 2)};
}

std::vector<double> numbers(const Value& list) {
    std::vector<double> out;
    for (const Value& v : itemsOf(list)) out.push_back(v.toNumber(0));
    return out;
}

}  // namespace

// --- structure, registration and buttons ---------------------------------------

bool RamkaWiecejMniej::pokrywajaSiePola(const Value& a, const Value& b) { return extentOf(a).meets(extentOf(b)); }

// Puts the buttons at the top edge and shows those that have a step. With lBezPokazywania set it
// still moves and hides but shows neither step button, which the level change uses while the frame
// is not yet in its final size.
Value RamkaWiecejMniej::AktualizujPrzyciskiWiecejMniej(const Value& lBezPokazywania) {
    const bool noShow = lBezPokazywania.toLogical(false);
    // Computed from the original height and the reduction, not from the present size, so it is
    // right even before the frame is resized: 400 less 60 gives 340, and a button 15 high goes to
    // y 325.
    const double top = nth(aRozmiarPierwotny, 2) - nRedukcjaBiezaca;
    const Value paint(lOdrysujPrzyZmianie);
    const std::vector<double> levels = numbers(aPoziomy);
    double next = 0;
    if (!itemsOf(aPolaWiecejMniej).empty()) {
        const double moreX = nth(send(oPrzyciskWiecej, "currentPos"), 1);
        // With exactly two levels just one of the buttons has a step at a time, so both share the
        // right-hand place and no hole is left beside it.
        const double lessX = levels.size() == 2 ? moreX : nth(send(oPrzyciskMniej, "currentPos"), 1);
        send(oPrzyciskMniej, "setPos", pairOf(lessX, top - nth(send(oPrzyciskMniej, "currentSize"), 2)), paint);
        send(oPrzyciskWiecej, "setPos", pairOf(moreX, top - nth(send(oPrzyciskWiecej, "currentSize"), 2)), paint);
        // Hiding is unconditional, showing is not: a button without a step goes even in the
        // no-show pass, while ukryjMniejWiecej keeps the other one away as well. toFront keeps a
        // shown button above controls that overlap it.
        const auto offer = [&](const Value& button, bool hasStep) {
            if (!hasStep) {
                send(button, "hide");
                return;
            }
            if (noShow || lUkrytePrzyciski) return;
            send(button, "show");
            send(button, "toFront");
        };
        if (levels.empty()) {
            send(oPrzyciskMniej, "hide");
            send(oPrzyciskWiecej, "hide");
        } else {
            // There is a step down above the lowest level and a step up below the highest. With
            // levels {0, 1, 2} at level 1 both are offered; with the single level {0} neither is.
            offer(oPrzyciskMniej, nPoziom > levels.front());
            offer(oPrzyciskWiecej, nPoziom < levels.back());
        }
        next = lessX - kButtonGap;
    } else {
        send(oPrzyciskMniej, "hide");
        send(oPrzyciskWiecej, "hide");
        // Without levelled fields the two step buttons are hidden, and the extra ones may start
        // from the right edge of their place.
        next = nth(send(oPrzyciskWiecej, "currentPos"), 1) + nth(send(oPrzyciskWiecej, "currentSize"), 1);
    }
    const std::vector<Value> extra = itemsOf(oPrzyciskiDodatkowe);
    // Walks from the last to the first, each button going left of the previous one, so that read
    // from left to right they stand in the order of adding. From next = 280, two buttons 50 wide
    // land at 230 and 170.
    for (auto it = extra.rbegin(); it != extra.rend(); ++it) {
        const Value size = send(*it, "currentSize");
        next -= nth(size, 1);
        send(*it, "setPos", pairOf(next, top - nth(size, 2)), paint);
        send(*it, "toFront");
        next -= kButtonGap;
    }
    return Value(self());
}

// Used for the step buttons and the extra ones alike, so they share height and font and are all
// kept out of the tab order.
Value RamkaWiecejMniej::makeButton(const Value& caption, double x, double y, double w) {
    const Value button = send(ClassObject("ProstyPrzycisk"), "new", Value(self()), pairOf(x, y),
                              pairOf(w, kButtonHeight), caption);
    send(button, "setFont", Czcionka::stworz(Value(), DpiScale::Scale(Value(13)), Value(true)));
    set(button, "tabStop", Value(false));
    return button;
}

void RamkaWiecejMniej::layOutBorders(double w, double h) {
    const std::vector<Value> lines = itemsOf(aBorders);
    // Frames without border lines, among them those made for a window, have nothing to place here.
    if (lines.size() != 4) return;
    // y counts from the bottom: in a frame 100 high the sides are 99 long and the second line lies
    // on y 99. The lines are made alike in init, so their index alone decides which side each one
    // becomes.
    const Value table[4][2] = {{pairOf(0, 0), pairOf(1, h - 1)},
                               {pairOf(0, h - 1), pairOf(w, 1)},
                               {pairOf(w - 1, 0), pairOf(1, h - 1)},
                               {pairOf(0, 0), pairOf(w, 1)}};
    for (std::size_t i = 0; i < 4; ++i) send(lines[i], "setPosAndSize", table[i][0], table[i][1], Value(false));
}

// Arguments are parent, position, size, whether to repaint on a change (true if missing) and
// whether the frame serves a window (false if missing).
Value RamkaWiecejMniej::init(Args& a) {
    const bool theme = XbpIsThemeActive();
    const bool newer = IsNewerRuntime();
    lOdrysujPrzyZmianie = arg(a, 3).toLogical(true);
    lDlaOkna = arg(a, 4).toLogical(false);
    const Value size = arg(a, 2);
    Args base{arg(a, 0), Value(), arg(a, 1), size};
    XbpStaticScalable::init(base);
    // The type is decided before create and later tells whether border lines are needed.
    type = newer ? 8 : theme ? 1 : 12;
    clipChildren = true;
    Args none;
    XbpStaticScalable::create(none);
    bNaZmiane = Value();
    aPolaWiecejMniej = Value(makeArray());
    aPolaStale = Value(makeArray());
    aDzieci = Value(makeArray());
    aRamkiGrupujace = Value(makeArray());
    // Provisional; przygotujWiecejMniej measures again once the form has placed its controls.
    aRozmiarPierwotny = XbpStaticScalable::currentSize();
    // Level 0 is present from the start, so the list has a first level even when no field has been
    // registered.
    aPoziomy = Value(makeArray({Value(0)}));
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    if (type == 1 && !lDlaOkna) {
        auto lines = makeArray();
        for (int i = 0; i < 4; ++i) lines->add(Ramka::makeLine(Value(self()), pairOf(0, 0), pairOf(1, 1)));
        aBorders = Value(lines);
        layOutBorders(w, h);
    }
    // The pair ends 10 pixels before the right edge, or right on it for a window. In a width of
    // 400 the buttons start at 290 and 340, or at 300 and 350.
    const double lessX = lDlaOkna ? w - 2 * kButtonWidth : w - 2 * kButtonWidth - kButtonGap;
    oPrzyciskMniej = makeButton(Value("mniej"), lessX, h - kButtonHeight, kButtonWidth);
    oPrzyciskWiecej = makeButton(Value("więcej"_cp), lessX + kButtonWidth, h - kButtonHeight, kButtonWidth);
    // The frame holds the buttons and the buttons hold these blocks; a strong reference back would
    // close a cycle and neither would be freed. A block that outlives the frame answers nil.
    const std::weak_ptr<Object> me = self();
    const auto stepper = [me](double direction) {
        return Value(makeBlock([me, direction](Args&) {
            const auto frame = me.lock();
            return frame ? send(Value(frame), "zmienPoziomWiecejMniejWKierunku", Value(direction)) : Value();
        }));
    };
    set(oPrzyciskMniej, "activate", stepper(-1));
    set(oPrzyciskWiecej, "activate", stepper(1));
    oPrzyciskiDodatkowe = Value(makeArray());
    return Value(self());
}

// The notification carries device pixels; the lines are scalable statics and take logical ones.
void RamkaWiecejMniej::resize(const Value& oldSize, const Value& newSize) {
    // Updates are locked while lines and buttons move one by one, and the frame is then repainted
    // once. The lock must be released on every way out.
    lockUpdate(Value(true));
    XbpStaticScalable::resize(oldSize, newSize);
    if (aBorders.isArray()) {
        // At a scale of 1.25 a notified width of 500 becomes 400 for the lines.
        const Value logical = DpiScale::Descale(newSize, Value(nScale));
        layOutBorders(nth(logical, 1), nth(logical, 2));
    }
    const double y = nth(XbpStaticScalable::currentSize(), 2) - kButtonHeight;
    // The buttons follow the top edge and keep their x. They are made at the end of init, so a
    // notification that comes during creation finds no objects here.
    for (const Value& button : {oPrzyciskMniej, oPrzyciskWiecej})
        if (button.isObject()) send(button, "setPos", pairOf(nth(send(button, "currentPos"), 1), y), Value(false));
    lockUpdate(Value(false));
    invalidateRect();
}

// Direction 0 applies the present level again, which brings changed hold flags into the layout.
Value RamkaWiecejMniej::odswiezRozmiar() { return zmienPoziomWiecejMniejWKierunku(Value(0)); }

Value RamkaWiecejMniej::dodajPrzyciskDodatkowy(const Value& cNapis, const Value& nSzerokosc) {
    const double w = nSzerokosc.isNumber() ? nSzerokosc.asNumber() : kButtonWidth;
    const Value size = XbpStaticScalable::currentSize();
    // The place at the right edge is provisional: the update below lines up the new button with
    // the earlier ones.
    const Value button = makeButton(cNapis, nth(size, 1) - w, nth(size, 2) - kButtonHeight, w);
    oPrzyciskiDodatkowe.asArray()->add(button);
    AktualizujPrzyciskiWiecejMniej(Value(true));
    return button;
}

Value RamkaWiecejMniej::usunPrzyciskiDodatkowe() {
    // The buttons are destroyed, not just forgotten, so values returned earlier by
    // dodajPrzyciskDodatkowy must not be used afterwards.
    for (const Value& button : itemsOf(oPrzyciskiDodatkowe)) send(button, "destroy");
    oPrzyciskiDodatkowe = Value(makeArray());
    AktualizujPrzyciskiWiecejMniej(Value(true));
    return Value(self());
}

// Only records the field; the level takes effect at the next przygotujWiecejMniej. A missing level
// counts as 0 there.
Value RamkaWiecejMniej::dodajPoleWiecejMniej(const Value& oPole, const Value& poziom) {
    auto entry = fresh<RamkaWiecejMniejPole>();
    entry->oPole = oPole;
    entry->nPoziom = poziom;
    aPolaWiecejMniej.asArray()->add(Value(entry));
    return Value(self());
}

// A companion's own companions follow it; a list that names its own owner
// again would never end, so the chain stops at a depth no form reaches.
Value RamkaWiecejMniej::registerTied(const Value& oPole, const Value& oPoleWzgledem, const Value& oWidocznoscJakPole,
                                     int depth) {
    auto entry = fresh<RamkaWiecejMniejPoleStale>();
    entry->oPole = oPole;
    entry->oPoleWzgledem = oPoleWzgledem;
    entry->oWidocznoscJakPole = oWidocznoscJakPole;
    aPolaStale.asArray()->add(Value(entry));
    if (depth < 16 && IsMethod(oPole, "wszystkiePodpola"))
        for (const Value& companion : itemsOf(send(oPole, "wszystkiePodpola")))
            registerTied(companion, oPoleWzgledem, oPole, depth + 1);
    return Value(entry);
}

Value RamkaWiecejMniej::dodajPoleStale(const Value& oPole, const Value& oPoleWzgledem) {
    return registerTied(oPole, oPoleWzgledem, Value(), 0);
}

// The flag makes the hiding last: without it the next level change would show the buttons again
// through AktualizujPrzyciskiWiecejMniej.
void RamkaWiecejMniej::ukryjMniejWiecej() {
    send(oPrzyciskMniej, "hide");
    send(oPrzyciskWiecej, "hide");
    lUkrytePrzyciski = true;
}

void RamkaWiecejMniej::pokazMniejWiecej() {
    send(oPrzyciskMniej, "show");
    send(oPrzyciskWiecej, "show");
    lUkrytePrzyciski = false;
}

// Works on the entries, so it has an effect only after a preparation, and the next preparation
// decides the flag anew. To change several fields, pass false for lOdswiez and call odswiezRozmiar
// once at the end.
void RamkaWiecejMniej::holdHidden(const Value& oPole, bool hidden, const Value& lOdswiez) {
    for (RamkaWiecejMniejDziecko* e : entries())
        if (same(e->oPole, oPole)) e->lZawszeUkryty = hidden;
    if (lOdswiez.toLogical(true)) odswiezRozmiar();
}

void RamkaWiecejMniej::ukryjPole(const Value& oPole, const Value& lOdswiez) { holdHidden(oPole, true, lOdswiez); }

void RamkaWiecejMniej::pokazPole(const Value& oPole, const Value& lOdswiez) { holdHidden(oPole, false, lOdswiez); }

// Reports the hold flag, not what is on the screen: a field hidden just by its level answers
// false, and so does a control without an entry.
bool RamkaWiecejMniej::czyUkryty(const Value& oPole) const {
    for (RamkaWiecejMniejDziecko* e : entries())
        if (same(e->oPole, oPole)) return e->lZawszeUkryty;
    return false;
}

// The pointers follow the order of aDzieci and belong to it; they must not be kept once that list
// has been replaced.
std::vector<RamkaWiecejMniejDziecko*> RamkaWiecejMniej::entries() const {
    std::vector<RamkaWiecejMniejDziecko*> out;
    for (const Value& v : itemsOf(aDzieci))
        if (auto* e = as<RamkaWiecejMniejDziecko>(v)) out.push_back(e);
    return out;
}

std::vector<RamkaWiecejMniejRamkaGrupujaca*> RamkaWiecejMniej::groups() const {
    std::vector<RamkaWiecejMniejRamkaGrupujaca*> out;
    for (const Value& v : itemsOf(aRamkiGrupujace))
        if (auto* g = as<RamkaWiecejMniejRamkaGrupujaca>(v)) out.push_back(g);
    return out;
}

// --- preparation of levels ---------------------------------------------------

Value RamkaWiecejMniej::przygotujWiecejMniej(const Value& bZmiana, const Value& poziom) {
    // Read first, because nPoziom is set to the lowest level further down.
    const Value requested = poziom.isNil() ? Value(nPoziom) : poziom;
    bNaZmiane = bZmiana;
    nRedukcjaBiezaca = 0;
    aRozmiarPierwotny = XbpStaticScalable::currentSize();
    aDzieci = Value(makeArray());
    aPoziomy = Value(makeArray({Value(0)}));
    aRamkiGrupujace = Value(makeArray());
    // The order matters: the group frames' children must be this frame's children before entries
    // are made, and ties and group measures look those entries up.
    unpackGroupFrames();
    makeChildEntries();
    buildLevelList();
    tieFields();
    measureGroupFrames();
    // The lowest level is set so that the buttons have a valid state; the requested level is then
    // applied in full by the last call.
    if (!aPoziomy.asArray()->empty()) nPoziom = aPoziomy.asArray()->get(1).toNumber(0);
    AktualizujPrzyciskiWiecejMniej();
    zmienPoziomWiecejMniejNaKonkretny(requested);
    return Value(self());
}

void RamkaWiecejMniej::unpackGroupFrames() {
    const Value me(self());
    const std::vector<Value> children = itemsOf(childList());
    // Walks a copy, since setParent changes the child list during the loop. A group frame is
    // followed directly by its own children, so they come right after it in the new order.
    for (const Value& child : children) {
        send(child, "setParent", me);
        if (!isDerivedFrom(child, Value("RamkaGrupujaca"))) continue;
        auto group = fresh<RamkaWiecejMniejRamkaGrupujaca>();
        group->oPole = child;
        // After the first preparation the children no longer hang under the group frame, so their
        // membership is remembered here for the next one.
        std::vector<Value>& former = formerChildren_[child.asObject().get()];
        // Drops controls that have left this frame since. One that went back into the group frame
        // is dropped too and found again in its child list below, so it is not listed twice.
        std::erase_if(former, [&](const Value& c) { return !same(send(c, "setParent"), me); });
        const Value at = send(child, "currentPos");
        for (const Value& g : itemsOf(send(child, "childList"))) {
            const Value p = send(g, "currentPos");
            // Converts to this frame's coordinates: a control at {20, 30} in a group at {100, 50}
            // goes to {120, 80}. Without it the control would jump towards the corner when its
            // parent changes.
            send(g, "setPos", pairOf(nth(p, 1) + nth(at, 1), nth(p, 2) + nth(at, 2)), Value(false));
            send(g, "setParent", me);
            former.push_back(g);
        }
        auto list = makeArray();
        for (const Value& g : former) list->add(g);
        group->aDzieci = Value(list);
        aRamkiGrupujace.asArray()->add(Value(group));
    }
}

// These controls are placed by AktualizujPrzyciskiWiecejMniej and layOutBorders. They get no
// entry, so compaction does not move them.
bool RamkaWiecejMniej::isOwnControl(const Value& control) const {
    if (same(control, oPrzyciskWiecej) || same(control, oPrzyciskMniej)) return true;
    for (const Value& line : itemsOf(aBorders))
        if (same(control, line)) return true;
    return false;
}

void RamkaWiecejMniej::makeChildEntries() {
    struct Levelled {
        Value control;
        double level;
        Extent extent;
    };
    std::vector<Levelled> levelled;
    // The extents of the registered fields are measured once, before the walk over the children.
    for (const Value& v : itemsOf(aPolaWiecejMniej))
        if (auto* f = as<RamkaWiecejMniejPole>(v)) levelled.push_back({f->oPole, f->nPoziom.toNumber(0), extentOf(v)});
    for (const Value& control : itemsOf(childList())) {
        if (isOwnControl(control)) continue;
        auto entry = fresh<RamkaWiecejMniejDziecko>();
        entry->oPole = control;
        entry->oStaleWzgledemPolaWiecejMniej = Value();
        entry->lWidoczny = true;
        // Lines and group frames are decoration: they get no level from the fields beside them and
        // do not count as content of a group.
        entry->lElementRamki = (isDerivedFrom(control, Value("XbpStaticScalable")) &&
                                get(control, "type").toNumber(0) == kLineType) ||
                               isDerivedFrom(control, Value("RamkaGrupujaca"));
        // A control that is set invisible at this point is held hidden at all levels until
        // pokazPole releases it.
        entry->lZawszeUkryty = !get(control, "visible").toLogical(true);
        // The base position, from which each level change computes afresh. It is valid because
        // unpackGroupFrames has already converted the coordinates.
        entry->aPolozeniePodstawowe = entry->currentPos();
        double level = 0;
        // A control takes its registered level, and a field of a higher level at the same height
        // raises it. That is how a label at 100 to 120 goes along with a level 2 field at 98 to
        // 123 without being registered.
        if (!entry->lElementRamki) {
            const Extent mine = extentOf(Value(entry));
            for (const Levelled& f : levelled) {
                if (same(f.control, control))
                    level = f.level;
                else if (f.level > level && mine.meets(f.extent))
                    level = f.level;
            }
        }
        entry->nPoziom = Value(level);
        aDzieci.asArray()->add(Value(entry));
    }
}

// Keeps the list ascending and free of duplicates, which the search for a level relies on: fields
// with 2, 1 and 2 turn {0} into {0, 1, 2}. A negative level goes before the 0.
void RamkaWiecejMniej::buildLevelList() {
    std::vector<Value>& levels = aPoziomy.asArray()->items();
    for (const Value& v : itemsOf(aPolaWiecejMniej)) {
        auto* f = as<RamkaWiecejMniejPole>(v);
        if (!f) continue;
        const double level = f->nPoziom.toNumber(0);
        const auto at = std::find_if(levels.begin(), levels.end(), [&](const Value& l) { return l.toNumber(0) >= level; });
        if (at != levels.end() && at->toNumber(0) == level) continue;
        levels.insert(at, Value(level));
    }
}

// Turns the registered pairs of controls into links between entries. A tied field takes over the
// level of its reference; if the reference has no entry, the field stays at level 0 and is laid
// out like any other.
void RamkaWiecejMniej::tieFields() {
    const std::vector<Value> children = itemsOf(aDzieci);
    for (const Value& v : itemsOf(aPolaStale)) {
        auto* tied = as<RamkaWiecejMniejPoleStale>(v);
        if (!tied) continue;
        for (const Value& ev : children) {
            auto* e = as<RamkaWiecejMniejDziecko>(ev);
            if (!same(e->oPole, tied->oPole)) continue;
            e->nPoziom = Value(0);
            for (const Value& kv : children) {
                auto* k = as<RamkaWiecejMniejDziecko>(kv);
                if (same(k->oPole, tied->oPoleWzgledem)) {
                    e->oStaleWzgledemPolaWiecejMniej = kv;
                    // Copies the level the reference has at this moment, so a reference that is
                    // itself tied must have been registered earlier.
                    e->nPoziom = k->nPoziom;
                }
                if (same(k->oPole, tied->oWidocznoscJakPole)) e->oWidocznoscJakPole = kv;
            }
        }
    }
}

// Replaces the controls noted by unpackGroupFrames with their entries and records how far each box
// stands off its content, so the box can be refitted around what remains visible.
void RamkaWiecejMniej::measureGroupFrames() {
    const std::vector<Value> children = itemsOf(aDzieci);
    const auto entryOf = [&](const Value& control) -> Value {
        for (const Value& ev : children)
            if (same(as<RamkaWiecejMniejDziecko>(ev)->oPole, control)) return ev;
        return {};
    };
    for (RamkaWiecejMniejRamkaGrupujaca* g : groups()) {
        // Asked from the control itself, so it has to come before g->oPole is replaced by the
        // entry.
        const std::vector<Value> decoration = itemsOf(send(g->oPole, "wszystkiePodpola"));
        const auto isDecoration = [&](const Value& c) {
            return std::any_of(decoration.begin(), decoration.end(), [&](const Value& d) { return same(d, c); });
        };
        g->oPole = entryOf(g->oPole);
        auto content = makeArray();
        for (const Value& control : itemsOf(g->aDzieci)) {
            const Value entry = entryOf(control);
            if (entry.isNil()) {
                content->add(control);
                continue;
            }
            // The frame's own lines and labels must not count as content, or a group with all its
            // fields hidden would still seem to have something to show.
            if (isDecoration(control)) as<RamkaWiecejMniejDziecko>(entry)->lElementRamki = true;
            content->add(entry);
        }
        g->aDzieci = Value(content);
        // Kept apart from the content because the outer caption label was never a child of the
        // group frame, yet has to disappear with it.
        auto ozdoby = makeArray();
        for (const Value& d : decoration)
            if (const Value entry = entryOf(d); entry.isObject()) ozdoby->add(entry);
        g->aOzdoby = Value(ozdoby);
        auto* frame = as<RamkaWiecejMniejDziecko>(g->oPole);
        if (!frame) {
            // Four zeros keep the list in the shape that the refitting reads.
            g->aOdsuniecia = Value(makeArray({Value(0), Value(0), Value(0), Value(0)}));
            continue;
        }
        const Value at = frame->currentPos();
        const Value size = frame->currentSize();
        g->aRozmiarPodstawowy = size;
        const double gx = nth(at, 1), gy = nth(at, 2), w = nth(size, 1), h = nth(size, 2);
        double top = h / 2, right = w / 2, bottom = w / 2, left = h / 2;
        for (const Value& kv : content->items()) {
            auto* k = as<RamkaWiecejMniejDziecko>(kv);
            if (!k || k->lElementRamki) continue;
            const Value kp = k->currentPos();
            const Value ks = k->currentSize();
            // Each distance can only shrink towards the nearest content edge. For a box from y 50
            // to 150 and content from 60 to 130, the top distance is at most 20 and the bottom one
            // at most 10.
            top = std::min(top, (gy + h) - (nth(kp, 2) + nth(ks, 2)));
            right = std::min(right, (gx + w) - (nth(kp, 1) + nth(ks, 1)));
            bottom = std::min(bottom, nth(kp, 2) - gy);
            left = std::min(left, nth(kp, 1) - gx);
        }
        g->aOdsuniecia = Value(makeArray({Value(top), Value(right), Value(bottom), Value(left)}));
    }
}

// --- level change and compaction -------------------------------------------------

Value RamkaWiecejMniej::zmienPoziomWiecejMniejWKierunku(const Value& nKierunek) {
    const std::vector<double> levels = numbers(aPoziomy);
    if (levels.empty()) return zmienPoziomWiecejMniejNaKonkretny(Value(nPoziom));
    std::size_t k = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (nPoziom >= levels[i]) k = i;
    const double direction = nKierunek.toNumber(0);
    // The index is unsigned, so going below 0 has to be prevented before subtracting.
    if (direction < 0) k = k == 0 ? 0 : k - 1;
    if (direction > 0) k = std::min(k + 1, levels.size() - 1);
    return zmienPoziomWiecejMniejNaKonkretny(Value(levels[k]));
}

namespace {

// One child entry during a level application: what it shows now, and the
// position being computed.
struct Row {
    RamkaWiecejMniejDziecko* entry;
    bool visible, tied, element;
    bool box;                // a group frame: an element whose box others keep clear of
    double x, y, w, h;       // position being computed, present size
    double baseY;
    Extent shown;            // the extent shown before this change
    std::size_t tiedTo;      // index of the entry it is tied to
};

// Closes the gaps that hidden rows leave, by comparing the free space above each control now with
// the space in the base layout. Take controls 20 high at y 10, 40 and 70 with the middle one
// hidden: above the first the gap is 40 instead of 10, so the third moves down by 30 to y 40, and
// total grows by 30.
void compact(std::vector<Row>& rows, double& total) {
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Row& I = rows[i];
        // Tied rows are left out here and in the searches below, because they get their y from
        // their reference after compaction.
        if (!I.visible || I.tied) continue;
        const double topNow = I.y + I.h;
        const double topBase = I.baseY + I.h;
        double gapNow = kNoGap;
        for (std::size_t j = 0; j < n; ++j) {
            const Row& J = rows[j];
            if (j == i || J.element || J.tied || !J.visible) continue;
            // If a visible neighbour on the same line reaches higher, the space above this control
            // is not free; the neighbour's own turn decides how far things may come down.
            if (I.shown.meets(J.shown) && J.y + J.h > topNow) {
                gapNow = 0;
                break;
            }
        }
        if (gapNow > 0)
            for (std::size_t j = 0; j < n; ++j) {
                const Row& J = rows[j];
                if (j == i || (J.element && !J.box) || !J.visible || J.tied) continue;
                // Only controls starting above the top edge count; one that touches it exactly is
                // no gap.
                if (const double d = J.y - topNow; d > 0) gapNow = std::min(gapNow, d);
            }
        // The base gap also looks at hidden rows, since they are the ones whose place may have
        // become free.
        double gapBase = kNoGap;
        for (std::size_t j = 0; j < n; ++j) {
            const Row& J = rows[j];
            if (j == i || (J.element && !J.box) || J.tied) continue;
            if (const double d = J.baseY - topBase; d > 0) gapBase = std::min(gapBase, d);
        }
        // A gap that did not grow stays, and with nothing visible above there is nothing to bring
        // down.
        if (!(gapNow > gapBase && gapNow < kNoGap)) continue;
        const double shift = gapNow - gapBase;
        total += shift;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && rows[j].visible && rows[j].y - topNow > 0) rows[j].y -= shift;
    }
}

// The group frame's own lines and caption that came out with its content keep
// their distance from the nearer edge of its base box, so they stay on its
// outline however it is refitted; the group frame sizes them itself.
void followGroupFrame(std::vector<Row>& rows, const Row& G, RamkaWiecejMniejRamkaGrupujaca* g,
                      std::map<const Object*, std::size_t>& indexOf, double right, double top) {
    const double baseX = nth(G.entry->aPolozeniePodstawowe, 1);
    const double baseW = nth(g->aRozmiarPodstawowy, 1);
    const double baseH = nth(g->aRozmiarPodstawowy, 2);
    for (const Value& kv : itemsOf(g->aDzieci)) {
        auto* k = as<RamkaWiecejMniejDziecko>(kv);
        // Content has its own computed place and the frame itself is placed by the caller; what
        // remains are its lines and inner label.
        if (!k || !k->lElementRamki || k == G.entry) continue;
        Row& D = rows[indexOf[k]];
        const double dx = nth(k->aPolozeniePodstawowe, 1) - baseX;
        const double dy = D.baseY - G.baseY;
        // With a base box 200 x 94, the right line at dx 199 stays 1 from the new right edge, and
        // the top line at dy 88 stays 6 below the new top. An inner label at dx 10 keeps its
        // distance from the left.
        D.x = dx > baseW / 2 ? right - (baseW - dx) : G.x + dx;
        D.y = dy > baseH / 2 ? top - (baseH - dy) : G.y + dy;
    }
}

}  // namespace

// Computes the whole layout from the base positions first and only then touches the controls, so
// repeated changes do not add up errors. It answers the height saved.
Value RamkaWiecejMniej::zmienPoziomWiecejMniejNaKonkretny(const Value& poziom) {
    const double requested = poziom.isNil() ? nPoziom : poziom.toNumber(0);
    const std::vector<double> levels = numbers(aPoziomy);
    // A request between levels falls to the next lower one and a request below the list to the
    // lowest: with {0, 2, 5}, 4 gives 2 and -1 gives 0.
    if (!levels.empty()) nPoziom = levels.front();
    for (double level : levels)
        if (requested >= level) nPoziom = level;

    const std::vector<RamkaWiecejMniejDziecko*> list = entries();
    std::map<const Object*, std::size_t> indexOf;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RamkaWiecejMniejDziecko* e = list[i];
        indexOf[e] = i;
        // The level alone can hide a control but not show it: one held hidden stays away at any
        // level.
        e->lWidoczny = e->nPoziom.toNumber(0) > nPoziom ? false : !e->lZawszeUkryty;
    }
    const std::vector<RamkaWiecejMniejRamkaGrupujaca*> groupList = groups();
    const auto contentOf = [&](RamkaWiecejMniejRamkaGrupujaca* g) {
        std::vector<std::size_t> out;
        for (const Value& kv : itemsOf(g->aDzieci)) {
            auto* k = as<RamkaWiecejMniejDziecko>(kv);
            // Tied fields follow another control, so they neither keep a group visible nor stretch
            // its box.
            if (k && !k->lElementRamki && !k->oStaleWzgledemPolaWiecejMniej.isObject()) out.push_back(indexOf[k]);
        }
        return out;
    };
    // Runs after the flags of all entries are set, since it asks the content what is visible. A
    // group frame without children is left standing.
    for (RamkaWiecejMniejRamkaGrupujaca* g : groupList) {
        const std::vector<std::size_t> content = contentOf(g);
        const bool any = std::any_of(content.begin(), content.end(), [&](std::size_t k) { return list[k]->CzyWidoczny(); });
        if (any || itemsOf(g->aDzieci).empty()) continue;
        if (auto* frame = as<RamkaWiecejMniejDziecko>(g->oPole)) frame->lWidoczny = false;
        for (const Value& d : itemsOf(g->aOzdoby))
            if (auto* e = as<RamkaWiecejMniejDziecko>(d)) e->lWidoczny = false;
    }

    std::vector<Row> rows;
    rows.reserve(list.size());
    // rows has the same order as list, so an index from indexOf fits both. Positions start from
    // the base, but the shown extent comes from the present place, which compact uses to tell
    // which controls shared a line before the change.
    for (RamkaWiecejMniejDziecko* e : list) {
        const Value pos = e->currentPos();
        const Value size = e->currentSize();
        Row r{e, e->CzyWidoczny(), e->oStaleWzgledemPolaWiecejMniej.isObject(), e->lElementRamki,
              isDerivedFrom(e->oPole, Value("RamkaGrupujaca")), nth(e->aPolozeniePodstawowe, 1), nth(e->aPolozeniePodstawowe, 2), nth(size, 1), nth(size, 2),
              nth(e->aPolozeniePodstawowe, 2), {nth(pos, 2), nth(pos, 2) + nth(size, 2)}, 0};
        if (auto* t = as<RamkaWiecejMniejDziecko>(e->oStaleWzgledemPolaWiecejMniej)) r.tiedTo = indexOf[t];
        rows.push_back(r);
    }
    double total = 0;
    compact(rows, total);
    for (Row& r : rows)
        if (r.visible && r.tied) r.y = rows[r.tiedTo].y + (r.baseY - rows[r.tiedTo].baseY);

    for (RamkaWiecejMniejRamkaGrupujaca* g : groupList) {
        auto* frame = as<RamkaWiecejMniejDziecko>(g->oPole);
        if (!frame || itemsOf(g->aDzieci).empty()) continue;
        bool first = true;
        double top = 0, right = 0, bottom = 0, left = 0;
        // Spans the visible content at its new positions; the stored distances are then added
        // around it. Content from y 60 to 95 with 10 below and 20 above gives a box from 50 to
        // 115.
        for (std::size_t k : contentOf(g)) {
            const Row& K = rows[k];
            if (!K.visible) continue;
            if (first) {
                top = K.y + K.h, right = K.x + K.w, bottom = K.y, left = K.x;
                first = false;
                continue;
            }
            top = std::max(top, K.y + K.h);
            right = std::max(right, K.x + K.w);
            bottom = std::min(bottom, K.y);
            left = std::min(left, K.x);
        }
        if (first) continue;  // hidden with its decoration above
        const std::vector<double> inset = numbers(g->aOdsuniecia);
        if (inset.size() == 4) top += inset[0], right += inset[1], bottom -= inset[2], left -= inset[3];
        Row& G = rows[indexOf[frame]];
        G.x = left;
        G.y = bottom;
        // Called before the resize, using the new edges, so that the lines have their targets in
        // rows by the time positions are applied.
        followGroupFrame(rows, G, g, indexOf, right, top);
        const Value size = pairOf(right - left, top - bottom);
        // An unchanged box is not resized, which saves the group frame from laying out its lines
        // and labels again.
        if (!ACompare(frame->currentSize(), size)) {
            frame->setSize(size, Value(false));
            G.w = right - left;
            G.h = top - bottom;
        }
    }

    // Positions are applied after the group frames are resized, because RamkaGrupujaca::setSize
    // places its lines and labels by its own rule; the places computed here must have the last
    // word.
    for (Row& r : rows) {
        r.entry->aPolozenieTeraz = pairOf(r.x, r.y);
        if (r.visible)
            r.entry->setPos(r.entry->aPolozenieTeraz, Value(false));
        else
            send(r.entry->oPole, "hide");
    }
    // Stored before the buttons are placed, since their height is derived from it.
    nRedukcjaBiezaca = total;
    AktualizujPrzyciskiWiecejMniej(Value(true));
    // The width stays as it was; the height is the original one less everything compact has
    // closed, so level changes do not build on one another.
    const Value full = pairOf(nth(aRozmiarPierwotny, 1), nth(aRozmiarPierwotny, 2) - total);
    if (!ACompare(XbpStaticScalable::currentSize(), full)) XbpStaticScalable::setSize(full, Value(lOdrysujPrzyZmianie));
    // The form is told once the frame has its new size and before newly visible controls are
    // shown, so it can rearrange what surrounds the frame.
    if (bNaZmiane.isBlock()) Eval(bNaZmiane, Value(self()));
    AktualizujPrzyciskiWiecejMniej();
    // Showing comes last, so controls appear in their final place; those already on the screen are
    // not shown again.
    for (const Row& r : rows)
        if (r.visible && !send(r.entry->oPole, "isVisible").toLogical(true)) send(r.entry->oPole, "show");
    return Value(nRedukcjaBiezaca);
}

// The step buttons reach the level change by its registered name, so a rename has to be made in
// init's blocks as well.
KAD_REGISTER(RamkaWiecejMniej, "RamkaWiecejMniej") {
    using R = RamkaWiecejMniej;
    c.parents<XbpStaticScalable>()
        .member("lOdrysujPrzyZmianie", &R::lOdrysujPrzyZmianie, Vis::Hidden)
        .member("aPolaWiecejMniej", &R::aPolaWiecejMniej, Vis::Hidden)
        .member("aPolaStale", &R::aPolaStale, Vis::Hidden)
        .member("aDzieci", &R::aDzieci, Vis::Hidden)
        .member("aRamkiGrupujace", &R::aRamkiGrupujace, Vis::Hidden)
        .member("aRozmiarPierwotny", &R::aRozmiarPierwotny, Vis::Hidden)
        .member("nPoziom", &R::nPoziom, Vis::Hidden)
        .member("nRedukcjaBiezaca", &R::nRedukcjaBiezaca, Vis::Hidden)
        .member("bNaZmiane", &R::bNaZmiane, Vis::Hidden)
        .member("aPoziomy", &R::aPoziomy, Vis::Hidden)
        .member("aBorders", &R::aBorders, Vis::Hidden)
        .member("lUkrytePrzyciski", &R::lUkrytePrzyciski, Vis::Hidden)
        .member("lDlaOkna", &R::lDlaOkna, Vis::Hidden)
        .member("oPrzyciskWiecej", &R::oPrzyciskWiecej, Vis::Hidden)
        .member("oPrzyciskMniej", &R::oPrzyciskMniej, Vis::Hidden)
        .member("oPrzyciskiDodatkowe", &R::oPrzyciskiDodatkowe, Vis::Hidden)
        .classMethod("pokrywajaSiePola",
                     [](const ClassInfo&, Args& a) { return R::pokrywajaSiePola(arg(a, 0), arg(a, 1)); }, Vis::Hidden)
        .method("AktualizujPrzyciskiWiecejMniej", &R::AktualizujPrzyciskiWiecejMniej, Vis::Hidden)
        .method("init", &R::init)
        .method("resize", [](R& r, Args& a) {
            // The C++ method returns nothing, so the message answers with the object itself.
            r.resize(arg(a, 0), arg(a, 1));
            return Value(r.self());
        })
        .method("odswiezRozmiar", &R::odswiezRozmiar)
        .method("dodajPrzyciskDodatkowy", &R::dodajPrzyciskDodatkowy)
        .method("usunPrzyciskiDodatkowe", &R::usunPrzyciskiDodatkowe)
        .method("dodajPoleWiecejMniej", &R::dodajPoleWiecejMniej)
        .method("dodajPoleStale", &R::dodajPoleStale)
        .method("przygotujWiecejMniej", &R::przygotujWiecejMniej)
        .method("zmienPoziomWiecejMniejWKierunku", &R::zmienPoziomWiecejMniejWKierunku)
        .method("zmienPoziomWiecejMniejNaKonkretny", &R::zmienPoziomWiecejMniejNaKonkretny)
        .method("redukcjaBiezacaWiecejMniej", &R::redukcjaBiezacaWiecejMniej)
        .method("poziomBiezacyWiecejMniej", &R::poziomBiezacyWiecejMniej)
        .method("ukryjMniejWiecej", &R::ukryjMniejWiecej)
        .method("pokazMniejWiecej", &R::pokazMniejWiecej)
        .method("ukryjPole", &R::ukryjPole)
        .method("pokazPole", &R::pokazPole)
        .method("czyUkryty", &R::czyUkryty);
}

}  // namespace kad
