// The options editor's value references as text: taking a reference apart into
// its store and modifiers, the shown and the stored form of a value, the list of
// pending values ({reference, pending value, value as first loaded}, longest
// reference first), the assignment that writes a value to an expression, the
// caption expansion and the substitution of pending values into an editing
// condition. Nothing here reads or writes a store; the window does that.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad::opcje {

// Where a reference text keeps its value.
enum class Magazyn { Firma, Ustawienia, Panel, Stala, Wyrazenie };

struct Odwolanie {
    std::string tekst;  // the reference text: modifiers and blanks taken off
    bool negacja = false;
    int prefiks = 0;  // n of "n-r"
    char sufiks = 0;  // '+', '-', '/' or '*' of "r+n" ...
    int liczbaSufiksu = 0;
    std::optional<std::size_t> dodana;  // entry (1-based) of "r+q" in the pending values

    // `aMacro` is the pending values, an added reference is looked for among them.
    static Odwolanie rozbierz(std::string_view text, const Value& aMacro);
    // The shown value for a stored one, and back. `dodanaWartosc` is the added
    // reference's pending value (used only when there is one).
    Value pokaz(const Value& stored, const Value& dodanaWartosc = {}) const;
    Value zachowaj(const Value& shown, const Value& dodanaWartosc = {}) const;
};

Magazyn magazyn(std::string_view reference);
// The reference without its "FIELD", "FIRMA", "USTAW" or "CUSTOM" prefix ("->" or ":").
std::string extractField(std::string_view reference);

// The pending values: the entry (1-based) of a reference text, and adding one
// (the list stays sorted by decreasing length of the reference text).
std::optional<std::size_t> znajdz(const Value& aMacro, std::string_view reference);
void dodaj(Value& aMacro, const std::string& reference, const Value& value);

// Reading a reference for showing: the pending value of its reference text
// when there is one (and `rejestruj`), else the store through `czytaj`, which
// gets the reference text; a value read with `rejestruj` becomes a pending
// value, and with `restart` its reference is noted in `aRestart`. The answer
// has the modifiers applied.
using Czytanie = std::function<Value(const std::string&)>;
Value wczytaj(Value& aMacro, Value& aRestart, std::string_view reference, bool rejestruj, bool restart,
              const Czytanie& czytaj);
// Taking a shown value back as the pending value of its reference text.
void zachowaj(Value& aMacro, std::string_view reference, const Value& shown);
// True when a pending value differs from its value as first loaded (of any
// entry, or of the entries named in `aRestart`).
bool saZmiany(const Value& aMacro);
bool needRestart(const Value& aMacro, const Value& aRestart);

// "r := literal" for an expression reference; an unsupported type raises
// "Nieobsługiwany typ zmiennej do zapisu " + its type letter.
std::string przypisanie(std::string_view reference, const Value& value);
// Raises that same error for the first expression entry no assignment can write.
void sprawdzTypy(const Value& aMacro);

// "&(expr)" expanded once, leftmost first; values are never scanned again.
using Obliczanie = std::function<Value(std::string_view)>;
std::string parse(std::string_view text, const Obliczanie& oblicz);

// An editing condition with each pending reference replaced by its value's
// literal (longest first, in one pass) and "FIRMA:"/"FIELD:" read as "FIELD->".
std::string podstaw(std::string_view cEnabled, const Value& aMacro);

// The value a control takes when its condition turns false: false, 0, the
// empty text or the empty date by the type it holds; any other value as it is.
Value pustaWartosc(const Value& value);

}  // namespace kad::opcje
