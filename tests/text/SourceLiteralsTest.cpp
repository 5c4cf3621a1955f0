// Every Polish text in the library's sources is a "_cp" literal: a plain
// literal with a letter beyond ASCII hands its UTF-8 bytes to a system that
// holds 852, and the user reads mojibake ("prawid┼éowo"). The scan below walks
// the library's folders and fails on such a literal; the few that stay UTF-8
// on purpose (converted where they are used, or leaving the system as UTF-8)
// are counted per file in the list kept here, so a new one fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LibrarySources.h"

namespace {


struct Literal {
    int line;
    std::string text;  // the pieces of a concatenation, joined
};

bool identChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool hasHighByte(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The string literals of a C++ source with a byte beyond ASCII and neither an
// encoding prefix (u8, L, u, U) nor the suffix _cp on any piece of their
// concatenation (the suffix converts the whole). Comments and character
// literals are skipped.
std::vector<Literal> unconvertedLiterals(std::string_view src) {
    std::vector<Literal> out;
    const std::size_t n = src.size();
    std::size_t i = 0;
    int line = 1;
    struct Chain {
        bool open = false, marked = false;
        int line = 0;
        std::string text;
    } chain;
    auto close = [&] {
        if (chain.open && !chain.marked && hasHighByte(chain.text)) out.push_back({chain.line, chain.text});
        chain = Chain{};
    };
    auto advance = [&](std::size_t to) {
        for (; i < to && i < n; ++i)
            if (src[i] == '\n') ++line;
    };
    while (i < n) {
        const char c = src[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            advance(i + 1);
            continue;
        }
        if (src.substr(i, 2) == "//") {
            const std::size_t end = src.find('\n', i);
            advance(end == std::string_view::npos ? n : end);
            continue;
        }
        if (src.substr(i, 2) == "/*") {
            const std::size_t end = src.find("*/", i + 2);
            advance(end == std::string_view::npos ? n : end + 2);
            continue;
        }
        std::string prefix;
        std::size_t quote = i;
        if (identChar(c) && (c < '0' || c > '9')) {
            std::size_t j = i;
            while (j < n && identChar(src[j])) ++j;
            prefix = std::string(src.substr(i, j - i));
            static const std::vector<std::string> kPrefixes{"R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"};
            if (j >= n || src[j] != '"' || std::find(kPrefixes.begin(), kPrefixes.end(), prefix) == kPrefixes.end()) {
                close();
                advance(j);
                continue;
            }
            quote = j;
        } else if (c == '\'') {
            const bool separator = i > 0 && src[i - 1] >= '0' && src[i - 1] <= '9';
            std::size_t j = i + 1;
            if (!separator)
                while (j < n && src[j] != '\'' && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            close();
            advance(separator ? i + 1 : j + 1);
            continue;
        } else if (c != '"') {
            close();
            advance(i + 1);
            continue;
        }
        // A string literal starts at `quote`.
        const bool raw = !prefix.empty() && prefix.back() == 'R';
        std::size_t bodyStart = quote + 1, bodyEnd = 0, after = 0;
        if (raw) {
            const std::size_t paren = src.find('(', bodyStart);
            const std::string end = ")" + std::string(src.substr(bodyStart, paren - bodyStart)) + "\"";
            bodyStart = paren + 1;
            bodyEnd = src.find(end, bodyStart);
            if (bodyEnd == std::string_view::npos) bodyEnd = n;
            after = std::min(n, bodyEnd + end.size());
        } else {
            std::size_t j = bodyStart;
            while (j < n && src[j] != '"' && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            bodyEnd = std::min(j, n);
            after = std::min(n, j + 1);
        }
        std::size_t suffixEnd = after;
        while (suffixEnd < n && identChar(src[suffixEnd])) ++suffixEnd;
        if (!chain.open) {
            chain.open = true;
            chain.line = line;
        }
        chain.text += src.substr(bodyStart, bodyEnd - bodyStart);
        chain.marked = chain.marked || src.substr(after, suffixEnd - after) == "_cp" || (!prefix.empty() && prefix != "R");
        advance(suffixEnd);
    }
    close();
    return out;
}

TEST(SourceLiteralsTest, APolishLiteralWithoutTheCodePageSuffixIsFound) {
    const struct {
        const char* source;
        std::vector<int> lines;  // where the unconverted literals start
    } cases[] = {
        {"InfoBox(\"Numer jest wprowadzony prawidłowo.\");", {1}},
        {"InfoBox(\"Numer jest wprowadzony prawidłowo.\"_cp);", {}},
        {"InfoBox(\"Numer \" + nazwa + \" jest wprowadzony prawidłowo.\");", {1}},
        {"x = \"Zażółć \"\n    \"gęślą jaźń\"_cp;", {}},              // the suffix converts the whole concatenation
        {"x = \"Zażółć \" /* a */ \"gęślą jaźń\";", {1}},
        {"f();\n\n  g(\"ascii\", \"łódź\");", {3}},
        {"// \"żółw\" in a comment\n/* \"żółw\" */ int a;", {}},
        {"const char* s = u8\"żółw\"; auto w = L\"żółw\";", {}},
        {"const char* x = R\"(<a>żółw</a>)\";", {1}},
        {"auto x = R\"x(\")żółw)x\"_cp;", {}},
        {"char q = '\"'; s = \"ł\";", {1}},
        {"int k = 1'000; s = \"ł\";", {1}},
        {"s = \"a\\\"ł\";", {1}},
        {"s = \"plain ascii\";", {}},
        {"auto v = \"łódź\"sv;", {1}},  // only _cp converts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<int> lines;
        for (const Literal& l : unconvertedLiterals(c.source)) lines.push_back(l.line);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(SourceLiteralsTest, TheLibrarysSourcesHoldNoUnconvertedPolishText) {
    // Literals that stay UTF-8 on purpose, counted per file.
    const std::map<std::string, std::size_t> kept{
        {"platform/display/GtkDisplay.cpp", 2},           // messages on the terminal
        {"fields/identifiers/PoleNipu.cpp", 6},           // country names, converted into the class table
        {"fields/identifiers/PoleKwotyDoPodpisu.cpp", 4},  // converted line by line when asked
        {"integration/SendMailStanDokumentu.cpp", 9},      // converted when asked
        {"outside/tools/dorvelin/Dorvelin.cpp", 5},        // a program of its own: its result is UTF-8 XML
        {"outside/host/DefaultHost.cpp", 1},               // the default menu file, UTF-8 XML
    };
    std::map<std::string, std::size_t> found;
    const std::size_t files = kad::test::forEachLibrarySource([&](const std::string& rel, const std::string& src) {
        const std::vector<Literal> literals = unconvertedLiterals(src);
        if (literals.empty()) return;
        found[rel] = literals.size();
        const auto k = kept.find(rel);
        if (k != kept.end() && k->second == literals.size()) return;
        for (const Literal& l : literals) ADD_FAILURE() << rel << ":" << l.line << ": \"" << l.text << "\" lacks _cp";
    });
    EXPECT_GT(files, 500u) << "the scan saw the library's sources";
    for (const auto& [file, count] : kept) EXPECT_EQ(found[file], count) << file << ": the kept list is out of date";
}

}  // namespace
