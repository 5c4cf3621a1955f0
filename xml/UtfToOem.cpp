// UTF-8 to code page 852: the row table and the one-pass decoder over it.
// The rows are the conversion's definition; the decoder finds each row's
// occurrences in one scan and, because a row works on the text as the earlier
// rows left it, re-examines the last few output bytes after every replacement:
// bytes a row produced may complete a later row's search bytes together with
// their neighbours (Ô Ç ô becomes E2 80 93 and then "-"; "&#" "&#178;" "61;"
// becomes "&#261;" and then ą). Every output byte remembers the rank of the row
// that made it, and a completed pattern converts only when its row comes after
// all of those, which is exactly when the ordered passes would convert it.
#include "xml/UtfToOem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/CodePage.h"
#include "xml/Utf8.h"

namespace kad {
namespace {

// The character's own byte: the published code page 852 table, in which Ň is
// 0xD5; the system gives 0xD5 to the euro sign as well.
std::string oemOf(char32_t cp) {
    if (cp == 0x20AC) return "\xD5";
    const int b = fromUnicode(CodePage::Cp852, cp);
    assert(b >= 0);
    return std::string(1, static_cast<char>(b));
}

struct RowList {
    std::vector<UtfToOemRow> rows;
    void add(std::string search, std::string replace, int stage) {
        rows.push_back({std::move(search), std::move(replace), stage});
    }
    void ownBytes(std::initializer_list<char32_t> cps) {
        for (char32_t cp : cps) add(utf8Of(cp), oemOf(cp), 4);
    }
    void to(char32_t cp, std::string replace) { add(utf8Of(cp), std::move(replace), 4); }
};

// The bytes of code page 852 with a character that only the encoder's
// tables give: box drawing, blocks, ¬ ¤ đ Đ Ŕ ŕ and the accents and signs.
const std::vector<std::uint8_t>& writerOnlyBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> v{0xAA};
        for (auto [lo, hi] : {std::pair{0xB0, 0xB4}, {0xB9, 0xBC}, {0xBF, 0xC5}, {0xC8, 0xD1}, {0xD9, 0xDC}})
            for (int b = lo; b <= hi; ++b) v.push_back(static_cast<std::uint8_t>(b));
        for (int b : {0xDF, 0xE8, 0xEA, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF6, 0xF7, 0xF9, 0xFA, 0xFE})
            v.push_back(static_cast<std::uint8_t>(b));
        return v;
    }();
    return bytes;
}

void addStage3(RowList& l) {
    static constexpr std::string_view letters = "nseoalzcNSEOALZC";
    static constexpr char32_t polish[] = {0x144, 0x15B, 0x119, 0xF3,  0x105, 0x142, 0x17A, 0x107,
                                          0x143, 0x15A, 0x118, 0xD3,  0x104, 0x141, 0x179, 0x106};
    for (const char* mark : {"\xCC\x81", "\xCC\xA8"})
        for (std::size_t i = 0; i < letters.size(); ++i) l.add(std::string(1, letters[i]) + mark, oemOf(polish[i]), 3);
}

void addStage4(RowList& l) {
    l.ownBytes({0x15B, 0x119, 0xF3, 0x105, 0x142, 0x17C, 0x17A, 0x107, 0x144});  // 4a
    l.ownBytes({0x118, 0xD3, 0x104, 0x15A, 0x141, 0x17B, 0x179, 0x106, 0x143});  // 4b
    l.ownBytes({0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC});                      // 4c
    l.ownBytes({0x150, 0x151, 0x170, 0x171, 0xDA, 0xFA});                        // 4d
    l.ownBytes({0xC7, 0xE7, 0x160, 0x161, 0x10C, 0x10D, 0xC1, 0xE1, 0xD4, 0xF4});  // 4e
    l.to(0x16A, "U");                                                            // 4f
    l.to(0x16B, "u");
    l.ownBytes({0xCB, 0xEB, 0x15E, 0x15F, 0x10E, 0x10F});  // 4g
    l.to(0x116, "&#278;");                                 // 4h: finished by stage 5
    l.to(0x117, "&#279;");
    l.to(0x100, "&#256;");
    l.to(0x101, "&#257;");
    l.to(0x12A, "&#298;");
    l.to(0x12B, "&#299;");
    l.ownBytes({0xFD, 0xED, 0x11A, 0x11B, 0xC9, 0xE9, 0x17D, 0x17E});  // 4i
    l.to(0x176, oemOf(0xDD));                                          // 4j: Ŷ ŷ as Ý ý
    l.to(0x177, oemOf(0xFD));
    l.ownBytes({0x158, 0x159, 0x16E, 0x16F, 0x165, 0x164, 0x13E, 0x13D, 0x13A, 0x139, 0x148, 0x147});  // 4k
    l.ownBytes({0x102, 0x103, 0xC2, 0xE2, 0xCE, 0xEE, 0x162, 0x163});  // 4l
    l.ownBytes({0xA7});                                                // 4m
    l.ownBytes({0x20AC});                                              // 4n
    l.ownBytes({0xAB, 0xBB});                                          // 4o
    l.to(0x201E, "\"");                                                // 4p
    l.to(0x201D, "\"");
    l.to(0xAE, "R");         // 4q
    l.ownBytes({0xB0, 0xD7});  // 4r
    // 4s: what the encoder writes for the bytes that have no letter row, so
    // that whatever it writes reads back as the same byte.
    for (std::uint8_t b : writerOnlyBytes()) l.ownBytes({toUnicode(CodePage::Cp852, b)});
}

// Decimal references that become something other than the character's own byte.
const std::vector<std::pair<int, std::string>>& decimalLookAlikes() {
    static const std::vector<std::pair<int, std::string>> table = {
        {160, " "},   {161, "!"},   {162, "c"},   {163, "L"},   {165, "Y"},   {166, "|"},    {169, "c"},
        {170, "a"},   {174, "R"},   {178, "2"},   {179, "3"},   {186, "o"},   {188, "1/4"},  {189, "1/2"},
        {190, "3/4"}, {191, "?"},   {192, "A"},   {195, "A"},   {197, "A"},   {198, "AE"},   {200, "E"},
        {202, "E"},   {204, "I"},   {207, "I"},   {208, "\xD1"}, {213, "O"},  {216, "O"},    {217, "U"},
        {219, "U"},   {224, "a"},   {229, "a"},   {230, "ae"},  {232, "e"},   {234, "e"},    {236, "i"},
        {239, "i"},   {240, "o"},   {241, "n"},   {242, "o"},   {245, "o"},   {248, "o"},    {249, "u"},
        {251, "u"},   {255, "y"},   {256, "A"},   {257, "a"},   {264, "C"},   {265, "c"},    {266, "C"},
        {267, "c"},   {274, "E"},   {275, "e"},   {276, "E"},   {277, "e"},   {278, "E"},    {279, "e"},
        {284, "G"},   {285, "g"},   {286, "G"},   {287, "g"},   {288, "G"},   {289, "g"},    {290, "G"},
        {291, "g"},   {292, "H"},   {293, "h"},   {294, "H"},   {295, "h"},   {296, "I"},    {297, "i"},
        {298, "I"},   {299, "i"},   {300, "I"},   {301, "i"},   {302, "I"},   {303, "i"},    {304, "I"},
        {306, "IJ"},  {307, "ij"},  {338, "O"},   {339, "o"},   {358, "T"},   {362, "U"},    {363, "u"},
        {370, "U"},   {371, "u"},   {374, "\xED"}, {375, "\xEC"}, {376, "Y"}, {452, "DZ"},   {453, "Dz"},
        {454, "dz"},  {455, "LJ"},  {456, "Lj"},  {457, "lj"},  {458, "NJ"},  {459, "Nj"},   {460, "nj"},
        {484, "G"},   {485, "g"},   {486, "G"},   {487, "g"},   {488, "K"},   {542, "H"},    {543, "h"},
        {8221, "\""}, {8222, "\""}, {8364, "\xD5"},
    };
    return table;
}

bool ownByteDecimal(int n) {
    static constexpr int singles[] = {164, 167, 168, 171, 176, 187, 193, 194, 196, 199, 201, 203, 205, 206, 211,
                                      212, 214, 215, 218, 220, 221, 223, 225, 226, 228, 231, 233, 235, 237, 238,
                                      243, 244, 246, 247, 250, 252, 253, 313, 314, 317, 318, 327, 328, 336, 337,
                                      344, 345, 356, 357, 381, 382,
                                      // what the encoder writes for ¬ ´ ¸ Ŕ ŕ Ţ ţ
                                      172, 180, 184, 340, 341, 354, 355};
    static constexpr std::pair<int, int> ranges[] = {{258, 263}, {268, 273}, {280, 283}, {350, 353}, {366, 369}};
    for (int s : singles)
        if (s == n) return true;
    for (auto [lo, hi] : ranges)
        if (n >= lo && n <= hi) return true;
    return false;
}

void addStage5(RowList& l) {
    static constexpr char32_t hexRows[] = {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3,  0x15B, 0x17A, 0x17C,
                                           0x104, 0x106, 0x118, 0x141, 0x143, 0xD3,  0x15A, 0x179, 0x17B};
    static constexpr char digits[] = "0123456789ABCDEF";
    for (char32_t cp : hexRows) {
        std::string hex;
        for (char32_t v = cp; v; v >>= 4) hex.insert(hex.begin(), digits[v & 0xF]);
        l.add("&#x" + hex + ";", oemOf(cp), 5);
    }
    const auto& lookAlikes = decimalLookAlikes();
    auto decimal = [&](int n) {
        const std::string ref = "&#" + std::to_string(n) + ";";
        if (ownByteDecimal(n)) return l.add(ref, oemOf(static_cast<char32_t>(n)), 5);
        for (const auto& [m, r] : lookAlikes)
            if (m == n) return l.add(ref, r, 5);
    };
    for (int n = 160; n <= 543; ++n) decimal(n);
    l.add("&#39;", "'", 5);
    for (int n : {8221, 8222, 8364}) decimal(n);
    // The rest of what the encoder writes as references: the accents, box
    // drawing and blocks, in ascending order.
    std::vector<int> high;
    for (std::uint8_t b : writerOnlyBytes())
        if (const auto cp = static_cast<int>(toUnicode(CodePage::Cp852, b)); cp > 543) high.push_back(cp);
    std::sort(high.begin(), high.end());
    for (int n : high) l.add("&#" + std::to_string(n) + ";", oemOf(static_cast<char32_t>(n)), 5);
}

RowList buildRows() {
    RowList l;
    l.add("\xC2\xA0", " ", 1);
    for (int b = 0x80; b <= 0x9F; ++b) l.add(std::string("\xC2") + static_cast<char>(b), " ", 2);
    addStage3(l);
    addStage4(l);
    addStage5(l);
    l.add("\xE2\x80\x93", "-", 6);
    assert(l.rows.size() == 1 + 32 + 32 + (94 + 44) + 18 + (184 + 7 + 34) + 1);
    return l;
}

using Rank = std::uint16_t;  // 0: the byte came from the input

inline bool isCont(std::uint8_t b) { return b >= 0x80 && b <= 0xBF; }
// The lead bytes of the two-byte search bytes: C2 to C5, and CB of the accents.
constexpr bool isLead2(std::uint8_t b) { return (b >= 0xC2 && b <= 0xC5) || b == 0xCB; }

// Where each row's search bytes are found: by their lead byte and what follows.
struct Tables {
    std::vector<UtfToOemRow> rows;
    std::array<std::array<Rank, 64>, 10> two{};    // lead C2..CB, continuation
    std::array<std::array<Rank, 64>, 64> three{};  // E2, two continuations
    std::array<std::array<Rank, 2>, 128> mark{};   // ASCII letter, acute / ogonek
    std::array<Rank, 0x180> hex{};
    std::array<Rank, 9633> dec{};

    const std::string& replacement(Rank r) const { return rows[r - 1].replace; }

    void index(const std::string& s, Rank r) {
        const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
        if (s[0] == '&') {
            const bool isHex = s[2] == 'x';
            const int v = std::stoi(s.substr(isHex ? 3 : 2), nullptr, isHex ? 16 : 10);
            (isHex ? hex[v] : dec[v]) = r;
        } else if (s.size() == 2) {
            two[b(0) - 0xC2][b(1) - 0x80] = r;
        } else if (b(0) == 0xE2) {
            three[b(1) - 0x80][b(2) - 0x80] = r;
        } else {
            mark[b(0)][b(2) == 0x81 ? 0 : 1] = r;
        }
    }
};

const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        t.rows = buildRows().rows;
        for (std::size_t i = 0; i < t.rows.size(); ++i) t.index(t.rows[i].search, static_cast<Rank>(i + 1));
        return t;
    }();
    return t;
}

// Byte classes of the scan: everything else is copied as it comes. Break
// (line feed, carriage return, tab) is a class only in the parser's form,
// which folds them into spaces.
enum : std::uint8_t { Plain, Amp, Lead2, Lead3, Mark, Break };

constexpr std::array<std::uint8_t, 256> classTable(bool fold) {
    std::array<std::uint8_t, 256> c{};
    c['&'] = Amp;
    for (int b = 0xC2; b <= 0xCB; ++b)
        if (isLead2(static_cast<std::uint8_t>(b))) c[b] = Lead2;
    c[0xE2] = Lead3;
    c[0xCC] = Mark;
    if (fold) c['\r'] = c['\n'] = c['\t'] = Break;
    return c;
}
constexpr auto kClass = classTable(false);
constexpr auto kFoldClass = classTable(true);

// Whether any of eight bytes needs more than a copy: a byte above 0x7F, an
// ampersand, and, folding, a byte below 0x0E (the breaks among them).
template <bool Fold>
[[gnu::always_inline]] inline bool special(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const std::uint64_t amp = w ^ (ones * '&');
    std::uint64_t s = (w | ((amp - ones) & ~amp)) & highs;
    if constexpr (Fold) s |= (w - ones * 0x0E) & ~w & highs;
    return s != 0;
}

// The length of the run of Plain bytes at the start of s.
template <bool Fold>
std::size_t plainRun(const char* s, std::size_t n) {
    const auto& cls = Fold ? kFoldClass : kClass;
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, s + i, 8);
        if (special<Fold>(w)) break;
    }
    while (i < n && cls[static_cast<std::uint8_t>(s[i])] == Plain) ++i;
    return i;
}

// The row of the reference spelled at the start of s, exactly as a row writes
// it (capital hexadecimal digits, no leading zero, the semicolon), and its length.
Rank referenceRow(const Tables& t, std::string_view s, std::size_t& length) {
    if (s.size() < 5 || s[1] != '#') return 0;
    const bool isHex = s[2] == 'x';
    std::size_t i = isHex ? 3 : 2;
    const std::size_t first = i;
    int v = 0;
    for (; i < s.size() && i - first < 5; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (isHex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = v * (isHex ? 16 : 10) + d;
    }
    if (i == first || i - first > 4 || i >= s.size() || s[i] != ';' || s[first] == '0') return 0;
    length = i + 1;
    if (isHex) return v < static_cast<int>(t.hex.size()) ? t.hex[v] : 0;
    return v < static_cast<int>(t.dec.size()) ? t.dec[v] : 0;
}

// Writes into a buffer with room for the input and 16 bytes more: no row's
// replacement is longer than its search bytes except the six of stage 4h, whose
// reference becomes one letter again as soon as it is written.
class Decoder {
public:
    Decoder(const Tables& t, char* out, std::size_t at, std::vector<std::uint32_t>* quotes)
        : t_(t), out_(out), n_(at), quotes_(quotes) {}

    std::size_t size() const { return n_; }
    void resize(std::size_t n) { n_ = n; }
    // No byte this decoder wrote lies within reach of the output's end at n:
    // input bytes can be copied as they come.
    bool quietAt(std::size_t n) const { return !count_ || producedAt(count_ - 1).pos + kReach < n; }

    void raw(const char* bytes, std::size_t k) {
        std::size_t i = 0;
        for (; i < k && recentlyProduced(); ++i) {
            out_[n_++] = bytes[i];
            if (mayComplete(bytes[i])) chain();
        }
        std::memcpy(out_ + n_, bytes + i, k - i);
        n_ += k - i;
    }
    void raw(char c) { raw(&c, 1); }

    void row(Rank r) {
        for (char c : t_.replacement(r)) {
            out_[n_++] = c;
            if (c == '"' && quotes_) quotes_->push_back(static_cast<std::uint32_t>(n_ - 1));
            produce(n_ - 1, r);
            chain();
        }
    }

    // The input letter just copied becomes a Polish letter with its mark.
    void replaceLastLetter(Rank r) {
        truncate(n_ - 1);
        row(r);
    }

private:
    struct Produced {
        std::size_t pos;
        Rank rank;
    };

    // No row's search bytes reach further back than seven bytes, so the bytes
    // produced before the last eight are never looked at again.
    static constexpr std::size_t kReach = 8;
    static constexpr std::size_t kKept = 16;

    // Only a continuation byte or a semicolon ends a row's search bytes.
    static bool mayComplete(char c) { return isCont(static_cast<std::uint8_t>(c)) || c == ';'; }

    const Produced& producedAt(std::size_t k) const { return produced_[(first_ + k) % kKept]; }
    void produce(std::size_t pos, Rank r) {
        if (count_ == kKept) {
            first_ = (first_ + 1) % kKept;
            --count_;
        }
        produced_[(first_ + count_++) % kKept] = {pos, r};
    }

    bool recentlyProduced() const { return count_ && producedAt(count_ - 1).pos + kReach >= n_; }

    Rank maxRank(std::size_t from) const {
        Rank m = 0;
        for (std::size_t k = count_; k-- > 0 && producedAt(k).pos >= from;)
            if (producedAt(k).rank > m) m = producedAt(k).rank;
        return m;
    }

    void truncate(std::size_t n) {
        n_ = n;
        while (count_ && producedAt(count_ - 1).pos >= n) --count_;
    }

    // The last output byte may complete a later row's search bytes.
    void chain() {
        const std::size_t n = n_;
        const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(out_[i]); };
        const std::uint8_t b = at(n - 1);
        std::size_t start = 0;
        Rank r = 0;
        if (isCont(b) && n >= 2) {
            const std::uint8_t lead = at(n - 2);
            if (isLead2(lead)) {
                r = t_.two[lead - 0xC2][b - 0x80];
                start = n - 2;
            } else if (isCont(lead) && n >= 3 && at(n - 3) == 0xE2) {
                r = t_.three[lead - 0x80][b - 0x80];
                start = n - 3;
            }
        } else if (b == ';') {
            const std::size_t lowest = n > kReach ? n - kReach : 0;
            for (std::size_t i = n - 1; i-- > lowest;) {
                if (out_[i] != '&') continue;
                std::size_t length = 0;
                r = referenceRow(t_, std::string_view(out_ + i, n - i), length);
                if (length != n - i) r = 0;
                start = i;
                break;
            }
        }
        if (r == 0 || maxRank(start) >= r) return;
        truncate(start);
        row(r);
    }

    const Tables& t_;
    char* out_;
    std::size_t n_;
    std::vector<std::uint32_t>* quotes_;
    std::array<Produced, kKept> produced_{};
    std::size_t first_ = 0, count_ = 0;
};

// The rows that may be written without the decoder's bookkeeping: one byte
// that is neither a lead byte nor part of a reference. Such a byte joins other
// bytes in search bytes only when it is a continuation byte right after a lead
// byte or E2 (kCheck: the caller looks at the bytes before it). kQuote: a
// double quotation mark, whose position the parser wants.
enum : std::uint16_t { kFast = 0x100, kCheck = 0x200, kQuote = 0x400 };

std::uint16_t fastForm(const Tables& t, Rank r) {
    if (r == 0) return 0;
    const std::string& rep = t.replacement(r);
    if (rep.size() != 1) return 0;
    const auto x = static_cast<std::uint8_t>(rep[0]);
    const bool partOfSearch = isLead2(x) || x == 0xE2 || x == 0xCC || x == '&' || x == '#' ||
                              x == 'x' || (x >= '0' && x <= '9') || (x >= 'A' && x <= 'F') || x == ';';
    if (partOfSearch) return 0;
    return static_cast<std::uint16_t>(kFast | x | (isCont(x) ? kCheck : 0) | (x == '"' ? kQuote : 0));
}

struct FastTables {
    std::array<std::array<std::uint16_t, 64>, 10> two{};
    std::array<std::array<std::uint16_t, 64>, 64> three{};
};

const FastTables& fastTables() {
    static const FastTables f = [] {
        const Tables& t = tables();
        FastTables f;
        for (std::size_t a = 0; a < f.two.size(); ++a)
            for (std::size_t b = 0; b < 64; ++b) f.two[a][b] = fastForm(t, t.two[a][b]);
        for (std::size_t a = 0; a < 64; ++a)
            for (std::size_t b = 0; b < 64; ++b) f.three[a][b] = fastForm(t, t.three[a][b]);
        return f;
    }();
    return f;
}

// Whether a continuation byte written at o would join the bytes before it in
// a row's search bytes: after a lead byte, or after E2 and one more.
[[gnu::always_inline]] inline bool contMayJoin(const char* out, std::size_t o) {
    const auto prev = o >= 1 ? static_cast<std::uint8_t>(out[o - 1]) : 0;
    return isLead2(prev) || prev == 0xE2 ||
           (isCont(prev) && o >= 2 && static_cast<std::uint8_t>(out[o - 2]) == 0xE2);
}

// Writes the byte of a fast row at o; false when the bytes before it need the decoder.
[[gnu::always_inline]] inline bool putFast(std::uint16_t form, char* out, std::size_t& o,
                                           std::vector<std::uint32_t>* quotes) {
    if ((form & kCheck) && contMayJoin(out, o)) return false;
    if ((form & kQuote) && quotes) quotes->push_back(static_cast<std::uint32_t>(o));
    out[o++] = static_cast<char>(form & 0xFF);
    return true;
}

// The common text as one table step per byte, by the byte and the class of
// the byte before it (both from the input, so no step waits for the one
// before): a plain byte is written, a folded break becomes a space (the LF of
// a CR LF pair nothing), a lead byte waits for its continuation, and the pair
// writes its fast row's byte. Anything else stops the run. A step writes its
// byte even when it counts none; the next step writes over it.
enum : std::uint16_t { kEmit = 0x100, kStop = 0x200 };
enum : std::uint8_t { kAfterOther, kAfterCr, kAfterLead };  // kAfterLead + lead index (0..9)

struct PairTables {
    std::array<std::uint8_t, 256> after{};  // the class of a byte, for the byte after it
    // By the two bytes as one little-endian word: the byte before, then the byte.
    std::array<std::uint16_t, 0x10000> step{};
};

template <bool Fold>
const PairTables& pairTables() {
    static const PairTables& p = *[] {
        const FastTables& fast = fastTables();
        const auto& cls = Fold ? kFoldClass : kClass;
        auto* made = new PairTables;  // kept for the program's life
        PairTables& p = *made;
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<std::uint8_t>(b);
            std::uint8_t after = kAfterOther;
            if (isLead2(c)) after = static_cast<std::uint8_t>(kAfterLead + (c - 0xC2));
            else if (Fold && c == '\r') after = kAfterCr;
            p.after[b] = after;
        }
        for (int w = 0; w < 0x10000; ++w) {
            const auto c = static_cast<std::uint8_t>(w >> 8);
            const std::size_t before = p.after[w & 0xFF];
            const bool afterLead = before >= kAfterLead;
            std::uint16_t e = kStop;
            if (afterLead) {
                // Only a continuation with a fast row may follow a lead byte here.
                const std::uint16_t form = isCont(c) ? fast.two[before - kAfterLead][c - 0x80] : 0;
                if (form && !(form & kQuote)) e = static_cast<std::uint16_t>(kEmit | (form & 0xFF));
            } else if (c < 0x80 && cls[c] == Plain) {
                e = static_cast<std::uint16_t>(kEmit | c);
            } else if (c < 0x80 && cls[c] == Break) {
                e = (before == kAfterCr && c == '\n') ? ' ' : static_cast<std::uint16_t>(kEmit | ' ');
            } else if (isLead2(c)) {
                e = 0;
            }
            p.step[w] = e;
        }
        return made;
    }();
    return p;
}

// Runs the table from in[i] on, with the plain bytes before the first that
// needs a step passed sixteen at a time in one compare where the vector unit
// allows (the table then takes four steps before the next compare); stops
// before the first byte it does not take, a lead byte whose continuation it
// did not take included.
// The caller makes sure that i > 0, that in[i] continues nothing before it,
// that no byte out holds before o can join a continuation written at o into
// a row's search bytes, and that out has sixteen bytes of room past o for
// every byte from i on.
template <bool Fold>
[[gnu::always_inline]] inline void tableRun(const char* in, std::size_t n, std::size_t& i, char* out,
                                            std::size_t& o) {
    const PairTables& p = pairTables<Fold>();
    const auto u = [&](std::size_t k) { return static_cast<std::uint8_t>(in[k]); };
    const std::size_t start = i;
    for (;;) {
        std::size_t end = n;
#if defined(__SSE2__)
        // Not right after a lead byte: its pair is the table's to judge.
        if (i + 16 <= n && p.after[u(i - 1)] < kAfterLead) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // Signed: the bytes from 0x80 on are below zero, and so below 0x0E.
            const __m128i low = _mm_set1_epi8(Fold ? 0x0E : 0x00);
            const __m128i s = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmplt_epi8(v, low));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), v);
            const int m = _mm_movemask_epi8(s);
            if (m == 0) {
                i += 16;
                o += 16;
                continue;
            }
            // The plain bytes before the first that needs a step are written.
            const auto k = static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
            i += k;
            o += k;
            end = std::min(i + 4, n);
        }
#endif
        const auto step = [&](std::size_t k) {
            std::uint16_t pair;
            std::memcpy(&pair, in + k - 1, 2);
            if constexpr (std::endian::native == std::endian::big) pair = static_cast<std::uint16_t>(pair << 8 | pair >> 8);
            return p.step[pair];
        };
        // Four steps with one look for a stop; the bytes of a stopped group again one by one.
        for (; i + 4 <= end; i += 4) {
            const std::uint16_t e0 = step(i), e1 = step(i + 1), e2 = step(i + 2), e3 = step(i + 3);
            if ((e0 | e1 | e2 | e3) & kStop) break;
            out[o] = static_cast<char>(e0 & 0xFF);
            o += e0 >> 8;
            out[o] = static_cast<char>(e1 & 0xFF);
            o += e1 >> 8;
            out[o] = static_cast<char>(e2 & 0xFF);
            o += e2 >> 8;
            out[o] = static_cast<char>(e3 & 0xFF);
            o += e3 >> 8;
        }
        for (; i < end; ++i) {
            const std::uint16_t e = step(i);
            if (e & kStop) break;
            out[o] = static_cast<char>(e & 0xFF);
            o += e >> 8;
        }
        if (i != end || i == n) break;
    }
    if (i > start && isLead2(u(i - 1))) --i;
}

// Converts in into out from position at; the end position. Plain bytes and
// the fast rows are written here, everything else through the decoder.
template <bool Fold>
std::size_t decode(std::string_view input, char* out, std::size_t at, std::vector<std::uint32_t>* quotes) {
    const Tables& t = tables();
    const FastTables& fast = fastTables();
    const auto& cls = Fold ? kFoldClass : kClass;
    Decoder d(t, out, at, quotes);
    const char* in = input.data();
    const std::size_t n = input.size();
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(in[i]); };
    std::size_t i = 0, o = at;
    while (i < n) {
        if (d.quietAt(o)) {
            // What most text is made of, written here: plain bytes (sixteen
            // at a time where the vector unit allows), letters of a fast row,
            // folded breaks.
            for (;;) {
                if (i > 0 && i < n && o - at <= i && !isCont(byteAt(i)) && !(Fold && in[i] == '\n') &&
                    !(o > 0 && (contMayJoin(out, o) || static_cast<std::uint8_t>(out[o - 1]) == 0xE2)))
                    tableRun<Fold>(in, n, i, out, o);
                if (i == n) break;
                const std::uint8_t c = byteAt(i);
                if (cls[c] == Plain) {
                    out[o++] = in[i++];
                    continue;
                }
                if (isLead2(c) && i + 1 < n && isCont(byteAt(i + 1))) {
                    const std::uint16_t form = fast.two[c - 0xC2][byteAt(i + 1) - 0x80];
                    if (form && putFast(form, out, o, quotes)) {
                        i += 2;
                        continue;
                    }
                }
                if (c == 0xE2 && i + 2 < n && isCont(byteAt(i + 1)) && isCont(byteAt(i + 2))) {
                    const std::uint16_t form = fast.three[byteAt(i + 1) - 0x80][byteAt(i + 2) - 0x80];
                    if (form && putFast(form, out, o, quotes)) {
                        i += 3;
                        continue;
                    }
                }
                if (cls[c] != Break) break;
                // A CR LF pair is one space; no row holds a space, so the fold
                // gives what folding after the conversion gives.
                if (c == '\r' && i + 1 < n && in[i + 1] == '\n') ++i;
                out[o++] = ' ';
                ++i;
            }
        } else if (const std::size_t run = plainRun<Fold>(in + i, n - i)) {
            d.resize(o);
            d.raw(in + i, run);
            o = d.size();
            i += run;
        }
        if (i == n) break;
        const std::uint8_t c = byteAt(i);
        Rank r = 0;
        std::size_t length = 1;
        switch (cls[c]) {
            case Break:
                // A CR LF pair is one space; no row holds a space, so the fold
                // gives what folding after the conversion gives.
                if (c == '\r' && i + 1 < n && in[i + 1] == '\n') ++i;
                out[o++] = ' ';
                ++i;
                continue;
            case Amp:
                r = referenceRow(t, input.substr(i), length);
                break;
            case Lead2:
                if (i + 1 < n && isCont(byteAt(i + 1))) r = t.two[c - 0xC2][byteAt(i + 1) - 0x80];
                length = 2;
                break;
            case Lead3:
                if (i + 2 < n && isCont(byteAt(i + 1)) && isCont(byteAt(i + 2))) {
                    const std::uint8_t b1 = byteAt(i + 1) - 0x80, b2 = byteAt(i + 2) - 0x80;
                    if (const std::uint16_t form = fast.three[b1][b2]; form && putFast(form, out, o, quotes)) {
                        i += 3;
                        continue;
                    }
                    r = t.three[b1][b2];
                }
                length = 3;
                break;
            case Mark:
                // A letter before the mark was copied as it came: nothing ends in a letter.
                if (i > 0 && i + 1 < n && byteAt(i - 1) < 0x80 && (byteAt(i + 1) == 0x81 || byteAt(i + 1) == 0xA8))
                    r = t.mark[byteAt(i - 1)][byteAt(i + 1) == 0x81 ? 0 : 1];
                if (r) {
                    d.resize(o);
                    d.replaceLastLetter(r);
                    o = d.size();
                    i += 2;
                    continue;
                }
                break;
            default:
                break;
        }
        d.resize(o);
        if (r) {
            d.row(r);
            i += length;
        } else {
            d.raw(static_cast<char>(c));
            ++i;
        }
        o = d.size();
    }
    return o;
}

}  // namespace

const std::vector<UtfToOemRow>& utfToOemRows() { return tables().rows; }

std::string utfToOem(std::string_view in) {
    std::string out(in.size() + kUtfToOemSlack, '\0');
    out.resize(decode<false>(in, out.data(), 0, nullptr));
    return out;
}

std::size_t utfToOemFolded(std::string_view in, char* out, std::size_t at, std::vector<std::uint32_t>& quotes) {
    return decode<true>(in, out, at, &quotes);
}

}  // namespace kad
