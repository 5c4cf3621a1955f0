// Przegladarka: the keys the browse handles before the grid (Ins and Del
// press the buttons beside it, Space marks, the page keys turn pages), and
// the quick search over aArray: a jump to the first row whose sort key starts
// with the typed text, or a filter keeping the rows that hold it anywhere.
#include "arraybrowse/Przegladarka.h"

#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdArray.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using tablebrowse::classIfAny;
using tablebrowse::pair;
using tablebrowse::trimmed;

bool isSearchKey(int64_t code) {
    const bool character = code >= 0 && code < 255 && XbpCustomBrowse::inSearchSet(static_cast<char>(code));
    return character || code == key::Backspace || code == key::Esc || code == key::ctrl('V') ||
           code == key::ShiftIns;
}

// The value a key reads from a row: an element of an array row, a member of an object row.
Value keyed(const Value& row, const Value& key) {
    if (key.isNumber()) return row.isArray() ? row.asArray()->get(static_cast<std::size_t>(key.asNumber())) : Value();
    if (key.isText()) return MemberValue(row, key.asText());
    return Value("");
}

}  // namespace

// Keys ---------------------------------------------------------------------------------

Value Przegladarka::keyboardKey(const Value& nKey, const Value& mp2) {
    const Value me(self());
    przedluzOknoWyszukiwania();
    const auto code = static_cast<int64_t>(nKey.toNumber(0));
    if (code == key::Ins || code == key::Del) {
        pressButton(code == key::Ins);
        return me;
    }
    if (code == key::Space) {
        const Value marking = classIfAny("PlanZaznaczanie");
        if (marking.isObject() && isDerivedFrom(me, marking)) {
            send(me, "zaznacz");
            return me;
        }
    }
    const bool textSorted = nIndeks >= 1 && colType->get(static_cast<std::size_t>(nIndeks)) == Value("C");
    if (isSearchKey(code) && textSorted) {
        Args k{nKey};
        szukaj(k);
    }
    if (code == key::Enter && lScanOnEnterOnly && textSorted) {
        Args k{Value(13)};
        szukaj(k);
        return me;
    }
    if (lPaging && oPager.isObject()) {
        const char* turn = code == key::PgUp   ? "PoprzedniaStrona"
                           : code == key::PgDn ? "NastepnaStrona"
                           : code == key::Home ? "PierwszaStrona"
                           : code == key::End  ? "OstatniaStrona"
                                               : nullptr;
        if (turn) {
            send(oPager, turn);
            return me;
        }
    }
    XbpCustomBrowse::keyboard(nKey, mp2);
    return {};
}

void Przegladarka::keyboard(const Value& key, const Value& mp2) { keyboardKey(key, mp2); }

// The first push button beside the browse whose trimmed caption is exactly
// the key's gets a click; the button's own check leaves a disabled or
// hidden one unpressed.
bool Przegladarka::pressButton(bool add) {
    const auto parent = parentPart();
    const Value buttonClass = classIfAny("ProstyPrzycisk");
    if (!parent || !buttonClass.isObject()) return false;
    const ArrayRef buttons = XbpFind(Value(std::static_pointer_cast<Object>(parent)), buttonClass);
    for (const Value& button : buttons->items()) {
        const Value caption = get(button, "caption");
        if (!caption.isText()) continue;
        const std::string c = trimmed(caption.asText());
        if (add ? (c == "Nowy" || c == "Dodaj") : c == "Usuń"_cp) {
            send(button, "lbClick", pair(0, 0));
            return true;
        }
    }
    return false;
}

void Przegladarka::killInputFocus(const Value& mp1, const Value& mp2) {
    if (!lPaging) zniszczOknoWyszukiwania();
    XbpCustomBrowse::killInputFocus(mp1, mp2);
}

// The quick search -------------------------------------------------------------------

Value Przegladarka::scan() {
    if (bScan.isBlock()) {
        Eval(bScan, cScan);
        return {};
    }
    if (lFiltering) filter();
    else jump();
    return {};
}

// The snapshot is taken at the first filter after the rows were last given
// from outside; the filter's own rows are the snapshot's very rows.
void Przegladarka::filter() {
    if (!aArrayNotFiltered.isArray())
        aArrayNotFiltered = Value(AClone(aArray.isArray() ? aArray.asArray() : makeArray()));
    const ArrayRef all = aArrayNotFiltered.asArray();
    nPos = Value(1);
    const std::string needle = Lower(cScan.isText() ? cScan.asText() : "");
    if (needle.empty()) {
        aArray = aArrayNotFiltered;
        RefreshAll();
        return;
    }
    std::vector<Value> keys;
    for (const Value& k : aIndeks->items())
        if (!k.isEmpty()) keys.push_back(k);
    const ArrayRef out = makeArray();
    for (const Value& row : all->items()) {
        for (const Value& k : keys) {
            const Value v = keyed(row, k);
            if (Lower(v.isText() ? v.asText() : Var2Char(v)).find(needle) == std::string::npos) continue;
            out->add(row);
            break;
        }
    }
    if (out->empty()) {
        if (!aPustyWiersz.isEmpty()) out->add(aPustyWiersz);
        else if (!all->empty()) out->add(all->get(1));
    }
    aArray = Value(out);
    RefreshAll();
}

// A value that is not text never matches: the jump compares texts only.
void Przegladarka::jump() {
    const Value key = indeks();
    if ((!key.isNumber() && !key.isText()) || !aArray.isArray()) return;
    const std::string needle = Lower(cScan.isText() ? cScan.asText() : "");
    const ArrayRef list = aArray.asArray();
    std::size_t found = 0;
    for (std::size_t i = 1; i <= list->size() && found == 0; ++i) {
        const Value v = keyed(list->get(i), key);
        if (v.isText() && Lower(std::string_view(v.asText()).substr(0, needle.size())) == needle) found = i;
    }
    if (found == 0 || nPos == Value(static_cast<double>(found))) return;
    nPos = Value(static_cast<double>(found));
    RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
}

}  // namespace kad
