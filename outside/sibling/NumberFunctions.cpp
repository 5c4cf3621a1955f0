// Decimal rounding over the shortest text that reads back as the number.
#include "outside/sibling/NumberFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"

namespace kad {

namespace {

// Works on decimal digits rather than on the binary value: shortestDigits splits a number into
// text, directed cuts and carries on that text, and strtod turns it back. The upward and downward
// roundings differ just in the sign for which they ask directed to move away from zero. Zaokraglij
// goes to the runtime's Round instead.
constexpr int kMaxDecimals = 10;

// The shortest fixed-point text of |n| that reads back as n: {whole, fraction}.
std::pair<std::string, std::string> shortestDigits(double n) {
    // Room for any double in fixed notation: the largest has 309 whole digits, and the smallest
    // needs over 320 decimals.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(n), std::chars_format::fixed);
    std::string text(buf, ec == std::errc() ? end : buf);
    const auto dot = text.find('.');
    if (dot == std::string::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// Adds one unit in the last place of a digit string.
std::string incremented(std::string digits) {
    // The carry runs leftwards through the nines: "199" becomes "200", and "99" grows to "100".
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Cuts |n| to `decimals` places and moves one unit away from zero when awayFromZero
// and anything non-zero was cut.
double directed(double n, int decimals, bool awayFromZero) {
    if (!std::isfinite(n)) return n;
    // Negative decimals count as 0, so this does not round to tens or hundreds.
    decimals = std::clamp(decimals, 0, 20);
    auto [whole, fraction] = shortestDigits(n);
    if (static_cast<int>(fraction.size()) <= decimals) return n;
    const bool cutSomething = fraction.find_first_not_of('0', static_cast<std::size_t>(decimals)) != std::string::npos;
    // The digits are joined without the point so that a carry can cross it: 9.996 upwards to 2
    // places gives "999", then "1000", then "10.00".
    std::string digits = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (cutSomething && awayFromZero) digits = incremented(digits);
    // Counted from the right, because a carry may have added a digit at the front.
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = (n < 0 ? "-" : "") + digits.substr(0, point);
    if (decimals > 0) text += "." + digits.substr(point);
    const double r = std::strtod(text.c_str(), nullptr);
    // Turns a negative zero into a plain one: -0.004 upwards to 2 places reads back from "-0.00".
    return r == 0 ? 0.0 : r;
}

}  // namespace

double Zaokraglij(double n, int decimals) { return Round(n, decimals); }
// Upwards means away from zero just for positive numbers; for negative ones the cut is enough:
// -2.341 to 2 places gives -2.34 here and -2.35 in ZaokraglijWDol.
double ZaokraglijWGore(double n, int decimals) { return directed(n, decimals, n > 0); }
double ZaokraglijWDol(double n, int decimals) { return directed(n, decimals, n < 0); }

int MinimalnaIloscMiejscPoPrzecinku(const std::vector<double>& numbers) {
    int most = 0;
    for (double n : numbers) {
        if (!std::isfinite(n)) continue;
        most = std::max(most, static_cast<int>(shortestDigits(n).second.size()));
    }
    // The cap matters for results of arithmetic: 0.1 + 0.2 reads as 0.30000000000000004, which has
    // 17 decimals. An empty list gives 0.
    return std::min(most, kMaxDecimals);
}

namespace {

int decimalsArg(const Value& v) { return static_cast<int>(v.toNumber(0)); }

// Looks one level deep: arrays inside an array and values that are not numbers are passed over.
void collectNumbers(const Value& v, std::vector<double>& out) {
    if (v.isNumber()) out.push_back(v.asNumber());
    if (v.isArray())
        for (const Value& e : v.asArray()->items())
            if (e.isNumber()) out.push_back(e.asNumber());
}

}  // namespace

KAD_FUNCTION(Zaokraglij) { return Zaokraglij(arg(a, 0).toNumber(), decimalsArg(arg(a, 1))); }
KAD_FUNCTION(ZaokraglijWGore) { return ZaokraglijWGore(arg(a, 0).toNumber(), decimalsArg(arg(a, 1))); }
KAD_FUNCTION(ZaokraglijWDol) { return ZaokraglijWDol(arg(a, 0).toNumber(), decimalsArg(arg(a, 1))); }
KAD_FUNCTION(MinimalnaIloscMiejscPoPrzecinku) {
    std::vector<double> numbers;
    for (const Value& v : a) collectNumbers(v, numbers);
    return MinimalnaIloscMiejscPoPrzecinku(numbers);
}

}  // namespace kad
