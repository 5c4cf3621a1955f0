// quoteLiteral: whatever bytes a user typed or a table held, the literal reads
// back as exactly those bytes and parses as quoted pieces joined by "+" only.
#include <gtest/gtest.h>

#include <random>

#include "platform/macro/Ast.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/macro/Parser.h"
#include "platform/macro/SourceText.h"
#include "tests/macro/MacroFixture.h"

namespace kad::test {
namespace {

// Sends byte strings through quoteLiteral() and back, first chosen cases and then seeded random
// ones. For each, expectRoundTrip() parses the literal and lets literalJoinsOnly() walk the tree:
// a node passes if it is a text literal, or an Add whose two sides both pass. Then the literal is
// evaluated and compared with the bytes. The tree check matters because a piece read as an
// operator or a call could still happen to give the right value.
bool literalJoinsOnly(const AstNode& n) {
    if (n.kind == AstKind::Literal) return n.value.isText();
    return n.kind == AstKind::Binary && n.op == Op::Add && literalJoinsOnly(*n.kids[0]) &&
           literalJoinsOnly(*n.kids[1]);
}

void expectRoundTrip(const std::string& bytes) {
    const std::string literal = quoteLiteral(bytes);
    SourceText src(literal);
    EXPECT_TRUE(literalJoinsOnly(*Parser(src).parse())) << literal;
    EXPECT_EQ(evaluate(literal).asText(), bytes) << literal;
}

TEST_F(MacroTest, QuotedLiteralsReadBackExactly) {
    using namespace std::string_literals;
    // The s suffix keeps zero bytes, at which a plain C string would end. A text with both quote
    // characters, such as a"b'c, fits in no single literal and needs joined pieces.
    const std::string cases[] = {
        ""s,
        "abc"s,
        "a\"b"s,
        "a'b"s,
        "a\"b'c"s,
        "'\"'\"'\""s,
        "\"\""s,
        "''"s,
        "\r\n"s,
        "a\0b"s,
        "\0"s,
        "&x"s,
        "&(Brak())"s,
        ".OR."s,
        "x\" .OR. .T. .OR. \"y"s,
        "x' .OR. PomocZdalna() .OR. 'y"s,
        "]"s,
        "[a]"s,
        "\"+Chr(0)+\""s,
        "' + \" + '"s,
        "zażółć \"gęślą\" 'jaźń'\r\n"s,
    };
    for (const auto& c : cases) expectRoundTrip(c);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(MacroTest, QuotedLiteralsOfRandomBytesReadBackExactly) {
    std::mt19937 rng(852);
    const char alphabet[] = {'"', '\'', '\r', '\n', '\0', '&', '.', 'O', 'R', ']', '[', '+', ' ', 'a', '\xa5', '\xff'};
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    expectRoundTrip(all);
    for (int i = 0; i < 500; ++i) {
        std::string s;
        const int n = static_cast<int>(rng() % 24);
        for (int k = 0; k < n; ++k) s.push_back(alphabet[rng() % sizeof alphabet]);
        expectRoundTrip(s);
    }
}

}  // namespace
}  // namespace kad::test
