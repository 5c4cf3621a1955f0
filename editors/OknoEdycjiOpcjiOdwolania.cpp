// Value references of the options editor. The modifiers are found in a fixed
// order (negation, prefix, number suffix, added reference) so that loading and
// taking back agree on what a text means. Every text that goes into an
// expression from a value is a literal: an edited value, or a company field
// holding "&(...)", can never become code.
#include "editors/OknoEdycjiOpcjiOdwolania.h"

#include <algorithm>
#include <map>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/macro/Operators.h"
#include "platform/macro/SourceText.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad::opcje {

namespace {

// A text shorter than the prefix gives a shorter substr, which compares unequal, so no length
// check is needed.
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
// The length is tested first because the unsigned subtraction would wrap for a shorter text and
// substr would then throw.
bool endsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// An entry that is not an array answers an empty text, which rozbierz and podstaw both pass over.
std::string referenceOf(const Value& entry) {
    return entry.isArray() ? entry.asArray()->get(1).toText() : std::string();
}

// The arithmetic of the expression language, so a value of the wrong type
// raises the runtime's own error naming the reference.
struct Arytmetyka {
    // The operators get the address of src, so it is a member that stays alive for as long as the
    // helper is in use.
    explicit Arytmetyka(const std::string& text) : src(text) {}
    Value add(const Value& a, const Value& b) const { return Operators::add(a, b, {&src, 0, "+"}); }
    Value sub(const Value& a, const Value& b) const { return Operators::sub(a, b, {&src, 0, "-"}); }
    Value mul(const Value& a, const Value& b) const { return Operators::mul(a, b, {&src, 0, "*"}); }
    Value div(const Value& a, const Value& b) const { return Operators::div(a, b, {&src, 0, "/"}); }
    SourceText src;
};

}  // namespace

// Takes the modifiers off from the outside inwards. "30-USTAW:nDni + 2" loses its blanks, then
// "30-" (prefiks 30), then "+2" (sufiks '+', liczbaSufiksu 2), and "USTAW:nDni" is left as tekst.
// That bare text is the key of the pending values, so references that differ only in their
// modifiers share one entry.
Odwolanie Odwolanie::rozbierz(std::string_view text, const Value& aMacro) {
    Odwolanie o;
    std::string t;
    for (char c : text)
        if (c != ' ') t += c;
    if (startsWith(t, ".NOT.")) {
        o.negacja = true;
        t.erase(0, 5);
    }
    // The dash belongs to the compared head, so "30-" is not taken for "3-". A number above 100 is
    // no prefix and stays in the text.
    for (int n = 1; n <= 100; ++n) {
        const std::string head = std::to_string(n) + "-";
        if (startsWith(t, head)) {
            o.prefiks = n;
            t.erase(0, head.size());
            break;
        }
    }
    // The operator belongs to the compared tail, so "+10" is not taken for "+1", and "+11" stays
    // in the text. The break leaves only the inner loop; the test of sufiks ends the outer one, so
    // one suffix at most comes off.
    for (int n = 1; n <= 10 && !o.sufiks; ++n)
        for (char op : {'+', '-', '/', '*'}) {
            const std::string tail = op + std::to_string(n);
            if (endsWith(t, tail)) {
                o.sufiks = op;
                o.liczbaSufiksu = n;
                t.erase(t.size() - tail.size());
                break;
            }
        }
    // Runs after the number suffix is gone, so in "r+q+2" the added reference q is found at the
    // end. Only references that are already pending can be recognised here.
    if (aMacro.isArray()) {
        const auto& entries = aMacro.asArray()->items();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string tail = "+" + referenceOf(entries[i]);
            // The size test skips an entry with an empty reference, whose tail would be a bare
            // "+". As the list has its longest references first, the longest fitting one wins.
            if (tail.size() > 1 && endsWith(t, tail)) {
                // The position holds only until the list changes, since dodaj sorts it again.
                o.dodana = i + 1;
                t.erase(t.size() - tail.size());
                break;
            }
        }
    }
    o.tekst = t;
    return o;
}

// The order of the steps is fixed: negation, the additions, the subtraction from the prefix, and
// last the factor. With "30-r+2" and 10 stored, 10 + 2 = 12 and 30 - 12 = 18 is shown.
Value Odwolanie::pokaz(const Value& stored, const Value& dodanaWartosc) const {
    const Arytmetyka a(tekst);
    Value v = stored;
    if (negacja && v.isLogical()) v = Value(!v.asLogical());
    Value addend(0);
    if (sufiks == '+') addend = Value(liczbaSufiksu);
    if (sufiks == '-') addend = Value(-liczbaSufiksu);
    if (dodana) addend = a.add(addend, dodanaWartosc);
    // A zero addend is not added at all, so a text, logical or NIL value without modifiers passes
    // through untouched instead of meeting the number 0 in an addition.
    if (!(addend.isNumber() && addend.asNumber() == 0)) v = a.add(v, addend);
    if (prefiks) v = a.sub(Value(prefiks), v);
    if (sufiks == '/') v = a.div(v, Value(liczbaSufiksu));
    if (sufiks == '*') v = a.mul(v, Value(liczbaSufiksu));
    return v;
}

// For "30-r+2" and 18 shown, 30 - 18 = 12 and 12 - 2 = 10 is stored, the value pokaz started from.
Value Odwolanie::zachowaj(const Value& shown, const Value& dodanaWartosc) const {
    const Arytmetyka a(tekst);
    Value v = shown;
    // Only a logical value is negated, as on loading: the round trip stays
    // symmetric and a control of another kind never raises at a page change.
    if (negacja && v.isLogical()) v = Value(!v.asLogical());
    if (prefiks) v = a.sub(Value(prefiks), v);
    switch (sufiks) {
        case '+':
            v = a.sub(v, Value(liczbaSufiksu));
            break;
        case '-':
            v = a.add(v, Value(liczbaSufiksu));
            break;
        case '/':
            v = a.mul(v, Value(liczbaSufiksu));
            break;
        case '*':
            v = a.div(v, Value(liczbaSufiksu));
            break;
        default:
            break;
    }
    // Comes after the factor is undone, because pokaz adds before it multiplies: with "r+q*2", q =
    // 2 and 12 shown, 12 / 2 = 6 and 6 - 2 = 4.
    if (dodana) v = a.sub(v, dodanaWartosc);
    return v;
}

// Expects the bare text from rozbierz, without blanks or modifiers. The comparison is
// case-sensitive, and whatever matches no prefix counts as an expression.
Magazyn magazyn(std::string_view r) {
    if (startsWith(r, "FIELD->") || startsWith(r, "FIRMA->") || startsWith(r, "FIRMA:")) return Magazyn::Firma;
    if (startsWith(r, "USTAW->") || startsWith(r, "USTAW:")) return Magazyn::Ustawienia;
    if (startsWith(r, "CUSTOM->") || startsWith(r, "CUSTOM:")) return Magazyn::Panel;
    // Only the whole text makes a constant; ".T." inside a longer text leaves it an expression.
    if (r == ".T." || r == ".F.") return Magazyn::Stala;
    return Magazyn::Wyrazenie;
}

// "USTAW->cNazwa" gives "cNazwa"; a text without a known prefix and separator comes back whole.
std::string extractField(std::string_view r) {
    for (std::string_view prefix : {"FIELD", "FIRMA", "USTAW", "CUSTOM"})
        for (std::string_view sep : {"->", ":"})
            if (startsWith(r, prefix) && startsWith(r.substr(prefix.size()), sep))
                return std::string(r.substr(prefix.size() + sep.size()));
    return std::string(r);
}

// The match is exact, so callers pass the tekst of a reference already taken apart, not the
// option's raw text.
std::optional<std::size_t> znajdz(const Value& aMacro, std::string_view reference) {
    if (!aMacro.isArray()) return std::nullopt;
    const auto& entries = aMacro.asArray()->items();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (referenceOf(entries[i]) == reference) return i + 1;
    return std::nullopt;
}

// Makes no check for a duplicate; wczytaj and zachowaj look the reference up first. The value goes
// in twice, as pending and as first loaded, so a new entry does not count as a change.
void dodaj(Value& aMacro, const std::string& reference, const Value& value) {
    if (!aMacro.isArray()) aMacro = Value(makeArray());
    auto& entries = aMacro.asArray()->items();
    entries.push_back(Value(makeArray({Value(reference), value, value})));
    // Longest first matters to rozbierz and podstaw, which take the first match: "USTAW:nDniWolne"
    // must be tried before "USTAW:nDni".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Value& a, const Value& b) { return referenceOf(a).size() > referenceOf(b).size(); });
}

namespace {

// NIL stands for "nothing added"; pokaz and zachowaj do not touch it when dodana is empty.
Value addedValue(const Odwolanie& o, const Value& aMacro) {
    return o.dodana ? aMacro.asArray()->get(*o.dodana).asArray()->get(2) : Value();
}

}  // namespace

Value wczytaj(Value& aMacro, Value& aRestart, std::string_view reference, bool rejestruj, bool restart,
              const Czytanie& czytaj) {
    const Odwolanie o = Odwolanie::rozbierz(reference, aMacro);
    // Fetched before dodaj can sort the list again and make the position in o.dodana point to
    // another entry.
    const Value added = addedValue(o, aMacro);
    // A hit returns before the store is read and before the restart note, so both happen at the
    // first registered read only. Without rejestruj the store is read even when a pending value
    // exists.
    if (rejestruj)
        if (const auto i = znajdz(aMacro, o.tekst)) return o.pokaz(aMacro.asArray()->get(*i).asArray()->get(2), added);
    const Value stored = czytaj(o.tekst);
    if (rejestruj) dodaj(aMacro, o.tekst, stored);
    if (restart) {
        if (!aRestart.isArray()) aRestart = Value(makeArray());
        // Each reference is noted once, however many options name it.
        bool known = false;
        for (const Value& r : aRestart.asArray()->items()) known = known || r.toText() == o.tekst;
        if (!known) aRestart.asArray()->add(Value(o.tekst));
    }
    return o.pokaz(stored, added);
}

// An existing entry gets only its pending value replaced; the first loaded one stays for saZmiany
// to compare with. A reference without an entry gets a new one with both values equal.
void zachowaj(Value& aMacro, std::string_view reference, const Value& shown) {
    const Odwolanie o = Odwolanie::rozbierz(reference, aMacro);
    const Value kept = o.zachowaj(shown, addedValue(o, aMacro));
    if (const auto i = znajdz(aMacro, o.tekst))
        aMacro.asArray()->get(*i).asArray()->at(2) = kept;
    else
        dodaj(aMacro, o.tekst, kept);
}

// Compares values and keeps no flag, so an edit set back to the first loaded value is no longer a
// change.
bool saZmiany(const Value& aMacro) {
    if (!aMacro.isArray()) return false;
    for (const Value& e : aMacro.asArray()->items())
        if (!IsEqual(e.asArray()->get(2), e.asArray()->get(3))) return true;
    return false;
}

// A reference noted for restart counts only while its pending value differs from the loaded one.
bool needRestart(const Value& aMacro, const Value& aRestart) {
    if (!aMacro.isArray() || !aRestart.isArray()) return false;
    for (const Value& r : aRestart.asArray()->items())
        for (const Value& e : aMacro.asArray()->items())
            if (referenceOf(e) == r.toText() && !IsEqual(e.asArray()->get(2), e.asArray()->get(3))) return true;
    return false;
}

std::string przypisanie(std::string_view reference, const Value& value) {
    const std::string head = std::string(reference) + " := ";
    if (value.isNil()) return std::string(reference) + " := NIL";
    if (value.isLogical() || value.isNumber()) return head + Var2Char(value);
    if (value.isText()) {
        // Quotes and line breaks cannot stand inside the literal, so the text is cut there and
        // joined with chr(): a"b becomes "a"+chr(34)+"b".
        std::string body;
        for (char c : value.asText()) {
            if (c == '"')
                body += "\"+chr(34)+\"";
            else if (c == '\n')
                body += "\"+chr(10)+\"";
            else if (c == '\r')
                body += "\"+chr(13)+\"";
            else
                body += c;
        }
        return head + "\"" + body + "\"";
    }
    RaiseError("Nieobsługiwany typ zmiennej do zapisu "_cp + std::string(1, value.typeLetter()));
}

// The accepted types repeat those of przypisanie and the two lists must stay equal. Entries of the
// other stores are skipped, as they are not written by an assignment.
void sprawdzTypy(const Value& aMacro) {
    if (!aMacro.isArray()) return;
    for (const Value& entry : aMacro.asArray()->items()) {
        const std::string r = referenceOf(entry);
        if (magazyn(r) != Magazyn::Wyrazenie) continue;
        const Value v = entry.asArray()->get(2);
        if (!(v.isNil() || v.isLogical() || v.isNumber() || v.isText()))
            RaiseError("Nieobsługiwany typ zmiennej do zapisu "_cp + std::string(1, v.typeLetter()));
    }
}

std::string parse(std::string_view text, const Obliczanie& oblicz) {
    std::string out;
    // Remembers results for this call, so an expression repeated in the text is evaluated once.
    std::map<std::string, std::string, std::less<>> done;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "&(") {
            // The scan starts on the opening bracket itself, so depth reaches 1 first and inner
            // brackets are balanced: "&(f(2)) dni" yields the expression "f(2)". Without a closing
            // bracket the "&" is copied as an ordinary character.
            int depth = 0;
            std::size_t close = std::string_view::npos;
            for (std::size_t j = i + 1; j < text.size(); ++j) {
                if (text[j] == '(')
                    ++depth;
                else if (text[j] == ')' && --depth == 0) {
                    close = j;
                    break;
                }
            }
            if (close != std::string_view::npos) {
                const std::string expr(text.substr(i + 2, close - i - 2));
                auto it = done.find(expr);
                if (it == done.end()) it = done.emplace(expr, Var2Char(oblicz(expr))).first;
                out += it->second;
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The inserted literals go straight to out and are not scanned, so a value that looks like a
// reference is not replaced again.
std::string podstaw(std::string_view cEnabled, const Value& aMacro) {
    const auto* entries = aMacro.isArray() ? &aMacro.asArray()->items() : nullptr;
    std::string out;
    std::size_t i = 0;
    while (i < cEnabled.size()) {
        const std::string_view rest = cEnabled.substr(i);
        bool replaced = false;
        if (entries)
            for (const Value& entry : *entries) {
                // Read in place: this runs for every position of every condition at each change.
                if (!entry.isArray()) continue;
                const auto& parts = entry.asArray()->items();
                if (parts.size() < 2 || !parts[0].isText()) continue;
                const std::string& r = parts[0].asText();
                // An empty reference would match everywhere and advance by nothing, leaving the
                // loop without an end. The first character is compared before the rest to reject
                // most entries cheaply.
                if (r.empty() || r[0] != rest[0] || !startsWith(rest, r)) continue;
                // Index 1 here is the pending value, the same element that get(2) answers
                // elsewhere, because items() counts from 0.
                const Value& v = parts[1];
                out += v.isText() ? quoteLiteral(v.asText()) : Var2Char(v);
                i += r.size();
                replaced = true;
                break;
            }
        if (replaced) continue;
        // Tried only after no pending reference matched, so an edited field goes in as its value
        // and others are read from the table. Both prefixes are 6 characters long.
        if (startsWith(rest, "FIRMA:") || startsWith(rest, "FIELD:")) {
            out += "FIELD->";
            i += 6;
            continue;
        }
        out += cEnabled[i++];
    }
    return out;
}

// NIL and types not listed come back unchanged.
Value pustaWartosc(const Value& value) {
    if (value.isLogical()) return Value(false);
    if (value.isNumber()) return Value(0);
    if (value.isText()) return Value("");
    if (value.isDate()) return Value(Date());
    return value;
}

}  // namespace kad::opcje
