// PoleWybiorcze: a paste from the clipboard sets the checked part of the text,
// as a paste of a given text does, rather than letting the edit control paste
// the clipboard as it stands: the check runs on the trimmed text, so the raw
// paste would let blanks (or more) into digits-only fields. Keys without a
// character are not in the allowed set and go to the parent window, which is
// what the pass-through list of navigation keys is there for.
#include "fields/PoleWybiorcze.h"

#include <algorithm>

#include "fields/EditMenu.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {


// The entry field's own keys, whatever the set and the length.
constexpr int64_t kPassThrough[] = {key::Tab,
                                    key::Backspace,
                                    key::CtrlEnter,
                                    key::Left,
                                    key::Right,
                                    key::Up,
                                    key::Down,
                                    key::Home,
                                    key::End,
                                    key::Del,
                                    key::shift(key::Left),
                                    key::shift(key::Right),
                                    key::ShiftDel,
                                    key::ctrl(key::Left),
                                    key::ctrl(key::Right),
                                    key::ctrl(key::Up),
                                    key::ctrl(key::Down),
                                    key::ctrl(key::Home),
                                    key::ctrl(key::End),
                                    key::ctrl(key::PgUp),
                                    key::ctrl(key::PgDn),
                                    key::CtrlIns,
                                    key::ctrl(key::Del)};

bool ctrlHeld() { return AppKeyState(key::CtrlKey) == 1; }

template <class Range>
bool among(const Range& r, int64_t k) {
    return std::find(std::begin(r), std::end(r), k) != std::end(r);
}

}  // namespace

namespace wybor {

bool klawiszEdycji(int64_t k, bool zCtrlA) {
    if (among(kPassThrough, k)) return true;
    // Passed through only with Ctrl held: Ctrl+C, Ctrl+Z and, where the field takes it, Ctrl+A.
    return (k == 3 || k == 26 || (zCtrlA && k == 1)) && ctrlHeld();
}

// Shift+Ins is taken on its code alone, while the Ctrl+V code counts only as long as Ctrl is
// really held.
bool klawiszWklejenia(int64_t k) { return k == key::ShiftIns || (k == key::ctrl('V') && ctrlHeld()); }

// The empty string is refused first because find answers position 0 for it in any set, which would
// make a key without a character look allowed.
bool dozwolony(const std::string& ch, const std::string& set, bool upperCase) {
    if (ch.empty()) return false;
    if (set.find(ch) != std::string::npos) return true;
    return upperCase && set.find(Upper(ch)) != std::string::npos;
}

// Marks may run backwards, so {5, 2} is answered as {2, 5}. Without an array the answer is {1, 1},
// an empty range at the start, and a missing second mark falls back to the first.
std::pair<long, long> zaznaczenie(const Value& m) {
    const long a = m.isArray() ? static_cast<long>(m.asArray()->get(1).toNumber(1)) : 1;
    const long b = m.isArray() ? static_cast<long>(m.asArray()->get(2).toNumber(static_cast<double>(a))) : a;
    return {std::min(a, b), std::max(a, b)};
}

std::optional<std::pair<std::string, std::string>> wklejenie(const std::string& buffer, long s, long e,
                                                              const std::string& pasted, long length,
                                                              const std::string& set) {
    // Here e is the position of the first character kept after the marked range. With buffer
    // "12345", range {2, 4}, pasted " 99 " and length 4, the merged text is "1" + "99" + "45" =
    // "19945"; the field keeps "1994" and "5" spills on.
    const std::string merged = Left(buffer, s - 1) + AllTrim(pasted) + SubStr(buffer, e);
    std::string first = Left(merged, length);
    // The check covers the whole kept part, including text that was there before. The spilled part
    // is not checked here, since it is meant for a field that may have another set.
    if (!std::all_of(first.begin(), first.end(), [&](char c) { return set.find(c) != std::string::npos; }))
        return std::nullopt;
    return std::pair{std::move(first), SubStr(merged, length + 1)};
}

// Walks the parent's children in their stored order, starting after this field. There is no
// wrap-around: when no later sibling is a tab stop, the focus stays where it is.
void nastepnePole(XbpWindow& field) {
    const auto parent = field.parentPart();
    if (!parent) return;
    bool after = false;
    for (const auto& child : parent->children()) {
        if (child.get() == &field) {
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

}  // namespace wybor

void PoleWybiorcze::initClass(const ClassInfo& c) {
    // The menu is built before the lock is taken, so the lock is held only while the class
    // variable is stored.
    const Value menu = editmenu::build();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("Menu") = menu;
}

Value PoleWybiorcze::UaktywnijMenu(const Value& field) {
    editmenu::enable(editmenu::menuOf(staticClass()), field);
    return Value(ClassObject("PoleWybiorcze"));
}

// The length is the fourth argument and the allowed set the fifth; the base gets neither. A length
// that is not a number leaves bufferLength as it was.
Value PoleWybiorcze::init(Args& a) {
    CiagDopuszczalny = arg(a, 4);
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    PoleNieedytowane::init(base);
    tabStop = true;
    bufferLength = static_cast<int>(arg(a, 3).toNumber(bufferLength));
    return me();
}

void PoleWybiorcze::setInputFocus(const Value& mp1, const Value& mp2) {
    PoleNieedytowane::setInputFocus(mp1, mp2);
    // The marking follows the base's focus handling and counts the untrimmed text, so trailing
    // blanks are selected too and the next typed character replaces everything.
    setMarked(Value(makeArray({Value(1), Value(static_cast<double>(text().size()) + 1)})));
}

void PoleWybiorcze::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber());
    // Codes outside 1 to 254 give an empty string, which dozwolony refuses, so such keys can pass
    // only as paste, editing or Enter keys.
    const std::string ch = k > 0 && k < 255 ? Chr(static_cast<long>(k)) : std::string();
    if (wybor::klawiszWklejenia(k)) {
        pasteMarked();
        return;
    }
    // Editing keys are tested before the allowed set, so they work whatever the set holds and also
    // in a full field.
    if (wybor::klawiszEdycji(k, true)) {
        PoleNieedytowane::keyboard(key, mp2);
        return;
    }
    if (wybor::dozwolony(ch, CiagDopuszczalny.toText(), upperCase.toLogical(false))) {
        const auto [s, e] = wybor::zaznaczenie(queryMarked());
        // A full field still takes a character when something is marked, since typing replaces the
        // marked range. With length 5 and "12345", a digit is dropped while s equals e but
        // accepted over {2, 4}.
        const bool room = static_cast<long>(pobierzDana().toText().size()) < bufferLength || s != e;
        if (room) {
            // When upper-casing is on, the base receives the code of the upper-case character in
            // place of the original key.
            const Value typed = upperCase.toLogical(false) ? Value(static_cast<unsigned char>(Upper(ch)[0])) : key;
            PoleNieedytowane::keyboard(typed, mp2);
        }
        // The field may have been destroyed while the base handled the key, so alive() is asked
        // before anything else is touched. The test also runs when the character was dropped, so
        // typing into a field that is already full moves the focus on too.
        if (alive() && autoTab && static_cast<long>(text().size()) == bufferLength) wybor::nastepnePole(*this);
        return;
    }
    if (k == key::Enter) {
        PoleNieedytowane::keyboard(Value(key::Tab), mp2);
        return;
    }
    // Whatever is left, including characters outside the set, is handed to the parent's keyboard
    // method; setParent is sent without arguments to obtain the parent.
    send(send(me(), "setParent"), "keyboard", key);
}

// Serves both the user's paste and the spill from the field before. A given text is used even when
// empty, and an empty one ends the chain here instead of falling back to the clipboard. False
// means that this field was left unchanged.
Value PoleWybiorcze::pasteMarked(const Value& given) {
    const auto [s, e] = wybor::zaznaczenie(queryMarked());
    const Value pasted = given.isText() ? given : editmenu::clipboardText();
    if (!pasted.isText() || pasted.asText().empty()) return Value(false);
    auto parts = wybor::wklejenie(text(), s, e, pasted.asText(), bufferLength, CiagDopuszczalny.toText());
    if (!parts) return Value(false);
    const std::string& first = parts->first;
    std::string& rest = parts->second;

    Value next = XbpNext(me());
    // A label between two fields is stepped over only if the spilled text starts with its caption.
    // Pasting "12-345" into an empty two-character field followed by the label "-" keeps "12",
    // cuts "-345" to "345" and moves on to the field after the label. If the caption does not
    // match, next stays on the label and the text is not cut.
    if (next.isObject() && isDerivedFrom(next, Value("Napis"))) {
        const std::string caption = get(next, "caption").toText();
        if (Left(rest, static_cast<long>(caption.size())) == caption) {
            rest = SubStr(rest, static_cast<long>(caption.size()) + 1);
            next = XbpNext(next);
        }
    }
    PoleNieedytowane::setData(Value(first));
    // The next field puts the rest over its own marked range and checks it against its own set and
    // length, then passes on what spills from there. Its answer is not looked at: the result is
    // true once this field has taken its part.
    if (next.isObject() && isDerivedFrom(next, Value("PoleWybiorcze"))) send(next, "pasteMarked", Value(rest));
    return Value(true);
}

Value PoleWybiorcze::ItemSelected(const Value& nItem) {
    editmenu::act(me(), static_cast<int>(nItem.toNumber()));
    return me();
}

void PoleWybiorcze::rbDown(const Value& pos, const Value&) {
    // The choice comes back through the method named here, so the string must match the name
    // registered for ItemSelected.
    editmenu::popUp(staticClass(), me(), pos, "ItemSelected");
}

Value PoleWybiorcze::ustawDana(Args& a) {
    PoleNieedytowane::setData(Value(AllTrim(arg(a, 0).toText())));
    return me();
}

// The value is trimmed on the way out as well as on the way in, so a field holding only blanks
// counts as empty in brakWartosci.
Value PoleWybiorcze::pobierzDana() { return Value(AllTrim(text())); }

bool PoleWybiorcze::brakWartosci() { return pobierzDana().toText().empty(); }

// Methods reached by send are found under the names given here; pasteMarked, for one, is sent by
// name to the next field, so renaming it here alone would break the spreading of a long paste.
KAD_REGISTER(PoleWybiorcze, "PoleWybiorcze") {
    c.parents<PoleNieedytowane>()
        .classVar("Menu", Value(), ClassVarScope::Shared, Vis::Hidden)
        .member("upperCase", &PoleWybiorcze::upperCase)
        .member("CiagDopuszczalny", &PoleWybiorcze::CiagDopuszczalny)
        .classMethod("UaktywnijMenu", [](const ClassInfo&, Args& a) { return PoleWybiorcze::UaktywnijMenu(arg(a, 0)); }, Vis::Hidden)
        .initClass(PoleWybiorcze::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { PoleWybiorcze::initClass(ci); })
        .method("init", &PoleWybiorcze::init)
        .method("setInputFocus", [](PoleWybiorcze& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("keyBoard", [](PoleWybiorcze& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("pasteMarked", &PoleWybiorcze::pasteMarked)
        .method("ItemSelected", &PoleWybiorcze::ItemSelected)
        .method("Rbdown", [](PoleWybiorcze& f, Args& a) {
            f.rbDown(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .assign("UstawDana", &PoleWybiorcze::ustawDana)
        .access("PobierzDana", &PoleWybiorcze::pobierzDana)
        .access("brakWartosci", &PoleWybiorcze::brakWartosci);
}

}  // namespace kad
