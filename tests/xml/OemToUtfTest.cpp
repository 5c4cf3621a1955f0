// Code page 852 to UTF-8 and to references: every byte of the system's table in
// both forms, the system's departures from the published code page, and valid
// UTF-8 for every byte, the ones the table leaves out included.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/runtime/Dispatch.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "XmlTestSupport.h"

using namespace kad;

namespace {

// Checks oemToUtf() against expectations built here from code points. For each table byte utf8()
// gives the expected character and reference() the expected reference, with isPolish() choosing
// between hexadecimal and decimal. A second argument of true asks for references, false for UTF-8.
// The other tests use literal results, the structure check in validUtf8(), the method reached by
// name, and the way back through utfToOem().
struct Entry {
    std::uint8_t byte;
    char32_t cp;
};

// The bytes of the table and their characters, as the table lists them.
const Entry kTable[] = {
    {0xA5, 0x105}, {0x86, 0x107}, {0xA9, 0x119}, {0x88, 0x142}, {0xE4, 0x144}, {0xA2, 0xF3},  {0x98, 0x15B},
    {0xAB, 0x17A}, {0xBE, 0x17C}, {0xA4, 0x104}, {0x8F, 0x106}, {0xA8, 0x118}, {0x9D, 0x141}, {0xE3, 0x143},
    {0xE0, 0xD3},  {0x97, 0x15A}, {0x8D, 0x179}, {0xBD, 0x17B}, {0x8E, 0xC4},  {0x99, 0xD6},  {0x9A, 0xDC},
    {0xE1, 0xDF},  {0x84, 0xE4},  {0x94, 0xF6},  {0x81, 0xFC},  {0x8A, 0x150}, {0x8B, 0x151}, {0xEB, 0x170},
    {0xFB, 0x171}, {0xE9, 0xDA},  {0xA3, 0xFA},  {0x80, 0xC7},  {0x87, 0xE7},  {0xE6, 0x160}, {0xE7, 0x161},
    {0xAC, 0x10C}, {0x9F, 0x10D}, {0xB5, 0xC1},  {0xA0, 0xE1},  {0xE2, 0xD4},  {0x93, 0xF4},  {0xD3, 0xCB},
    {0x89, 0xEB},  {0xB8, 0x15E}, {0xAD, 0x15F}, {0xD2, 0x10E}, {0xD4, 0x10F}, {0xA1, 0xED},  {0xB7, 0x11A},
    {0xD8, 0x11B}, {0x90, 0xC9},  {0x82, 0xE9},  {0xA6, 0x17D}, {0xA7, 0x17E}, {0xFC, 0x158}, {0xFD, 0x159},
    {0xDE, 0x16E}, {0x85, 0x16F}, {0x9C, 0x165}, {0x9B, 0x164}, {0x96, 0x13E}, {0x95, 0x13D}, {0x92, 0x13A},
    {0x91, 0x139}, {0xE5, 0x148}, {0xC6, 0x102}, {0xC7, 0x103}, {0xB6, 0xC2},  {0x83, 0xE2},  {0xD7, 0xCE},
    {0x8C, 0xEE},  {0xF5, 0xA7},  {0xAE, 0xAB},  {0xF8, 0xB0},  {0xAF, 0xBB},  {0x9E, 0xD7},
};

// Writes two or three bytes, so it fits code points from 0x80 to 0xFFFF, which covers the table.
// For 0x105 the parts are 0xC0 | 4 and 0x80 | 5, giving C4 85.
std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

// These are the bytes of the first 18 rows of kTable. They are expected as hexadecimal references
// and the remaining rows as decimal ones.
bool isPolish(std::uint8_t b) { return std::string_view("\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD").find(static_cast<char>(b)) != std::string_view::npos; }

std::string reference(char32_t cp, bool hex) {
    char buf[16];
    // Hexadecimal digits are capitals without leading zeros: 0x17A gives "&#x17A;", or "&#378;" in
    // decimal. The longest 32-bit value still fits the 16 bytes.
    std::snprintf(buf, sizeof buf, hex ? "&#x%X;" : "&#%u;", static_cast<unsigned>(cp));
    return buf;
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        // The top bits of the first byte give the length: 0xC5 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 14, so three. A continuation byte in first place gives 0 and fails.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length is held against the end of the text before the loop below reads the following
        // bytes.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
        // 0xC0 and 0xC1 could only start a two-byte form of an ASCII character, which UTF-8
        // forbids.
        if (n == 2 && b < 0xC2) return false;
        i += n;
    }
    return true;
}

TEST(OemToUtf, WritesEveryTableByteInBothForms) {
    for (const Entry& e : kTable) {
        const std::string in(1, static_cast<char>(e.byte));
        EXPECT_EQ(oemToUtf(in, false), utf8(e.cp)) << std::hex << int(e.byte);
        EXPECT_EQ(oemToUtf(in, true), reference(e.cp, isPolish(e.byte))) << std::hex << int(e.byte);
    }
}

TEST(OemToUtf, KeepsTheSystemsDepartures) {
    struct Departure {
        std::uint8_t byte;
        std::string refs, utf;
    };
    const Departure cases[] = {
        {0xD5, "&#8364;", "\xE2\x82\xAC"}, {0xED, "&#374;", "\xC5\xB6"}, {0xEC, "&#375;", "\xC5\xB7"},
        {0xD6, "&#205;", "\xC3\xBD"},     {0xF0, "-", "-"},             {0xDD, "&#354;", "\xC5\xA2"},
        {0xEE, "&#355;", "\xC5\xA3"},
    };
    // 0xF0 gives a plain hyphen even when references are asked for; the other bytes here give
    // decimal references.
    for (const auto& c : cases) {
        const std::string in(1, static_cast<char>(c.byte));
        EXPECT_EQ(oemToUtf(in, true), c.refs) << std::hex << int(c.byte);
        EXPECT_EQ(oemToUtf(in, false), c.utf) << std::hex << int(c.byte);
    }
}

TEST(OemToUtf, AsciiAndReferencesPassUnchanged) {
    // Markup characters are not escaped and a reference already there is left whole, so converting
    // the reference form a second time changes nothing.
    const std::string ascii = "a&b <c> \"d\" 'e' &#x105;";
    EXPECT_EQ(oemToUtf(ascii, true), ascii);
    EXPECT_EQ(oemToUtf(ascii, false), ascii);
    EXPECT_EQ(oemToUtf("", true), "");
    // Already UTF-8 ł is converted again, byte by byte.
    EXPECT_EQ(oemToUtf("\xC5\x82", true), "&#9532;&#233;");
    // C5 is read as U+253C and 82 as U+00E9, which are the 9532 and 233 of the references above.
    EXPECT_EQ(oemToUtf("\xC5\x82", false), "\xE2\x94\xBC\xC3\xA9");
}

TEST(OemToUtf, EveryByteGivesValidUtf8InBothForms) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_TRUE(validUtf8(oemToUtf(all, false)));
    const std::string refs = oemToUtf(all, true);
    // The 128 ASCII bytes come first and pass one for one, so what byte 0x80 gives starts at 128.
    // From there on the output must be pure ASCII.
    for (std::size_t i = 128; i < refs.size(); ++i) ASSERT_LT(static_cast<std::uint8_t>(refs[i]), 0x80) << i;
    // Box drawing is written as its character, not copied raw.
    EXPECT_EQ(oemToUtf("\xC4", false), "\xE2\x94\x80");
    EXPECT_EQ(oemToUtf("\xC4", true), "&#9472;");
}

TEST(OemToUtf, ClassMethodDefaultsToReferences) {
    const Value cls = ClassObject("XMLDocument");
    EXPECT_EQ(send(cls, "OEMtoUTF", std::string("\x88")).asText(), "&#x142;");
    EXPECT_EQ(send(cls, "OEMtoUTF", std::string("\x88"), false).asText(), "\xC5\x82");
    // A document answers to the method as well as the class does, with the same default.
    EXPECT_EQ(send(test::newDocument(), "OEMtoUTF", std::string("\xE0")).asText(), "&#xD3;");
}

TEST(OemToUtf, PolishTextSurvivesTheRoundTrip) {
    // 0xF0 could not take part here: it becomes a hyphen, and a hyphen comes back as a hyphen.
    const std::string polish = "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD \xD5 \xED\xEC";
    EXPECT_EQ(utfToOem(oemToUtf(polish, false)), polish);
    EXPECT_EQ(utfToOem(oemToUtf(polish, true)), polish);
}

}  // namespace
