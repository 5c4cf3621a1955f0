// The writer's output: the UTF-8 tables of the encoder, the runtime's
// 852 -> 1250 table in the same form, and the one pass that escapes and
// converts as it copies into the buffer.
#include "xml/XmlOutput.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/text/CodePage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kad {
namespace {

const OemForms& ansiForms() {
    static const OemForms t = [] {
        OemForms f{};
        for (int b = 0; b < 256; ++b) {
            f[b].bytes[0] = static_cast<char>(ansiFromOem(static_cast<std::uint8_t>(b)));
            f[b].length = 1;
        }
        return f;
    }();
    return t;
}

const OemForms& identityForms() {
    static const OemForms t = [] {
        OemForms f{};
        for (int b = 0; b < 256; ++b) {
            f[b].bytes[0] = static_cast<char>(b);
            f[b].length = 1;
        }
        return f;
    }();
    return t;
}

// The control bytes XML 1.0 cannot carry, not even as references: every C0
// byte but TAB, LF and CR. The writer drops them, so that a text pasted from
// another program with such a byte still gives a file other readers accept.
constexpr bool dropped(unsigned c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The bytes the escaping writes as something else (or drops).
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> a{};
    for (unsigned char c : {'&', '"', '<', '>', '\n', '\r', '\xFF'}) a[c] = true;
    for (unsigned c = 0; c < 0x20; ++c)
        if (dropped(c)) a[c] = true;
    return a;
}();

// Markup longer than this goes straight to the string.
constexpr std::size_t kLongRun = 64;

}  // namespace

const OemForms* XmlOutput::none() { return &identityForms(); }

std::optional<XmlOutput::PackedForms> XmlOutput::pack(const OemForms& forms) {
    PackedForms p{};
    for (int b = 0; b < 256; ++b) {
        const OemForm& f = forms[b];
        if (f.length > 3 || (f.length == 0 && !kEscaped[b])) return std::nullopt;
        std::uint8_t bytes[4] = {0, 0, 0, f.length};
        std::memcpy(bytes, f.bytes, f.length);
        std::memcpy(&p.text[b], bytes, 4);
        p.escaping[b] = kEscaped[b] ? 0 : p.text[b];
        const bool same = f.length == 1 && f.bytes[0] == static_cast<char>(b);
        if (b < 0x80 && !kEscaped[b] && !same) p.asciiSame = false;
        p.textSame[b] = same;
        p.escapingSame[b] = same && !kEscaped[b];
    }
    return p;
}

// UTF-8 bytes, Windows-1250 and 852 as it stands need at most three bytes a
// character; the references need more and keep the general loop.
const XmlOutput::PackedForms* XmlOutput::packedOf(const OemForms* forms) {
    static const auto utf8 = pack(oemToUtfForms(false)), ansi = pack(ansiForms()), same = pack(identityForms());
    const std::optional<PackedForms>* p = forms == &oemToUtfForms(false) ? &utf8
                                          : forms == &ansiForms()        ? &ansi
                                          : forms == &identityForms()    ? &same
                                                                         : nullptr;
    return p && *p ? &**p : nullptr;
}

const OemForms* XmlOutput::formsNamed(std::string_view name, bool charRefs) {
    if (name == "Windows-1250") return &ansiForms();
    if (name == "ISO-8859-2") return &identityForms();
    return &oemToUtfForms(charRefs);
}

void XmlOutput::markupLong(std::string_view s) {
    if (s.size() > kLongRun) {
        flush();
        out_.append(s);
        return;
    }
    if (n_ + s.size() > kSize) flush();
    std::memcpy(buf_ + n_, s.data(), s.size());
    n_ += s.size();
}

void XmlOutput::spaces(std::size_t n) {
    while (n > 0) {
        if (n_ == kSize) flush();
        const std::size_t k = std::min(n, kSize - n_);
        std::memset(buf_ + n_, ' ', k);
        n_ += k;
        n -= k;
    }
}

void XmlOutput::textConverted(std::string_view s) {
    const OemForms& forms = *forms_;
    const Packed* const packed = packed_ ? &packed_->text : nullptr;
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end) {
        room();
        char* o = buf_ + n_;
        char* const limit = buf_ + kSize - 8;
        if (packed)
            for (; p < end && o < limit; ++p) {
                const std::uint32_t f = (*packed)[static_cast<std::uint8_t>(*p)];
                std::memcpy(o, &f, 4);
                o += f >> 24;
            }
        for (; p < end && o < limit; ++p) {
            const OemForm& f = forms[static_cast<std::uint8_t>(*p)];
            std::memcpy(o, f.bytes, sizeof f.bytes);
            o += f.length;
        }
        n_ = static_cast<std::size_t>(o - buf_);
    }
}

namespace {

// Writes an entity of at most eight bytes.
template <std::size_t N>
[[gnu::always_inline]] inline char* entity(char* o, const char (&e)[N]) {
    static_assert(N - 1 <= 8);
    std::memcpy(o, e, N - 1);
    return o + N - 1;
}

}  // namespace

void XmlOutput::escapedConverted(std::string_view s, bool quotes) {
    const OemForms& forms = *forms_;
    const Packed* const packed = packed_ ? &packed_->escaping : nullptr;
    const char* p = s.data();
    const char* const end = p + s.size();
    // A byte the escaping replaces, at p, written at o.
    const auto escape = [&](std::uint8_t c, char* o) {
        switch (c) {
            case '&':
                if (p + 1 < end && p[1] == '#') *o++ = '&';
                else o = entity(o, "&amp;");
                break;
            case '"':
                if (quotes) o = entity(o, "&quot;");
                else *o++ = '"';
                break;
            case '<': o = entity(o, "&lt;"); break;
            case '>': o = entity(o, "&gt;"); break;
            case '\n': o = entity(o, "&#xA;"); break;
            case '\r': o = entity(o, "&#xD;"); break;
            case 0xFF: *o++ = ' '; break;  // the no-break space
            default: break;                // a control byte, dropped
        }
        return o;
    };
    // The byte at p through the packed table, written at o. One load a byte:
    // four bytes written, the form's length kept (the rest is written over
    // next or lies past the end); length 0 is a byte to escape.
    const auto step = [&](char* o) {
        const auto c = static_cast<std::uint8_t>(*p);
        const std::uint32_t f = (*packed)[c];
        if (!(f >> 24)) return escape(c, o);
        std::memcpy(o, &f, 4);
        return o + (f >> 24);
    };
    while (p < end) {
        room();
        char* o = buf_ + n_;
        char* const limit = buf_ + kSize - 8;
        if (packed) {
#if defined(__SSE2__)
            // Sixteen bytes at a time while a block's worst case (sixteen
            // "&quot;") fits: a block of plain ASCII is stored as it is, one
            // with nothing to escape goes through the table without a branch.
            const bool ascii = packed_->asciiSame;
            while (p + 16 <= end && o + 96 <= limit) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // Every byte below 32 (line breaks and control bytes; a TAB
                // among them only takes the slower way) is one test.
                __m128i e = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
                e = _mm_or_si128(e, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
                e = _mm_or_si128(e, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
                e = _mm_or_si128(e, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
                e = _mm_or_si128(e, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
                e = _mm_or_si128(e, _mm_cmpeq_epi8(v, _mm_set1_epi8('\xFF')));
                const int special = _mm_movemask_epi8(e);
                if (!special && ascii && !_mm_movemask_epi8(v)) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
                    o += 16;
                    p += 16;
                    continue;
                }
                const char* const block = p + 16;
                if (!special) {
                    for (; p < block; ++p) {
                        const std::uint32_t f = (*packed)[static_cast<std::uint8_t>(*p)];
                        std::memcpy(o, &f, 4);
                        o += f >> 24;
                    }
                    continue;
                }
                for (; p < block; ++p) o = step(o);
            }
#endif
            for (; p < end && o < limit; ++p) o = step(o);
        } else {
            for (; p < end && o < limit; ++p) {
                const auto c = static_cast<std::uint8_t>(*p);
                // Every byte but the few to escape goes through the table
                // without a branch, ASCII included: its form is itself.
                if (kEscaped[c]) {
                    o = escape(c, o);
                    continue;
                }
                const OemForm& f = forms[c];
                std::memcpy(o, f.bytes, sizeof f.bytes);
                o += f.length;
            }
        }
        n_ = static_cast<std::size_t>(o - buf_);
    }
}

}  // namespace kad
