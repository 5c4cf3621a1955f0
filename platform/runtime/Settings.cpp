// The settings live in atomics and one reader-writer lock, so the hot reads (the
// exact flag on every comparison) cost one atomic load and never block.
#include "platform/runtime/Settings.h"

#include <algorithm>
#include <atomic>
#include <clocale>
#include <mutex>
#include <shared_mutex>

#include "platform/text/CodePage.h"

namespace kad {
namespace {

// The three flags are independent of each other and of the texts below, so a relaxed load is
// enough: a reader gets either the old or the new value, and nothing else has to be in step with
// it.
std::atomic<bool> gExact{false};
std::atomic<int> gEpoch{2000};
std::atomic<int> gDecimals{2};

// The lock guards the other fields. They change under the exclusive lock and leave the getters as
// copies taken under the shared one, so a caller keeps no reference into them.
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

// The Unicode spaces other than the no-break space, in UTF-8: 852 has none of
// them, and a separator that arrived as "?" would read as part of a number.
constexpr std::string_view kOtherSpaces[] = {
    "\xE1\x9A\x80",                                                    // U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",  // U+2000..
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",                 // ..U+200A
    "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",                 // U+202F, U+205F, U+3000
};

// The caller must hold the exclusive lock, since this overwrites both separators and the flag. An
// empty decimal point becomes "."; an empty thousands separator stays empty.
void readLocale(TextSettings& s) {
    const std::lconv* lc = std::localeconv();
    s.decimal = Settings::fromLocaleText(lc ? lc->decimal_point : "");
    s.thousands = Settings::fromLocaleText(lc ? lc->thousands_sep : "");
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
    // Tested again because another thread may have filled in or set the separators between the
    // release of the shared lock and this one; without the test, values from setSeparators could
    // be overwritten by the locale's.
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
    // Marks the separators as known, so that a later first read does not replace them with the
    // locale's. Both texts are stored as given, with no conversion and no default for an empty
    // one.
    s.separatorsKnown = true;
}

std::string Settings::fromLocaleText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        // Matching at each byte cannot hit the middle of a character, because every listed space
        // starts with a UTF-8 lead byte. The French "\xE2\x80\xAF" thus becomes one blank, while
        // other characters are copied byte by byte.
        const auto space = std::find_if(std::begin(kOtherSpaces), std::end(kOtherSpaces),
                                        [&](std::string_view sp) { return utf8.starts_with(sp); });
        const std::size_t taken = space == std::end(kOtherSpaces) ? 1 : space->size();
        if (space == std::end(kOtherSpaces))
            text += utf8.front();
        else
            text += ' ';
        utf8.remove_prefix(taken);
    }
    // Pure ASCII reads the same in both code pages, so the conversion runs only when a high byte
    // is left.
    for (unsigned char c : text)
        if (c >= 0x80) return convert(text, CodePage::Utf8, CodePage::Cp852);
    return text;
}

void Settings::useLocaleSeparators() {
    TextSettings& s = texts();
    std::unique_lock write(s.lock);
    readLocale(s);
}

}  // namespace kad
