// Base64 in one pass over the input through a 256-entry decoding table.
#include "platform/runtime/Base64.h"

#include <array>
#include <cstdint>

#include "platform/runtime/Block.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Bytes and Base64 text are converted by moving bits through a 32-bit accumulator, three bytes
// against four sextets. Encoding indexes the alphabet directly; decoding uses a table built from
// that same alphabet at compile time, so the two cannot disagree. Bad input leaves through
// rejectBase64, which raises and does not return.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kSkip = -2;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> t{};
    // Zero is the value of "A", so unused entries must be marked bad explicitly.
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    t['\r'] = kSkip;
    t['\n'] = kSkip;
    return t;
}

constexpr auto kDecode = makeDecodeTable();

[[noreturn]] void rejectBase64(const std::string& why) {
    raiseError(EG_ARG, "Nieprawidłowy tekst Base64: "_cp + why, "FromBase64");
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string out;
    // Four characters for each group of three bytes, rounded up: 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop bytes above 127 from being sign-extended over their neighbours.
        // "Man" is 0x4D616E, which splits into 19, 22, 5, 46: "TWFu".
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint8_t(bytes[i + 2]);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // One left-over byte gives two characters and two "=": "M" becomes "TQ==".
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
    return out;
}

std::string FromBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int pending = 0;   // sextets in acc
    int padding = 0;   // "=" seen; only line breaks and more "=" may follow
    std::size_t sextets = 0;
    for (unsigned char c : text) {
        if (c == '=') {
            if (++padding > 2) rejectBase64("za dużo znaków \"=\""_cp);
            continue;
        }
        const int8_t v = kDecode[c];
        if (v == kSkip) continue;
        if (v == kBad) rejectBase64("niedozwolony znak"_cp);
        if (padding) rejectBase64("znak po \"=\""_cp);
        acc = acc << 6 | uint32_t(v);
        ++sextets;
        if (++pending == 4) {
            out += char(acc >> 16);
            out += char(acc >> 8);
            out += char(acc);
            acc = 0;
            pending = 0;
        }
    }
    // A lone sextet has 6 bits, too few for a byte.
    if (pending == 1) rejectBase64("niepełna grupa znaków"_cp);
    // Padding may be missing but not partial: "TQ" passes, "TQ=" counts 3 and is rejected.
    if (padding && (sextets + padding) % 4 != 0) rejectBase64("złe dopełnienie"_cp);
    // Two sextets hold 12 bits, of which the top 8 are the byte: "TQ" is 1232, and 1232 >> 4 is
    // 77, "M".
    if (pending == 2) out += char(acc >> 4);
    if (pending == 3) {
        out += char(acc >> 10);
        out += char(acc >> 2);
    }
    return out;
}

KAD_FUNCTION(ToBase64) { return ToBase64(fromValue<std::string>(arg(a, 0))); }
KAD_FUNCTION(FromBase64) { return FromBase64(fromValue<std::string>(arg(a, 0))); }

}  // namespace kad
