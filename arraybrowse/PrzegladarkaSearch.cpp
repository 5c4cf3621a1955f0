// Przegladarka: the keys the browse handles before the grid (Ins and Del
// press the buttons beside it, Space marks, the page keys turn pages), and
// the quick search over aArray: a jump to the first row whose sort key starts
// with the typed text, or a filter keeping the rows that hold it anywhere.
#include "arraybrowse/Przegladarka.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// What the filter searches instead of the rows' cells: each keyed cell's text
// folded to lower case, all rows' cells of one key one after another, read
// once per snapshot (reading cells row by row, a member by name or an element
// through its row, was most of a keystroke). Each row's address is kept with
// it: a row put in the list since, in place of another or after the last, is
// tested where it lies. Cells changed in place are not seen here, so the text
// goes with every refresh by which an owner says it changed rows (`odswiez`,
// RefreshAll, the cell editors' write-back), and with rows given anew.
// Every row an address stands for is kept alive with the text: a row freed
// while the text stood could leave its address to a row made later and put
// at its place, which would then be taken for the folded one.
struct Przegladarka::FoldedKeys {
    ArrayRef rows;
    std::vector<Value> keys;
    std::vector<const void*> at;                 // each row's address as folded
    std::shared_ptr<const FilterHold> held;      // keeps the snapshot's rows
    std::vector<Value> since;                    // and those put in the list after it
    std::vector<std::string> text;               // per key
    std::vector<std::vector<std::size_t>> ends;  // per key: each row's end in its text
    std::vector<char> hit;                       // a keystroke's marks, kept for the next

    void keep(const std::vector<Value>& all, std::string_view needle, const std::shared_ptr<const FilterHold>& held,
              std::vector<Value>& out);
    bool of(const ArrayRef& all, const std::vector<Value>& k) const {
        if (rows != all || keys.size() != k.size()) return false;
        for (std::size_t i = 0; i < k.size(); ++i)
            if (!exactEquals(keys[i], k[i])) return false;
        return true;
    }
};

// The snapshot's rows as it was taken, and each row's address.
struct FilterHold {
    explicit FilterHold(const std::vector<Value>& all);
    std::vector<Value> rows;
    std::vector<const void*> at;
};

namespace {

// A row's identity: the array or object it is; none for a row of another kind.
const void* addressOf(const Value& r) {
    if (r.isArray()) return r.asArray().get();
    if (r.isObject()) return r.asObject().get();
    return nullptr;
}

}  // namespace

FilterHold::FilterHold(const std::vector<Value>& all) : rows(all) {
    at.reserve(rows.size());
    for (const Value& r : rows) at.push_back(addressOf(r));
}

namespace {

std::string foldedCell(const Value& row, const Value& key) {
    const Value v = keyed(row, key);
    return Lower(v.isText() ? v.asText() : Var2Char(v));
}

// Code page 852's lower case of every byte, looked up as a column is folded.
using FoldTable = std::array<std::uint8_t, 256>;

FoldTable foldTable() {
    FoldTable t{};
    for (std::size_t c = 0; c < t.size(); ++c) t[c] = lower852(static_cast<std::uint8_t>(c));
    return t;
}

// The cell folded where it is appended: an array row's text element is read
// where it lies, and no copy of any cell is folded on the way.
void appendFolded(std::string& text, const Value& row, const Value& key, const FoldTable& lower) {
    const Value* element = nullptr;
    if (row.isArray() && key.isNumber()) {
        const auto& items = row.asArray()->items();
        const double n = key.asNumber();
        if (n >= 1 && n <= static_cast<double>(items.size())) element = &items[static_cast<std::size_t>(n) - 1];
    }
    const std::size_t at = text.size();
    if (element && element->isText()) {
        text += element->asText();
    } else {
        const Value v = keyed(row, key);
        if (v.isText()) text += v.asText();
        else text += Var2Char(v);
    }
    for (std::size_t i = at; i < text.size(); ++i) text[i] = static_cast<char>(lower[static_cast<std::uint8_t>(text[i])]);
}

// The first place from `from` on where `text` holds `needle`. Sixteen places
// are looked at together for the needle's first and last byte, and only where
// both stand is the rest compared: a common first letter, one in every few
// bytes of a folded column, then costs no call per occurrence, and a match
// (most places where both stand) is confirmed without one either.
std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from) {
#if defined(__SSE2__)
    const std::size_t n = needle.size();
    if (n == 0 || text.size() < n || from > text.size() - n) return text.find(needle, from);
    const char* t = text.data();
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; from + n - 1 + 16 <= text.size(); from += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from + n - 1));
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t p = from + static_cast<std::size_t>(__builtin_ctz(bits));
            std::size_t k = 1;
            while (k + 1 < n && t[p + k] == needle[k]) ++k;
            if (k + 1 >= n) return p;
        }
    }
#endif
    return text.find(needle, from);
}

// Marks the rows whose folded cell holds `needle`: one search along the whole
// text, a find that runs over a row's end not counting.
void markFolded(const std::string& text, const std::vector<std::size_t>& ends, std::string_view needle,
                std::vector<char>& hit) {
    std::size_t row = 0;
    for (std::size_t from = 0;;) {
        const std::size_t p = findFrom(text, needle, from);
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
bool cellHolds(const Value& row, const Value& key, std::string_view needle, const Lower852Finder& find) {
    if (row.isArray() && key.isNumber()) {
        const auto& items = row.asArray()->items();
        const auto i = static_cast<std::size_t>(key.asNumber());
        const Value* v = i >= 1 && i <= items.size() ? &items[i - 1] : nullptr;
        if (v && v->isText()) return find.in(v->asText());
        return Lower(Var2Char(v ? *v : Value())).find(needle) != std::string::npos;
    }
    return foldedCell(row, key).find(needle) != std::string::npos;
}

// The rows kept, each the very row of the list, in one array sized once.
// A row the snapshot held when it was taken is kept through a share of that
// hold rather than of the row's own count: the count lies with the row, far
// from the one before, and counting 10^6 of them waited on memory row by row,
// while the hold's count stays at hand. The hold keeps each such row alive as
// long as any result shows it, even once the list drops it; a row put in the
// list since is kept by its own count. Whether the row at a place is the one
// held there is read from the hold's list of addresses, a fifth of the rows'
// own size.
void keptRow(const std::vector<Value>& rows, std::size_t i, const std::shared_ptr<const FilterHold>& held,
             std::vector<Value>& out) {
    const Value& row = rows[i];
    const void* was = held && i < held->at.size() ? held->at[i] : nullptr;
    if (was && row.isArray() && row.asArray().get() == was)
        out.emplace_back(ArrayRef(held, row.asArray().get()));
    else if (was && row.isObject() && row.asObject().get() == was)
        out.emplace_back(ObjectRef(held, row.asObject().get()));
    else
        out.push_back(row);
}

// Keeps, in `out`, the rows holding `needle` in a keyed cell, each cell tested
// where it lies and kept as keptRow keeps it. Where every key is an element
// number, a text element of an array row is reached straight; any other cell
// goes the way of cellHolds. It stops, and answers false, at the first object
// row: those go through their folded text.
bool keepInPlace(const std::vector<Value>& rows, const std::vector<Value>& keys, std::string_view needle,
                 const std::shared_ptr<const FilterHold>& held, std::vector<Value>& out) {
    const Lower852Finder find(needle);
    std::vector<std::size_t> elements;
    for (const Value& k : keys)
        if (k.isNumber() && k.asNumber() >= 1) elements.push_back(static_cast<std::size_t>(k.asNumber()));
    const bool straight = elements.size() == keys.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value& row = rows[i];
        if (row.isObject()) return false;
        const std::vector<Value>* items = straight && row.isArray() ? &row.asArray()->items() : nullptr;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            const Value* v = items && elements[j] <= items->size() ? &(*items)[elements[j] - 1] : nullptr;
            const bool holds = v && v->isText() ? find.in(v->asText()) : cellHolds(row, keys[j], needle, find);
            if (holds) {
                keptRow(rows, i, held, out);
                break;
            }
        }
    }
    return true;
}

// The room the keystrokes' results are built in, made with the snapshot and
// written through once: a keystroke that met it fresh would pay a page fault
// for every page of it.
void prepareRoom(std::vector<Value>& room, std::size_t rows) {
    if (room.capacity() >= rows) return;
    std::vector<Value>().swap(room);
    room.resize(rows);
    room.clear();
}

// The snapshot: a copy of the list with a copy of each array row, as AClone
// makes it. Rows of plain cells, each in the list once (the usual list), are
// copied straight: AClone's record of the arrays it has copied would leave,
// once dropped, a small freed block beside every row, which the allocator
// then sorts out during later keystrokes.
ArrayRef snapshotOf(const ArrayRef& list) {
    const std::vector<Value>& items = list->items();
    std::vector<const Array*> seen;
    seen.reserve(items.size());
    for (const Value& r : items) {
        if (!r.isArray()) continue;
        for (const Value& c : r.asArray()->items())
            if (c.isArray()) return AClone(list);
        seen.push_back(r.asArray().get());
    }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return AClone(list);
    std::vector<Value> copy;
    copy.reserve(items.size());
    for (const Value& r : items) copy.push_back(r.isArray() ? Value(std::make_shared<Array>(r.asArray()->items())) : r);
    return makeArray(std::move(copy));
}

}  // namespace

// The snapshot is taken at the first filter after the rows were last given
// from outside, and the folded text with it; the filter's own rows are the
// snapshot's very rows. A keystroke searches the folded text while it stands;
// once a refresh has let it go, array rows are tested as they stand until
// the search is emptied, when it is made again (a keystroke that made it
// would pay for reading every cell twice), and object rows, whose members
// are slow to read one by one, have it made at once.
void Przegladarka::filter() {
    std::vector<Value> keys;
    for (const Value& k : aIndeks->items())
        if (!k.isEmpty()) keys.push_back(k);
    if (!aArrayNotFiltered.isArray()) {
        aArrayNotFiltered = Value(snapshotOf(aArray.isArray() ? aArray.asArray() : makeArray()));
        heldRows_ = std::make_shared<const FilterHold>(aArrayNotFiltered.asArray()->items());
        prepareRoom(spareRows_, aArrayNotFiltered.asArray()->size());
        foldKeys(aArrayNotFiltered.asArray(), keys);
    }
    const ArrayRef all = aArrayNotFiltered.asArray();
    nPos = Value(1);
    const std::string needle = Lower(cScan.isText() ? cScan.asText() : "");
    const std::vector<Value>& rows = all->items();
    if (needle.empty()) {
        foldKeys(all, keys);
        showFiltered(aArrayNotFiltered);
        XbpBrowse::RefreshAll();
        return;
    }
    std::vector<Value> kept = std::move(spareRows_);
    kept.clear();
    // Sized once, for every row: pages of it no kept row reaches are never touched.
    kept.reserve(rows.size());
    const bool folded = folded_ && folded_->of(all, keys);
    if (folded || !keepInPlace(rows, keys, needle, heldRows_, kept)) {
        kept.clear();
        foldKeys(all, keys);
        folded_->keep(rows, needle, heldRows_, kept);
    }
    const ArrayRef out = makeArray(std::move(kept));
    if (out->empty()) {
        if (!aPustyWiersz.isEmpty()) out->add(aPustyWiersz);
        else if (!all->empty()) out->add(all->get(1));
    }
    showFiltered(Value(out));
    XbpBrowse::RefreshAll();
}

// The folded text of the rows' keyed cells, made unless the one at hand is of
// these rows and keys.
void Przegladarka::foldKeys(const ArrayRef& all, const std::vector<Value>& keys) {
    if (folded_ && folded_->of(all, keys)) return;
    folded_.reset();  // the old text goes before the new one is made
    const std::vector<Value>& rows = all->items();
    auto f = std::make_shared<FoldedKeys>();
    f->rows = all;
    f->keys = keys;
    f->at.reserve(rows.size());
    f->held = heldRows_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const void* a = addressOf(rows[i]);
        f->at.push_back(a);
        if (a && !(heldRows_ && i < heldRows_->at.size() && heldRows_->at[i] == a)) f->since.push_back(rows[i]);
    }
    // Row by row, every key's cell while the row is at hand.
    const FoldTable lower = foldTable();
    f->text.resize(keys.size());
    f->ends.resize(keys.size());
    for (std::vector<std::size_t>& ends : f->ends) ends.reserve(rows.size());
    for (const Value& row : rows) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            appendFolded(f->text[k], row, keys[k], lower);
            f->ends[k].push_back(f->text[k].size());
        }
    }
    f->hit.resize(rows.size());
    folded_ = std::move(f);
}

// Keeps, in `out`, the rows whose folded cells hold `needle`; a row not the
// one folded at its place, or past the rows folded, is tested where it lies.
void Przegladarka::FoldedKeys::keep(const std::vector<Value>& all, std::string_view needle,
                                    const std::shared_ptr<const FilterHold>& held, std::vector<Value>& out) {
    std::fill(hit.begin(), hit.end(), 0);
    for (std::size_t k = 0; k < keys.size(); ++k) markFolded(text[k], ends[k], needle, hit);
    const Lower852Finder find(needle);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Value& row = all[i];
        const void* a = addressOf(row);
        bool holds = false;
        if (a && i < at.size() && at[i] == a) {
            holds = hit[i] != 0;
        } else {
            for (const Value& k : keys)
                if ((holds = cellHolds(row, k, needle, find))) break;
        }
        if (holds) keptRow(all, i, held, out);
    }
}

// The filter's last result, when no one else holds it, leaves its room for
// the next: a new array each time, the memory under it reused.
void Przegladarka::showFiltered(Value rows) {
    const Value before = std::exchange(aArray, std::move(rows));
    if (!before.isArray() || before.asArray().use_count() != 1) return;  // the complete list, or held elsewhere
    spareRows_ = std::move(before.asArray()->items());
    spareRows_.clear();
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
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
}

}  // namespace kad
