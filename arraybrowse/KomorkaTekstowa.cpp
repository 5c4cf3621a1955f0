// KomorkaTekstowa: the text loaded into the editor is remembered, so that
// loading (which trims and cuts to the length) never counts as an edit.
#include "arraybrowse/KomorkaTekstowa.h"

#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

namespace {

// Edits a cell as trimmed text and gives it back padded with spaces to bufferLength. ustawDana
// loads the control and notes in loaded_ what the control then holds; when the inherited destroy
// runs, zmieniona checks the current text against that note before the padded value may replace
// the cell. Keys are split between the entry control and the shared navigation by the marked
// range.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

double at(const Value& pair, std::size_t n) { return pair.isArray() ? pair.asArray()->get(n).toNumber(0) : 0; }

}  // namespace

Value KomorkaTekstowa::init(Args& a) {
    // The length defaults to 15 only when the argument is nil.
    const Value length = arg(a, 2).isNil() ? Value(15) : arg(a, 2);
    Args base{arg(a, 0), arg(a, 1)};
    KomorkaTabeli::init(base);
    tabStop = true;
    bufferLength = static_cast<int>(length.toNumber(15));
    return me();
}

void KomorkaTekstowa::setInputFocus(const Value& mp1, const Value& mp2) {
    if (status() != 1) return;
    const double length = static_cast<double>(editBuffer().toText().size());
    // The end of a mark is one past the last character: "abc" is marked as {1, 4}, an empty text
    // as {1, 1}.
    setMarked(Value(makeArray({Value(1), Value(length + 1)})));
    KomorkaTabeli::setInputFocus(mp1, mp2);
}

void KomorkaTekstowa::keyboard(const Value& key, const Value& mp2) {
    const Value keep = me();
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    const Value marked = status() == 1 ? queryMarked() : Value();
    const double end = static_cast<double>(editBuffer().toText().size()) + 1;
    // With "abc" the end is 4. A caret at {4, 4} keeps Left in the entry while Right leaves the
    // cell; with everything marked, {1, 4}, both leave it. Once the control is gone both positions
    // read 0, so the arrow goes to wlasnyKlawisz, which drops it.
    if ((k == key::Left && at(marked, 1) != 1) || (k == key::Right && at(marked, 2) != end)) {
        wlasnyKlawisz(key, mp2);
        return;
    }
    klawisz(key);
}

Value KomorkaTekstowa::ustawDana(const Value& xValue) {
    setData(Value(xValue.isNil() ? std::string() : trimmed(xValue.toText())));
    // Read back after setData, not taken from the argument, so the note matches what the control
    // really holds.
    loaded_ = getData().toText();
    return xValue;
}

Value KomorkaTekstowa::pobierzDana() {
    std::string text = editBuffer().toText();
    // With bufferLength 5, "ab" becomes "ab" and three spaces. A text already that long or longer
    // is returned as it is.
    if (static_cast<int>(text.size()) < bufferLength) text.append(static_cast<std::size_t>(bufferLength) - text.size(), ' ');
    return Value(text);
}

bool KomorkaTekstowa::brakWartosci() { return trimmed(pobierzDana().toText()).empty(); }

// An untouched "abc" pads to a value unlike a cell holding the bare "abc", and the first test
// stops that from being stored. Text typed and then put back as it was also counts as unchanged.
bool KomorkaTekstowa::zmieniona(const Value& cell, const Value& value) {
    return getData().toText() != loaded_ && KomorkaTabeli::zmieniona(cell, value);
}

KAD_REGISTER(KomorkaTekstowa, "KomorkaTekstowa") {
    using K = KomorkaTekstowa;
    c.parents<KomorkaTabeli>()
        .method("init", &K::init)
        .method("SetInputFocus", [](K& k, Args& a) {
            k.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("Keyboard", [](K& k, Args& a) {
            k.keyboard(arg(a, 0), arg(a, 1));
            return Value();
        })
        .assign("UstawDana", [](K& k, Args& a) { return k.ustawDana(arg(a, 0)); })
        .access("PobierzDana", [](K& k, Args&) { return k.pobierzDana(); })
        .access("BrakWartosci", [](K& k, Args&) { return Value(k.brakWartosci()); });
}

}  // namespace kad
