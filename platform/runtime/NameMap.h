// Case-insensitive (ASCII) hashing and comparison for names looked up at run time:
// messages, members, classes, functions and variables all match regardless of case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kad {

inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The n bytes (n < 8) at p as the low bytes of a word, as a copy into a zeroed
// word would give on a little-endian machine, with no call and no store: names
// are short, and a call by name hashes and compares its name every time.
inline std::uint64_t shortWord(const char* p, std::size_t n) {
    if (n >= 4) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | (std::uint64_t(hi) << (8 * (n - 4)));  // the overlap holds the same bytes
    }
    if (n == 0) return 0;
    const auto byte = [p](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    return i == n || shortWord(a + i, n - i) == shortWord(b + i, n - i);
}

inline bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (sameBytes(a.data(), b.data(), a.size())) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string lowerName(std::string_view s);

// Hashes eight bytes at a time. Setting bit 5 of every byte folds ASCII case;
// it also folds a few punctuation pairs together, which only costs a collision.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            h = mix(h ^ (w | 0x2020202020202020ull));
        }
        if (i < s.size()) h = mix(h ^ (shortWord(s.data() + i, s.size() - i) | 0x2020202020202020ull));
        return static_cast<std::size_t>(h);
    }
    static std::uint64_t mix(std::uint64_t x) {
        x *= 0xBF58476D1CE4E5B9ull;
        return x ^ (x >> 31);
    }
};

struct NameEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return namesEqual(a, b); }
};

template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, NameEq>;

}  // namespace kad
