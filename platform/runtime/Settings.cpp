// The settings live in atomics and one reader-writer lock, so the hot reads (the
// exact flag on every comparison) cost one atomic load and never block.
#include "platform/runtime/Settings.h"

#include <atomic>
#include <clocale>
#include <mutex>
#include <shared_mutex>

#include "platform/text/CodePage.h"

namespace kad {
namespace {

std::atomic<bool> gExact{false};
std::atomic<int> gEpoch{2000};
std::atomic<int> gDecimals{2};

struct TextSettings {
    std::shared_mutex lock;
    std::string dateFormat = "dd.mm.yyyy";
    bool separatorsKnown = false;
    std::string decimal;
    std::string thousands;
};

TextSettings& texts() {
    static TextSettings s;
    return s;
}

// localeconv() answers in the locale's own encoding; Linux locales are UTF-8, so
// anything beyond ASCII (the no-break space of pl_PL) is converted to 852.
std::string from852Locale(const char* s) {
    const std::string raw = s ? s : "";
    for (unsigned char c : raw)
        if (c >= 0x80) return convert(raw, CodePage::Utf8, CodePage::Cp852);
    return raw;
}

void readLocale(TextSettings& s) {
    const std::lconv* lc = std::localeconv();
    s.decimal = from852Locale(lc ? lc->decimal_point : nullptr);
    s.thousands = from852Locale(lc ? lc->thousands_sep : nullptr);
    if (s.decimal.empty()) s.decimal.assign(1, '.');
    s.separatorsKnown = true;
}

TextSettings& withSeparators() {
    TextSettings& s = texts();
    {
        std::shared_lock read(s.lock);
        if (s.separatorsKnown) return s;
    }
    std::unique_lock write(s.lock);
    if (!s.separatorsKnown) readLocale(s);
    return s;
}

}  // namespace

bool Settings::exact() { return gExact.load(std::memory_order_relaxed); }
void Settings::setExact(bool on) { gExact.store(on); }

std::string Settings::dateFormat() {
    std::shared_lock read(texts().lock);
    return texts().dateFormat;
}

void Settings::setDateFormat(std::string format) {
    std::unique_lock write(texts().lock);
    texts().dateFormat = std::move(format);
}

int Settings::epoch() { return gEpoch.load(std::memory_order_relaxed); }
void Settings::setEpoch(int firstYear) { gEpoch.store(firstYear); }

int Settings::decimals() { return gDecimals.load(std::memory_order_relaxed); }
void Settings::setDecimals(int n) { gDecimals.store(n < 0 ? 0 : n); }

std::string Settings::decimalSeparator() {
    TextSettings& s = withSeparators();
    std::shared_lock read(s.lock);
    return s.decimal;
}

std::string Settings::thousandsSeparator() {
    TextSettings& s = withSeparators();
    std::shared_lock read(s.lock);
    return s.thousands;
}

void Settings::setSeparators(std::string decimal, std::string thousands) {
    TextSettings& s = texts();
    std::unique_lock write(s.lock);
    s.decimal = std::move(decimal);
    s.thousands = std::move(thousands);
    s.separatorsKnown = true;
}

void Settings::useLocaleSeparators() {
    TextSettings& s = texts();
    std::unique_lock write(s.lock);
    readLocale(s);
}

}  // namespace kad
