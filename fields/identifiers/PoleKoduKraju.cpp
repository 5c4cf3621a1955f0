// PoleKoduKraju: the lookup base gives the table, the list and the value; this
// class replaces its keys, paste, focus and menu. A paste sets the checked
// text itself rather than letting the edit control paste the clipboard as it
// stands: the check runs on the trimmed text, and a raw paste would let the
// blanks around a copied code in (" PL " would leave " P").
#include "fields/identifiers/PoleKoduKraju.h"

#include <algorithm>

#include "fields/EditMenu.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

constexpr int64_t kCtrlKey = 65553;

// The edit control's own keys.
constexpr int64_t kPassThrough[] = {key::Tab,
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
                                    key::Left,
                                    key::Right,
                                    key::Backspace,
                                    key::ctrl(key::Up),
                                    key::ctrl(key::Down),
                                    key::ctrl(key::Left),
                                    key::ctrl(key::Right),
                                    key::ctrl(key::Home),
                                    key::ctrl(key::End),
                                    key::ctrl(key::PgUp),
                                    key::ctrl(key::PgDn),
                                    key::CtrlEnter};
// Passed through only with Ctrl held: Ctrl+C, Ctrl+Z.
constexpr int64_t kWithCtrl[] = {3, 26};

bool ctrlHeld() { return AppKeyState(kCtrlKey) == 1; }

template <class Range>
bool among(const Range& r, int64_t k) {
    return std::find(std::begin(r), std::end(r), k) != std::end(r);
}

std::pair<long, long> marks(const Value& m) {
    const long a = m.isArray() ? static_cast<long>(m.asArray()->get(1).toNumber(1)) : 1;
    const long b = m.isArray() ? static_cast<long>(m.asArray()->get(2).toNumber(static_cast<double>(a))) : a;
    return {a, b};
}

Value row(std::initializer_list<Value> v) { return Value(makeArray(v)); }

}  // namespace

void PoleKoduKraju::initClass(const ClassInfo& c) {
    const Value menu = editmenu::build();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("Menu") = menu;
}

Value PoleKoduKraju::UaktywnijMenu(const Value& field) {
    editmenu::enable(editmenu::menuOf(staticClass()), field);
    return Value(ClassObject("PoleKoduKraju"));
}

Value PoleKoduKraju::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2)};
    PolePrzegladarki::init(base);
    Plik = Value("KRAJ");
    Pola = row({Value("KRAJ"), Value("NAZWA")});
    Opis = row({Value("Kod"), Value("Kraj")});
    Dlugosc = row({Value(2), Value(30)});
    Rekord = row({Value(""), Value("")});
    WymuszajSlownik = Value(true);
    CiagDopuszczalny = Value("QWERTYUIOPASDFGHJKLZXCVBNM");
    upperCase = Value(true);
    return me();
}

Value PoleKoduKraju::bezWyboruKraju() {
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "hide");
    return me();
}

Value PoleKoduKraju::cKod() const { return Rekord.isArray() ? Rekord.asArray()->get(1) : Value(); }
Value PoleKoduKraju::cNazwa() const { return Rekord.isArray() ? Rekord.asArray()->get(2) : Value(); }

bool PoleKoduKraju::allowed(const std::string& ch) const {
    if (ch.empty()) return false;
    const std::string set = CiagDopuszczalny.toText();
    if (set.find(ch) != std::string::npos) return true;
    return upperCase.toLogical(false) && set.find(Upper(ch)) != std::string::npos;
}

void PoleKoduKraju::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber());
    const std::string ch = k > 0 && k < 255 ? Chr(static_cast<long>(k)) : std::string();
    if (k == key::ShiftIns || (k == key::ctrl('V') && ctrlHeld())) {
        pasteMarked();
        return;
    }
    if (among(kPassThrough, k) || (among(kWithCtrl, k) && ctrlHeld())) {
        XbpSLE::keyboard(key, mp2);
        return;
    }
    if (allowed(ch)) {
        const auto [s, e] = marks(queryMarked());
        const bool room = static_cast<long>(AllTrim(PobierzDana().toText()).size()) < bufferLength || s != e;
        if (room) {
            const Value typed = upperCase.toLogical(false) ? Value(static_cast<unsigned char>(Upper(ch)[0])) : key;
            XbpSLE::keyboard(typed, mp2);
        }
        if (alive() && autoTab && static_cast<long>(getData().toText().size()) == bufferLength) focusNextTabStop();
        return;
    }
    if (k == key::Enter) {
        XbpSLE::keyboard(Value(key::Tab), mp2);
        return;
    }
    send(send(me(), "setParent"), "keyboard", key);
}

void PoleKoduKraju::focusNextTabStop() {
    const auto parent = parentPart();
    if (!parent) return;
    bool after = false;
    for (const auto& child : parent->children()) {
        if (child.get() == this) {
            after = true;
            continue;
        }
        if (!after) continue;
        const auto w = std::dynamic_pointer_cast<XbpWindow>(child);
        if (w && w->tabStop) {
            FocusManager::setFocus(w);
            return;
        }
    }
}

Value PoleKoduKraju::pasteMarked(const Value& given) {
    const auto [s, e] = marks(queryMarked());
    const std::string buffer = editBuffer().toText();
    const Value pasted = given.isText() ? given : editmenu::clipboardText();
    if (!pasted.isText() || pasted.asText().empty()) return Value(false);
    const long from = std::min(s, e), count = std::abs(e - s);
    const std::string merged = Left(buffer, from - 1) + AllTrim(pasted.asText()) + SubStr(buffer, from + count);
    const std::string first = Left(merged, bufferLength);
    std::string rest = SubStr(merged, static_cast<long>(bufferLength) + 1);
    const std::string set = CiagDopuszczalny.toText();
    if (!std::all_of(first.begin(), first.end(), [&](char c) { return set.find(c) != std::string::npos; }))
        return Value(false);

    const Value label = XbpNext(me());
    if (label.isObject() && isDerivedFrom(label, Value("Napis"))) {
        const std::string caption = get(label, "caption").toText();
        if (Left(rest, static_cast<long>(caption.size())) == caption) {
            rest = SubStr(rest, static_cast<long>(caption.size()) + 1);
            const Value next = XbpNext(label);
            if (next.isObject() && isDerivedFrom(next, Value("PoleKoduKraju"))) {
                setData(Value(first));
                send(next, "pasteMarked", Value(rest));
                return Value(true);
            }
        }
    }
    setData(Value(first));
    return Value(true);
}

void PoleKoduKraju::setInputFocus(const Value& mp1, const Value& mp2) {
    PoleNieedytowane::setInputFocus(mp1, mp2);
    setMarked(row({Value(1), Value(static_cast<double>(editBuffer().toText().size()) + 1)}));
}

void PoleKoduKraju::rbDown(const Value& pos, const Value&) {
    editmenu::popUp(staticClass(), me(), pos, "ItemSelected");
}

Value PoleKoduKraju::ItemSelected(const Value& nItem) {
    editmenu::act(me(), static_cast<int>(nItem.toNumber()));
    return me();
}

KAD_REGISTER(PoleKoduKraju, "PoleKoduKraju") {
    using P = PoleKoduKraju;
    c.parents<PolePrzegladarki>()
        .classVar("Menu", Value(), ClassVarScope::Shared, Vis::Hidden)
        .member("upperCase", &P::upperCase)
        .member("CiagDopuszczalny", &P::CiagDopuszczalny)
        .method("init", &P::init)
        .method("bezWyboruKraju", &P::bezWyboruKraju)
        .access("cKod", [](P& f, Args&) { return f.cKod(); })
        .access("cNazwa", [](P& f, Args&) { return f.cNazwa(); })
        .method("keyBoard", [](P& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("pasteMarked", &P::pasteMarked)
        .method("setInputFocus", [](P& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("Rbdown", [](P& f, Args& a) {
            f.rbDown(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .classMethod("UaktywnijMenu", [](const ClassInfo&, Args& a) { return P::UaktywnijMenu(arg(a, 0)); })
        .method("ItemSelected", &P::ItemSelected)
        .initClass(P::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { P::initClass(ci); });
}

}  // namespace kad
