#include "fields/TekstLiczby.h"

#include <algorithm>

#include "outside/sibling/NumberFunctions.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"

namespace kad::tekstliczby {

Separatory zUstawien() {
    std::string decimal = Settings::decimalSeparator();
    std::string thousands = Settings::thousandsSeparator();
    if (thousands == "," || thousands == ".") thousands = " ";
    if (thousands.empty()) thousands = " ";
    if (decimal.empty()) decimal = ",";
    if (decimal == thousands) {
        thousands = " ";
        if (decimal == thousands) decimal = ",";
    }
    return {decimal, thousands};
}

long ile(std::string_view text, std::string_view what) {
    if (what.empty()) return 0;
    long n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

long ilePoza(const std::string& text, std::string_view what, long s, long e) {
    return ile(Left(text, s - 1), what) + ile(SubStr(text, e), what);
}

std::string cyfry(const DecimalText& d, int decimals, const Separatory& sep) {
    std::string out;
    const std::size_t digits = d.whole.size();
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out += sep.tysiac;
        out += d.whole[i];
    }
    if (decimals > 0) out += sep.przecinek + d.fraction;
    return out;
}

std::string zZerami(double v, int width) {
    const DecimalText whole = roundedDecimal(v, 0);
    const long pad = std::max(0L, static_cast<long>(width) - static_cast<long>(whole.whole.size()));
    return (whole.negative ? "-" : "") + Replicate("0", pad) + whole.whole;
}

std::string edycyjny(const std::string& text, const std::string& przecinek, int po) {
    std::string t;
    for (const char c : text) {
        if (c == ',' || c == '.')
            t += przecinek;
        else if (c == '-' && !t.empty())
            continue;
        else
            t += c;
    }
    if (const std::size_t at = t.find(przecinek); !przecinek.empty() && at != std::string::npos)
        t = t.substr(0, std::min(t.size(), at + przecinek.size() + static_cast<std::size_t>(std::max(0, po))));
    return t;
}

double wartosc(const std::string& text, const Separatory& sep, int po) {
    std::string t = sep.tysiac.empty() ? text : StrTran(text, sep.tysiac);
    if (!sep.przecinek.empty()) t = StrTran(t, sep.przecinek, ".");
    return Zaokraglij(Val(t), std::max(0, po));
}

bool wklejenieMiesci(const std::string& pasted, const std::string& text, long s, long e, const Separatory& sep,
                     bool minus, int przed, int po) {
    std::string p;
    for (const char c : pasted) {
        if (c == '-' && !minus)
            p += 'X';
        else if (c == ',' || c == '.')
            p += sep.przecinek;
        else
            p += c;
    }
    if (!sep.tysiac.empty()) p = StrTran(p, sep.tysiac);
    const long inPaste = ile(p, sep.przecinek);
    long n = inPaste > 1 ? 2 : inPaste;
    if (!text.empty()) n += ilePoza(text, sep.przecinek, s, e);
    const std::string after = Left(text, s - 1) + p + SubStr(text, e);
    const std::size_t at = sep.przecinek.empty() ? std::string::npos : after.find(sep.przecinek);
    const long l = at == std::string::npos ? static_cast<long>(after.size()) : static_cast<long>(at);
    if (po == 0 && n != 0) n = 2;
    return !(Val(p) == 0 || n >= 2 || l > przed);
}

}  // namespace kad::tekstliczby
