// Slownik: a row matches when every search word is a whole word of the row's
// text and every word of the row is a whole word of the search text, both
// framed by spaces. The skip list is the caller's array, read at every search,
// so a change to it reaches later searches but not the words stored with the
// rows. Only the space separates words; punctuation belongs to its word.
// The rows' texts with the skip list applied are kept between searches as
// long as the list holds the same entries, so a search only compares words.
#include "access/Slownik.h"

#include "access/SlownikWiersz.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"

namespace kad {
namespace {

std::string upperTrim(const std::string& text) { return Upper852(AllTrim(text)); }

// Whether the word stands whole in the text, which begins and ends with a space.
bool wholeWordIn(const std::string& word, const std::string& framed) {
    if (word.empty()) return framed.find("  ") != std::string::npos;
    for (std::size_t at = framed.find(word); at != std::string::npos; at = framed.find(word, at + 1))
        if (at > 0 && framed[at - 1] == ' ' && at + word.size() < framed.size() && framed[at + word.size()] == ' ') return true;
    return false;
}

bool allWholeWordsIn(const std::vector<std::string>& words, const std::string& framed) {
    for (const std::string& w : words)
        if (!wholeWordIn(w, framed)) return false;
    return true;
}

// Every occurrence of each entry, in order, replaced by one space.
std::string withoutEntries(std::string text, const std::vector<std::string>& entries) {
    for (const std::string& skip : entries) {
        if (skip.empty()) continue;
        for (std::size_t at = text.find(skip); at != std::string::npos; at = text.find(skip, at + 1))
            text.replace(at, skip.size(), " ");
    }
    return AllTrim(text);
}

}  // namespace

std::vector<std::string> Slownik::skipEntries() const {
    std::vector<std::string> entries;
    if (aPomijaj.isArray())
        for (const Value& entry : aPomijaj.asArray()->items()) entries.push_back(Upper852(entry.toText()));
    return entries;
}

std::string Slownik::Pomin(const std::string& cText) const {
    if (!aPomijaj.isArray()) return cText;
    return withoutEntries(upperTrim(cText), skipEntries());
}

std::vector<std::string> Slownik::Podziel(const std::string& cText) const {
    std::vector<std::string> words;
    std::string text = AllTrim(Pomin(cText));
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space == std::string::npos) {
            words.push_back(Upper852(text));
            break;
        }
        words.push_back(upperTrim(text.substr(0, space)));
        text = AllTrim(text.substr(space + 1));
    }
    return words;
}

void Slownik::Init(const std::string& cDefinition, const Value& aSkip) {
    aPomijaj = aSkip.isArray() ? aSkip : Value();
    aRows.clear();
    cacheValid_ = false;
    const Value rows = callFunction("XdlData", Value(cDefinition));
    if (!rows.isArray()) return;
    for (const Value& row : rows.asArray()->items()) {
        if (!row.isArray() || row.asArray()->size() < 2) continue;
        const std::vector<Value> pairs = row.asArray()->items();
        const auto valueOf = [](const Value& pair) { return pair.isArray() ? pair.asArray()->get(2) : Value(); };
        const std::string key = valueOf(pairs[0]).toText();
        if (AllTrim(key).empty()) continue;
        const std::string value = valueOf(pairs[1]).toText();
        ArrayRef columns = makeArray();
        for (std::size_t i = 2; i < pairs.size(); ++i)
            if (pairs[i].isArray())
                columns->add(Value(makeArray({pairs[i].asArray()->get(1), pairs[i].asArray()->get(2)})));
        aRows.push_back(std::make_shared<SlownikWiersz>(key, value, Podziel(value), Value(columns)));
    }
}

std::string Slownik::ZnajdzKlucz(const std::string& cText) const {
    const std::string search = upperTrim(Pomin(cText));
    const std::vector<std::string> words = Podziel(search);
    if (words.empty()) return {};
    const std::string framedSearch = " " + search + " ";
    const std::vector<std::string>& rows = framedRows();
    for (std::size_t i = 0; i < aRows.size(); ++i)
        if (allWholeWordsIn(words, rows[i]) && allWholeWordsIn(aRows[i]->aWartosci, framedSearch)) return aRows[i]->cKlucz;
    return {};
}

const std::vector<std::string>& Slownik::framedRows() const {
    const bool skipping = aPomijaj.isArray();
    std::vector<std::string> entries = skipEntries();
    if (cacheValid_ && cacheSkipping_ == skipping && cacheEntries_ == entries) return cacheRows_;
    cacheRows_.clear();
    for (const auto& row : aRows)
        cacheRows_.push_back(" " + upperTrim(skipping ? withoutEntries(upperTrim(row->cWartosc), entries) : row->cWartosc) + " ");
    cacheEntries_ = std::move(entries);
    cacheSkipping_ = skipping;
    cacheValid_ = true;
    return cacheRows_;
}

std::string Slownik::ZnajdzWartosc(const std::string& cKey) const {
    const std::string key = AllTrim(cKey);
    for (const auto& row : aRows)
        if (row->cKlucz == key) return row->cWartosc;
    return {};
}

Value Slownik::ZnajdzKolumne(const std::string& cKey, const std::string& cColumn) const {
    const std::string key = AllTrim(cKey), column = AllTrim(cColumn);
    for (const auto& row : aRows) {
        if (row->cKlucz != key) continue;
        if (!row->aKolumna.isArray()) return {};
        for (const Value& pair : row->aKolumna.asArray()->items())
            if (pair.isArray() && AllTrim(pair.asArray()->get(1).toText()) == column) return pair.asArray()->get(2);
        return {};
    }
    return {};
}

KAD_REGISTER(Slownik, "Slownik") {
    using S = Slownik;
    c.method("Pomin", [](S& s, Args& a) { return s.Pomin(arg(a, 0).toText()); }, Vis::Hidden)
        .method("Podziel", [](S& s, Args& a) {
            ArrayRef words = makeArray();
            for (const std::string& w : s.Podziel(arg(a, 0).toText())) words->add(Value(w));
            return Value(words);
        }, Vis::Hidden)
        .method("Init", [](S& s, Args& a) {
            s.Init(arg(a, 0).toText(), arg(a, 1));
            return s.self();
        })
        .method("ZnajdzKlucz", [](S& s, Args& a) { return s.ZnajdzKlucz(arg(a, 0).toText()); })
        .method("ZnajdzWartosc", [](S& s, Args& a) { return s.ZnajdzWartosc(arg(a, 0).toText()); })
        .method("ZnajdzKolumne", [](S& s, Args& a) { return s.ZnajdzKolumne(arg(a, 0).toText(), arg(a, 1).toText()); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
