// Przegladarka: the keys the browse handles before the grid (Ins and Del
// press the buttons beside it, Space marks, the page keys turn pages), and
// the quick search over aArray: a jump to the first row whose sort key starts
// with the typed text, or a filter keeping the rows that hold it anywhere.
#include "arraybrowse/Przegladarka.h"

#include <algorithm>
#include <string>
#include <vector>

#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdArray.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CaseMap.h"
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

// What the filter keeps of object rows: each keyed cell's text folded to lower
// case, all rows' cells of one key one after another, read by name once per
// snapshot (reading members by name row by row was most of a keystroke). It is
// made again when the filter is given other rows or other keys.
struct Przegladarka::FoldedKeys {
    ArrayRef rows;
    std::size_t count = 0;
    std::vector<Value> keys;
    std::vector<std::string> text;              // per key
    std::vector<std::vector<std::size_t>> ends;  // per key: each row's end in its text

    bool of(const ArrayRef& all, const std::vector<Value>& k) const {
        if (rows != all || count != all->size() || keys.size() != k.size()) return false;
        for (std::size_t i = 0; i < k.size(); ++i)
            if (!exactEquals(keys[i], k[i])) return false;
        return true;
    }
};

namespace {

std::string foldedCell(const Value& row, const Value& key) {
    const Value v = keyed(row, key);
    return Lower(v.isText() ? v.asText() : Var2Char(v));
}

// Marks the rows whose folded cell holds `needle`: one search along the whole
// text, a find that runs over a row's end not counting.
void markFolded(const std::string& text, const std::vector<std::size_t>& ends, std::string_view needle,
                std::vector<char>& hit) {
    std::size_t row = 0;
    for (std::size_t from = 0;;) {
        const std::size_t p = text.find(needle, from);
        if (p == std::string::npos) return;
        while (ends[row] <= p) ++row;
        if (p + needle.size() <= ends[row]) {
            hit[row] = 1;
            from = ends[row];
        } else {
            from = p + 1;
        }
    }
}

// An array row's element is tested where it lies, folded as it is read.
bool cellHolds(const Value& row, const Value& key, std::string_view needle) {
    if (row.isArray() && key.isNumber()) {
        const auto& items = row.asArray()->items();
        const auto i = static_cast<std::size_t>(key.asNumber());
        const Value* v = i >= 1 && i <= items.size() ? &items[i - 1] : nullptr;
        if (v && v->isText()) return containsLower852(v->asText(), needle);
        return Lower(Var2Char(v ? *v : Value())).find(needle) != std::string::npos;
    }
    return foldedCell(row, key).find(needle) != std::string::npos;
}

}  // namespace

// The snapshot is taken at the first filter after the rows were last given
// from outside; the filter's own rows are the snapshot's very rows. Array rows
// are tested as they stand; object rows through their folded cells, kept with
// the snapshot.
void Przegladarka::filter() {
    if (!aArrayNotFiltered.isArray())
        aArrayNotFiltered = Value(AClone(aArray.isArray() ? aArray.asArray() : makeArray()));
    const ArrayRef all = aArrayNotFiltered.asArray();
    nPos = Value(1);
    const std::string needle = Lower(cScan.isText() ? cScan.asText() : "");
    std::vector<Value> keys;
    for (const Value& k : aIndeks->items())
        if (!k.isEmpty()) keys.push_back(k);
    const std::vector<Value>& rows = all->items();
    const bool objects = std::any_of(rows.begin(), rows.end(), [](const Value& r) { return r.isObject(); });
    if (!objects) folded_.reset();
    else if (!folded_ || !folded_->of(all, keys)) {
        auto f = std::make_shared<FoldedKeys>();
        f->rows = all;
        f->count = rows.size();
        f->keys = keys;
        for (const Value& k : keys) {
            std::string& text = f->text.emplace_back();
            std::vector<std::size_t>& ends = f->ends.emplace_back();
            ends.reserve(rows.size());
            for (const Value& row : rows) {
                text += foldedCell(row, k);
                ends.push_back(text.size());
            }
        }
        folded_ = std::move(f);
    }
    if (needle.empty()) {
        aArray = aArrayNotFiltered;
        RefreshAll();
        return;
    }
    std::vector<char> hit(rows.size(), 0);
    if (objects) {
        for (std::size_t k = 0; k < keys.size(); ++k) markFolded(folded_->text[k], folded_->ends[k], needle, hit);
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const Value& k : keys)
                if (cellHolds(rows[i], k, needle)) {
                    hit[i] = 1;
                    break;
                }
    }
    const ArrayRef out = makeArray();
    out->items().reserve(static_cast<std::size_t>(std::count(hit.begin(), hit.end(), 1)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (hit[i]) out->add(rows[i]);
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
