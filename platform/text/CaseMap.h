// Letter case and character classes of code page 852 (the text inside the
// system), and letter case of Windows-1250 for path and wildcard matching.
// Every case pair the page holds is covered, the Polish letters among them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kad {

std::uint8_t upper852(std::uint8_t c);
std::uint8_t lower852(std::uint8_t c);

// Whole texts, byte for byte; lengths never change (ß stays ß).
std::string Upper852(std::string_view text);
std::string Lower852(std::string_view text);
// Whether `text` holds `lowered` (given in lower case) anywhere, `text` folded
// to lower case byte by byte as it is read: no copy of it is made.
bool containsLower852(std::string_view text, std::string_view lowered);

// The same question asked of many texts for one `lowered`: what the search
// needs of it (the fold table, the bytes that fold to each of its first
// letters) is made once, and `in` is compiled into the caller's loop. Up to
// four first letters are compared sixteen places at a time, each against
// every byte that folds to it, so a text needs no folding until they all
// stand; `in` never reads outside `text`.
class Lower852Finder {
public:
    explicit Lower852Finder(std::string_view lowered);
    bool in(std::string_view text) const;

private:
    static constexpr std::size_t kSide = 4;       // first letters compared side by side
    static constexpr std::size_t kMostFolds = 4;  // bytes of the page folding to one letter, at most
    std::string lowered_;
    std::array<std::uint8_t, 256> lower_{};
    std::size_t side_ = 0;
    bool never_ = false;  // a first letter no byte folds to
#if defined(__SSE2__)
    __m128i from_[kSide][kMostFolds] = {};  // per letter: the bytes folding to it, unused ones repeating the first
    std::uint8_t fromCount_[kSide] = {};
#endif
    bool restFrom(const std::uint8_t* t, std::size_t i, std::size_t k) const {
        const auto* l = reinterpret_cast<const std::uint8_t*>(lowered_.data());
        for (; k < lowered_.size(); ++k)
            if (lower_[t[i + k]] != l[k]) return false;
        return true;
    }
};

inline bool Lower852Finder::in(std::string_view text) const {
    const std::size_t n = lowered_.size();
    if (n == 0) return true;
    if (text.size() < n || never_) return false;
    const auto* t = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t last = text.size() - n;  // the last place a match can start
#if defined(__SSE2__)
    if (text.size() >= 16 + side_ - 1) {
        // The final block is moved back so that its loads end at the text's end.
        const std::size_t finalAt = text.size() - 16 - (side_ - 1);
        for (std::size_t p = 0; p <= last; p += 16) {
            const std::size_t at = p < finalAt ? p : finalAt;
            unsigned bits = 0xFFFFu << (p - at);
            for (std::size_t k = 0; k < side_ && bits != 0; ++k) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + k));
                __m128i hit = _mm_cmpeq_epi8(block, from_[k][0]);
                for (std::uint8_t j = 1; j < fromCount_[k]; ++j)
                    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, from_[k][j]));
                bits &= static_cast<unsigned>(_mm_movemask_epi8(hit));
            }
            for (; bits != 0; bits &= bits - 1) {
                const std::size_t i = at + static_cast<std::size_t>(__builtin_ctz(bits));
                if (i > last) break;
                if (restFrom(t, i, side_)) return true;
            }
            if (at != p) return false;
        }
        return false;
    }
    // A short text (most cells are) is looked at sixteen places at once too,
    // read in whole pieces that stay inside it: from 16 bytes on, the first
    // and the last sixteen; below that, overlapping pieces put together in a
    // register, the places past the text's end left zero. Each first letter's
    // places are found in the same bytes and moved back by the letter's place
    // in the needle, so no piece is read again at another offset.
    const std::size_t size = text.size();
    __m128i block[2];
    std::size_t blocks = 1;
    if (size >= 16) {
        block[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        block[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + size - 16));
        blocks = 2;
    } else if (size >= 8) {
        std::uint64_t low = 0, high = 0;
        std::memcpy(&low, t, 8);
        std::memcpy(&high, t + size - 8, 8);
        high = size > 8 ? high >> ((16 - size) * 8) : 0;
        block[0] = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    } else {
        std::uint64_t low = 0;
        if (size >= 4) {
            std::uint32_t first = 0, second = 0;
            std::memcpy(&first, t, 4);
            std::memcpy(&second, t + size - 4, 4);
            low = first | (static_cast<std::uint64_t>(second) << ((size - 4) * 8));
        } else {
            for (std::size_t i = 0; i < size; ++i) low |= static_cast<std::uint64_t>(t[i]) << (i * 8);
        }
        block[0] = _mm_set_epi64x(0, static_cast<long long>(low));
    }
    std::uint32_t bits = (1u << (last + 1)) - 1;  // the places a match can start
    for (std::size_t k = 0; k < side_ && bits != 0; ++k) {
        std::uint32_t places = 0;  // where the text holds a byte folding to letter k
        for (std::size_t b = 0; b < blocks; ++b) {
            __m128i hit = _mm_cmpeq_epi8(block[b], from_[k][0]);
            for (std::uint8_t j = 1; j < fromCount_[k]; ++j) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block[b], from_[k][j]));
            places |= static_cast<std::uint32_t>(_mm_movemask_epi8(hit)) << (b == 0 ? 0 : size - 16);
        }
        bits &= places >> k;
    }
    for (; bits != 0; bits &= bits - 1)
        if (restFrom(t, static_cast<std::size_t>(__builtin_ctz(bits)), side_)) return true;
    return false;
#else
    const std::uint8_t first = static_cast<std::uint8_t>(lowered_[0]);
    for (std::size_t i = 0; i <= last; ++i)
        if (lower_[t[i]] == first && restFrom(t, i, 1)) return true;
    return false;
#endif
}

// Classes over 852: letters are the ASCII letters and every Latin letter of
// the upper half; digits are '0'-'9' only.
bool isAlpha852(std::uint8_t c);
bool isDigit852(std::uint8_t c);
bool isUpper852(std::uint8_t c);
bool isLower852(std::uint8_t c);

// The same case pairs in Windows-1250 bytes.
std::uint8_t upper1250(std::uint8_t c);
std::uint8_t lower1250(std::uint8_t c);

}  // namespace kad
