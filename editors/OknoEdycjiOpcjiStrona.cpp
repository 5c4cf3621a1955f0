// The options editor's page: building it row by row from the page node's
// options, scrolling it, taking the controls' values into the pending values and
// re-evaluating the editing conditions after every change.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Diagnostyka.h"
#include "editors/LayoutManager.h"
#include "editors/OknoEdycjiOpcji.h"
#include "editors/OknoEdycjiOpcjiOdwolania.h"
#include "editors/OknoEdycjiOpcjiUklad.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "platform/table/SelectedArea.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

// Logical pixels, like the other sizes here. y grows upwards, so the page is filled from a high y
// down, one kRow for each row.
constexpr double kRow = 30;
constexpr double kLabelX = 10;
// Height kept free below the page container, which starts at this y.
constexpr double kButtonStrip = 45;
constexpr double kBarWidth = 16;

// Counts from 1 and answers 0 when there is no pair, so a missing position or size becomes 0
// rather than an error.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
Value logicalOf(const Value& v) { return DpiScale::Descale(v); }
std::string text(const Value& item, const char* member) { return get(item, member).toText(); }
double number(const Value& item, const char* member) { return get(item, member).toNumber(0); }

// Guarded, because it runs while a page is being built or refreshed, and a failure in the
// reporting itself must not stop that work.
void report(const Error& e) {
    (void)guarded([&] { Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(e)))); });
}

// Answers a copy of the list, so a loop over it is not disturbed when windows are added or removed
// meanwhile. Anything that is no object gives an empty list, which lets storeAll and afterChange
// run with no page open.
std::vector<Value> childrenOf(const Value& part) {
    if (!part.isObject()) return {};
    const Value list = send(part, "childList");
    if (!list.isArray()) return {};
    const auto array = list.asArray();
    return array->items();
}

// Labels and other parts may have no usable cargo; they answer NIL here and the callers skip them.
Value cargoOf(const Value& control) {
    Value c;
    (void)guarded([&] { c = get(control, "cargo"); });
    return c;
}

// One option's row as its maker builds it: what the option says, where the
// row stands, and what the maker leaves (the control, the panel, the rows).
struct OptionRow {
    // A reference to createItem's argument, so the row must not outlive that call.
    const Value& item;
    opcje::Rodzaj kind;
    Value parent;
    double y;
    double pageWidth;
    Value help;
    Value caption;
    Value select;
    bool readonly;
    // The window's own steps a maker needs.
    std::function<Value(const Value&)> notice;
    std::function<Value(const Value&)> placeRightOf;
    std::function<std::string(const std::string&)> parse;
    // Stays NIL for a plain caption or header; createItem then loads no value and nested options
    // get no parent control.
    Value control;
    Value panel;
    // Starts as the kind's usual number of rows; makePanel replaces it with the count of its
    // class.
    double rows;
};

// A kind's maker, with the control's class and size where the kind fixes them.
struct ItemKind {
    // The maker gets its own table entry, so one function such as makeField can serve several
    // kinds.
    void (*make)(OptionRow&, const ItemKind&);
    const char* cls;  // null: the maker finds the class
    double width;     // 0: as wide as the option and the page allow
    double height;
};

// Answers the place for the control right of the label. The kind's drop is subtracted, which moves
// the control down, since y grows upwards.
Value labelled(OptionRow& r, const Value& labelCaption) {
    const Value label = send(ClassObject("Napis"), "new", r.parent, pairOf(kLabelX, r.y), labelCaption);
    Value pos = r.placeRightOf(label);
    pos.asArray()->at(2) = Value(nth(pos, 2) - opcje::opadniecie(r.kind));
    return pos;
}

// A fixed width in the table wins over the option's nLength and nWidth, which count only for kinds
// with width 0.
double widthAt(const OptionRow& r, const ItemKind& k, const Value& pos) {
    if (k.width != 0) return k.width;
    return opcje::szerokosc(r.kind, nth(pos, 1), r.pageWidth, number(r.item, "nLength"), number(r.item, "nWidth"));
}

Value makeSized(OptionRow& r, const ItemKind& k, const Value& cls, const Value& pos) {
    return send(cls, "new", r.parent, pos, pairOf(widthAt(r, k, pos), k.height));
}

// The cargo is the only link from a control back to its option: storeOne and afterChange skip a
// control without it.
void createAndKeep(OptionRow& r) {
    send(r.control, "create", r.help);
    set(r.control, "cargo", r.item);
}

// Placed from the control's own position, so it is called after the control has been created.
void unitRightOf(const OptionRow& r) {
    const std::string u = text(r.item, "cUnit");
    if (u.empty()) return;
    send(ClassObject("Napis"), "new", r.parent, LayoutManager::flowPos(r.control), Value(u));
}

// With neither limit a number, no block is set. The block takes the bZmiana slot that makeTekst
// uses for the window's notice, so an edited amount is not reported to the window at once;
// storeAll collects it.
void clampOnChange(const OptionRow& r) {
    const Value nMin = get(r.item, "nMin"), nMax = get(r.item, "nMax");
    if (!nMin.isNumber() && !nMax.isNumber()) return;
    // The control holds the block, so strong references here would tie the control to itself and
    // keep it alive.
    const std::weak_ptr<Object> weakItem = r.item.asObject();
    const std::weak_ptr<Object> weakControl = r.control.asObject();
    set(r.control, "bZmiana", Value(makeBlock([weakItem, weakControl](Args&) {
            auto item = weakItem.lock();
            auto field = weakControl.lock();
            if (!item || !field) return Value();
            const Value v = send(Value(field), "pobierzDana");
            const Value kept = opcje::przytnij(v, get(Value(item), "nMin"), get(Value(item), "nMax"));
            // Limits are read at the time of the change, and the field is written only if the
            // value was out of range, so ordinary typing is left alone.
            if (!IsEqual(kept, v)) send(Value(field), "ustawDana", kept, Value(false));
            return Value();
        })));
}

// Without nLength the control keeps the format it was created with.
void digits(const OptionRow& r) {
    if (number(r.item, "nLength") != 0)
        send(r.control, "Ustaw", get(r.item, "nLength"), Value(number(r.item, "nDecimal")), Value(false));
}

// cValue is an expression that yields the panel's class, and the class itself tells its number of
// rows. For 3 rows at y = 200 the panel starts at 200 - 80 = 120 with height 110, so its top is at
// 230, one row above y.
void makePanel(OptionRow& r, const ItemKind&) {
    const Value cls = evaluate(text(r.item, "cValue"));
    const double n = send(cls, "Count").toNumber(0);
    r.rows = n;
    r.panel = r.control = send(cls, "new", r.parent, Value(), pairOf(0, r.y - ((n - 1) * kRow + 20)),
                               pairOf(r.pageWidth, n * kRow + 20));
    set(r.control, "cargo", r.item);
}

// cValue is no reference here but a flag: "1" opens the chooser with the argument 1. createItem
// and storeOne therefore both leave a logo out of loading and storing.
void makeLogo(OptionRow& r, const ItemKind& k) {
    r.control = send(ClassObject(k.cls), "new", r.parent, pairOf(kLabelX, r.y), pairOf(k.width, k.height), r.caption);
    // Copied into the block, which runs long after the row is gone.
    const bool footer = text(r.item, "cValue") == "1";
    set(r.control, "activate", Value(makeBlock([footer](Args&) {
            if (footer)
                send(ClassObject("WyborLoga"), "new", Value(1));
            else
                send(ClassObject("WyborLoga"), "new");
            return Value();
        })));
    if (!r.help.isNil()) set(r.control, "helpLink", send(ClassObject("Pomoc"), "New", r.help));
    set(r.control, "cargo", r.item);
}

// Leaves r.control NIL, as the caption has no value to load or store.
void makeNapis(OptionRow& r, const ItemKind& k) { send(ClassObject(k.cls), "new", r.parent, pairOf(kLabelX, r.y), r.caption); }

void makeNaglowek(OptionRow& r, const ItemKind& k) {
    const Value header = send(ClassObject(k.cls), "new", r.parent, Value(), pairOf(kLabelX, r.y - 5));
    set(header, "autoSize", Value(true));
    set(header, "type", Value(1));
    set(header, "caption", r.caption);
    // The font comes before create, so that the auto-size measures the bold caption.
    send(header, "setFont", send(ClassObject("Czcionka"), "stworz", Value(), DpiScale::Scale(Value(20)), Value(true)));
    send(header, "create");
}

// cUnit is read as the log's name, not as a unit. create takes that name as a second argument,
// which is why createAndKeep is not used.
void makeRaport(OptionRow& r, const ItemKind& k) {
    r.control = send(ClassObject(k.cls), "new", r.parent, pairOf(kLabelX, r.y), r.caption);
    const std::string log = text(r.item, "cUnit");
    send(r.control, "create", r.help, Value(log.empty() ? std::string("Raport.log") : log));
    set(r.control, "cargo", r.item);
    set(r.control, "selected", r.notice(r.control));
}

// The caption belongs to the box itself, so no label is made. A read-only box is disabled and gets
// no notice.
void makeZaznaczenie(OptionRow& r, const ItemKind& k) {
    r.control = send(ClassObject(k.cls), "new", r.parent, pairOf(kLabelX, r.y), r.caption);
    createAndKeep(r);
    if (r.readonly)
        send(r.control, "disable");
    else
        set(r.control, "selected", r.notice(r.control));
}

// No notice is set, so a new date becomes pending when storeAll next reads the page.
void makeData(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    r.control = send(ClassObject(k.cls), "new", r.parent, pos);
    createAndKeep(r);
}

void makeTekst(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    // 50 is the default for the text length only; widthAt still sees the option's own nLength,
    // which is 0 when missing.
    const double length = number(r.item, "nLength") != 0 ? number(r.item, "nLength") : 50;
    r.control = send(ClassObject(k.cls), "new", r.parent, pos, pairOf(widthAt(r, k, pos), k.height), Value(length));
    if (r.readonly) set(r.control, "editable", Value(false));
    createAndKeep(r);
    set(r.control, "bZmiana", r.notice(r.control));
}

void makeKwota(OptionRow& r, const ItemKind& k) {
    // The caption is expanded first, so it may contain "&(...)" parts; the label is then measured
    // with the final text.
    const Value pos = labelled(r, Value(r.parse(r.caption.toText())));
    r.control = makeSized(r, k, ClassObject(k.cls), pos);
    if (r.readonly) set(r.control, "editable", Value(false));
    createAndKeep(r);
    clampOnChange(r);
    digits(r);
}

// The unit goes in after the control exists, since it is placed to the right of it.
void makeLiczba(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    r.control = makeSized(r, k, ClassObject(k.cls), pos);
    createAndKeep(r);
    clampOnChange(r);
    unitRightOf(r);
    digits(r);
}

// Missing limits become 0 and 100 and are written into the option itself, so they are still there
// when the page is built again.
void makeObrotowe(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    if (!get(r.item, "nMin").isNumber()) set(r.item, "nMin", Value(0));
    if (!get(r.item, "nMax").isNumber()) set(r.item, "nMax", Value(100));
    r.control = makeSized(r, k, ClassObject(k.cls), pos);
    send(r.control, "Ustaw", get(r.item, "nMin"), get(r.item, "nMax"));
    createAndKeep(r);
    unitRightOf(r);
}

// An option whose aSelect is no array gives an empty list. The choices are filled in before the
// notice is set, so filling cannot report a change.
void makeLista(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    r.control = makeSized(r, k, ClassObject(k.cls), pos);
    const auto array = r.select.isArray() ? r.select.asArray() : makeArray();
    const std::vector<Value> list = array->items();
    for (const Value& choice : list) send(r.control, "addItem", get(choice, "cName"), get(choice, "xValue"));
    createAndKeep(r);
    set(r.control, "itemSelected", r.notice(r.control));
}

// The class comes from evaluating an expression, so the table gives none.
void makeKedu(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    r.control = makeSized(r, k, evaluate("PoleKEDU()"), pos);
    createAndKeep(r);
}

// Month, dpi, font, colour, memo and the class an advanced option names.
void makeField(OptionRow& r, const ItemKind& k) {
    const Value pos = labelled(r, r.caption);
    // An advanced option names its class in cSubType as an expression, evaluated each time the row
    // is built.
    const Value cls = k.cls ? ClassObject(k.cls) : evaluate(text(r.item, "cSubType"));
    r.control = makeSized(r, k, cls, pos);
    createAndKeep(r);
}

// The table is built once, at the first call. at() throws for a kind without an entry, so a new
// Rodzaj value needs a line here before an option can use it.
const ItemKind& itemKind(opcje::Rodzaj kind) {
    using R = opcje::Rodzaj;
    static const std::map<R, ItemKind> kKinds = {
        {R::Panel, {makePanel, nullptr, 0, 0}},
        {R::Logo, {makeLogo, "ProstyPrzycisk", 120, 20}},
        {R::Napis, {makeNapis, "Napis", 0, 0}},
        {R::Naglowek, {makeNaglowek, "XbpStaticScalable", 0, 0}},
        {R::Raport, {makeRaport, "PoleRaportowania", 0, 0}},
        {R::Zaznaczenie, {makeZaznaczenie, "PoleZaznaczenia", 0, 0}},
        {R::Data, {makeData, "PoleDaty", 0, 0}},
        {R::Tekst, {makeTekst, "PoleTekstowe", 0, 20}},
        {R::Kwota, {makeKwota, "PoleZlotowki", 100, 20}},
        {R::Liczba, {makeLiczba, "PoleLiczby", 100, 20}},
        {R::Obrotowe, {makeObrotowe, "PoleObrotowe", 30, 20}},
        {R::Lista, {makeLista, "PoleZwijane", 0, 200}},
        {R::Kedu, {makeKedu, nullptr, 0, 200}},
        {R::Miesiac, {makeField, "PoleWyboruMiesiaca", 0, 20}},
        {R::Dpi, {makeField, "PoleDpiScale", 0, 20}},
        {R::Czcionka, {makeField, "PoleCzcionki", 0, 20}},
        {R::Kolor, {makeField, "PoleKoloru", 0, 20}},
        {R::Opis, {makeField, "PoleOpisu", 0, 60}},
        {R::Zaawansowane, {makeField, nullptr, 0, 20}},
    };
    return kKinds.at(kind);
}

}  // namespace

Value OknoEdycjiOpcji::otworz(const Value& oPage) {
    // A page item can also run from the main side menu or its search: the
    // window is opened then on that page, and its own menu builds it.
    if (!oInstance().isObject()) return Stworz(get(oPage, "cName"));
    const Value w = oInstance();
    return send(w, "otworzInstance", oPage);
}

// Replaces the page on show with that of oPage: the old controls' values are taken, a new
// container, scroll bar and page panel are made, the rows are filled in, and the editing
// conditions are evaluated last.
Value OknoEdycjiOpcji::otworzInstance(const Value& oPage) {
    if (oContainer.isObject()) {
        // Must come before destroy, because the values are read from the controls themselves.
        storeAll();
        send(oContainer, "destroy");
        // Cleared handles make scroll and storeAll do nothing until the new page exists.
        oContainer = oStatic = oScroll = Value();
    }
    const Value area = drawingArea();
    const Value size = logicalOf(send(area, "currentSize"));
    const double w = nth(size, 1), h = nth(size, 2) - kButtonStrip;
    oContainer = send(ClassObject("XbpStaticScalable"), "new", area, Value(), pairOf(0, kButtonStrip), pairOf(w, h));
    set(oContainer, "type", Value(1));
    send(oContainer, "create");
    nScroll = 1;

    oScroll = send(ClassObject("XbpScrollBarScalable"), "new", oContainer, Value(), pairOf(w - kBarWidth, 0),
                   pairOf(kBarWidth, h));
    set(oScroll, "type", Value(2));
    send(oScroll, "create");
    // The scroll bar belongs to this window, so its block holds the window weakly; after the
    // window has gone the block does nothing.
    const std::weak_ptr<Object> weak = self();
    set(oScroll, "scroll", Value(makeBlock([weak](Args& a) {
            // The second element of the event's first parameter is the scroll command; commands
            // other than these three are ignored.
            const int code = static_cast<int>(nth(arg(a, 0), 2));
            if (code == XbpScrollBar::Track || code == XbpScrollBar::EndTrack || code == XbpScrollBar::EndScroll)
                if (auto o = std::dynamic_pointer_cast<OknoEdycjiOpcji>(weak.lock())) o->scroll();
            return Value();
        })));

    // One less than the page's Count gives the number of rows; a Count that is no number leaves 0.
    const double n = send(oPage, "Count").toNumber(1) - 1;
    // Set before any row is made, as createItem passes it to the makers for the width of their
    // controls.
    szerokoscStrony_ = w - kBarWidth;
    oStatic = send(ClassObject("XbpStaticScalable"), "new", oContainer, Value(), pairOf(0, 0),
                   pairOf(szerokoscStrony_, n * kRow + 20));
    send(oStatic, "create");
    send(oScroll, "setData", Value(1));
    // Forced, because the bar's position 1 equals nScroll and the call would otherwise return
    // without placing the panel or setting the bar's range.
    scroll(true);

    // With 4 rows the panel is 140 high and the rows stand at 110, 80, 50 and 20.
    double y = n * kRow - 10;
    const Value items = get(oPage, "aChild");
    if (items.isArray()) {
        const auto array = items.asArray();
        const std::vector<Value> options = array->items();
        for (const Value& item : options) y = createItem(item, Value(), y);
    }
    // Waits for all rows, because a condition may name a reference that only a later option loads
    // into the pending values.
    afterChange();
    return me();
}

// Only x is shifted by the option's nOffset; y stays that of the previous control.
Value OknoEdycjiOpcji::calculatePosition(const Value& oItem, const Value& oPrevious) {
    // The page's controls are scalable: they answer their place in logical pixels.
    const Value pos = LayoutManager::flowPos(oPrevious);
    return pairOf(opcje::polozenieX(nth(pos, 1), number(oItem, "nOffset")), nth(pos, 2));
}

// Makes the block a control calls after an edit. Both references are weak, since the window owns
// the control and the control holds the block.
Value OknoEdycjiOpcji::notice(const Value& control) {
    const std::weak_ptr<Object> weak = self();
    const std::weak_ptr<Object> weakControl = control.asObject();
    return Value(makeBlock([weak, weakControl](Args& a) {
        auto o = std::dynamic_pointer_cast<OknoEdycjiOpcji>(weak.lock());
        if (!o) return Value();
        // The third argument is taken when it is an object; otherwise the control the block was
        // made for is reported.
        Value c = arg(a, 2);
        if (!c.isObject())
            if (auto k = weakControl.lock()) c = Value(k);
        o->changed(c);
        return Value();
    }));
}

// Builds one option in a fixed order: maker, parent link, value, nested options. The answered y
// already counts the rows of the nested options, so the caller passes it on to the next one.
double OknoEdycjiOpcji::createItem(const Value& oItem, const Value& oParentControl, double nY) {
    // Other nodes take no row, so y comes back unchanged.
    if (!isDerivedFrom(oItem, Value("MenuStructureOption"))) return nY;
    Value help;
    const std::string tooltip = text(oItem, "cTooltip");
    // A tooltip such as "120" becomes the number 120 as help, any other text is passed as text,
    // and an empty one leaves NIL.
    if (IsValidNumber(tooltip))
        help = Value(std::strtod(tooltip.c_str(), nullptr));
    else if (!tooltip.empty())
        help = Value(tooltip);

    const Value aSelect = get(oItem, "aSelect");
    const bool choices = aSelect.isArray() && aSelect.asArray()->size() > 0;
    const opcje::Rodzaj kind = opcje::rodzaj(text(oItem, "cType"), choices);
    const Value caption = get(oItem, "cName");
    using R = opcje::Rodzaj;

    // The values are matched to OptionRow's fields by order alone, so a field added or moved there
    // must be changed here too.
    OptionRow row{oItem,
                  kind,
                  oStatic,
                  nY,
                  szerokoscStrony_,
                  help,
                  caption,
                  aSelect,
                  get(oItem, "lReadonly").toLogical(false),
                  [this](const Value& c) { return notice(c); },
                  [this, &oItem](const Value& previous) { return calculatePosition(oItem, previous); },
                  [this](const std::string& t) { return parse(t); },
                  Value(),
                  Value(),
                  opcje::wiersze(kind, 1)};
    const ItemKind& maker = itemKind(kind);
    maker.make(row, maker);
    const Value control = row.control;
    const Value panel = row.panel;
    const double rows = row.rows;
    nY -= rows * kRow;

    // Only a parent that has the method is told of its nested control; others merely have the row
    // below them.
    if (control.isObject() && oParentControl.isObject() && IsMethod(oParentControl, "kontroluje"))
        send(oParentControl, "kontroluje", control);

    const std::string cValue = text(oItem, "cValue");
    if (kind == R::Panel) {
        // A panel's whole state is one pending value under "CUSTOM->" and its cValue, the same key
        // storeOne writes. On a return to the page the pending state is restored without reading
        // the panel's store again.
        send(panel, "restore", load(Value("CUSTOM->" + cValue), Value(), get(oItem, "lRestart"), panel));
    } else if (control.isObject() && kind != R::Logo) {
        const std::string cDefault = text(oItem, "cDefault");
        // The default goes in first, and the value of cValue, when there is one, replaces it. It
        // is read without registering, so it is not itself a pending value. A failing default is
        // reported and the row is still finished.
        if (!cDefault.empty()) {
            if (auto e = guarded([&] { send(control, "ustawDana", evaluateValue(Value(cDefault)), Value(false)); })) {
                diag::trace("Problem w trakcie ustawiania domyślnej wartości dla "_cp + caption.toText());
                report(*e);
            }
        }
        if (!cValue.empty()) send(control, "ustawDana", load(Value(cValue), Value(), get(oItem, "lRestart")), Value(false));
    }

    const Value nested = get(oItem, "aChild");
    if (nested.isArray()) {
        const auto array = nested.asArray();
        const std::vector<Value> list = array->items();
        // Nested rows follow directly below, with this control as their parent, and y runs on
        // through them.
        for (const Value& child : list) nY = createItem(child, control, nY);
    }
    return nY;
}

// Works in device pixels, unlike the page building, hence the multiplied row step and the division
// of the answer.
double OknoEdycjiOpcji::scroll(bool lForce) {
    if (!oContainer.isObject() || !oScroll.isObject()) return 0;
    const std::vector<Value> children = childrenOf(oContainer);
    const double position = send(oScroll, "getData").toNumber(1);
    // The bar can send several events for one position; only a new position or a forced call moves
    // anything.
    if (!lForce && position == nScroll) return 0;
    const double scale = DpiScale::nScale();
    const double step = kRow * scale;
    auto area = std::dynamic_pointer_cast<XbpWindow>(oContainer.asObject());
    const double H = nth(area->currentSize(), 2);
    // Holds back repainting while the children move; the matching call with false below must be
    // reached on the way out.
    send(oContainer, "lockUpdate", Value(true));
    double total = 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto child = std::dynamic_pointer_cast<XbpWindow>(it->asObject());
        if (!child || std::dynamic_pointer_cast<XbpScrollBar>(child)) continue;
        const double h = nth(child->currentSize(), 2);
        const double x = nth(child->currentPos(), 1);
        // Position 1 puts the panel's top at the container's top, and each further position lifts
        // it by one row. With H = 400, h = 620 and a step of 30, position 1 gives y = -220 and
        // position 3 gives -160.
        child->setPos(Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(H - h + (position - 1) * step))},
                      false);
        total += h;
    }
    send(oScroll, total <= H ? "hide" : "show");
    // In rows: 620 over 400 with a step of 30 gives 220 / 30, rounded up to 8. When all fits, the
    // value is 0 or less, but the bar is hidden then.
    send(oScroll, "setRange", pairOf(1, std::ceil((total - H) / step)));
    send(oScroll, "setScrollBoxSize", Value(std::ceil(H / step)));
    send(oContainer, "lockUpdate", Value(false));
    send(oContainer, "invalidateRect");
    nScroll = position;
    return total / scale;
}

Value OknoEdycjiOpcji::czytajMagazyn(const std::string& reference, const Value& oPanel) {
    // Selects the table and evaluates the bare field name in it. The check comes first, so an area
    // that is not set raises a message naming what could not be read.
    const auto field = [&](const Value& area, const std::string& failure) {
        if (area.isEmpty()) RaiseError(failure);
        areas::select(area);
        return evaluate(opcje::extractField(reference));
    };
    switch (opcje::magazyn(reference)) {
        case opcje::Magazyn::Firma:
            return field(nFirma, "Nie można odczytać danych firmy"_cp);
        case opcje::Magazyn::Ustawienia:
            return field(nUstawienia, "Nie można odczytać ustawień"_cp);
        case opcje::Magazyn::Panel:
            // The panel first reads its own data, then hands over its state as the value; oPanel
            // is therefore required for a "CUSTOM" reference.
            send(oPanel, "wczytaj");
            return send(oPanel, "store");
        // Constants and expressions are evaluated as they stand, in whatever area is selected.
        default:
            return evaluate(reference);
    }
}

Value OknoEdycjiOpcji::load(const Value& cReference, const Value& lRegister, const Value& lRestart, const Value& oPanel) {
    // Held for the whole call, because czytajMagazyn selects another work area for field
    // references.
    const WorkAreaSet::Selection keep;
    const bool rejestruj = lRegister.isNil() || lRegister.toLogical(false);
    // Only a logical true asks for the restart note; NIL from an option without lRestart counts as
    // no.
    const bool restart = lRestart.isLogical() && lRestart.asLogical();
    const Value value = opcje::wczytaj(aMacro, aRestart, cReference.toText(), rejestruj, restart,
                                       [&](const std::string& r) { return czytajMagazyn(r, oPanel); });
    return value;
}

void OknoEdycjiOpcji::store(const Value& cReference, const Value& xShown) {
    opcje::zachowaj(aMacro, cReference.toText(), xShown);
}

// Takes one control's value into the pending values. Controls without an option or without a
// cValue have nothing to store and are left out.
void OknoEdycjiOpcji::storeOne(const Value& oControl) {
    const Value item = cargoOf(oControl);
    if (!item.isObject()) return;
    const std::string cValue = text(item, "cValue");
    if (cValue.empty()) return;
    const std::string type = text(item, "cType");
    if (type == "custom") return store(Value("CUSTOM->" + cValue), send(oControl, "store"));
    if (type == "logo") return;
    // A drop-down list without a value map, whose stored value is a text, stores the text it
    // displays. With a map, or with another type, the value of the chosen item is taken further
    // down.
    if (type != "kedu" && isDerivedFrom(oControl, Value("PoleZwijane"))) {
        // Read without registering, only to learn the type of the stored value.
        const Value current = load(Value(cValue), Value(false));
        const Value map = get(oControl, "aMap");
        if (current.isText() && (!map.isArray() || map.asArray()->size() == 0))
            return store(Value(cValue), send(oControl, "pobierzZawartosc"));
    }
    const Value shown = send(oControl, "pobierzDana");
    // A text field pads its value to its length: blanks it added are no change
    // to the pending text, or OK would ask about a page the user never touched.
    if (shown.isText()) {
        // The option's text is taken apart because entries are kept under the bare reference, not
        // under cValue with its modifiers.
        const opcje::Odwolanie o = opcje::Odwolanie::rozbierz(cValue, aMacro);
        if (const auto i = opcje::znajdz(aMacro, o.tekst)) {
            const Value pending = aMacro.asArray()->get(*i).asArray()->get(2);
            // Both sides are trimmed, so a difference in trailing blanks alone leaves the pending
            // text as it was.
            if (pending.isText() && RTrim(pending.asText()) == RTrim(shown.asText())) return;
        }
    }
    store(Value(cValue), shown);
}

// Goes through the direct children of the page panel, so it must run while the page still exists;
// without a page it does nothing.
void OknoEdycjiOpcji::storeAll() {
    for (const Value& c : childrenOf(oStatic)) storeOne(c);
}

// Storing comes first, because the conditions are worked out from the pending values and not from
// the controls.
void OknoEdycjiOpcji::changed(const Value& oControl) {
    storeOne(oControl);
    afterChange();
}

void OknoEdycjiOpcji::afterChange() {
    for (const Value& control : childrenOf(oStatic)) {
        const Value item = cargoOf(control);
        if (!item.isObject()) continue;
        const std::string cEnabled = text(item, "cEnabled");
        if (cEnabled.empty()) continue;
        // Guarded for each control, so a condition that fails is reported and the remaining
        // controls are still handled. If the evaluation itself fails, the control keeps its
        // present state.
        const auto failure = guarded([&] {
            const Value result = evaluate(opcje::podstaw(cEnabled, aMacro));
            // Only a logical true enables; a number, a text or NIL disables just as false does.
            if (result.isLogical() && result.asLogical()) {
                send(control, "enable");
                return;
            }
            // Read before the control is emptied, since its type decides which empty value goes
            // in: 0 for a number, false for a logical.
            const Value v = send(control, "pobierzDana");
            send(control, "disable");
            send(control, "ustawDana", opcje::pustaWartosc(v), Value(false));
        });
        if (failure) {
            diag::trace("Problem w trakcie ustawiania dostępności dla "_cp + text(item, "cName"));
            report(*failure);
        }
    }
}

// Because nothing is registered, the store is read even if the reference has a pending value;
// modifiers in the text still apply.
Value OknoEdycjiOpcji::evaluateValue(const Value& cText) { return load(cText, Value(false)); }

// Each "&(...)" part is evaluated by the runtime at the time of the call, so the text reflects
// values as they are when the row is built.
std::string OknoEdycjiOpcji::parse(const std::string& cText) {
    return opcje::parse(cText, [](std::string_view e) { return evaluate(e); });
}

}  // namespace kad
