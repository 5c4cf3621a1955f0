// The weight table of the Polish text order. The order of all 256 bytes is the
// byte order with each Polish letter moved to just after its base letter:
//   A Ą B C Ć D E Ę F G H I J K L Ł M N Ń O Ó P Q R S Ś T U V W X Y Z Ź Ż
// and the same for the lower-case letters. So the upper-case block stays where
// the ASCII capitals are (after '@', before '['), the lower-case block where
// the small letters are (after '`', before '{'), every upper-case letter sorts
// before every lower-case one (as in ASCII), and all other bytes, the other
// Latin-2 letters among them, keep their byte order relative to each other.
#include "platform/text/Collation.h"

#include <array>

namespace kad {
namespace {

struct PolishLetter {
    std::uint8_t base;        // the ASCII letter it follows
    std::uint8_t letters[2];  // the Polish letters after it, in order (0: none)
};

// Code page 852 bytes of the Polish letters.
constexpr PolishLetter kPolishLetters[] = {
    {'A', {0xA4, 0}},     // Ą
    {'C', {0x8F, 0}},     // Ć
    {'E', {0xA8, 0}},     // Ę
    {'L', {0x9D, 0}},     // Ł
    {'N', {0xE3, 0}},     // Ń
    {'O', {0xE0, 0}},     // Ó
    {'S', {0x97, 0}},     // Ś
    {'Z', {0x8D, 0xBD}},  // Ź Ż
    {'a', {0xA5, 0}},     // ą
    {'c', {0x86, 0}},     // ć
    {'e', {0xA9, 0}},     // ę
    {'l', {0x88, 0}},     // ł
    {'n', {0xE4, 0}},     // ń
    {'o', {0xA2, 0}},     // ó
    {'s', {0x98, 0}},     // ś
    {'z', {0xAB, 0xBE}},  // ź ż
};

constexpr bool isMoved(int byte) {
    for (const PolishLetter& p : kPolishLetters)
        for (std::uint8_t letter : p.letters)
            if (letter != 0 && letter == byte) return true;
    return false;
}

using Table = std::array<std::uint8_t, 256>;

constexpr Table makeWeights() {
    Table weights{};
    int next = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (isMoved(byte)) continue;
        weights[byte] = static_cast<std::uint8_t>(next++);
        for (const PolishLetter& p : kPolishLetters) {
            if (p.base != byte) continue;
            for (std::uint8_t letter : p.letters)
                if (letter != 0) weights[letter] = static_cast<std::uint8_t>(next++);
        }
    }
    return weights;
}

constexpr Table kWeights = makeWeights();

constexpr bool isPermutation(const Table& table) {
    std::array<bool, 256> seen{};
    for (std::uint8_t w : table) {
        if (seen[w]) return false;
        seen[w] = true;
    }
    return true;
}
static_assert(isPermutation(kWeights));
static_assert(kWeights['L'] < kWeights[0x9D] && kWeights[0x9D] < kWeights['M']);   // L < Ł < M
static_assert(kWeights['Z'] < kWeights[0x8D] && kWeights[0x8D] < kWeights[0xBD]);  // Z < Ź < Ż
static_assert(kWeights[0xBD] < kWeights['['] && kWeights[0xBE] < kWeights['{']);   // blocks
static_assert(kWeights['@'] == '@' && kWeights['a'] > kWeights[0xBD]);

}  // namespace

std::uint8_t collationWeight(std::uint8_t c) {
    return kWeights[c];
}

int compareText(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int wa = kWeights[static_cast<std::uint8_t>(a[i])];
        const int wb = kWeights[static_cast<std::uint8_t>(b[i])];
        if (wa != wb) return wa - wb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string collationKey(std::string_view text) {
    std::string key(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        key[i] = static_cast<char>(kWeights[static_cast<std::uint8_t>(text[i])]);
    return key;
}

}  // namespace kad
