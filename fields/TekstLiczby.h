// The number-typing core the number field and the number cell editor share:
// the separators read from the user's settings and kept as class variables,
// the grouped display form, the normalised edit text, the read-back of a text,
// the key rules (separator, minus sign, digit) and the test of a paste. Each
// caller passes its own class, separators and picture, so the class variables
// of either class stay its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

struct DecimalText;
class ClassInfo;

namespace tekstliczby {

struct Separatory {
    std::string przecinek;  // the decimal separator
    std::string tysiac;     // the thousands separator, never "," or "."
};

// The separators of the user's settings: a thousands separator of "," or "."
// becomes a blank, since the edit form turns both marks into the decimal
// separator and the text would no longer read as the value shown.
Separatory zUstawien();

// The class initialisation of a number class: the separators of the user's
// settings into its class variables `Przecinek` and `Tysiac`, and the edit menu
// into `Menu`.
void ustawKlase(const ClassInfo& c);
// `c`, built first, so that its class initialisation has read the separators.
const ClassInfo& zbudowana(const ClassInfo& c);
// A class variable of `c` (built first) as text, read under the class-variable lock.
std::string tekstKlasy(const ClassInfo& c, const char* name);
// The character of a key: the code's own for 0 < key < 255, a blank otherwise.
char znakKlawisza(double key);

// How often `what` stands in `text`.
long ile(std::string_view text, std::string_view what);
// Occurrences of `what` outside the marked range {s, e}: positions 1..s-1 and e..end.
long ilePoza(const std::string& text, std::string_view what, long s, long e);

// The whole and fraction digits of `d`, the whole part grouped by threes, the
// fraction after the decimal separator when `decimals` > 0; no sign.
std::string cyfry(const DecimalText& d, int decimals, const Separatory& sep);
// The value rounded to a whole number, zero-padded in front to `width` digits.
std::string zZerami(double v, int width);
// The edit form: "," and "." become the decimal separator, a "-" after the
// start goes, and the fraction is cut to `po` digits.
std::string edycyjny(const std::string& text, const std::string& przecinek, int po);
// The value of a shown text (no thousands separators, the decimal separator as
// a point), rounded to `po` places.
double wartosc(const std::string& text, const Separatory& sep, int po);
// The value a focus loss reads from the shown text: no thousands separators,
// the decimal separator as a point, negative when the text begins with "-"
// (what stood in front of a later "-" is dropped); 0 for "" and "-".
double wartoscPrzyWyjsciu(const std::string& text, const Separatory& sep);

// Whether a typed decimal separator may go in over the marked range {s, e}:
// only when no separator would stay outside it (always when `po` is 0).
bool separatorMiesci(const std::string& text, long s, long e, const std::string& przecinek, int po);

// A text with its marked range {s, e}, as an edit leaves it.
struct Edycja {
    std::string tekst;
    long s;
    long e;
};
// The minus key on `text` once its marked part is deleted (caret {s, e}): an
// empty text becomes "-" with the caret after it; otherwise a leading "-"
// goes or one is put in front, and the caret moves with the text, never
// before the start.
Edycja zmianaZnaku(const std::string& text, long s, long e);

// Whether a typed digit may go in over the marked range {s, e}: the caret in
// an integer part with room, room left in the whole text, or a marked part
// (not just a separator or the sign) that the digit replaces. `pomijane` are
// the characters, besides the thousands separators, that the count of the
// text's digits leaves out.
bool cyfraMiesci(const std::string& text, long s, long e, const Separatory& sep, int przed, int po,
                 std::string_view pomijane);

// Whether the clipboard's `pasted` text may replace the marked range {s, e}
// of `text`: it must be a number other than 0 that leaves at most one decimal
// separator (none when `po` is 0) and at most `przed` digits in front of it; a
// minus sign is refused when `minus` is false.
bool wklejenieMiesci(const std::string& pasted, const std::string& text, long s, long e, const Separatory& sep,
                     bool minus, int przed, int po);
// Whether the clipboard holds a text that `wklejenieMiesci` lets in.
bool schowekMiesci(const std::string& text, long s, long e, const Separatory& sep, bool minus, int przed, int po);

// The entry mask of `Ustaw` (IMPrzed, IMPo, ZMD, Dlugosc, ...): each NIL argument takes its default.
struct Maska {
    Value przed, po, zmd, dlugosc;
};
Maska maska(const Value& przed, const Value& po, const Value& zmd, const Value& dlugosc);

}  // namespace tekstliczby
}  // namespace kad
