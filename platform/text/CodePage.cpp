// Conversions between 852, 1250, ISO-8859-2 and UTF-8. All tables are built at
// compile time from the Unicode data of CodePageTables.h: a byte table for
// every pair of single-byte pages, a UTF-8 form for every byte, and a sorted
// reverse table per page for UTF-8 input.
#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/text/CodePageTables.h"

namespace kad {
namespace {

// Turns the Unicode data of three single-byte pages into lookup tables and serves the conversions
// from them. The upper halves give each byte its character, the sorted reverse tables give a
// character its byte, and the two combined produce the byte tables for every pair of pages. At run
// time convert() picks a table by source and target; only input in UTF-8 and fromUnicode() still
// search a reverse table. All tables are constant, so calls share no changing state.
constexpr int kSingleBytePages = 3;  // Cp852, Cp1250, Iso8859_2, in enum order

// Relies on the enum order Cp852, Cp1250, Iso8859_2. Utf8 gives 3, one past the tables, so callers
// must deal with it first.
constexpr int pageIndex(CodePage page) {
    return static_cast<int>(page);
}

constexpr const char16_t* highHalf(int page) {
    switch (page) {
        case 0:
            return detail::kHighHalf852;
        case 1:
            return detail::kHighHalf1250;
        default:
            return detail::kHighHalfIso8859_2;
    }
}

// The lower 128 bytes are ASCII in all three pages, so the tables hold only the upper half: byte
// 0xBF reads entry 0x3F.
constexpr char32_t unicodeOf(int page, std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{highHalf(page)[byte - 0x80]};
}

struct ReverseEntry {
    char16_t ch;
    std::uint8_t byte;
};
using ReverseTable = std::array<ReverseEntry, 128>;

constexpr ReverseTable makeReverse(int page) {
    ReverseTable table{};
    for (int i = 0; i < 128; ++i) table[i] = {highHalf(page)[i], static_cast<std::uint8_t>(0x80 + i)};
    // Entries start in byte order; lookup() needs them ordered by character for its binary search.
    std::sort(table.begin(), table.end(), [](const ReverseEntry& a, const ReverseEntry& b) { return a.ch < b.ch; });
    return table;
}

constexpr std::array<ReverseTable, kSingleBytePages> kReverse = {makeReverse(0), makeReverse(1), makeReverse(2)};

// Sorting puts equal characters side by side, so comparing neighbours finds any duplicate. No
// entry may be below 0x80 either, because lookup() answers those without consulting the table. The
// loop starts at 1, which leaves the first entry to the final return.
constexpr bool hasDistinctCharacters(const ReverseTable& table) {
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i - 1].ch == table[i].ch || table[i].ch < 0x80) return false;
    return table[0].ch >= 0x80;
}
static_assert(hasDistinctCharacters(kReverse[0]) && hasDistinctCharacters(kReverse[1]) &&
              hasDistinctCharacters(kReverse[2]));

// Gives the byte as 0 to 255, or -1 for a character the page lacks; an int is needed to keep -1
// apart from byte 0xFF.
constexpr int lookup(int page, char32_t ch) {
    if (ch < 0x80) return static_cast<int>(ch);
    const ReverseTable& table = kReverse[page];
    auto it =
        std::lower_bound(table.begin(), table.end(), ch, [](const ReverseEntry& e, char32_t c) { return e.ch < c; });
    // lower_bound stops at the first entry not below ch, which may be a different character, so
    // equality has to be checked.
    if (it == table.end() || it->ch != ch) return -1;
    return it->byte;
}

// Best fit between single-byte pages, for the characters that Windows-1250
// has and 852 (or ISO-8859-2) lacks:
//   „ U+201E, ” U+201D, “ U+201C  ->  '"'
//   ‚ U+201A, ‘ U+2018, ’ U+2019  ->  '\''
//   – U+2013, — U+2014            ->  '-'
// Everything else without a form on the other side becomes '?': in 1250 -> 852
// € … † ‡ ‰ ‹ › • ™ ¦ © ® ± µ ¶ · and the undefined bytes; in 852 -> 1250 the
// box drawing and block characters. UTF-8 input gets no best fit (exact).
constexpr int bestFit(char32_t ch) {
    switch (ch) {
        case U'\u201E':
        case U'\u201D':
        case U'\u201C':
            return '"';
        case U'\u201A':
        case U'\u2018':
        case U'\u2019':
            return '\'';
        case U'\u2013':
        case U'\u2014':
            return '-';
        default:
            return -1;
    }
}

using ByteTable = std::array<std::uint8_t, 256>;

// Tries the exact character first, then the best fit, then '?'. For 1250 byte 0x84 the character
// is U+201E; 852 has no byte for it, so lookup() gives -1 and bestFit() supplies '"'.
constexpr ByteTable makeByteTable(int from, int to) {
    ByteTable table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t ch = unicodeOf(from, static_cast<std::uint8_t>(b));
        int target = lookup(to, ch);
        if (target < 0) target = bestFit(ch);
        if (target < 0) target = kReplacementChar;
        table[b] = static_cast<std::uint8_t>(target);
    }
    return table;
}

// Indexed as [from][to]. Where both are equal each byte maps to itself, because a page's
// characters are distinct.
constexpr std::array<std::array<ByteTable, kSingleBytePages>, kSingleBytePages> makeByteTables() {
    std::array<std::array<ByteTable, kSingleBytePages>, kSingleBytePages> tables{};
    for (int from = 0; from < kSingleBytePages; ++from)
        for (int to = 0; to < kSingleBytePages; ++to) tables[from][to] = makeByteTable(from, to);
    return tables;
}

constexpr auto kByteTables = makeByteTables();
constexpr const ByteTable& kAnsiToOem = kByteTables[1][0];
constexpr const ByteTable& kOemToAnsi = kByteTables[0][1];

// The pairs the system relies on (15.108's drop fix-up is a no-op with them).
static_assert(kAnsiToOem[0xBF] == 0xBE && kOemToAnsi[0xBE] == 0xBF);  // ż
static_assert(kAnsiToOem[0xCA] == 0xA8 && kOemToAnsi[0xA8] == 0xCA);  // Ę
// Best fit works one way only: „ becomes a plain '"', and converting back leaves it a '"'.
static_assert(kAnsiToOem[0x84] == '"' && kAnsiToOem[0x96] == '-');    // „ –

// The bytes are not a terminated string; only the first `length` of them count.
struct Utf8Form {
    std::uint8_t length;
    char bytes[3];  // every character of the three pages lies in the BMP
};
using Utf8Table = std::array<Utf8Form, 256>;

constexpr Utf8Table makeUtf8Table(int page) {
    Utf8Table table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t ch = unicodeOf(page, static_cast<std::uint8_t>(b));
        Utf8Form& form = table[b];
        if (ch < 0x80) {
            form = {1, {static_cast<char>(ch), 0, 0}};
        } else if (ch < 0x800) {
            // Example: ż is U+017C, giving 0xC0 | 5 and 0x80 | 0x3C, that is C5 BC.
            form = {2, {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F)), 0}};
        } else {
            // Example: „ is U+201E, giving E2 80 9E.
            form = {3,
                    {static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (ch & 0x3F))}};
        }
    }
    return table;
}

constexpr std::array<Utf8Table, kSingleBytePages> kUtf8Tables = {makeUtf8Table(0), makeUtf8Table(1), makeUtf8Table(2)};

std::string mapBytes(std::string_view text, const ByteTable& table) {
    std::string out(text.size(), '\0');
    // The cast to an unsigned byte matters: where char is signed, bytes from 0x80 up would become
    // negative indexes.
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(table[static_cast<std::uint8_t>(text[i])]);
    return out;
}

std::string toUtf8(std::string_view text, const Utf8Table& table) {
    std::string out;
    // Only an estimate: a byte can grow to three, and the string then reallocates as needed.
    out.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        const Utf8Form& form = table[static_cast<std::uint8_t>(c)];
        out.append(form.bytes, form.length);
    }
    return out;
}

std::string fromUtf8(std::string_view text, int page) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = 0;
        const long ch = detail::decodeUtf8(text, pos, length);
        // The loop ends only because every step consumes at least one byte, malformed input
        // included. As each step writes exactly one byte, the output never outgrows the reserved
        // size.
        assert(length >= 1 && pos + length <= text.size());
        // A negative result marks a malformed sequence and must not reach lookup() as a character.
        const int byte = ch < 0 ? -1 : lookup(page, static_cast<char32_t>(ch));
        out.push_back(byte < 0 ? kReplacementChar : static_cast<char>(byte));
        pos += length;
    }
    return out;
}

}  // namespace

std::string convert(std::string_view text, CodePage from, CodePage to) {
    // This test comes first so that the branches below see at most one Utf8, which keeps
    // pageIndex() within the tables. UTF-8 to UTF-8 is a plain copy: malformed sequences stay as
    // they are.
    if (from == to) return std::string(text);
    if (to == CodePage::Utf8) return toUtf8(text, kUtf8Tables[pageIndex(from)]);
    if (from == CodePage::Utf8) return fromUtf8(text, pageIndex(to));
    return mapBytes(text, kByteTables[pageIndex(from)][pageIndex(to)]);
}

std::string ConvToOemCP(std::string_view ansi1250) {
    return mapBytes(ansi1250, kAnsiToOem);
}

std::string ConvToAnsiCP(std::string_view oem852) {
    return mapBytes(oem852, kOemToAnsi);
}

std::uint8_t oemFromAnsi(std::uint8_t ansi1250) {
    return kAnsiToOem[ansi1250];
}

std::uint8_t ansiFromOem(std::uint8_t oem852) {
    return kOemToAnsi[oem852];
}

char32_t toUnicode(CodePage page, std::uint8_t byte) {
    assert(page != CodePage::Utf8);
    // Takes effect where assert is compiled out, and keeps index 3 away from the page data.
    if (page == CodePage::Utf8) return byte < 0x80 ? char32_t{byte} : U'\uFFFD';
    return unicodeOf(pageIndex(page), byte);
}

int fromUnicode(CodePage page, char32_t ch) {
    assert(page != CodePage::Utf8);
    if (page == CodePage::Utf8) return ch < 0x80 ? static_cast<int>(ch) : -1;
    // Exact match only, without best fit: U+201E gives -1 for 852, although the byte tables turn
    // it into '"'.
    return lookup(pageIndex(page), ch);
}

}  // namespace kad
