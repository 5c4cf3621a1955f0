// Keys of NTX orders as bytes of fixed width. C keys are the 852 bytes of the
// text, padded with blanks, and compare through the Polish weight table of
// platform/text, the order of the runtime's text `<` (or, when the host asks,
// in plain 852 byte order); the weights are a permutation, so equal keys are
// byte-equal and a prefix sorts first. N keys
// are order-preserving digit text (negatives mapped below '0'), D keys
// YYYYMMDD, L keys "T"/"F"; those compare as plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

enum class KeyType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

class IndexKey {
public:
    // The key type of a value an expression gave; raises for other kinds.
    static KeyType typeOf(const Value& v);
    // The full-width key of a value; raises when the value's kind differs.
    static std::string encode(const Value& v, KeyType type, uint32_t size, uint32_t decimals);
    // The bytes a seek compares: for C the text itself (a prefix, cut to the
    // key width), for the others the full key.
    static std::string searchKey(const Value& v, KeyType type, uint32_t size, uint32_t decimals);

    // Compares n bytes of two keys in the order of the type.
    static int compare(KeyType type, const char* a, const char* b, std::size_t n);
    // The n bytes of a key mapped so that memcmp gives the order of compare.
    static void sortBytes(KeyType type, const char* key, std::size_t n, unsigned char* out);

    // The process-wide text order of character keys: Polish alphabetical
    // order by default, or plain 852 byte order for data folders shared with
    // programs that index that way. A host sets it once at start-up, before
    // any table is opened; orders built in the other order then refuse to work.
    static void setPlainByteOrder(bool on);
    static bool plainByteOrder();
};

}  // namespace kad
