// The text rules the number field and the number cell editor share: the
// separators read from the user's settings, the grouped display form, the
// normalised edit text, the read-back of a text and the test of a paste. Each
// caller passes its own separators and picture, so the class variables of
// either class stay its own.
#pragma once

#include <string>
#include <string_view>

namespace kad {

struct DecimalText;

namespace tekstliczby {

struct Separatory {
    std::string przecinek;  // the decimal separator
    std::string tysiac;     // the thousands separator, never "," or "."
};

// The separators of the user's settings: a thousands separator of "," or "."
// becomes a blank, since the edit form turns both marks into the decimal
// separator and the text would no longer read as the value shown.
Separatory zUstawien();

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
// Whether the clipboard's `pasted` text may replace the marked range {s, e}
// of `text`: it must be a number other than 0 that leaves at most one decimal
// separator (none when `po` is 0) and at most `przed` digits in front of it; a
// minus sign is refused when `minus` is false.
bool wklejenieMiesci(const std::string& pasted, const std::string& text, long s, long e, const Separatory& sep,
                     bool minus, int przed, int po);

}  // namespace tekstliczby
}  // namespace kad
