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

inline bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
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
        if (i < s.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, s.data() + i, s.size() - i);
            h = mix(h ^ (w | 0x2020202020202020ull));
        }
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
