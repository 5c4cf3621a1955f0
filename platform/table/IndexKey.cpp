// Numeric keys follow the Clipper form: Str(value, width, decimals) with the
// leading blanks turned into zeros; a negative number also has its sign made a
// zero and every digit d mapped to '0' - d - 4 (',' for 0 down to '#' for 9),
// so negatives sort below positives and larger magnitudes lower.
#include "platform/table/IndexKey.h"

#include <array>
#include <atomic>
#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

[[noreturn]] void raiseKeyType(const Value& v) {
    raiseError(EG_DATATYPE, "Niezgodny typ klucza indeksu"_cp, "DbSeek", Value(std::string(1, v.typeLetter())));
}

// With size 6 and decimals 2, 12.5 goes from " 12.50" to "012.50". For -12.5 the text "-12.50"
// becomes ",+*.',", and -1 becomes ",,+.,,"; the second byte '+' is below ',', so -12.5 sorts
// before -1.
std::string numericKey(double n, uint32_t size, uint32_t decimals) {
    std::string s = Str(n, static_cast<int>(size), static_cast<int>(decimals));
    if (s.size() != size || s.find('*') != std::string::npos)
        raiseError(EG_NUMERR, "Liczba nie mieści się w kluczu indeksu"_cp, "OrdKey", Value(n));
    // The blanks must go first: the loop then stops at the first character of the number, the only
    // place where a minus sign can stand.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') s[i++] = '0';
    if (i < s.size() && s[i] == '-') {
        // Made a zero before the loop so that the sign's place is mapped to ',' like the filled
        // blanks; left as '0' it would sort among the positives.
        s[i] = '0';
        for (char& c : s)
            if (c >= '0' && c <= '9') c = static_cast<char>('0' - (c - '0') - 4);
    }
    return s;
}

// The empty date is eight blanks, and a blank is below '0', so empty dates sort before all others.
std::string dateKey(Date d) {
    if (d.isEmpty()) return std::string(8, ' ');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year() % 10000, d.month(), d.day());
    return std::string(buf, 8);
}

}  // namespace

KeyType IndexKey::typeOf(const Value& v) {
    switch (v.kind()) {
    case ValueKind::Text: return KeyType::Character;
    case ValueKind::Number: return KeyType::Numeric;
    case ValueKind::Date: return KeyType::Date;
    case ValueKind::Logical: return KeyType::Logical;
    default: raiseKeyType(v);
    }
}

std::string IndexKey::encode(const Value& v, KeyType type, uint32_t size, uint32_t decimals) {
    if (typeOf(v) != type) raiseKeyType(v);
    switch (type) {
    case KeyType::Character: {
        std::string s = v.asText();
        // Both pads and cuts: every stored key has exactly size bytes, which the fixed-width
        // comparison relies on.
        s.resize(size, ' ');
        return s;
    }
    case KeyType::Numeric: return numericKey(v.asNumber(), size, decimals);
    case KeyType::Date: return dateKey(v.asDate());
    case KeyType::Logical: return std::string(1, v.asLogical() ? 'T' : 'F');
    }
    raiseKeyType(v);
}

// Text is not padded here: "Ko" padded to the key width would no longer match "Kowalski" as a
// prefix. Longer text is cut because stored keys are cut at the same width.
std::string IndexKey::searchKey(const Value& v, KeyType type, uint32_t size, uint32_t decimals) {
    if (type != KeyType::Character) return encode(v, type, size, decimals);
    if (typeOf(v) != type) raiseKeyType(v);
    const std::string& s = v.asText();
    return s.size() > size ? s.substr(0, size) : s;
}

namespace {
std::atomic<bool> gPlainByteOrder{false};
}

// Relaxed order is enough, as the flag publishes no other data. It is read anew at each
// comparison, so changing it while orders are in use would mix two sort orders.
void IndexKey::setPlainByteOrder(bool on) { gPlainByteOrder.store(on, std::memory_order_relaxed); }
bool IndexKey::plainByteOrder() { return gPlainByteOrder.load(std::memory_order_relaxed); }

// The caller provides n bytes at out. Results made under different settings of plainByteOrder must
// not be compared with each other.
void IndexKey::sortBytes(KeyType type, const char* key, std::size_t n, unsigned char* out) {
    if (type != KeyType::Character || plainByteOrder()) {
        std::memcpy(out, key, n);
        return;
    }
    // Built once, at the first call that needs it; the table does not depend on the flag, so it
    // stays valid if the flag changes.
    static const auto weights = [] {
        std::array<unsigned char, 256> w{};
        for (int c = 0; c < 256; ++c) w[static_cast<std::size_t>(c)] = collationWeight(static_cast<uint8_t>(c));
        return w;
    }();
    for (std::size_t i = 0; i < n; ++i) out[i] = weights[static_cast<uint8_t>(key[i])];
}

// Only the sign of the result has meaning. For n = 20 the words at 0 and 8 are tried first, then
// bytes 16 to 19 singly.
int IndexKey::compare(KeyType type, const char* a, const char* b, std::size_t n) {
    if (type != KeyType::Character || plainByteOrder()) return std::memcmp(a, b, n);
    std::size_t i = 0;
    // Keys often share long beginnings: equal words are passed eight bytes at a time.
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        // Copied rather than read through a cast pointer, since keys need not be aligned.
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        // The words only tell that a difference lies within these eight bytes; their numeric order
        // would follow neither the weights nor the byte positions. The loop below starts again at
        // i to find the first differing byte.
        if (x != y) break;
    }
    for (; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const int wa = collationWeight(static_cast<uint8_t>(a[i]));
        const int wb = collationWeight(static_cast<uint8_t>(b[i]));
        return wa - wb;
    }
    return 0;
}

}  // namespace kad
