// The format: the magic "KV" and a version byte, then one value. A value is a
// tag byte and its payload, integers little-endian:
//   U  NIL                      L  one byte, 0 or 1
//   N  the double's 8 bytes     D  the day number, 4 bytes (0 = empty date)
//   C  text: length (4) bytes   M  the same for a memo text
//   A  count (4), then that many values
//   B, O  code block and object: reserved, refused on reading.
#include "platform/runtime/Serialize.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr std::string_view kMagic{"KV\x01", 3};

void putU32(std::string& out, uint32_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

void putU64(std::string& out, uint64_t n) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

void putLength(std::string& out, std::size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) raiseError(EG_DATATYPE, "Za duża wartość do zapisu"_cp, "Var2Bin");
    putU32(out, static_cast<uint32_t>(n));
}

void write(std::string& out, const Value& v, int depth) {
    switch (v.kind()) {
        case ValueKind::Nil: out += 'U'; return;
        case ValueKind::Logical:
            out += 'L';
            out += v.asLogical() ? '\1' : '\0';
            return;
        case ValueKind::Number:
            out += 'N';
            putU64(out, std::bit_cast<uint64_t>(v.asNumber()));
            return;
        case ValueKind::Date:
            out += 'D';
            putU32(out, static_cast<uint32_t>(v.asDate().dayNumber()));
            return;
        case ValueKind::Text:
            out += v.isMemo() ? 'M' : 'C';
            putLength(out, v.asText().size());
            out += v.asText();
            return;
        case ValueKind::Array: {
            if (depth >= kMaxSerialDepth)
                raiseError(EG_DATATYPE, "Zbyt głębokie zagnieżdżenie tablic"_cp, "Var2Bin");
            const auto& items = v.asArray()->items();
            out += 'A';
            putLength(out, items.size());
            for (const auto& item : items) write(out, item, depth + 1);
            return;
        }
        case ValueKind::Object:
        case ValueKind::Block: break;
    }
    raiseError(EG_DATATYPE, "Nie można zapisać bloku kodu ani obiektu"_cp, "Var2Bin");
}

// Walks the input once; every read checks the bytes that remain.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    Value value(int depth) {
        const char tag = byte();
        switch (tag) {
            case 'U': return {};
            case 'L': return logical();
            case 'N': return Value(std::bit_cast<double>(u64()));
            case 'D': return Value(Date::fromDayNumber(static_cast<int32_t>(u32())));
            case 'C': return Value(text());
            case 'M': return Value::memo(text());
            case 'A': return array(depth);
            case 'B':
            case 'O': raiseError(EG_DATATYPE, "Zapisana wartość zawiera blok kodu lub obiekt"_cp, "Bin2Var");
            default: broken();
        }
    }

    void expect(std::string_view bytes) {
        if (in_.substr(pos_, bytes.size()) != bytes) broken();
        pos_ += bytes.size();
    }
    bool atEnd() const { return pos_ == in_.size(); }

private:
    [[noreturn]] static void broken() { raiseError(EG_CORRUPTION, "Uszkodzona zapisana wartość"_cp, "Bin2Var"); }

    std::string_view take(std::size_t n) {
        if (in_.size() - pos_ < n) broken();
        auto s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    char byte() { return take(1)[0]; }
    uint64_t unsignedOf(std::size_t n) {
        auto s = take(n);
        uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= uint64_t(uint8_t(s[i])) << (8 * i);
        return v;
    }
    uint32_t u32() { return static_cast<uint32_t>(unsignedOf(4)); }
    uint64_t u64() { return unsignedOf(8); }

    Value logical() {
        const char b = byte();
        if (b != 0 && b != 1) broken();
        return Value(b == 1);
    }
    std::string text() { return std::string(take(u32())); }

    Value array(int depth) {
        if (depth >= kMaxSerialDepth) raiseError(EG_DATATYPE, "Zbyt głębokie zagnieżdżenie tablic"_cp, "Bin2Var");
        const uint32_t count = u32();
        // Every element takes at least one byte: a count beyond that is broken
        // input, not a reason to reserve gigabytes.
        if (count > in_.size() - pos_) broken();
        std::vector<Value> items;
        items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) items.push_back(value(depth + 1));
        return makeArray(std::move(items));
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string Var2Bin(const Value& value) {
    std::string out(kMagic);
    write(out, value, 0);
    return out;
}

Value Bin2Var(std::string_view bytes) {
    Reader r(bytes);
    r.expect(kMagic);
    Value v = r.value(0);
    if (!r.atEnd()) raiseError(EG_CORRUPTION, "Uszkodzona zapisana wartość"_cp, "Bin2Var");
    return v;
}

KAD_FUNCTION(Var2Bin) { return Var2Bin(arg(a, 0)); }
KAD_FUNCTION(Bin2Var) { return Bin2Var(fromValue<std::string>(arg(a, 0))); }

}  // namespace kad
