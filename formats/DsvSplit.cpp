// The delimited-text splitters. Quoting follows RFC 4180: a field is quoted when
// its first character is a quotation mark; inside it a doubled mark is one mark
// and the field ends at a mark followed by the separator or by the end of the
// row; `""` as a whole field is empty; line breaks inside quotes stay in the
// value. A field that starts with `""` and goes on is not quoted, and anywhere
// outside quotes a doubled mark reads as one, as the format always had it.
#include "formats/DsvSplit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/text/CodePage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kad::dsv {

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kPlaceholder = "#quot#";

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// The position after the blanks that follow `pos` when they may stand between a
// closing mark and what ends the field; `pos` itself otherwise.
std::size_t afterBlanks(std::string_view text, std::size_t pos, bool blanksAfterQuote) {
    if (!blanksAfterQuote) return pos;
    std::size_t q = pos;
    while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) ++q;
    return q;
}

inline bool at(std::string_view text, std::size_t pos, std::string_view what) {
    if (what.size() == 1) return pos < text.size() && text[pos] == what[0];
    return !what.empty() && text.substr(pos, what.size()) == what;
}

#if defined(__SSE2__)
// One bit for each of the 16 bytes at `p` that equals `c`.
inline unsigned bytesEqual(__m128i x, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
}
inline __m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

// The first quotation mark at or after `pos`, or npos. Most quoted fields are
// short: their first bytes are looked at before a library search is worth its call.
inline std::size_t findQuote(std::string_view text, std::size_t pos) {
    const std::size_t n = text.size();
#if defined(__SSE2__)
    if (pos + 16 <= n) {
        if (const unsigned q = bytesEqual(load16(text.data() + pos), kQuote)) return pos + __builtin_ctz(q);
        pos += 16;
    }
#endif
    for (const std::size_t stop = std::min(n, pos + 16); pos < stop; ++pos)
        if (text[pos] == kQuote) return pos;
    return pos < n ? text.find(kQuote, pos) : std::string_view::npos;
}

// The first byte at or after `pos` that `stops` marks (the first characters of
// the two separators, `a` and `b`), or `n`.
inline std::size_t findStop(const char* text, std::size_t pos, std::size_t n, char a, char b,
                            const std::array<bool, 256>& stops) {
#if defined(__SSE2__)
    for (; pos + 16 <= n; pos += 16) {
        const __m128i x = load16(text + pos);
        if (const unsigned hit = bytesEqual(x, a) | bytesEqual(x, b)) return pos + __builtin_ctz(hit);
    }
#else
    (void)a;
    (void)b;
#endif
    while (pos < n && !stops[static_cast<std::uint8_t>(text[pos])]) ++pos;
    return pos;
}

// Only CR and LF follow `pos`: the row ends there.
bool rowEndsAt(std::string_view text, std::size_t pos) {
    for (; pos < text.size(); ++pos)
        if (!isBreak(text[pos])) return false;
    return true;
}

std::string_view orDefault(std::string_view given, std::string_view fallback) {
    return given.empty() ? fallback : given;
}

// A field's text written back over its source: `w` never passes the reading
// position, since a field's text is never longer than its source.
struct Writer {
    char* w;
    void put(char c) { *w++ = c; }
    void copy(const char* from, std::size_t n) {
        if (from == w) {
            w += n;
        } else if (n < 32) {
            // Most fields are short; `w` stays before `from`, so a forward copy is safe.
            for (std::size_t i = 0; i < n; ++i) w[i] = from[i];
            w += n;
        } else {
            std::memmove(w, from, n);
            w += n;
        }
    }
};

// The characters that make a field more than a copy of its source.
constexpr std::array<unsigned char, 256> kMarks = [] {
    std::array<unsigned char, 256> t{};
    t[static_cast<std::uint8_t>(kQuote)] = 1;
    t['\r'] = 1;
    t['\n'] = 1;
    return t;
}();

// Copies text with every doubled quotation mark made single (and line breaks
// dropped when asked).
void copyUnquoted(Writer& out, const char* text, std::size_t n, bool dropBreaks) {
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == kQuote || isBreak(c)) {
            // The plain run before it is copied whole, the rest byte by byte.
            out.copy(text, i);
            for (; i < n; ++i) {
                const char d = text[i];
                if (dropBreaks && isBreak(d)) continue;
                out.put(d);
                if (d == kQuote && i + 1 < n && text[i + 1] == kQuote) ++i;
            }
            return;
        }
    }
    out.copy(text, n);
}

// The field's place after trimming, when asked, of leading and trailing spaces.
Span spanOf(const char* line, const char* begin, const char* end, bool trim) {
    if (trim) {
        while (begin < end && *begin == ' ') ++begin;
        while (end > begin && end[-1] == ' ') --end;
    }
    return Span{static_cast<std::uint32_t>(begin - line), static_cast<std::uint32_t>(end - begin)};
}

enum class Start { Quoted, Empty, Unquoted };

// How the field at `pos` begins; `skip` is how many characters the start takes.
[[gnu::always_inline]] inline Start fieldStart(std::string_view line, std::size_t pos, std::string_view sep,
                                             std::size_t& skip) {
    skip = 0;
    if (line[pos] != kQuote) return Start::Unquoted;
    const bool doubled = pos + 1 < line.size() && line[pos + 1] == kQuote;
    if (!doubled || (pos + 2 < line.size() && line[pos + 2] == kQuote)) {
        skip = 1;
        return Start::Quoted;
    }
    if (at(line, pos + 2, sep) || rowEndsAt(line, pos + 2)) {
        skip = 2;
        return Start::Empty;
    }
    return Start::Unquoted;
}

// Reads a quoted value from `pos` (after the opening mark); returns the position
// after the field's end. An unclosed field takes the rest of the line.
std::size_t readQuoted(std::string_view line, std::size_t pos, std::string_view sep, Writer& value,
                       bool& endedBySep, bool blanksAfterQuote) {
    endedBySep = false;
    while (true) {
        const std::size_t mark = findQuote(line, pos);
        if (mark == std::string_view::npos) {
            value.copy(line.data() + pos, line.size() - pos);
            return line.size();
        }
        value.copy(line.data() + pos, mark - pos);
        if (mark + 1 < line.size() && line[mark + 1] == kQuote) {
            value.put(kQuote);
            pos = mark + 2;
            continue;
        }
        const std::size_t end = afterBlanks(line, mark + 1, blanksAfterQuote);
        if (at(line, end, sep)) {
            endedBySep = true;
            return end + sep.size();
        }
        if (rowEndsAt(line, end)) return line.size();
        value.put(kQuote);  // a lone mark inside the value
        pos = mark + 1;
    }
}

void toValues(const char* line, const std::vector<Span>& spans, std::vector<Value>& out) {
    for (const Span& s : spans) out.emplace_back(std::string(line + s.begin, s.size));
}

}  // namespace

bool isBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && !isBreak(c)) return false;
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text, std::string_view rowSep, std::string_view fieldSep,
                                         const LineOptions& options) {
    std::vector<std::string_view> lines;
    forEachLine(text, rowSep, fieldSep, options, [&lines](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

bool forEachLine(std::string_view text, std::string_view rowSep, std::string_view fieldSep, const LineOptions& options,
                 const std::function<bool(std::string_view)>& each) {
    if (options.unclosed) *options.unclosed = false;
    rowSep = orDefault(rowSep, "\n");
    fieldSep = orDefault(fieldSep, "|");
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    bool atFieldStart = true;
    const std::size_t n = text.size();
    // Inside a field only the first characters of the two separators matter.
    std::array<bool, 256> stops{};
    stops[static_cast<std::uint8_t>(fieldSep[0])] = true;
    stops[static_cast<std::uint8_t>(rowSep[0])] = true;
    // With one-character separators, outside quotes only the row separator and
    // a mark need a look: whether a mark opens a field is seen from the bytes
    // before it (a field separator, then only line breaks), so the fields
    // between are passed over whole.
    const char fs = fieldSep[0], rs = rowSep[0];
    const bool byMarks = fieldSep.size() == 1 && rowSep.size() == 1 && fs != kQuote && !isBreak(fs) &&
                         rs != kQuote && rs != fs;
    std::array<bool, 256> marks{};
    marks[static_cast<std::uint8_t>(rs)] = true;
    marks[static_cast<std::uint8_t>(kQuote)] = true;
    while (pos < n) {
        if (byMarks && !(atFieldStart && text[pos] == kQuote)) {
            const std::size_t q = findStop(text.data(), pos, n, rs, kQuote, marks);
            if (q >= n) {
                pos = n;
                break;
            }
            if (text[q] == rs) {
                if (!each(text.substr(lineStart, q - lineStart))) return false;
                lineStart = q + 1;
                pos = lineStart;
                atFieldStart = true;
                continue;
            }
            // Breaks at a field's start leave it at the start; a mark
            // anywhere else is an ordinary character.
            std::size_t j = q;
            while (j > pos && isBreak(text[j - 1])) --j;
            atFieldStart = j == pos ? atFieldStart : text[j - 1] == fs;
            pos = atFieldStart ? q : q + 1;
            continue;
        }
        if (atFieldStart && text[pos] == kQuote) {
            std::size_t skip = 0;
            const Start s = fieldStart(text, pos, fieldSep, skip);
            atFieldStart = false;
            if (s != Start::Quoted) {
                pos += s == Start::Empty ? 2 : 1;
                continue;
            }
            // Inside quotes only a mark can end the field; row separators do not cut.
            pos += skip;
            while (pos < n) {
                const std::size_t mark = findQuote(text, pos);
                if (mark == std::string_view::npos) {
                    pos = n;  // unclosed: the rest of the text is one line
                    if (options.unclosed) *options.unclosed = true;
                    break;
                }
                if (mark + 1 < n && text[mark + 1] == kQuote) {
                    pos = mark + 2;
                    continue;
                }
                pos = mark + 1;
                const std::size_t end = afterBlanks(text, pos, options.blanksAfterQuote);
                if (end >= n || at(text, end, fieldSep) || at(text, end, rowSep) || isBreak(text[end])) {
                    pos = end;
                    break;
                }
            }
            continue;
        }
        if (atFieldStart && isBreak(text[pos]) && !at(text, pos, rowSep)) {
            ++pos;  // the rest of a CR LF row separator
            continue;
        }
        atFieldStart = false;
        if (!stops[static_cast<std::uint8_t>(text[pos])]) {
            pos = findStop(text.data(), pos + 1, n, fieldSep[0], rowSep[0], stops);
            continue;
        }
        if (at(text, pos, rowSep)) {
            if (!each(text.substr(lineStart, pos - lineStart))) return false;
            lineStart = pos + 1;
            pos = lineStart;
            atFieldStart = true;
            continue;
        }
        if (at(text, pos, fieldSep)) {
            pos += fieldSep.size();
            atFieldStart = true;
            continue;
        }
        ++pos;
    }
    return each(text.substr(std::min(lineStart, n)));
}

void splitLineInPlace(char* line, std::size_t n, std::string_view sep, const FieldOptions& o, std::vector<Span>& out) {
    sep = orDefault(sep, "|");
    const std::string_view text(line, n);
    std::size_t pos = 0;
    bool lastEndedBySep = false;
    Writer value{line};
    while (pos < n) {
        if (o.dropBreaks) {
            while (pos < n && isBreak(line[pos])) ++pos;
            if (pos >= n) {
                if (lastEndedBySep) break;  // the empty last field is added below
                return;
            }
        }
        std::size_t skip = 0;
        const Start s = line[pos] == kQuote ? fieldStart(text, pos, sep, skip) : Start::Unquoted;
        // Each field is written over its own source from where its text begins:
        // a field with nothing to unquote stays where it is, uncopied.
        value.w = line + pos + (s == Start::Quoted ? skip : 0);
        char* const begin = value.w;
        if (s == Start::Empty) {
            pos += skip;
            lastEndedBySep = at(text, pos, sep);
            pos = lastEndedBySep ? pos + sep.size() : n;
        } else if (s == Start::Quoted) {
            pos = readQuoted(text, pos + skip, sep, value, lastEndedBySep, o.blanksAfterQuote);
        } else {
            std::size_t end = pos;
            bool plain = true;
            if (sep.size() == 1) {
                // Fields are short: a plain loop beats a library search here, and
                // it notes on the way whether the field needs more than a copy.
                const char c = sep[0];
                unsigned marks = 0;
#if defined(__SSE2__)
                // Sixteen bytes at a time while the row has them: the separator
                // ends the field, and marks before it make it more than a copy.
                for (; end + 16 <= n; end += 16) {
                    const __m128i x = load16(line + end);
                    const unsigned stop = bytesEqual(x, c);
                    const unsigned m = bytesEqual(x, kQuote) | bytesEqual(x, '\r') | bytesEqual(x, '\n');
                    if (stop != 0) {
                        marks |= m & ((stop & (0U - stop)) - 1);
                        end += __builtin_ctz(stop);
                        break;
                    }
                    marks |= m;
                }
                if (end + 16 > n)
#endif
                    for (; end < n && line[end] != c; ++end) marks |= kMarks[static_cast<std::uint8_t>(line[end])];
                plain = marks == 0;
            } else {
                end = text.find(sep, pos);
                if (end == std::string_view::npos) end = n;
                plain = false;
            }
            if (plain)
                value.copy(line + pos, end - pos);
            else
                copyUnquoted(value, line + pos, end - pos, o.dropBreaks);
            lastEndedBySep = end < n;
            pos = lastEndedBySep ? end + sep.size() : n;
        }
        out.push_back(spanOf(line, begin, value.w, o.trim));
    }
    if (lastEndedBySep && pos >= n) out.push_back(Span{static_cast<std::uint32_t>(value.w - line), 0});
}

void splitLine(std::string_view line, std::string_view sep, const FieldOptions& o, std::vector<Value>& out) {
    std::string copy(line);
    std::vector<Span> spans;
    splitLineInPlace(copy.data(), copy.size(), sep, o, spans);
    toValues(copy.data(), spans, out);
}

void splitPlainInPlace(char* line, std::size_t n, std::string_view sep, const FieldOptions& o, std::vector<Span>& out) {
    const std::string_view text(line, n);
    Writer w{line};
    auto add = [&](std::size_t from, std::size_t to) {
        char* const begin = w.w;
        if (o.dropBreaks) {
            for (std::size_t i = from; i < to; ++i)
                if (!isBreak(line[i])) w.put(line[i]);
        } else {
            w.copy(line + from, to - from);
        }
        out.push_back(spanOf(line, begin, w.w, o.trim));
    };
    if (sep.empty()) return add(0, n);
    std::size_t start = 0;
    for (auto pos = text.find(sep); pos != std::string_view::npos; pos = text.find(sep, start)) {
        add(start, pos);
        start = pos + sep.size();
    }
    add(start, n);
}

namespace {

constexpr std::size_t kNotSimple = std::string_view::npos;

// One bit a byte for each of the four characters in the 64 bytes at `p`, or
// in the `count` of them left at the text's end.
struct BlockBits {
    std::uint64_t of[4] = {};
};
[[gnu::always_inline]] inline BlockBits blockBits(const char* p, std::size_t count, const char (&c)[4]) {
    BlockBits b;
#if defined(__SSE2__)
    if (count == 64) {
        for (unsigned i = 0; i < 64; i += 16) {
            const __m128i x = load16(p + i);
            for (int k = 0; k < 4; ++k) b.of[k] |= static_cast<std::uint64_t>(bytesEqual(x, c[k])) << i;
        }
        return b;
    }
#endif
    for (std::size_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            if (p[i] == c[k]) b.of[k] |= std::uint64_t{1} << i;
    return b;
}

// Where the field separator, quotation marks and line breaks stand in 64 bytes
// of the text at a time, one bit a byte: a field's end is then found from the
// bits, not by reading its bytes again, and the next field's search does not
// wait for that read. The bits are of the bytes as they stood when read: a row
// is rewritten in place only once the search has passed its end.
class Marks {
public:
    Marks(const char* text, std::size_t n, char fs) : text_(text), n_(n), fs_(fs) {}

    // The first separator, mark or break at or after `pos`, or `n`.
    std::size_t any(std::size_t pos) { return next(pos, false); }
    // The first mark or break at or after `pos`, or `n`.
    std::size_t quoteOrBreak(std::size_t pos) { return next(pos, true); }

private:
    std::size_t next(std::size_t pos, bool quotes) {
        while (pos < n_) {
            if (pos - base_ >= 64) load(pos);
            const unsigned shift = static_cast<unsigned>(pos - base_);
            if (const std::uint64_t m = (quotes ? quotes_ : any_) >> shift) return pos + __builtin_ctzll(m);
            pos = base_ + 64;
        }
        return n_;
    }

    void load(std::size_t pos) {
        base_ = pos;
        const BlockBits b = blockBits(text_ + pos, std::min<std::size_t>(64, n_ - pos), {kQuote, '\n', '\r', fs_});
        quotes_ = b.of[0] | b.of[1] | b.of[2];
        any_ = quotes_ | b.of[3];
    }

    const char* text_;
    std::size_t n_;
    char fs_;
    std::size_t base_ = ~std::size_t{0} - 64;  // far from any position: the first search loads
    std::uint64_t quotes_ = 0;  // marks and breaks
    std::uint64_t any_ = 0;     // and separators
};

// The row from `from` cut in one pass, when each field is plain (no separator,
// mark or break in it) or quoted with only doubled marks inside and its closing
// mark at the field's end, and a CR stands only before the row separator ("\n"):
// its places go to `out` and the answer is the row's end (the separator's
// place, or `n`). Any other row answers kNotSimple with part of its places in
// `out`, and its source as it was: the two-pass split reads it again. A quoted
// field with doubled marks is noted in `doubled` (its place's index in `out`,
// untrimmed) and made single only once the whole row is known to be simple.
std::size_t splitSimpleRow(const char* text, std::size_t n, std::size_t from, char fs, bool trim,
                           std::vector<Span>& out, std::vector<std::size_t>& doubled, Marks& marks) {
    constexpr char rs = '\n';
    const char* const row = text + from;
    auto add = [&](std::size_t b, std::size_t e) { out.push_back(spanOf(row, text + b, text + e, trim)); };
    // Where a field's end stands: the next field follows, or the row ends.
    auto rowEndAt = [&](std::size_t e) -> std::size_t {
        if (e >= n || text[e] == rs) return e;
        if (text[e] == '\r' && (e + 1 == n || text[e + 1] == rs)) return e + 1;
        return kNotSimple;
    };
    std::size_t pos = from;
    while (true) {
        if (pos >= n) {
            add(pos, pos);
            return n;
        }
        if (text[pos] == kQuote) {
            if (pos + 1 < n && text[pos + 1] == kQuote) return kNotSimple;
            bool pairs = false;
            std::size_t mark = pos + 1;
            while (true) {
                mark = marks.quoteOrBreak(mark);
                if (mark >= n || text[mark] != kQuote) return kNotSimple;
                if (mark + 1 < n && text[mark + 1] == kQuote) {
                    pairs = true;
                    mark += 2;
                    continue;
                }
                break;
            }
            const bool next = mark + 1 < n && text[mark + 1] == fs;
            const std::size_t rowEnd = next ? 0 : rowEndAt(mark + 1);
            if (rowEnd == kNotSimple) return kNotSimple;
            if (pairs) {
                doubled.push_back(out.size());
                out.push_back(Span{static_cast<std::uint32_t>(pos + 1 - from),
                                   static_cast<std::uint32_t>(mark - pos - 1)});
            } else {
                add(pos + 1, mark);
            }
            if (!next) return rowEnd;
            pos = mark + 2;
            continue;
        }
        const std::size_t e = marks.any(pos);
        if (e < n && text[e] == fs) {
            add(pos, e);
            pos = e + 1;
            continue;
        }
        if (e < n && text[e] == kQuote) return kNotSimple;
        const std::size_t rowEnd = rowEndAt(e);
        if (rowEnd == kNotSimple) return kNotSimple;
        // Breaks alone make no field of a row's own; after a separator they
        // are its empty last field.
        if (e > pos || pos > from) add(pos, e);
        return rowEnd;
    }
}

// The noted fields' doubled marks made single in place, and then trimmed.
void makeSingle(char* row, std::vector<Span>& out, const std::vector<std::size_t>& doubled, bool trim) {
    for (const std::size_t i : doubled) {
        char* const begin = row + out[i].begin;
        char* w = begin;
        for (const char* r = begin; r < begin + out[i].size; ++r) {
            *w++ = *r;
            if (*r == kQuote) ++r;
        }
        out[i] = spanOf(row, begin, w, trim);
    }
}

// The simple rows of splitSimpleRow found from the bits of 64 bytes at a time,
// with what a block's last byte was carried into the next: where each field
// ends (a separator or a row break outside quoted fields), where a doubled mark
// stands, and every byte that makes its row other than simple. Which bytes are
// inside a quoted field is the parity of the marks before them, so a simple
// row's cells are cut with no byte looked at twice and no branch on the kind of
// byte that comes next. Only a whole row ended by "\n" is taken this way; the
// rest, and a row a mark is out of place in, are splitSimpleRow's.
class FieldEnds {
public:
    enum Kind { Field, Row, Pair, Other, TextEnd };

    FieldEnds(const char* text, std::size_t n, char fs) : text_(text), n_(n), fs_(fs) {}

    // Bits afresh from a row's first byte.
    void restart(std::size_t pos) {
        base_ = pos;
        inQuotes_ = 0;
        afterEnd_ = 1;
        afterClose_ = afterCr_ = afterOpen_ = 0;
        load();
    }

    // The next place of interest and its kind; TextEnd when the text ends first.
    Kind next(std::size_t& pos) {
        while (todo_ == 0) {
            if (n_ - base_ <= 64) return TextEnd;
            base_ += 64;
            load();
        }
        const unsigned i = static_cast<unsigned>(__builtin_ctzll(todo_));
        todo_ &= todo_ - 1;
        pos = base_ + i;
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((other_ | pairs_) & bit) [[unlikely]]
            return other_ & bit ? Other : Pair;
        return rows_ & bit ? Row : Field;
    }

private:
    void load() {
        const std::size_t count = std::min<std::size_t>(64, n_ - base_);
        const BlockBits b = blockBits(text_ + base_, count, {kQuote, fs_, '\n', '\r'});
        const std::uint64_t q = b.of[0], s = b.of[1], lf = b.of[2], cr = b.of[3];
        const std::uint64_t valid = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        // Inside: an odd count of marks up to and including the byte.
        std::uint64_t in = q;
        for (unsigned k = 1; k < 64; k <<= 1) in ^= in << k;
        in ^= std::uint64_t{0} - inQuotes_;
        const std::uint64_t out = ~in;
        const std::uint64_t ends = (s | lf) & out;
        const std::uint64_t open = q & in, close = q & out, crOut = cr & out;
        const std::uint64_t atFieldStart = (ends << 1) | afterEnd_;
        const std::uint64_t afterClose = (close << 1) | afterClose_;
        const std::uint64_t openAtStart = open & atFieldStart;
        const std::uint64_t other = (open & ~(atFieldStart | afterClose))          // a mark inside a plain field
                                    | (close & ((openAtStart << 1) | afterOpen_))  // a field opened by two marks
                                    | (afterClose & ~(q | s | lf | cr))            // text after a closing mark
                                    | ((lf | cr) & in)                             // a break inside quotes
                                    | (((crOut << 1) | afterCr_) & ~lf);           // CR not before LF
        other_ = other & valid;
        pairs_ = open & afterClose & valid;
        rows_ = lf & out & valid;
        todo_ = (ends | pairs_ | other_) & valid;
        inQuotes_ = in >> 63;
        afterEnd_ = ends >> 63;
        afterClose_ = close >> 63;
        afterCr_ = crOut >> 63;
        afterOpen_ = openAtStart >> 63;
    }

    const char* text_;
    std::size_t n_;
    char fs_;
    std::size_t base_ = 0;
    std::uint64_t todo_ = 0, other_ = 0, pairs_ = 0, rows_ = 0;
    // What the last byte of the block before was, as a bit 0.
    std::uint64_t inQuotes_ = 0, afterEnd_ = 1, afterClose_ = 0, afterCr_ = 0, afterOpen_ = 0;
};

// The rows from `pos` on cut by the field ends' bits and handed to `each`, for
// as long as each is simple: the answer is where the first row that is not
// begins (or `n`), with its places taken back, and `stopped` is set when `each`
// stops the split. A function of its own, so that the bits and the field's
// start stay in registers from one field to the next.
template <bool Trim>
[[gnu::noinline]] std::size_t cutSimpleRows(char* text, std::size_t n, std::size_t pos, char fs, std::vector<Span>& out,
                                            std::vector<std::size_t>& doubled,
                                            const std::function<bool(std::size_t, std::size_t, std::size_t)>& each,
                                            bool& stopped) {
    FieldEnds ends(text, n, fs);
    ends.restart(pos);
    while (pos < n) {
        const std::size_t from = out.size();
        const char* const row = text + pos;
        doubled.clear();
        std::size_t start = pos, end = kNotSimple;
        bool pairs = false;
        for (std::size_t at;;) {
            const FieldEnds::Kind kind = ends.next(at);
            if (kind == FieldEnds::Other || kind == FieldEnds::TextEnd) break;
            if (kind == FieldEnds::Pair) {
                pairs = true;
                continue;
            }
            const bool last = kind == FieldEnds::Row;
            const std::size_t stop = at - (last && at > start && text[at - 1] == '\r');
            // A quoted field's closing mark stands just before its end, the bits
            // say; whether the field is quoted is no branch of its own, as fields
            // of either kind follow each other in no order to foresee.
            const std::size_t quoted = (stop > start) & (text[start] == kQuote);
            if (pairs) [[unlikely]] {
                doubled.push_back(out.size());
                out.push_back(
                    Span{static_cast<std::uint32_t>(start + 1 - pos), static_cast<std::uint32_t>(stop - start - 2)});
            } else if (!last || stop > start || start > pos) {
                // Breaks alone make no field of a row's own.
                const char* const b = text + start + quoted;
                const char* const e = text + stop - quoted;
                // Spaces at a field's ends are rare: one test for both.
                if (Trim && b < e && ((*b == ' ') | (e[-1] == ' '))) [[unlikely]]
                    out.push_back(spanOf(row, b, e, true));
                else
                    out.push_back(Span{static_cast<std::uint32_t>(b - row), static_cast<std::uint32_t>(e - b)});
            }
            if (last) {
                end = at;
                break;
            }
            start = at + 1;
            pairs = false;
        }
        if (end == kNotSimple || end - pos > UINT32_MAX) {
            out.resize(from);
            return pos;
        }
        makeSingle(text + pos, out, doubled, Trim);
        if (!each(pos, end - pos, from)) {
            stopped = true;
            return pos;
        }
        pos = end + 1;
    }
    return pos;
}

}  // namespace

bool forEachRowInPlace(char* text, std::size_t n, std::string_view rowSep, std::string_view fieldSep,
                       const FieldOptions& options, std::vector<Span>& out,
                       const std::function<bool(std::size_t, std::size_t, std::size_t)>& each) {
    rowSep = orDefault(rowSep, "\n");
    fieldSep = orDefault(fieldSep, "|");
    const std::string_view all(text, n);
    // One line the two-pass way, from its start.
    auto general = [&](std::size_t start, std::string_view line) {
        const std::size_t from = out.size();
        if (line.size() <= UINT32_MAX) splitLineInPlace(text + start, line.size(), fieldSep, options, out);
        return each(start, line.size(), from);
    };
    const char fs = fieldSep[0], rs = rowSep[0];
    const bool onePass = fieldSep.size() == 1 && rs == '\n' && rowSep.size() == 1 && fs != kQuote && !isBreak(fs) &&
                         options.dropBreaks && !options.blanksAfterQuote;
    if (!onePass) {
        return forEachLine(all, rowSep, fieldSep, {}, [&](std::string_view line) {
            return general(static_cast<std::size_t>(line.data() - text), line);
        });
    }
    std::vector<std::size_t> doubled;
    Marks marks(text, n, fs);
    std::size_t pos = 0;
    while (pos < n) {
        bool stopped = false;
        pos = options.trim ? cutSimpleRows<true>(text, n, pos, fs, out, doubled, each, stopped)
                           : cutSimpleRows<false>(text, n, pos, fs, out, doubled, each, stopped);
        if (stopped) return false;
        if (pos >= n) break;
        // A row the bits find other than simple, the last row when no break
        // ends it, and a row as long as 4 GiB: splitSimpleRow's way, or the
        // two-pass way.
        const std::size_t from = out.size();
        doubled.clear();
        const std::size_t end = splitSimpleRow(text, n, pos, fs, options.trim, out, doubled, marks);
        if (end != kNotSimple && end - pos <= UINT32_MAX) {
            makeSingle(text + pos, out, doubled, options.trim);
            if (!each(pos, end - pos, from)) return false;
            pos = end + 1;
            continue;
        }
        out.resize(from);
        std::string_view line;
        forEachLine(all.substr(pos), rowSep, fieldSep, {}, [&line](std::string_view l) {
            line = l;
            return false;
        });
        if (!general(pos, line)) return false;
        pos += line.size() + 1;
    }
    // A text that ends with the row separator has an empty line after it.
    return pos > n || each(n, 0, out.size());
}

std::vector<std::string_view> splitPlainLines(std::string_view text, std::string_view rowSep) {
    std::vector<std::string_view> lines;
    if (rowSep.empty()) return {text};
    std::size_t start = 0;
    for (auto pos = text.find(rowSep); pos != std::string_view::npos; pos = text.find(rowSep, start)) {
        lines.push_back(text.substr(start, pos - start));
        start = pos + rowSep.size();
    }
    lines.push_back(text.substr(start));
    return lines;
}

namespace {

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replace) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (auto pos = text.find(search); pos != std::string_view::npos; pos = text.find(search, start)) {
        out.append(text.substr(start, pos - start));
        out.append(replace);
        start = pos + search.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string handleQuotes(std::string_view text, const std::function<std::string(std::string_view)>& convert) {
    std::string t = replaceAll(text, "\"", kPlaceholder);
    if (convert) t = convert(t);
    t = replaceAll(t, "\"", "\"\"");
    return replaceAll(t, kPlaceholder, "\"");
}

namespace {

// Code page 852 from Windows-1250, and which bytes need more than a copy of
// their converted form: "#" (a placeholder may begin there) and every byte the
// conversion turns into a quotation mark (it is doubled).
struct Tables {
    std::array<char, 256> convert{};
    std::array<bool, 256> special{};
};

const Tables& tables(bool fromAnsi) {
    static const Tables kAnsi = [] {
        Tables t;
        for (int b = 0; b < 256; ++b) {
            t.convert[b] = static_cast<char>(oemFromAnsi(static_cast<std::uint8_t>(b)));
            t.special[b] = b == '#' || (b != kQuote && t.convert[b] == kQuote);
        }
        return t;
    }();
    static const Tables kNone = [] {
        Tables t;
        for (int b = 0; b < 256; ++b) t.convert[b] = static_cast<char>(b);
        t.special['#'] = true;
        return t;
    }();
    return fromAnsi ? kAnsi : kNone;
}

// Steps one to three in one pass; the placeholders go in a second, exactly as
// the step-by-step form replaces them (a "#quot#" of the file's own included).
std::string withPlaceholders(std::string_view text, const Tables& t) {
    std::string marked;
    marked.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        if (ch == kQuote) {
            marked.append(kPlaceholder);
            continue;
        }
        const char c = t.convert[static_cast<std::uint8_t>(ch)];
        marked += c;
        if (c == kQuote) marked += kQuote;
    }
    return replaceAll(marked, kPlaceholder, "\"");
}

}  // namespace

Buffer bufferOf(std::string_view text) {
    Buffer b{std::unique_ptr<char[]>(new char[text.size() + kSlack + 1]), text.size()};
    if (!text.empty()) std::memcpy(b.data.get(), text.data(), text.size());
    return b;
}

Buffer handleQuotesToBuffer(std::string_view text, bool fromAnsi) {
    const Tables& t = tables(fromAnsi);
    if (!fromAnsi) {
        // Nothing converts: the text stays unless it holds a "#".
        if (text.find('#') == std::string_view::npos) return bufferOf(text);
        return bufferOf(withPlaceholders(text, t));
    }
    // Without a "#" in the text every placeholder is one of the file's own marks,
    // so the file's marks stay as they are and only the marks the conversion made
    // are doubled: one pass. A "#" sends the text the step-by-step way.
    std::size_t room = text.size() + text.size() / 64 + kSlack + 1;
    Buffer out{std::unique_ptr<char[]>(new char[room]), 0};
    char* w = out.data.get();
    char* limit = w + room;
    const auto* r = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = r + text.size();
    while (r < end) {
#if defined(__SSE2__)
        // Sixteen plain ASCII bytes without a "#" convert to themselves, as a
        // file of codes and numbers is made of.
        if (end - r >= 16) {
            const __m128i x = load16(reinterpret_cast<const char*>(r));
            if ((static_cast<unsigned>(_mm_movemask_epi8(x)) | bytesEqual(x, '#')) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(w), x);
                r += 16;
                w += 16;
                continue;
            }
        }
#endif
        // Eight plain ASCII bytes without a "#" convert to themselves. Where
        // they do not (Polish text has a letter in most words), the eight go
        // byte by byte before the next try, so prose pays one test per eight.
        if (end - r >= 8) {
            std::uint64_t x;
            std::memcpy(&x, r, 8);
            const std::uint64_t hash = x ^ 0x2323232323232323ULL;
            const bool hasHash = ((hash - 0x0101010101010101ULL) & ~hash & 0x8080808080808080ULL) != 0;
            if ((x & 0x8080808080808080ULL) == 0 && !hasHash) {
                std::memcpy(w, &x, 8);
                r += 8;
                w += 8;
                continue;
            }
        }
        const auto* const stop = end - r > 8 ? r + 8 : end;
        for (; r < stop; ++r) {
            const std::uint8_t ch = *r;
            const char c = t.convert[ch];
            *w++ = c;
            // Only a "#" or a mark can need more; the mark must be a made one.
            if ((c != '#' && c != kQuote) || !t.special[ch]) continue;
            if (ch == '#') return bufferOf(withPlaceholders(text, t));
            // The room left always holds the bytes still to come; a doubled mark
            // may need more.
            const auto left = static_cast<std::size_t>(end - r);  // this byte's double and the rest
            if (static_cast<std::size_t>(limit - w) < left + kSlack) {
                const std::size_t used = static_cast<std::size_t>(w - out.data.get());
                room = used + left + text.size() / 64 + kSlack + 1;
                std::unique_ptr<char[]> bigger(new char[room]);
                std::memcpy(bigger.get(), out.data.get(), used);
                out.data = std::move(bigger);
                w = out.data.get() + used;
                limit = out.data.get() + room;
            }
            *w++ = kQuote;
        }
    }
    out.size = static_cast<std::size_t>(w - out.data.get());
    return out;
}

std::string handleQuotesBytewise(std::string_view text, bool fromAnsi) {
    const Buffer b = handleQuotesToBuffer(text, fromAnsi);
    return std::string(b.view());
}

}  // namespace kad::dsv
