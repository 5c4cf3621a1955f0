// PoleLiczby: a thousands separator of "," or "." is replaced by a blank when
// the separators are read, because the normalisation turns both marks into the
// decimal separator and such a text would no longer read as the value shown.
// Numbers too long for the template are shown in full, so what the field shows
// always reads back as its value. The window's change block is this class's
// own member: the base's detection only re-evaluates the dependents.
#include "fields/PoleLiczby.h"

#include <algorithm>
#include <memory>

#include "fields/EditMenu.h"
#include "fields/TekstLiczby.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

namespace {

constexpr int kAlignRight = 2;
constexpr double kCalculatorMinWidth = 80;

// Row 1 of the key table: the edit control's own handling, then the normalisation.
constexpr int64_t kEditKeys[] = {key::Tab,
                                 key::shift(key::Left),
                                 key::shift(key::Right),
                                 key::Up,
                                 key::Down,
                                 key::Home,
                                 key::End,
                                 key::CtrlIns,
                                 key::Del,
                                 key::ShiftDel,
                                 key::ctrl(key::Del),
                                 key::Right,
                                 key::Backspace,
                                 key::ctrl('C')};

}  // namespace

std::string PoleLiczby::przecinek() {
    return tekstliczby::tekstKlasy(staticClass(), "Przecinek");
}
std::string PoleLiczby::tysiac() {
    return tekstliczby::tekstKlasy(staticClass(), "Tysiac");
}

void PoleLiczby::initClass(const ClassInfo& c) {
    tekstliczby::ustawKlase(c);
}

Value PoleLiczby::UaktywnijMenu(const Value& field) {
    editmenu::enable(editmenu::menuOf(staticClass()), field);
    return Value(ClassObject("PoleLiczby"));
}

Value PoleLiczby::itemSelected(const Value& nItem) {
    editmenu::act(me(), static_cast<int>(nItem.toNumber()));
    return me();
}

void PoleLiczby::rbDown(const Value& pos, const Value&) { editmenu::popUp(staticClass(), me(), pos, "itemSelected"); }

std::string PoleLiczby::tekstLiczby(double n, int decimals) {
    const std::string out = tekstliczby::cyfry(roundedDecimal(n, decimals), decimals, {przecinek(), tysiac()});
    return n < 0 ? "-" + out : out;
}

std::pair<long, long> PoleLiczby::marks() const {
    const Value m = queryMarked();
    const long s = static_cast<long>(m.asArray()->get(1).toNumber(1));
    return {s, static_cast<long>(m.asArray()->get(2).toNumber(static_cast<double>(s)))};
}

void PoleLiczby::mark(long start, long end) {
    setMarked(Value(makeArray({Value(static_cast<double>(start)), Value(static_cast<double>(end))})));
}

Value PoleLiczby::SprawdzPoprawnoscZnakuMinus() {
    if (Left(text(), 1) != "-") return me();
    const auto [s, e] = marks();
    if (s == 1 && e == 1)
        mark(2, 2);
    else
        mark(s, e);
    return me();
}

Value PoleLiczby::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    PoleNieedytowane::init(base);
    align = kAlignRight;
    tabStop = true;
    Args defaults;
    Ustaw(defaults);
    return me();
}

Value PoleLiczby::configure(Args&) {
    Args none;
    const Value value = pobierzDana();
    const bool enabled = isEnabled();
    XbpSleScalable::configure(none);
    Args again{value};
    ustawDana(again);
    send(me(), enabled ? "enable" : "disable");
    return me();
}

Value PoleLiczby::create(Args& a) {
    PoleNieedytowane::create(a);
    Args value{MozeBycPuste.toLogical(false) ? Value() : Value(0)};
    ustawDana(value);
    return me();
}

Value PoleLiczby::setEditbuffer() {
    const auto [s, e] = marks();
    PoleNieedytowane::setData(Value(tekstliczby::edycyjny(text(), przecinek(), po())));
    mark(s, e);
    return me();
}

void PoleLiczby::setInputFocus(const Value& mp1, const Value& mp2) {
    if (!Aktywny.toLogical(false)) {
        OstatniaLiczba = pobierzDana();
        Aktywny = Value(true);
        if (OstatniaLiczba.isNumber() && OstatniaLiczba.asNumber() == 0) PoleNieedytowane::setData(Value(""));
    }
    PoleNieedytowane::setInputFocus(mp1, mp2);
    mark(1, static_cast<long>(text().size()) + 1);
}

double PoleLiczby::valueAtLeaving() const {
    return tekstliczby::wartoscPrzyWyjsciu(text(), {przecinek(), tysiac()});
}

void PoleLiczby::killInputFocus(const Value& mp1, const Value& mp2) {
    Args value{Value(valueAtLeaving())};
    ustawDana(value);
    leaveFocus(mp1, mp2, false);
    const Value now = pobierzDana();
    const bool same = OstatniaLiczba.isNil() ? now.isNil() : now.isNumber() && now.asNumber() == OstatniaLiczba.toNumber();
    if (!same && bZmiana.isBlock()) Eval(bZmiana, OstatniaLiczba, now, me());
    Aktywny = Value(false);
}

void PoleLiczby::ownKey(const Value& key, const Value& mp2) { PoleNieedytowane::keyboard(key, mp2); }

void PoleLiczby::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    const char c = tekstliczby::znakKlawisza(key.toNumber(0));
    const std::string sep = przecinek();
    if (std::find(std::begin(kEditKeys), std::end(kEditKeys), k) != std::end(kEditKeys)) {
        ownKey(key, mp2);
        // A key slot may have closed the field (the calculator's operand on Tab).
        if (alive()) setEditbuffer();
        return;
    }
    if (k == key::Enter) {
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), me());
        return;
    }
    if (k == key::ShiftIns || k == key::ctrl('V')) {
        send(me(), "pasteMarked");
        return;
    }
    if (k == key::Left) {
        ownKey(key, mp2);
        if (alive()) SprawdzPoprawnoscZnakuMinus();
        return;
    }
    if (c == ',' || c == '.' || (sep.size() == 1 && c == sep[0])) {
        separatorKey(key, mp2);
        return;
    }
    const auto [s, e] = marks();
    if (c == '-' && ZMD.toLogical(true) && signRuleApplies(s, e)) {
        signKey();
        return;
    }
    if (c >= '0' && c <= '9') {
        digitKey(key, mp2);
        return;
    }
    const bool sign = c != ' ' && std::string_view("-=+/*").find(c) != std::string_view::npos;
    if (sign && Kalkulator.toLogical(false) && currentSize().asArray()->get(1).toNumber() > kCalculatorMinWidth) {
        send(ClassObject("Kalkulator"), "new", me(), Value(std::string(1, c)));
        return;
    }
    send(send(me(), "setParent"), "keyboard", key);
}

bool PoleLiczby::signRuleApplies(long s, long e) {
    const Value v = pobierzDana();
    if (v.isNil() || (v.isNumber() && v.asNumber() == 0)) return true;
    return s != e || e != static_cast<long>(text().size()) + 1;
}

void PoleLiczby::separatorKey(const Value& key, const Value& mp2) {
    const auto [s, e] = marks();
    if (!tekstliczby::separatorMiesci(text(), s, e, przecinek(), po())) return;
    ownKey(key, mp2);
    if (alive()) setEditbuffer();
}

void PoleLiczby::signKey() {
    deleteMarked();
    const auto [s, e] = marks();
    const tekstliczby::Edycja z = tekstliczby::zmianaZnaku(text(), s, e);
    PoleNieedytowane::setData(Value(z.tekst));
    mark(z.s, z.e);
}

void PoleLiczby::digitKey(const Value& key, const Value& mp2) {
    const auto [s, e] = marks();
    // The number field's digit count leaves blanks out as well.
    if (!tekstliczby::cyfraMiesci(text(), s, e, {przecinek(), tysiac()}, przed(), po(), " ")) return;
    ownKey(key, mp2);
    if (alive()) setEditbuffer();
}

Value PoleLiczby::pasteMarked() {
    const auto [s, e] = marks();
    if (!tekstliczby::schowekMiesci(text(), s, e, {przecinek(), tysiac()}, ZMD.toLogical(true), przed(), po()))
        return Value(false);
    const long done = XbpSleScalable::pasteMarked();
    setEditbuffer();
    return Value(done > 0);
}

void PoleLiczby::lbDown(const Value& pos, const Value& mp2) {
    PoleNieedytowane::lbDown(pos, mp2);
    if (alive()) SprawdzPoprawnoscZnakuMinus();
}

Value PoleLiczby::Ustaw(Args& a) {
    const tekstliczby::Maska m = tekstliczby::maska(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
    IMPrzed = m.przed;
    IMPo = m.po;
    ZMD = m.zmd;
    Dlugosc = m.dlugosc;
    IgnorujZero = arg(a, 4).isNil() ? Value(false) : arg(a, 4);
    MozeBycPuste = arg(a, 5).isNil() ? Value(false) : arg(a, 5);
    if (po() == 0 && !ZMD.toLogical(true)) bufferLength = przed();
    return me();
}

Value PoleLiczby::ustawDana(Args& a) {
    const Value& given = arg(a, 0);
    std::string shown;
    const double v = given.isNumber() ? given.asNumber() : 0;
    if (MozeBycPuste.toLogical(false) && given.isNil()) {
        shown.clear();
    } else if (IgnorujZero.toLogical(false) && v == 0) {
        shown.clear();
    } else if (const int width = static_cast<int>(Dlugosc.toNumber(0)); width != 0) {
        shown = tekstliczby::zZerami(v, width);
    } else {
        shown = tekstLiczby(v, po());
    }
    PoleNieedytowane::setData(Value(shown));
    setEditbuffer();
    return me();
}

Value PoleLiczby::pobierzDana() {
    std::string t = text();
    if (MozeBycPuste.toLogical(false) && AllTrim(t).empty()) return {};
    return Value(tekstliczby::wartosc(t, {przecinek(), tysiac()}, po()));
}

KAD_REGISTER(PoleLiczby, "PoleLiczby") {
    c.parents<PoleNieedytowane>()
        .member("OstatniaLiczba", &PoleLiczby::OstatniaLiczba, Vis::Protected)
        .member("Aktywny", &PoleLiczby::Aktywny, Vis::Protected)
        .classVar("Menu", Value(), ClassVarScope::Shared)
        .classVar("Przecinek", Value(","), ClassVarScope::Shared)
        .classVar("Tysiac", Value(" "), ClassVarScope::Shared)
        .member("IMPrzed", &PoleLiczby::IMPrzed)
        .member("IMPo", &PoleLiczby::IMPo)
        .member("ZMD", &PoleLiczby::ZMD)
        .member("Dlugosc", &PoleLiczby::Dlugosc)
        .member("IgnorujZero", &PoleLiczby::IgnorujZero)
        .member("MozeBycPuste", &PoleLiczby::MozeBycPuste)
        .member("Kalkulator", &PoleLiczby::Kalkulator)
        .member("bZmiana", &PoleLiczby::bZmiana)
        .method("SprawdzPoprawnoscZnakuMinus", &PoleLiczby::SprawdzPoprawnoscZnakuMinus)
        .initClass(PoleLiczby::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { PoleLiczby::initClass(ci); })
        .method("init", &PoleLiczby::init)
        .method("configure", &PoleLiczby::configure)
        .method("create", &PoleLiczby::create)
        .method("setEditbuffer", &PoleLiczby::setEditbuffer)
        .method("setInputFocus", [](PoleLiczby& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("killInputFocus", [](PoleLiczby& f, Args& a) {
            f.killInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("keyBoard", [](PoleLiczby& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("pasteMarked", &PoleLiczby::pasteMarked)
        .method("lbDown", [](PoleLiczby& f, Args& a) {
            f.lbDown(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .classMethod("UaktywnijMenu", [](const ClassInfo&, Args& a) { return PoleLiczby::UaktywnijMenu(arg(a, 0)); })
        .method("itemSelected", &PoleLiczby::itemSelected)
        .method("Rbdown", [](PoleLiczby& f, Args& a) {
            f.rbDown(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .assign("Ustaw", &PoleLiczby::Ustaw)
        .assign("UstawDana", &PoleLiczby::ustawDana)
        .access("PobierzDana", &PoleLiczby::pobierzDana);
}

}  // namespace kad
