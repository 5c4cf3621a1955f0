// PoleLiczby: a thousands separator of "," or "." is replaced by a blank when
// the separators are read, because the normalisation turns both marks into the
// decimal separator and such a text would no longer read as the value shown.
// Numbers too long for the template are shown in full, so what the field shows
// always reads back as its value. The window's change block is this class's
// own member: the base's detection only re-evaluates the dependents.
#include "fields/PoleLiczby.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "fields/EditMenu.h"
#include "fields/TekstLiczby.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

constexpr int kAlignRight = 2;
constexpr double kCalculatorMinWidth = 80;
constexpr int kTextFormat = 1;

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

const ClassInfo& numberClass() {
    static const ClassInfo& c = [] () -> const ClassInfo& {
        const ClassInfo& ci = PoleLiczby::staticClass();
        ci.classObject();  // builds the class and reads the separators once
        return ci;
    }();
    return c;
}

std::string classText(const char* name) {
    const ClassInfo& c = numberClass();
    std::lock_guard lk(ClassInfo::classVarLock());
    return c.classVar(name).toText();
}

char keyChar(const Value& key) {
    const double k = key.toNumber(0);
    return k > 0 && k < 255 ? static_cast<char>(static_cast<unsigned char>(k)) : ' ';
}

}  // namespace

std::string PoleLiczby::przecinek() { return classText("Przecinek"); }
std::string PoleLiczby::tysiac() { return classText("Tysiac"); }

void PoleLiczby::initClass(const ClassInfo& c) {
    const tekstliczby::Separatory sep = tekstliczby::zUstawien();
    // Built before the class variables are locked: building takes the GUI model's lock.
    const Value menu = editmenu::build();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("Przecinek") = Value(sep.przecinek);
    c.classVar("Tysiac") = Value(sep.tysiac);
    c.classVar("Menu") = menu;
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
    const std::string t = text();
    if (t.empty() || t == "-") return 0;
    const std::size_t minus = t.find('-');
    std::string c = minus == std::string::npos ? t : t.substr(minus + 1);
    const std::string group = tysiac();
    const std::string sep = przecinek();
    if (!group.empty()) c = StrTran(c, group);
    if (!c.empty() && !sep.empty() && c.compare(0, sep.size(), sep) == 0) c = "0" + c;
    if (!sep.empty()) c = StrTran(c, sep, ".");
    const double n = Val(c);
    return t[0] == '-' ? -n : n;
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
    const char c = keyChar(key);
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
    const std::string t = text();
    const auto [s, e] = marks();
    const long found = po() != 0 && !t.empty() ? tekstliczby::ilePoza(t, przecinek(), s, e) : 0;
    if (found != 0) return;
    ownKey(key, mp2);
    if (alive()) setEditbuffer();
}

void PoleLiczby::signKey() {
    deleteMarked();
    std::string t = text();
    if (t.empty()) {
        PoleNieedytowane::setData(Value("-"));
        mark(2, 2);
        return;
    }
    auto [s, e] = marks();
    if (t[0] == '-') {
        t.erase(0, 1);
        --s, --e;
    } else {
        t = "-" + t;
        ++s, ++e;
    }
    PoleNieedytowane::setData(Value(t));
    mark(s, e);
}

void PoleLiczby::digitKey(const Value& key, const Value& mp2) {
    const std::string t = text();
    const std::string group = tysiac();
    const std::string sep = przecinek();
    const auto [s, e] = marks();
    long s1 = s, e1 = e;
    if (group.size() == 1)
        for (long i = 1; i <= static_cast<long>(t.size()); ++i) {
            if (t[static_cast<std::size_t>(i - 1)] != group[0]) continue;
            if (s > i) --s1;
            if (e > i) --e1;
        }
    bool full = false;
    long n = 0;
    long d = 0;
    if (!t.empty()) {
        std::string digits = group.empty() ? t : StrTran(t, group);
        digits = StrTran(StrTran(digits, " "), "-");
        d = static_cast<long>(digits.size());
    }
    if (const std::size_t at = t.find(sep); !sep.empty() && at != std::string::npos) {
        std::string bare = StrTran(t, "-");
        if (!group.empty()) bare = StrTran(bare, group);
        n = static_cast<long>(bare.find(sep));
        if (d - n > po())
            full = true;
        else if (s > static_cast<long>(at) + 1)
            d = 0;
    }
    const std::string selected = SubStr(t, s, e - s);
    const bool roomInFront = s1 <= n + 1 && n < przed();
    const bool roomLeft = !full && d < przed();
    const bool replacesDigits = s1 != e1 && selected != group && selected != sep && selected != "-";
    if (!roomInFront && !roomLeft && !replacesDigits) return;
    ownKey(key, mp2);
    if (alive()) setEditbuffer();
}

Value PoleLiczby::pasteMarked() {
    const auto [s, e] = marks();
    const auto clipboard = std::make_shared<XbpClipboard>();
    clipboard->create();
    clipboard->open();
    const Value pasted = clipboard->getBuffer(Value(kTextFormat));
    clipboard->close();
    clipboard->destroy();
    if (!pasted.isText()) return Value(false);

    if (!tekstliczby::wklejenieMiesci(pasted.asText(), text(), s, e, {przecinek(), tysiac()}, ZMD.toLogical(true),
                                      przed(), po()))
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
    const auto or_ = [&](std::size_t i, Value fallback) { return arg(a, i).isNil() ? fallback : arg(a, i); };
    IMPrzed = or_(0, Value(5));
    IMPo = or_(1, Value(2));
    ZMD = or_(2, Value(true));
    Dlugosc = or_(3, Value(0));
    IgnorujZero = or_(4, Value(false));
    MozeBycPuste = or_(5, Value(false));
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
