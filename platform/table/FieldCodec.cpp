// Conversions of single fields. Numbers are written with the runtime's Str(),
// which rounds half away from zero and gives asterisks when the value does not
// fit: those asterisks become an Error here, never field content.
#include "platform/table/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// The view borrows the record's bytes and takes its length from the descriptor, as fields carry no
// terminator; it must not outlive the buffer.
std::string_view fieldBytes(const FieldInfo& f, const char* bytes) { return {bytes, f.length}; }

// Gives -1 as soon as a byte is not a digit, blanks included, so a partly filled number is never
// read as a smaller one. The caller makes sure that at + n lies within s.
int digitsAt(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// The size check comes first because the digits are read at fixed offsets. "20240315" gives 2024,
// 3 and 15; eight blanks fail in digitsAt and so come back as the empty date.
Date decodeDate(std::string_view s) {
    if (s.size() < 8) return {};
    const int y = digitsAt(s, 0, 4), m = digitsAt(s, 4, 2), d = digitsAt(s, 6, 2);
    if (y < 0 || m < 0 || d < 0) return {};
    return Date::fromYmd(y, m, d);
}

[[noreturn]] void raiseType(const FieldInfo& f, const Value& v) {
    raiseError(EG_DATATYPE, "Niezgodny typ danych pola "_cp + f.name, "FieldPut", Value(std::string(1, v.typeLetter())));
}

// Infinities and NaN are refused before Str sees them. With length 5 and decimals 2, 12.5 becomes
// "12.50", while 1234.5 would need seven characters and raises. The copy comes last, so a refused
// number leaves the field's old bytes in place.
void encodeNumber(const FieldInfo& f, double n, char* out) {
    if (!std::isfinite(n)) raiseError(EG_NUMERR, "Nieprawidłowa liczba w polu "_cp + f.name, "FieldPut");
    const std::string s = Str(n, static_cast<int>(f.length), static_cast<int>(f.decimals));
    if (s.size() != f.length || s.find('*') != std::string::npos)
        raiseError(EG_NUMERR, "Liczba nie mieści się w polu "_cp + f.name, "FieldPut", Value(n));
    std::memcpy(out, s.data(), f.length);
}

// Writes exactly eight bytes whatever the field's length says, so out must have room for them.
void encodeDate(Date d, char* out) {
    if (d.isEmpty()) {
        std::memset(out, ' ', 8);
        return;
    }
    char buf[16];
    // The modulo holds the year to four digits. snprintf also writes a terminating zero, which is
    // why the text goes through buf: written straight to out, it would overwrite the byte after
    // the field.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year() % 10000, d.month(), d.day());
    std::memcpy(out, buf, 8);
}

}  // namespace

// M counts as writable although encode refuses it: its block number is stored by putMemoBlock.
bool FieldCodec::writable(char type) { return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L' || type == 'M'; }

Value FieldCodec::decode(const FieldInfo& f, const char* bytes) {
    const std::string_view s = fieldBytes(f, bytes);
    switch (f.type) {
    case 'N':
    case 'F':
        return Value(Val(s));
    case 'D':
        return Value(decodeDate(s));
    case 'L':
        // Any other byte, a blank or '?' included, reads as false.
        return Value(!s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y'));
    default:
        // Text keeps its trailing blanks. An M field passed here would give its block digits, not
        // the memo's text.
        return Value(std::string(s));
    }
}

void FieldCodec::encode(const FieldInfo& f, const Value& v, char* bytes) {
    switch (f.type) {
    case 'C':
        if (!v.isText()) raiseType(f, v);
        {
            const std::string& t = v.asText();
            // With length 5, "Kowalski" is stored as "Kowal" and "Jan" as "Jan" with two blanks.
            // The padding also wipes what a longer earlier value left behind.
            const std::size_t n = t.size() < f.length ? t.size() : f.length;
            std::memcpy(bytes, t.data(), n);
            std::memset(bytes + n, ' ', f.length - n);
        }
        return;
    case 'N':
    case 'F':
        if (!v.isNumber()) raiseType(f, v);
        encodeNumber(f, v.asNumber(), bytes);
        return;
    case 'D':
        if (!v.isDate()) raiseType(f, v);
        encodeDate(v.asDate(), bytes);
        return;
    case 'L':
        if (!v.isLogical()) raiseType(f, v);
        bytes[0] = v.asLogical() ? 'T' : 'F';
        return;
    default:
        raiseError(EG_UNSUPPORTED, "Nieobsługiwany typ pola "_cp + f.name, "FieldPut");
    }
}

// Bytes that are not digits are skipped, so the number may be padded on either side, and a field
// of blanks gives 0.
uint32_t FieldCodec::memoBlock(const FieldInfo& f, const char* bytes) {
    uint32_t block = 0;
    for (uint32_t i = 0; i < f.length; ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            block = block * 10 + static_cast<uint32_t>(c - '0');
            // Checked after each digit, which keeps the next step within 32 bits: 400,000,000 * 10
            // + 9 is still below 4,294,967,296.
            if (block > 400'000'000) return 0;  // beyond any memo file: treat as empty
        }
    }
    return block;
}

// The number is right-aligned over blanks: block 12 in a field of length 10 is eight blanks and
// "12". Block 0 leaves only blanks, which memoBlock reads back as 0.
void FieldCodec::putMemoBlock(const FieldInfo& f, uint32_t block, char* bytes) {
    std::memset(bytes, ' ', f.length);
    if (block == 0) return;
    const std::string digits = std::to_string(block);
    if (digits.size() > f.length) raiseError(EG_WRITE, "Plik memo jest za duży dla pola "_cp + f.name, "FieldPut");
    std::memcpy(bytes + f.length - digits.size(), digits.data(), digits.size());
}

Value FieldCodec::blankValue(const FieldInfo& f) {
    switch (f.type) {
    case 'N':
    case 'F':
        return Value(0.0);
    case 'D':
        return Value(Date());
    case 'L':
        return Value(false);
    case 'M':
        return Value::memo(std::string());
    default:
        return Value(std::string(f.length, ' '));
    }
}

}  // namespace kad
