// Process-wide settings of the runtime that the system reads everywhere and
// changes rarely: the exact text comparison flag, the date format and its century
// window, the default decimals of Str(), and the locale's number separators.
// Reads are safe from any thread; tests set what they need and restore it.
#pragma once

#include <string>
#include <string_view>

namespace kad {

class Settings {
public:
    // SET EXACT: off by default, so plain "=" compares over the right operand's length.
    static bool exact();
    static void setExact(bool on);

    // The date picture DToC and CToD follow, "dd.mm.yyyy" until the system sets one.
    static std::string dateFormat();
    static void setDateFormat(std::string format);

    // SET EPOCH: a two-digit year reads as the year of epoch..epoch+99 ending in it.
    static int epoch();
    static void setEpoch(int firstYear);

    // SET DECIMALS: the decimals Str() gives a fraction when none are asked for.
    static int decimals();
    static void setDecimals(int n);

    // The locale's decimal and thousands separators as 852 text, read from
    // localeconv() on first use unless a test or the host set them.
    static std::string decimalSeparator();
    static std::string thousandsSeparator();
    static void setSeparators(std::string decimal, std::string thousands);
    static void useLocaleSeparators();
    // A text of the locale (UTF-8, as Linux locales are) in 852: the no-break
    // space becomes 852's own (0xFF), every other Unicode space a blank.
    static std::string fromLocaleText(std::string_view utf8);
};

// The exact flag, for the comparison code that consults it on every "=".
inline bool exactComparison() { return Settings::exact(); }

}  // namespace kad
