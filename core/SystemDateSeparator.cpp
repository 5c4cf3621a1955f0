// SystemDateSeparator: the first character between the fields of the locale's
// date format ("%d.%m.%Y" gives ".").
#include "core/SystemDateSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <mutex>

namespace kad {

namespace {

std::mutex lock;
std::string overridden;

std::string fromLocale() {
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return ".";
    const std::string format = nl_langinfo_l(D_FMT, loc);
    freelocale(loc);
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        const std::size_t next = i + 2;
        if (next < format.size() && format[next] != '%') return std::string(1, format[next]);
        ++i;
    }
    return ".";
}

}  // namespace

std::string systemDateSeparator() {
    {
        std::lock_guard lk(lock);
        if (!overridden.empty()) return overridden;
    }
    static const std::string fromOs = fromLocale();
    return fromOs;
}

void setSystemDateSeparator(std::string separator) {
    std::lock_guard lk(lock);
    overridden = std::move(separator);
}

}  // namespace kad
