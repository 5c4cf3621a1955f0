// PoleKoduKraju: the lookup base gives the table, the list and the value; this
// class replaces its keys, paste, focus and menu. A paste sets the checked
// text itself rather than letting the edit control paste the clipboard as it
// stands: the check runs on the trimmed text, and a raw paste would let the
// blanks around a copied code in (" PL " would leave " P").
#include "fields/identifiers/PoleKoduKraju.h"

#include "fields/EditMenu.h"
#include "fields/PoleWybiorcze.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

// Two ways in, single keys through keyboard and whole texts through pasteMarked, are held to the
// same character set (CiagDopuszczalny) and the same length (bufferLength) by the wybor helpers.
// init fills that set and describes the KRAJ lookup, so it has to run before the first key or
// paste. The context menu belongs to the class: initClass stores it once, rbDown opens it for the
// clicked field, and the choice comes back to that field through ItemSelected. KAD_REGISTER binds
// these methods to the names under which the runtime and the menu call them.
Value row(std::initializer_list<Value> v) { return Value(makeArray(v)); }

}  // namespace

// The menu is built before the lock is taken, so the class variable lock covers just the
// assignment and not the building.
void PoleKoduKraju::initClass(const ClassInfo& c) {
    const Value menu = editmenu::build();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("Menu") = menu;
}

Value PoleKoduKraju::UaktywnijMenu(const Value& field) {
    editmenu::enable(editmenu::menuOf(staticClass()), field);
    return Value(ClassObject("PoleKoduKraju"));
}

// Pola, Opis, Dlugosc and Rekord run in parallel: position 1 is the code and position 2 the
// country name, so a column added to one needs its entry in the others. cKod and cNazwa rely on
// the same order in Rekord.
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

// Runtime arrays count from 1. A Rekord that is not an array gives an empty Value, not an error.
Value PoleKoduKraju::cKod() const { return Rekord.isArray() ? Rekord.asArray()->get(1) : Value(); }
Value PoleKoduKraju::cNazwa() const { return Rekord.isArray() ? Rekord.asArray()->get(2) : Value(); }

// The order of the tests decides who gets a key: paste first, then editing keys, allowed
// characters, Enter, and last the parent, which is sent whatever remains.
void PoleKoduKraju::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber());
    // Codes outside 1 to 254 leave ch empty, as they have no one-byte character.
    const std::string ch = k > 0 && k < 255 ? Chr(static_cast<long>(k)) : std::string();
    if (wybor::klawiszWklejenia(k)) {
        pasteMarked();
        return;
    }
    // Ctrl+A is not this field's own key.
    if (wybor::klawiszEdycji(k, false)) {
        XbpSLE::keyboard(key, mp2);
        return;
    }
    if (wybor::dozwolony(ch, CiagDopuszczalny.toText(), upperCase.toLogical(false))) {
        const auto [s, e] = wybor::zaznaczenie(queryMarked());
        // Trailing blanks do not count as content, and a selection makes room because the typed
        // letter replaces it. With a length of 2 and "PL" unselected, a third letter is swallowed:
        // it is neither entered nor sent to the parent.
        const bool room = static_cast<long>(AllTrim(PobierzDana().toText()).size()) < bufferLength || s != e;
        if (room) {
            // The cast to unsigned char keeps letters above 127 from becoming negative key codes.
            const Value typed = upperCase.toLogical(false) ? Value(static_cast<unsigned char>(Upper(ch)[0])) : key;
            XbpSLE::keyboard(typed, mp2);
        }
        // alive() is asked first because handling the key may have closed the field. The length
        // test also runs when there was no room, so a letter typed into a full field still moves
        // on.
        if (alive() && autoTab && static_cast<long>(getData().toText().size()) == bufferLength) wybor::nastepnePole(*this);
        return;
    }
    // Enter acts as Tab.
    if (k == key::Enter) {
        XbpSLE::keyboard(Value(key::Tab), mp2);
        return;
    }
    send(send(me(), "setParent"), "keyboard", key);
}

// Returns false and leaves the field as it was when there is no text or the check refuses it. A
// given empty text is still a text, so it does not fall back to the clipboard.
Value PoleKoduKraju::pasteMarked(const Value& given) {
    const auto [s, e] = wybor::zaznaczenie(queryMarked());
    const Value pasted = given.isText() ? given : editmenu::clipboardText();
    if (!pasted.isText() || pasted.asText().empty()) return Value(false);
    auto parts = wybor::wklejenie(editBuffer().toText(), s, e, pasted.asText(), bufferLength, CiagDopuszczalny.toText());
    if (!parts) return Value(false);
    const std::string& first = parts->first;
    std::string& rest = parts->second;

    // The rest passes on only if a Napis label and then another country field follow. From "AB-CD"
    // this field takes "AB"; the rest "-CD" loses the caption "-", and "CD" goes to the next
    // field, which checks it by its own rules. Without such neighbours the rest is dropped.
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

// Marks the whole text on entry, so the first typed letter replaces the old code. The end position
// is one past the last character: "PL" gives {1, 3}.
void PoleKoduKraju::setInputFocus(const Value& mp1, const Value& mp2) {
    PoleNieedytowane::setInputFocus(mp1, mp2);
    setMarked(row({Value(1), Value(static_cast<double>(editBuffer().toText().size()) + 1)}));
}

// The menu calls back by name, so this string must match the method name registered below.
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
