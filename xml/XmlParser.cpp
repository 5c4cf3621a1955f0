// The reader's passes. Taking comments and CDATA out works as the repeated
// "find the first marker, splice" loop would, splices included: after a removal
// the bytes before it and after it may spell a new marker, so the last bytes
// written are checked against the text that follows. Conversion and line-break
// folding then run once over the whole text: no conversion row spans or
// produces a "<" or ">", so the tags and texts found in the converted text are
// the converted tags and texts of the source. Names and values are ranges of
// that buffer; entities are decoded in place, which only ever shortens them.
#include "xml/XmlParser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "xml/UtfToOem.h"
#include "xml/XmlEscape.h"

namespace kad {
namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

std::size_t findText(std::string_view text, std::string_view what, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    const void* p = memmem(text.data() + from, text.size() - from, what.data(), what.size());
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text.data()) : std::string_view::npos;
}

// The same for "<!--" and "<![CDATA[": by their "!", which text seldom holds,
// so the scan runs at the speed of memchr.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from) {
    for (std::size_t p = from + 1; p < text.size(); ++p) {
        const void* bang = std::memchr(text.data() + p, '!', text.size() - p);
        if (!bang) return std::string_view::npos;
        p = static_cast<std::size_t>(static_cast<const char*>(bang) - text.data());
        if (text[p - 1] == '<' && text.substr(p - 1, marker.size()) == marker) return p - 1;
    }
    return std::string_view::npos;
}

// How many bytes of a marker that begins among the last bytes of out (and goes
// on in next) out holds; 0 when no marker begins there. The earliest one wins.
std::size_t markerAcross(std::string_view out, std::string_view next, std::string_view marker) {
    for (std::size_t k = std::min(marker.size() - 1, out.size()); k >= 1; --k) {
        if (out.substr(out.size() - k) != marker.substr(0, k)) continue;
        if (next.substr(0, marker.size() - k) == marker.substr(k)) return k;
    }
    return 0;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string XmlParser::withoutComments(std::string_view in) {
    std::string out(in.size(), '\0');
    out.resize(withoutComments(in.data(), in.size(), out.data()));
    return out;
}

// Everything read lies at or after i and everything written before w, with
// w <= i throughout, so out may be the input itself.
std::size_t XmlParser::withoutComments(const char* data, std::size_t size, char* out) {
    const std::string_view in(data, size);
    std::size_t w = 0, i = 0;
    const auto put = [&](std::size_t from, std::size_t n) {
        if (out + w != data + from) std::memmove(out + w, data + from, n);
        w += n;
    };
    for (;;) {
        if (const std::size_t k = markerAcross(std::string_view(out, w), in.substr(i), kCommentOpen)) {
            w -= k;
            i += kCommentOpen.size() - k;
        } else {
            const std::size_t s = findMarker(in, kCommentOpen, i);
            if (s == std::string_view::npos) {
                put(i, size - i);
                return w;
            }
            put(i, s - i);
            i = s + kCommentOpen.size();
        }
        // The "-->" may share the dashes of "<!--": "<!-->" is a whole comment.
        if (i < in.size() && in[i] == '>') {
            i += 1;
            continue;
        }
        if (in.substr(i, 2) == "->") {
            i += 2;
            continue;
        }
        const std::size_t e = findText(in, "-->", i);
        if (e == std::string_view::npos) return w;
        i = e + 3;
    }
}

std::string XmlParser::withCdataEscaped(std::string_view in, bool trim) {
    const auto escaped = [trim](std::string_view content) {
        return escapeXml(trim ? trimmed(content) : content, true);
    };
    std::string out;
    out.reserve(in.size());
    // A replacement holds no "<" and no ">", so the scan needs it only as the
    // continuation of a marker begun in out; it waits here until then.
    std::string pending;
    std::size_t i = 0;
    for (;;) {
        std::string next = pending.substr(0, kCdataOpen.size());
        next += in.substr(i, kCdataOpen.size() - next.size());
        if (const std::size_t k = markerAcross(out, next, kCdataOpen)) {
            out.resize(out.size() - k);
            std::size_t skip = kCdataOpen.size() - k;  // marker bytes in pending, then in the input
            const std::size_t fromPending = std::min(skip, pending.size());
            pending.erase(0, fromPending);
            i += skip - fromPending;
            // The closing "]]>" ends in the input (a replacement holds no ">"),
            // but may begin in the last two bytes of pending.
            std::size_t e = std::string_view::npos;
            std::size_t contentEnd = 0;
            for (std::size_t back = std::min<std::size_t>(2, pending.size()); back >= 1 && e == std::string_view::npos;
                 --back) {
                const std::string probe = pending.substr(pending.size() - back) + std::string(in.substr(i, 3 - back));
                if (probe == kCdataClose) {
                    e = i + 3 - back;
                    contentEnd = pending.size() - back;
                }
            }
            if (e == std::string_view::npos) {
                const std::size_t c = findText(in, kCdataClose, i);
                if (c == std::string_view::npos) return out;
                pending += std::string(in.substr(i, c - i));
                contentEnd = pending.size();
                e = c + kCdataClose.size();
            }
            pending = escaped(std::string_view(pending).substr(0, contentEnd));
            i = e;
            continue;
        }
        out += pending;
        pending.clear();
        const std::size_t s = findMarker(in, kCdataOpen, i);
        if (s == std::string_view::npos) {
            out.append(in.substr(i));
            return out;
        }
        out.append(in.substr(i, s - i));
        const std::size_t c = findText(in, kCdataClose, s + kCdataOpen.size());
        if (c == std::string_view::npos) return out;
        pending = escaped(in.substr(s + kCdataOpen.size(), c - s - kCdataOpen.size()));
        i = c + kCdataClose.size();
    }
}

bool XmlParser::holdsMarker(std::string_view text, std::string_view marker) {
    return findMarker(text, marker, 0) != std::string_view::npos;
}

XmlSource XmlParser::declaredSource(std::string_view text, bool* bang, Survey* survey) {
    bool ansi = false, utf8 = false, iso = false;
    // Every "encoding=\"" in the text, found by its "=", which text holds far
    // more seldom than the letters; the load's question whether a "!" stands
    // anywhere is answered in the same pass.
    constexpr std::string_view key = "encoding=\"";
    constexpr std::size_t eq = key.size() - 2;
    std::uint64_t word;
    std::memcpy(&word, key.data(), eq);
    static_assert(eq == sizeof word);
    const auto at = [&](std::size_t e) {
        if (e < eq || e + 1 >= text.size() || text[e + 1] != '"') return;
        std::uint64_t before;
        std::memcpy(&before, text.data() + e - eq, eq);
        if (before != word) return;
        const std::string_view rest = text.substr(e + 2);
        if (rest.starts_with("Windows-1250\"") || rest.starts_with("windows-1250\"")) ansi = true;
        else if (rest.starts_with("UTF-8\"")) utf8 = true;
        else if (rest.starts_with("ISO-8859-2\"")) iso = true;
    };
    // A "!" ends the search at once: the passes that follow change the text,
    // which is then asked again.
    if (bang) *bang = false;
    std::size_t i = 0, tags = 0;
    bool amp = false;
    // One byte the slow way; true at a "!" asked for.
    const auto one = [&](std::size_t k) {
        tags += text[k] == '<';
        amp = amp || text[k] == '&';
        if (text[k] == '=') {
            at(k);
        } else if (bang && text[k] == '!') {
            *bang = true;
            return true;
        }
        return false;
    };
#if defined(__SSE2__)
    // The blocks begin at the second byte: each "=" is kept only after a "g",
    // the last letter of the key, read one byte back, so that the many "="
    // of the attributes are not each asked.
    if (!text.empty() && one(i++)) return XmlSource::Utf8;
    const __m128i equals = _mm_set1_epi8('='), marks = _mm_set1_epi8('!'), opens = _mm_set1_epi8('<'),
                  amps = _mm_set1_epi8('&'), g = _mm_set1_epi8('g');
    // The "<" counted a byte per lane, up to 255 blocks, then summed.
    __m128i count = _mm_setzero_si128(), anyAmp = _mm_setzero_si128();
    int blocks = 0;
    const auto sum = [&] {
        const __m128i s = _mm_sad_epu8(count, _mm_setzero_si128());
        tags += static_cast<std::size_t>(_mm_cvtsi128_si32(s)) + static_cast<std::size_t>(_mm_extract_epi16(s, 4));
        count = _mm_setzero_si128();
        blocks = 0;
    };
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (survey) {
            count = _mm_sub_epi8(count, _mm_cmpeq_epi8(v, opens));
            anyAmp = _mm_or_si128(anyAmp, _mm_cmpeq_epi8(v, amps));
            if (++blocks == 255) sum();
        }
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i - 1));
        __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(v, equals), _mm_cmpeq_epi8(before, g));
        if (bang) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, marks));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(hits));
        for (; m; m &= m - 1) {
            const std::size_t e = i + static_cast<std::size_t>(__builtin_ctz(m));
            if (text[e] == '=') {
                at(e);
                continue;
            }
            *bang = true;
            return XmlSource::Utf8;
        }
    }
    sum();
    amp = amp || _mm_movemask_epi8(anyAmp) != 0;
#endif
    for (; i < text.size(); ++i)
        if (one(i)) return XmlSource::Utf8;
    if (survey) *survey = {tags, amp};
    if (ansi) return XmlSource::Windows1250;
    if (utf8) return XmlSource::Utf8;
    return iso ? XmlSource::Oem852 : XmlSource::Utf8;
}

XmlParser::XmlParser(XmlSource source, std::vector<std::string> noEnd)
    : source_(source), noEnd_(std::move(noEnd)) {}

namespace {

constexpr std::string_view kRootName = "XMLDocument";

// The single-byte sources: code page 852 as it stands, or Windows-1250 through
// the runtime's table, with CR LF pairs, CRs, LFs and tabs folded into spaces;
// written into out from position at, the end position returned. ASCII bytes
// from 0x0E on need nothing, eight at a time.
template <bool Ansi>
std::size_t singleByte(std::string_view in, char* out, std::size_t at, std::vector<std::uint32_t>& quotes) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto plain = [](std::uint8_t c) { return c >= 0x0E && (!Ansi || c < 0x80); };
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        for (; j + 8 <= n; j += 8) {
            std::uint64_t w;
            std::memcpy(&w, in.data() + j, 8);
            std::uint64_t special = (w - ones * 0x0E) & ~w & highs;
            if constexpr (Ansi) special |= w & highs;
            if (special) break;
        }
        while (j < n && plain(static_cast<std::uint8_t>(in[j]))) ++j;
        std::memcpy(out + at, in.data() + i, j - i);
        at += j - i;
        if (j == n) break;
        const auto c = static_cast<std::uint8_t>(in[j]);
        i = j + 1;
        if (c == '\r' || c == '\n' || c == '\t') {
            if (c == '\r' && i < n && in[i] == '\n') ++i;
            out[at++] = ' ';
        } else if (Ansi && c >= 0x80) {
            const char o = static_cast<char>(oemFromAnsi(c));
            if (o == '"') quotes.push_back(static_cast<std::uint32_t>(at));
            out[at++] = o;
        } else {
            out[at++] = static_cast<char>(c);
        }
    }
    return at;
}

// Tags and attributes are short: what is near is looked for here, sixteen
// bytes to a compare where the vector unit allows, before memchr is worth its
// call. The tree's buffer has kUtfToOemSlack zeroed bytes past its text, so a
// block that runs past the end is read whole and what lies beyond is masked off.
[[gnu::always_inline]] inline std::size_t findByte(std::string_view text, char c, std::size_t from, std::size_t to) {
    const std::size_t near = std::min(to, from + 64);
    std::size_t i = from;
#if defined(__SSE2__)
    static_assert(kUtfToOemSlack >= 16);
    const __m128i wanted = _mm_set1_epi8(c);
    for (; i < near; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        if (i + 16 > to) m &= (1u << (to - i)) - 1;
        if (m) return i + static_cast<std::size_t>(__builtin_ctz(m));
    }
#endif
    if (near >= to) {
        for (; i < to; ++i)
            if (text[i] == c) return i;
        return std::string_view::npos;
    }
    const void* p = std::memchr(text.data() + i, c, to - i);
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text.data()) : std::string_view::npos;
}

// How many times c stands in text, and whether "&" stands there, in one pass
// of 32 bytes at a time: a block's count fits in a byte, and a loop of fixed
// length the compiler turns into vector compares and sums.
std::size_t countByte(std::string_view text, char c, bool& amp) {
    const auto* d = reinterpret_cast<const unsigned char*>(text.data());
    const auto k = static_cast<unsigned char>(c);
    std::size_t n = 0, i = 0;
    unsigned char amps = 0;
    for (; i + 32 <= text.size(); i += 32) {
        unsigned char block = 0;
        for (int j = 0; j < 32; ++j) {
            block += d[i + j] == k;
            amps |= d[i + j] == '&';
        }
        n += block;
    }
    for (; i < text.size(); ++i) {
        n += d[i] == k;
        amps |= d[i] == '&';
    }
    amp = amps != 0;
    return n;
}

// Whether converting from the source can write an "&" where the source had
// none: a conversion row whose replacement holds one and whose search does
// not, or a single byte that becomes one. When it cannot, a source without
// an "&" gives a text that needs no unescaping at all.
bool makesAmpersand(XmlSource source) {
    static const bool utf8 = [] {
        for (const UtfToOemRow& row : utfToOemRows())
            if (row.replace.find('&') != std::string::npos && row.search.find('&') == std::string::npos) return true;
        return false;
    }();
    static const bool ansi = [] {
        for (int b = 0x80; b < 0x100; ++b)
            if (oemFromAnsi(static_cast<std::uint8_t>(b)) == '&') return true;
        return false;
    }();
    return source == XmlSource::Utf8 ? utf8 : source == XmlSource::Windows1250 ? ansi : false;
}

}  // namespace

std::size_t XmlParser::convert(std::string_view text, char* out, std::size_t at) {
    if (source_ == XmlSource::Utf8) return utfToOemFolded(text, out, at, producedQuotes_);
    if (source_ == XmlSource::Windows1250) return singleByte<true>(text, out, at, producedQuotes_);
    return singleByte<false>(text, out, at, producedQuotes_);
}

namespace {

[[gnu::always_inline]] inline XmlTree::Range trimmedIn(const char* data, std::size_t begin, std::size_t end) {
    while (begin < end && data[begin] == ' ') ++begin;
    while (end > begin && data[end - 1] == ' ') --end;
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
}

}  // namespace

XmlTree::Range XmlParser::trimmedRange(std::size_t begin, std::size_t end) const {
    return trimmedIn(tree_->text_.get(), begin, end);
}

XmlTree::Range XmlParser::unescapedAmp(XmlTree::Range r) {
    // Values come in text order, and most hold no "&": the next one, looked
    // for once, answers for every value before it. A value that begins before
    // the place the search began (never the case today) searches again.
    if (r.offset < ampFrom_ || (ampAt_ < r.offset && ampAt_ != std::string_view::npos)) {
        ampFrom_ = r.offset;
        ampAt_ = findByte(text_, '&', r.offset, text_.size());
    }
    if (ampAt_ == std::string_view::npos || ampAt_ >= std::size_t{r.offset} + r.length) return r;
    r.length = static_cast<std::uint32_t>(unescapeXmlInPlace(tree_->text_.get() + r.offset, r.length));
    return r;
}

// The attribute loop below over bit masks of the "=" and the quotation marks
// of at most 64 bytes, made in one pass: the same finds, without a search each.
bool XmlParser::attributesByBits(std::size_t p, std::size_t attrEnd) {
#if defined(__SSE2__)
    const std::size_t len = attrEnd - p;
    if (len > 64) return false;
    // Blocks begin before attrEnd, so none reads past the zeroed bytes after the text.
    const char* d = text_.data() + p;
    std::uint64_t eq = 0, qu = 0;
    const __m128i equals = _mm_set1_epi8('='), quote = _mm_set1_epi8('"');
    for (std::size_t k = 0; k < len; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        eq |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, equals)))} << k;
        qu |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))} << k;
    }
    if (len < 64) {
        const std::uint64_t inside = (std::uint64_t{1} << len) - 1;
        eq &= inside;
        qu &= inside;
    }
    const char* data = tree_->text_.get();
    XmlTree& t = *tree_;
    for (unsigned from = 0; from < 64;) {
        const std::uint64_t eqs = eq & (~std::uint64_t{0} << from);
        if (!eqs) break;
        const auto q = static_cast<unsigned>(__builtin_ctzll(eqs));
        const std::uint64_t qs = qu & (~std::uint64_t{0} << q);
        if (!qs) break;
        const auto a = static_cast<unsigned>(__builtin_ctzll(qs));
        if (a == 63) break;
        const std::uint64_t es = qu & (~std::uint64_t{0} << (a + 1));
        if (!es) break;
        const auto e = static_cast<unsigned>(__builtin_ctzll(es));
        t.attributes_.push_back({trimmedIn(data, p + from, p + q), unescaped(trimmedIn(data, p + a + 1, p + e))});
        from = e + 1;
    }
    return true;
#else
    (void)p;
    (void)attrEnd;
    return false;
#endif
}

void XmlParser::sourceQuotes(std::size_t begin, std::size_t end) {
    quotes_.clear();
    const std::string_view all = text_;
    for (std::size_t q = findByte(all, '"', begin, end); q != std::string_view::npos;
         q = findByte(all, '"', q + 1, end)) {
        while (nextProduced_ < producedQuotes_.size() && producedQuotes_[nextProduced_] < q) ++nextProduced_;
        if (nextProduced_ < producedQuotes_.size() && producedQuotes_[nextProduced_] == q) continue;
        quotes_.push_back(q);
    }
}

bool XmlParser::noEnd(std::string_view name) const {
    return std::find(noEnd_.begin(), noEnd_.end(), Lower(name)) != noEnd_.end();
}

// One tag, the text between begin and end; next is where the following "<"
// stands (npos: none). False when the parse is to stop.
bool XmlParser::tag(std::size_t begin, std::size_t end, std::size_t next) {
    XmlTree& t = *tree_;
    const std::string_view all = text_;
    std::size_t b = begin;
    while (b < end && all[b] == ' ') ++b;
    if (b == end) return true;  // "<>" or "< >": nothing to build
    std::size_t z = end;
    while (all[z - 1] == ' ') --z;
    bool empty = false;
    if (all[z - 1] == '/') {
        empty = true;
        --z;
    }
    const std::string_view text = all.substr(b, z - b);
    const std::size_t at = findByte(all, ' ', b, z);
    const std::size_t space = at == std::string_view::npos ? at : at - b;
    const std::string_view name = text.substr(0, space);
    if (name.empty() || name[0] == '?' || name[0] == '!') return true;
    if (name[0] == '/') {
        if (open_.size() == 1) return false;
        open_.pop_back();
        return true;
    }
    // The attribute text: from the first space on, trimmed; the whole tag text without one.
    std::size_t p = b, attrEnd = z;
    if (space != std::string_view::npos) {
        const std::size_t first = text.find_first_not_of(' ', space);
        p = first == std::string_view::npos ? z : b + first;
        attrEnd = b + text.find_last_not_of(' ') + 1;
    }
    XmlTree::Node node;
    node.firstAttribute = static_cast<XmlTree::Index>(t.attributes_.size());
    while (nextProduced_ < producedQuotes_.size() && producedQuotes_[nextProduced_] < p) ++nextProduced_;
    if (nextProduced_ == producedQuotes_.size() || producedQuotes_[nextProduced_] >= attrEnd) {
        // No quotation mark the conversion made lies in the attributes: every
        // one there is the source's, and a value's marks are the next two.
        for (bool done = attributesByBits(p, attrEnd); !done;) {
            const std::size_t q = findByte(all, '=', p, attrEnd);
            if (q == std::string_view::npos) break;
            const std::size_t a = findByte(all, '"', q, attrEnd);
            if (a == std::string_view::npos) break;
            const std::size_t e = findByte(all, '"', a + 1, attrEnd);
            if (e == std::string_view::npos) break;
            t.attributes_.push_back({trimmedRange(p, q), unescaped(trimmedRange(a + 1, e))});
            p = e + 1;
        }
    } else {
        sourceQuotes(p, attrEnd);
        for (std::size_t k = 0;;) {
            const std::size_t q = findByte(all, '=', p, attrEnd);
            if (q == std::string_view::npos) break;
            while (k < quotes_.size() && quotes_[k] < q) ++k;
            if (k + 2 > quotes_.size()) break;
            const std::size_t a = quotes_[k++], e = quotes_[k++];
            t.attributes_.push_back({trimmedRange(p, q), unescaped(trimmedRange(a + 1, e))});
            p = e + 1;
        }
    }
    node.attributeCount = static_cast<XmlTree::Index>(t.attributes_.size()) - node.firstAttribute;
    if (!empty && !noEnd_.empty()) empty = noEnd(name);
    node.name = {static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(name.size())};
    if (next != std::string_view::npos) node.value = unescaped(trimmedRange(end + 1, next));
    Open& parent = open_.back();
    const auto index = static_cast<XmlTree::Index>(t.nodes_.size());
    t.nodes_.push_back(node);
    if (parent.lastChild == XmlTree::kNone) t.nodes_[parent.node].firstChild = index;
    else t.nodes_[parent.lastChild].nextSibling = index;
    parent.lastChild = index;
    if (!empty) open_.push_back({index, XmlTree::kNone});
    return true;
}

std::shared_ptr<XmlTree> XmlParser::parse(std::string_view text, const Survey* known) {
    constexpr std::size_t kLimit = UINT32_MAX - 64;  // offsets are 32-bit
    if (text.size() > kLimit) text = text.substr(0, kLimit);
    tree_ = std::make_shared<XmlTree>();
    XmlTree& t = *tree_;
    t.text_.reset(new char[kRootName.size() + text.size() + kUtfToOemSlack]);
    std::memcpy(t.text_.get(), kRootName.data(), kRootName.size());
    bool amp = known && known->amp;
    const std::size_t tags = known ? known->tags : countByte(text, '<', amp);
    t.nodes_.reserve(tags + 1);
    t.attributes_.reserve(tags);
    XmlTree::Node root;
    root.name = {0, static_cast<std::uint32_t>(kRootName.size())};
    t.nodes_.push_back(root);
    producedQuotes_.clear();
    nextProduced_ = 0;
    ampFrom_ = 0;
    // No "&" to be found: no value searches for one.
    ampAt_ = amp || makesAmpersand(source_) ? 0 : std::string_view::npos;
    t.sourceSize_ = text.size();
    t.textSize_ = convert(text, t.text_.get(), kRootName.size());
    std::memset(t.text_.get() + t.textSize_, 0, kUtfToOemSlack);
    text_ = std::string_view(t.text_.get(), t.textSize_);

    open_.assign(1, {XmlTree::kRoot, XmlTree::kNone});
    std::size_t s = findByte(text_, '<', kRootName.size(), text_.size());
    while (s != std::string_view::npos) {
        const std::size_t e = findByte(text_, '>', s, text_.size());
        if (e == std::string_view::npos) break;  // an unterminated tag ends the document
        const std::size_t next = findByte(text_, '<', e, text_.size());
        if (!tag(s + 1, e, next)) break;
        s = next;
    }
    open_.clear();
    text_ = {};
    return std::move(tree_);
}

}  // namespace kad
