// The options editor's page: building it row by row from the page node's
// options, scrolling it, taking the controls' values into the pending values and
// re-evaluating the editing conditions after every change.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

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

constexpr double kRow = 30;
constexpr double kLabelX = 10;
constexpr double kButtonStrip = 45;
constexpr double kBarWidth = 16;

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
Value logicalOf(const Value& v) { return DpiScale::Descale(v); }
std::string text(const Value& item, const char* member) { return get(item, member).toText(); }
double number(const Value& item, const char* member) { return get(item, member).toNumber(0); }

void report(const Error& e) {
    (void)guarded([&] { Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(e)))); });
}

std::vector<Value> childrenOf(const Value& part) {
    if (!part.isObject()) return {};
    const Value list = send(part, "childList");
    if (!list.isArray()) return {};
    const auto array = list.asArray();
    return array->items();
}

Value cargoOf(const Value& control) {
    Value c;
    (void)guarded([&] { c = get(control, "cargo"); });
    return c;
}

}  // namespace

Value OknoEdycjiOpcji::otworz(const Value& oPage) {
    // A page item can also run from the main side menu or its search: the
    // window is opened then on that page, and its own menu builds it.
    if (!oInstance().isObject()) return Stworz(get(oPage, "cName"));
    const Value w = oInstance();
    return send(w, "otworzInstance", oPage);
}

Value OknoEdycjiOpcji::otworzInstance(const Value& oPage) {
    if (oContainer.isObject()) {
        storeAll();
        send(oContainer, "destroy");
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
    const std::weak_ptr<Object> weak = self();
    set(oScroll, "scroll", Value(makeBlock([weak](Args& a) {
            const int code = static_cast<int>(nth(arg(a, 0), 2));
            if (code == XbpScrollBar::Track || code == XbpScrollBar::EndTrack || code == XbpScrollBar::EndScroll)
                if (auto o = std::dynamic_pointer_cast<OknoEdycjiOpcji>(weak.lock())) o->scroll();
            return Value();
        })));

    const double n = send(oPage, "Count").toNumber(1) - 1;
    szerokoscStrony_ = w - kBarWidth;
    oStatic = send(ClassObject("XbpStaticScalable"), "new", oContainer, Value(), pairOf(0, 0),
                   pairOf(szerokoscStrony_, n * kRow + 20));
    send(oStatic, "create");
    send(oScroll, "setData", Value(1));
    scroll(true);

    double y = n * kRow - 10;
    const Value items = get(oPage, "aChild");
    if (items.isArray()) {
        const auto array = items.asArray();
        const std::vector<Value> options = array->items();
        for (const Value& item : options) y = createItem(item, Value(), y);
    }
    afterChange();
    return me();
}

Value OknoEdycjiOpcji::calculatePosition(const Value& oItem, const Value& oPrevious) {
    // The page's controls are scalable: they answer their place in logical pixels.
    const Value pos = LayoutManager::flowPos(oPrevious);
    return pairOf(opcje::polozenieX(nth(pos, 1), number(oItem, "nOffset")), nth(pos, 2));
}

Value OknoEdycjiOpcji::notice(const Value& control) {
    const std::weak_ptr<Object> weak = self();
    const std::weak_ptr<Object> weakControl = control.asObject();
    return Value(makeBlock([weak, weakControl](Args& a) {
        auto o = std::dynamic_pointer_cast<OknoEdycjiOpcji>(weak.lock());
        if (!o) return Value();
        Value c = arg(a, 2);
        if (!c.isObject())
            if (auto k = weakControl.lock()) c = Value(k);
        o->changed(c);
        return Value();
    }));
}

double OknoEdycjiOpcji::createItem(const Value& oItem, const Value& oParentControl, double nY) {
    if (!isDerivedFrom(oItem, Value("MenuStructureOption"))) return nY;
    Value help;
    const std::string tooltip = text(oItem, "cTooltip");
    if (IsValidNumber(tooltip))
        help = Value(std::strtod(tooltip.c_str(), nullptr));
    else if (!tooltip.empty())
        help = Value(tooltip);

    const Value aSelect = get(oItem, "aSelect");
    const bool choices = aSelect.isArray() && aSelect.asArray()->size() > 0;
    const opcje::Rodzaj kind = opcje::rodzaj(text(oItem, "cType"), choices);
    const Value caption = get(oItem, "cName");
    const Value parent = oStatic;
    Value control;
    Value panel;
    double rows = opcje::wiersze(kind, 1);

    using R = opcje::Rodzaj;
    const auto make = [&](const char* cls, const Value& pos, const Value& size) {
        return send(ClassObject(cls), "new", parent, pos, size);
    };
    const auto labelled = [&](const Value& labelCaption) {
        const Value label = send(ClassObject("Napis"), "new", parent, pairOf(kLabelX, nY), labelCaption);
        Value pos = calculatePosition(oItem, label);
        pos.asArray()->at(2) = Value(nth(pos, 2) - opcje::opadniecie(kind));
        return pos;
    };
    const auto width = [&](const Value& pos) {
        return opcje::szerokosc(kind, nth(pos, 1), szerokoscStrony_, number(oItem, "nLength"), number(oItem, "nWidth"));
    };
    const auto unit = [&] {
        const std::string u = text(oItem, "cUnit");
        if (u.empty()) return;
        send(ClassObject("Napis"), "new", parent, LayoutManager::flowPos(control), Value(u));
    };
    const auto clamp = [&] {
        const Value nMin = get(oItem, "nMin"), nMax = get(oItem, "nMax");
        if (!nMin.isNumber() && !nMax.isNumber()) return;
        const std::weak_ptr<Object> weakItem = oItem.asObject();
        const std::weak_ptr<Object> weakControl = control.asObject();
        set(control, "bZmiana", Value(makeBlock([weakItem, weakControl](Args&) {
                auto item = weakItem.lock();
                auto field = weakControl.lock();
                if (!item || !field) return Value();
                const Value v = send(Value(field), "pobierzDana");
                const Value kept = opcje::przytnij(v, get(Value(item), "nMin"), get(Value(item), "nMax"));
                if (!IsEqual(kept, v)) send(Value(field), "ustawDana", kept, Value(false));
                return Value();
            })));
    };
    const auto digits = [&] {
        if (number(oItem, "nLength") != 0)
            send(control, "Ustaw", get(oItem, "nLength"), Value(number(oItem, "nDecimal")), Value(false));
    };
    const bool readonly = get(oItem, "lReadonly").toLogical(false);

    switch (kind) {
        case R::Panel: {
            const Value cls = evaluate(text(oItem, "cValue"));
            const double n = send(cls, "Count").toNumber(0);
            rows = n;
            panel = control = send(cls, "new", parent, Value(), pairOf(0, nY - ((n - 1) * kRow + 20)),
                                   pairOf(szerokoscStrony_, n * kRow + 20));
            set(control, "cargo", oItem);
            break;
        }
        case R::Logo: {
            control = send(ClassObject("ProstyPrzycisk"), "new", parent, pairOf(kLabelX, nY), pairOf(120, 20), caption);
            const bool footer = text(oItem, "cValue") == "1";
            set(control, "activate", Value(makeBlock([footer](Args&) {
                    if (footer)
                        send(ClassObject("WyborLoga"), "new", Value(1));
                    else
                        send(ClassObject("WyborLoga"), "new");
                    return Value();
                })));
            if (!help.isNil()) set(control, "helpLink", send(ClassObject("Pomoc"), "New", help));
            set(control, "cargo", oItem);
            break;
        }
        case R::Napis:
            send(ClassObject("Napis"), "new", parent, pairOf(kLabelX, nY), caption);
            break;
        case R::Naglowek: {
            const Value header = send(ClassObject("XbpStaticScalable"), "new", parent, Value(), pairOf(kLabelX, nY - 5));
            set(header, "autoSize", Value(true));
            set(header, "type", Value(1));
            set(header, "caption", caption);
            // The font comes before create, so that the auto-size measures the bold caption.
            send(header, "setFont", send(ClassObject("Czcionka"), "stworz", Value(), DpiScale::Scale(Value(20)), Value(true)));
            send(header, "create");
            break;
        }
        case R::Raport: {
            control = send(ClassObject("PoleRaportowania"), "new", parent, pairOf(kLabelX, nY), caption);
            const std::string log = text(oItem, "cUnit");
            send(control, "create", help, Value(log.empty() ? std::string("Raport.log") : log));
            set(control, "cargo", oItem);
            set(control, "selected", notice(control));
            break;
        }
        case R::Zaznaczenie:
            control = send(ClassObject("PoleZaznaczenia"), "new", parent, pairOf(kLabelX, nY), caption);
            send(control, "create", help);
            set(control, "cargo", oItem);
            if (readonly)
                send(control, "disable");
            else
                set(control, "selected", notice(control));
            break;
        case R::Data: {
            const Value pos = labelled(caption);
            control = send(ClassObject("PoleDaty"), "new", parent, pos);
            send(control, "create", help);
            set(control, "cargo", oItem);
            break;
        }
        case R::Tekst: {
            const Value pos = labelled(caption);
            const double length = number(oItem, "nLength") != 0 ? number(oItem, "nLength") : 50;
            control = send(ClassObject("PoleTekstowe"), "new", parent, pos, pairOf(width(pos), 20), Value(length));
            if (readonly) set(control, "editable", Value(false));
            send(control, "create", help);
            set(control, "cargo", oItem);
            set(control, "bZmiana", notice(control));
            break;
        }
        case R::Kwota: {
            const Value pos = labelled(Value(parse(caption.toText())));
            control = make("PoleZlotowki", pos, pairOf(100, 20));
            if (readonly) set(control, "editable", Value(false));
            send(control, "create", help);
            set(control, "cargo", oItem);
            clamp();
            digits();
            break;
        }
        case R::Liczba: {
            const Value pos = labelled(caption);
            control = make("PoleLiczby", pos, pairOf(100, 20));
            send(control, "create", help);
            set(control, "cargo", oItem);
            clamp();
            unit();
            digits();
            break;
        }
        case R::Obrotowe: {
            const Value pos = labelled(caption);
            if (!get(oItem, "nMin").isNumber()) set(oItem, "nMin", Value(0));
            if (!get(oItem, "nMax").isNumber()) set(oItem, "nMax", Value(100));
            control = make("PoleObrotowe", pos, pairOf(30, 20));
            send(control, "Ustaw", get(oItem, "nMin"), get(oItem, "nMax"));
            send(control, "create", help);
            set(control, "cargo", oItem);
            unit();
            break;
        }
        case R::Lista: {
            const Value pos = labelled(caption);
            control = make("PoleZwijane", pos, pairOf(width(pos), 200));
            const auto array = aSelect.isArray() ? aSelect.asArray() : makeArray();
            const std::vector<Value> list = array->items();
            for (const Value& choice : list) send(control, "addItem", get(choice, "cName"), get(choice, "xValue"));
            send(control, "create", help);
            set(control, "cargo", oItem);
            set(control, "itemSelected", notice(control));
            break;
        }
        case R::Kedu: {
            const Value pos = labelled(caption);
            control = send(evaluate("PoleKEDU()"), "new", parent, pos, pairOf(width(pos), 200));
            send(control, "create", help);
            set(control, "cargo", oItem);
            break;
        }
        default: {
            // Month, dpi, font, colour, memo and the class an advanced option names.
            const Value pos = labelled(caption);
            const char* cls = kind == R::Miesiac    ? "PoleWyboruMiesiaca"
                              : kind == R::Dpi      ? "PoleDpiScale"
                              : kind == R::Czcionka ? "PoleCzcionki"
                              : kind == R::Kolor    ? "PoleKoloru"
                              : kind == R::Opis     ? "PoleOpisu"
                                                    : nullptr;
            const Value classObject = cls ? ClassObject(cls) : evaluate(text(oItem, "cSubType"));
            const double h = kind == R::Opis ? 60 : 20;
            control = send(classObject, "new", parent, pos, pairOf(width(pos), h));
            send(control, "create", help);
            set(control, "cargo", oItem);
            break;
        }
    }
    nY -= rows * kRow;

    if (control.isObject() && oParentControl.isObject() && IsMethod(oParentControl, "kontroluje"))
        send(oParentControl, "kontroluje", control);

    const std::string cValue = text(oItem, "cValue");
    if (kind == R::Panel) {
        send(panel, "restore", load(Value("CUSTOM->" + cValue), Value(), get(oItem, "lRestart"), panel));
    } else if (control.isObject() && kind != R::Logo) {
        const std::string cDefault = text(oItem, "cDefault");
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
        for (const Value& child : list) nY = createItem(child, control, nY);
    }
    return nY;
}

double OknoEdycjiOpcji::scroll(bool lForce) {
    if (!oContainer.isObject() || !oScroll.isObject()) return 0;
    const std::vector<Value> children = childrenOf(oContainer);
    const double position = send(oScroll, "getData").toNumber(1);
    if (!lForce && position == nScroll) return 0;
    const double scale = DpiScale::nScale();
    const double step = kRow * scale;
    auto area = std::dynamic_pointer_cast<XbpWindow>(oContainer.asObject());
    const double H = nth(area->currentSize(), 2);
    send(oContainer, "lockUpdate", Value(true));
    double total = 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto child = std::dynamic_pointer_cast<XbpWindow>(it->asObject());
        if (!child || std::dynamic_pointer_cast<XbpScrollBar>(child)) continue;
        const double h = nth(child->currentSize(), 2);
        const double x = nth(child->currentPos(), 1);
        child->setPos(Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(H - h + (position - 1) * step))},
                      false);
        total += h;
    }
    send(oScroll, total <= H ? "hide" : "show");
    send(oScroll, "setRange", pairOf(1, std::ceil((total - H) / step)));
    send(oScroll, "setScrollBoxSize", Value(std::ceil(H / step)));
    send(oContainer, "lockUpdate", Value(false));
    send(oContainer, "invalidateRect");
    nScroll = position;
    return total / scale;
}

Value OknoEdycjiOpcji::czytajMagazyn(const std::string& reference, const Value& oPanel) {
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
            send(oPanel, "wczytaj");
            return send(oPanel, "store");
        default:
            return evaluate(reference);
    }
}

Value OknoEdycjiOpcji::load(const Value& cReference, const Value& lRegister, const Value& lRestart, const Value& oPanel) {
    const WorkAreaSet::Selection keep;
    const bool rejestruj = lRegister.isNil() || lRegister.toLogical(false);
    const bool restart = lRestart.isLogical() && lRestart.asLogical();
    const Value value = opcje::wczytaj(aMacro, aRestart, cReference.toText(), rejestruj, restart,
                                       [&](const std::string& r) { return czytajMagazyn(r, oPanel); });
    return value;
}

void OknoEdycjiOpcji::store(const Value& cReference, const Value& xShown) {
    opcje::zachowaj(aMacro, cReference.toText(), xShown);
}

void OknoEdycjiOpcji::storeOne(const Value& oControl) {
    const Value item = cargoOf(oControl);
    if (!item.isObject()) return;
    const std::string cValue = text(item, "cValue");
    if (cValue.empty()) return;
    const std::string type = text(item, "cType");
    if (type == "custom") return store(Value("CUSTOM->" + cValue), send(oControl, "store"));
    if (type == "logo") return;
    if (type != "kedu" && isDerivedFrom(oControl, Value("PoleZwijane"))) {
        const Value current = load(Value(cValue), Value(false));
        const Value map = get(oControl, "aMap");
        if (current.isText() && (!map.isArray() || map.asArray()->size() == 0))
            return store(Value(cValue), send(oControl, "pobierzZawartosc"));
    }
    const Value shown = send(oControl, "pobierzDana");
    // A text field pads its value to its length: blanks it added are no change
    // to the pending text, or OK would ask about a page the user never touched.
    if (shown.isText()) {
        const opcje::Odwolanie o = opcje::Odwolanie::rozbierz(cValue, aMacro);
        if (const auto i = opcje::znajdz(aMacro, o.tekst)) {
            const Value pending = aMacro.asArray()->get(*i).asArray()->get(2);
            if (pending.isText() && RTrim(pending.asText()) == RTrim(shown.asText())) return;
        }
    }
    store(Value(cValue), shown);
}

void OknoEdycjiOpcji::storeAll() {
    for (const Value& c : childrenOf(oStatic)) storeOne(c);
}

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
        const auto failure = guarded([&] {
            const Value result = evaluate(opcje::podstaw(cEnabled, aMacro));
            if (result.isLogical() && result.asLogical()) {
                send(control, "enable");
                return;
            }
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

Value OknoEdycjiOpcji::evaluateValue(const Value& cText) { return load(cText, Value(false)); }

std::string OknoEdycjiOpcji::parse(const std::string& cText) {
    return opcje::parse(cText, [](std::string_view e) { return evaluate(e); });
}

}  // namespace kad
