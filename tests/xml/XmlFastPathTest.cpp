// The reader's and writer's block-at-a-time paths against what they stand for,
// over many random inputs: the writer's escaping and conversion against
// escaping the whole text and converting it afterwards; the parser's searches
// against documents whose every name, attribute and text is known beforehand,
// at lengths around the block sizes; the in-place unescaping against a plain
// decoder of the fixed list; and a file read into its own buffer against the
// same text given as a string.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/os/Files.h"
#include "platform/runtime/Value.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "xml/XMLDocument.h"
#include "xml/XmlEscape.h"
#include "xml/XmlOutput.h"
#include "xml/XmlParser.h"

using namespace kad;

namespace {

// 852 text with long ASCII runs, the bytes the escaping replaces, "#" after
// "&", and letters above 127, so that blocks of every kind occur.
std::string random852(std::mt19937& rng) {
    // Out of ten kinds, five give a run of letters, three a single byte from 0x80 up and two a
    // byte from kSpecial. The run range serves a second time below as the source of the kSpecial
    // index.
    std::uniform_int_distribution<int> kind(0, 9), run(0, 40), high(0x80, 0xFF), length(0, 300);
    static const char kSpecial[] = {'&', '"', '<', '>', '\n', '\r', '\xFF', '#', '\t', ' '};
    std::string s;
    // A lower bound, not the exact size: the last run may go past it by up to 39 bytes. Zero gives
    // an empty text, which is a case worth having.
    const int want = length(rng);
    while (static_cast<int>(s.size()) < want) {
        const int k = kind(rng);
        if (k < 5) {
            // Counts down, so a run of 3 gives "dcb"; neighbouring bytes differ, and a block
            // copied to the wrong place shows.
            for (int n = run(rng); n > 0; --n) s += static_cast<char>('a' + n % 26);
        } else if (k < 8) {
            s += static_cast<char>(high(rng));
        } else {
            s += kSpecial[static_cast<std::size_t>(run(rng)) % sizeof kSpecial];
        }
    }
    return s;
}

TEST(XmlFastPath, WriterEscapesAndConvertsAsTheWholeTextWould) {
    const OemForms* const targets[] = {XmlOutput::formsNamed("UTF-8", false), XmlOutput::formsNamed("UTF-8", true),
                                       XmlOutput::formsNamed("Windows-1250", false),
                                       XmlOutput::formsNamed("ISO-8859-2", false)};
    // A fixed seed, so a failing text comes up again at the same step on the next run.
    std::mt19937 rng(7);
    for (int n = 0; n < 20000; ++n) {
        const std::string s = random852(rng);
        const bool quotes = n % 2 == 0;
        for (const OemForms* forms : targets) {
            std::string out = "<a>";  // a piece before, so blocks start at every buffer position
            {
                // The writer lives in its own scope and is destroyed before out is compared;
                // reading out earlier would look at an unfinished output.
                XmlOutput o(out, forms);
                // Between 0 and 36 bytes go in front, which moves the start of the escaped text
                // through different offsets in the writer's buffer.
                o.markup(std::string(static_cast<std::size_t>(n % 37), 'x'));
                o.escaped(s, quotes);
            }
            std::string expected = "<a>" + std::string(static_cast<std::size_t>(n % 37), 'x');
            // The reference works in two passes, escaping the 852 text first and converting the
            // result afterwards. random852 makes no control bytes but TAB, LF and CR, so nothing
            // has to be dropped here, unlike in the test of short pieces.
            appendOemForms(expected, escapeXml(s, quotes), *forms);
            ASSERT_EQ(out, expected) << testing::PrintToString(s);
        }
    }
}

// Names and other text through the writer's conversion, many short pieces to
// one output, so that pieces copied as they stand meet every buffer position:
// each piece as the table writes it. Control bytes and letters above 127 are
// bytes whose form is not themselves.
TEST(XmlFastPath, WriterConvertsShortPiecesAsTheTableDoes) {
    const OemForms* const targets[] = {XmlOutput::formsNamed("UTF-8", false), XmlOutput::formsNamed("UTF-8", true),
                                       XmlOutput::formsNamed("Windows-1250", false),
                                       XmlOutput::formsNamed("ISO-8859-2", false)};
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> length(0, 40), kind(0, 15), any(0, 255);
    for (const OemForms* forms : targets) {
        // Both strings grow over 20000 pieces and are compared once per target, so an error in any
        // piece, or at the seam between two, shows in the end.
        std::string out, expected;
        {
            XmlOutput o(out, forms);
            for (int n = 0; n < 20000; ++n) {
                std::string s;
                for (int k = length(rng); k > 0; --k) {
                    // One byte in sixteen may have any value; the others are letters from "b" to
                    // "p". Most stretches can thus be copied as they stand, with an exception now
                    // and then.
                    const int c = kind(rng);
                    // No "#": whether an "&" stands before one is asked of the bytes as given.
                    const int b = c == 0 ? any(rng) : 'a' + c;
                    s += static_cast<char>(b == '#' ? 'x' : b);
                }
                if (n % 3 == 0) {
                    // Text goes through the conversion alone: nothing is escaped and control bytes
                    // are not dropped, so the expected side takes s unchanged.
                    o.text(s);
                    appendOemForms(expected, s, *forms);
                } else {
                    // The escaping drops the control bytes XML cannot carry.
                    std::string kept;
                    // 0x01 goes, 0x09 stays. The cast matters where char is signed: without it
                    // bytes from 0x80 up would be negative and drop out with the control bytes.
                    for (const char c : s)
                        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += c;
                    const bool quotes = n % 2 == 0;
                    o.escaped(s, quotes);
                    appendOemForms(expected, escapeXml(kept, quotes), *forms);
                }
            }
        }
        ASSERT_EQ(out, expected);
    }
}

TEST(XmlFastPath, WriterFillsItsBufferAcrossManyBlocks) {
    // At least 100000 bytes in a single call, where the tests above pass at most a few hundred at
    // a time.
    std::mt19937 rng(8);
    std::string s;
    while (s.size() < 100000) s += random852(rng);
    std::string out;
    {
        XmlOutput o(out, XmlOutput::formsNamed("UTF-8", false));
        o.escaped(s, true);
    }
    std::string expected;
    // Takes the UTF-8 table directly instead of by its name, so the test also ties
    // formsNamed("UTF-8", false) to that table.
    appendOemForms(expected, escapeXml(s, true), oemToUtfForms(false));
    EXPECT_EQ(out, expected);
}

// The fixed list decoded one position at a time.
std::string plainUnescape(std::string_view s) {
    // The order has no effect, as no entry is the beginning of another. Matching is exact, so
    // "&#xa;" in small letters stays as it is.
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#xA;", '\n'}, {"&#xD;", '\r'}};
    std::string out;
    // Moves past the whole entity once it is decoded, so the result is not looked at again:
    // "&amp;lt;" gives "&lt;" and not "<".
    for (std::size_t i = 0; i < s.size();) {
        bool done = false;
        for (const auto& [entity, c] : kEntities)
            if (s.substr(i).starts_with(entity)) {
                out += c;
                i += entity.size();
                done = true;
                break;
            }
        if (!done) out += s[i++];
    }
    return out;
}

TEST(XmlFastPath, UnescapingInPlaceDecodesAsThePlainList) {
    // Besides whole entities there are broken beginnings such as "&am" and "&#x", and a doubled
    // "&&". Joined at random they put a false start right before a real entity: "&" and "&lt;"
    // must give "&<".
    static const char* const kPieces[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#xA;", "&#xD;", "&",
                                          "&am",   "&#x",  ";",    "a",      "bc",     "&&",    "x y",   "&ampx"};
    std::mt19937 rng(9);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1), count(0, 30);
    for (int n = 0; n < 20000; ++n) {
        std::string s;
        for (std::size_t k = count(rng); k > 0; --k) s += kPieces[pick(rng)];
        ASSERT_EQ(unescapeXml(s), plainUnescape(s)) << s;
    }
}

TEST(XmlFastPath, CommentsTakenOutInPlaceAsIntoACopy) {
    // Pieces that overlap or nearly match the marks, such as "<!-->" and "->", so that openings
    // without an end, ends without an opening and marks sharing their dashes occur.
    static const char* const kPieces[] = {"<!--", "-->", "<!-->", "-", "--", "<", "!", ">", "->", "<!", "a", "bc d"};
    std::mt19937 rng(10);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1), count(0, 40);
    for (int n = 0; n < 20000; ++n) {
        std::string s;
        for (std::size_t k = count(rng); k > 0; --k) s += kPieces[pick(rng)];
        const std::string copy = XmlParser::withoutComments(s);
        std::string inPlace = s;
        // Source and target are the same buffer, so the writing position must not pass the reading
        // position. The call returns the new length, and resize cuts off what is left of the old
        // text.
        inPlace.resize(XmlParser::withoutComments(inPlace.data(), inPlace.size(), inPlace.data()));
        ASSERT_EQ(inPlace, copy) << s;
    }
}

// The declared encoding by the plain rule: every "encoding=\"" found one by one.
XmlSource plainDeclared(std::string_view text) {
    // Flags over the whole text instead of the first match, because the order of the declarations
    // does not count: Windows-1250 wins over UTF-8, and UTF-8 over ISO-8859-2.
    bool ansi = false, utf8 = false, iso = false;
    for (std::size_t p = text.find("encoding=\""); p != std::string_view::npos; p = text.find("encoding=\"", p + 1)) {
        // 10 is the length of "encoding=" with its opening quote. The names below include the
        // closing quote, so a name that is cut short or runs on does not count.
        const std::string_view rest = text.substr(p + 10);
        if (rest.starts_with("Windows-1250\"") || rest.starts_with("windows-1250\"")) ansi = true;
        else if (rest.starts_with("UTF-8\"")) utf8 = true;
        else if (rest.starts_with("ISO-8859-2\"")) iso = true;
    }
    if (ansi) return XmlSource::Windows1250;
    if (utf8) return XmlSource::Utf8;
    // ISO-8859-2 alone gives Oem852; a text without a known declaration is taken as UTF-8.
    return iso ? XmlSource::Oem852 : XmlSource::Utf8;
}

TEST(XmlFastPath, ALongTextIsSurveyedInFull) {
    std::string s;
    std::mt19937 rng(13);
    while (s.size() < 300000) s += rng() % 3 == 0 ? "<a>" : "xyz encoding=\"UTF-8\" ";
    XmlParser::Survey survey;
    // Starts as true, so the check below passes only if the call itself writes false.
    bool bang = true;
    EXPECT_EQ(XmlParser::declaredSource(s, &bang, &survey), XmlSource::Utf8);
    EXPECT_FALSE(bang);
    EXPECT_EQ(survey.tags, static_cast<std::size_t>(std::count(s.begin(), s.end(), '<')));
    EXPECT_FALSE(survey.amp);
    // A single "&" close to the end of some 300000 bytes: a survey that stopped early, or left out
    // the last partial block, would miss it.
    s[s.size() - 20] = '&';
    XmlParser::declaredSource(s, &bang, &survey);
    EXPECT_TRUE(survey.amp);
}

TEST(XmlFastPath, DeclaredEncodingAndMarkFoundInOnePassAsOneByOne) {
    // The positions in this table are used below: 0 to 3 are whole declarations, 8 is "!", and 11
    // and 12 are harmless fillers. Some pieces also join into a declaration, as "encoding=\""
    // followed by "Windows-1250\"" does.
    static const char* const kPieces[] = {"encoding=\"UTF-8\"", "encoding=\"Windows-1250\"", "encoding=\"windows-1250\"",
                                          "encoding=\"ISO-8859-2\"", "encoding=\"", "encoding=", "=", "\"", "!",
                                          "Windows-1250\"", "ISO-8859-2", "abcdefghijklmnop", "x", " ", "<", "&"};
    // A "!" in one text of four, so that most are searched to their end.
    std::mt19937 rng(12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1), count(0, 24), rare(0, 6);
    for (int n = 0; n < 20000; ++n) {
        std::string s;
        for (std::size_t k = count(rng); k > 0; --k) {
            std::size_t i = pick(rng);
            // Six out of seven whole declarations become filler. With many in one text the
            // strongest would nearly always settle the answer and hide a missed weaker one.
            if (i < 4 && rare(rng) != 0) i = 11;  // declarations seldom, so that each one decides
            if (i == 8 && n % 4 != 0) i = 12;
            s += kPieces[i];
        }
        bool bang = false;
        XmlParser::Survey survey;
        const XmlSource found = XmlParser::declaredSource(s, &bang, &survey);
        ASSERT_EQ(bang, s.find('!') != std::string::npos) << s;
        // With a "!" in the text only the mark itself is checked in this form; the source and the
        // survey are compared just for texts without one.
        if (!bang) {
            ASSERT_EQ(found, plainDeclared(s)) << s;
            ASSERT_EQ(survey.tags, static_cast<std::size_t>(std::count(s.begin(), s.end(), '<'))) << s;
            ASSERT_EQ(survey.amp, s.find('&') != std::string::npos) << s;
        }
        // Called without the extra results, the search has to give the full answer even when the
        // text holds a "!".
        ASSERT_EQ(XmlParser::declaredSource(s), plainDeclared(s)) << s;
    }
}

// A document made from known parts: every element's name, attributes and
// text, in the order of their start tags.
struct Expected {
    // The value as the reader should return it, in 852 with entities decoded, and not as it stands
    // in the document.
    std::string name, value;
    std::vector<std::pair<std::string, std::string>> attributes;
};

struct Generator {
    explicit Generator(unsigned seed) : rng(seed) {}
    std::mt19937 rng;
    std::vector<Expected> nodes;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    // Both ends count: upTo(1) is a coin toss and upTo(5) has six outcomes.
    std::size_t upTo(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng); }

    std::string name() {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:.-";
        std::string s(1, 'N');
        // The array's size includes the closing zero, so its last letter is at sizeof - 2. With
        // the leading "N", which keeps a digit or a dash from coming first, names are 1 to 71
        // bytes long.
        for (std::size_t n = upTo(70); n > 0; --n) s += kLetters[upTo(sizeof kLetters - 2)];
        return s;
    }
    // A value as written (source) and as read back (852, entities decoded);
    // neither end is a space, as the reader trims them.
    std::pair<std::string, std::string> value(bool attribute) {
        std::pair<std::string, std::string> v;
        // Half of the values have up to 12 parts and half up to 90, so both short and long
        // searches for the end occur.
        for (std::size_t n = upTo(upTo(1) ? 12 : 90); n > 0; --n) {
            switch (upTo(9)) {
                case 0: v.first += "&amp;", v.second += '&'; break;
                case 1: v.first += "&lt;", v.second += '<'; break;
                // Two bytes in the source but one in the value read, so positions in the two drift
                // apart.
                case 2: v.first += "\xC5\x82", v.second += utfToOem("\xC5\x82"); break;  // ł
                case 3: v.first += "\xC4\x99", v.second += utfToOem("\xC4\x99"); break;  // ę
                case 4: v.first += "=", v.second += '='; break;
                case 5:
                    // Left out of attributes, where a bare quote would end the value; in the text
                    // of an element it is an ordinary character.
                    if (!attribute) v.first += "\"", v.second += '"';
                    break;
                default: {
                    const char c = static_cast<char>('a' + upTo(25));
                    v.first += c, v.second += c;
                }
            }
            // A space goes in only after something else, so the value does not begin with one. It
            // is added to both halves together, which lets the loop below take trailing spaces off
            // both in step.
            if (upTo(7) == 0 && !v.second.empty()) v.first += ' ', v.second += ' ';
        }
        while (!v.second.empty() && v.second.back() == ' ') v.first.pop_back(), v.second.pop_back();
        return v;
    }
    std::string blank() {
        static const char* const kBlanks[] = {"", " ", "\r\n", "\r\n    ", "\t", "  \n  "};
        return kBlanks[upTo(std::size(kBlanks) - 1)];
    }

    void element(int depth) {
        Expected e;
        e.name = name();
        text += "<" + e.name;
        // Names are random and two attributes may both come out as "N"; the parser test then
        // expects both, in the order written.
        for (std::size_t a = upTo(4); a > 0; --a) {
            const std::string key = name();
            const auto [source, read] = value(true);
            text += std::string(1 + upTo(2), ' ') + key + "=\"" + source + "\"";
            e.attributes.emplace_back(key, read);
        }
        // An index and not a reference, because the recursive calls add to nodes and may move its
        // storage. Adding the element before its children keeps the list in the order of the start
        // tags.
        const std::size_t index = nodes.size();
        nodes.push_back(e);
        // One element in six is closed at once and keeps the empty value it was added with.
        if (upTo(5) == 0) {
            text += upTo(1) ? "/>" : " />";
            text += blank();
            return;
        }
        text += ">" + blank();
        const auto [source, read] = value(false);
        // The text stands before the children; after them come only blanks, which must not end up
        // in the value.
        text += source + blank();
        nodes[index].value = read;
        // The root has depth 0, so there are at most five levels, and with up to three children
        // each no more than 1 + 3 + 9 + 27 + 81 = 121 elements.
        if (depth < 4)
            for (std::size_t c = upTo(3); c > 0; --c) element(depth + 1);
        text += "</" + e.name + ">" + blank();
    }
};

TEST(XmlFastPath, ParserFindsEveryKnownPartAtAnyLength) {
    for (unsigned seed = 0; seed < 3000; ++seed) {
        Generator g(seed);
        g.element(0);
        const auto tree = XmlParser(XmlSource::Utf8, {}).parse(g.text);
        // The tree holds one node more than the document has elements. It comes first, so element
        // n is found at index n + 1.
        ASSERT_EQ(tree->size(), g.nodes.size() + 1) << g.text;
        for (std::size_t n = 0; n < g.nodes.size(); ++n) {
            const auto i = static_cast<XmlTree::Index>(n + 1);
            const Expected& e = g.nodes[n];
            ASSERT_EQ(tree->name(i), e.name) << g.text;
            ASSERT_EQ(tree->value(i), e.value) << g.text;
            ASSERT_EQ(tree->node(i).attributeCount, e.attributes.size()) << g.text;
            for (std::size_t a = 0; a < e.attributes.size(); ++a) {
                ASSERT_EQ(tree->text(tree->attributes(i)[a].name), e.attributes[a].first) << g.text;
                ASSERT_EQ(tree->text(tree->attributes(i)[a].value), e.attributes[a].second) << g.text;
            }
        }
    }
}

TEST(XmlFastPath, AFileLoadsAsItsTextDoes) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kad_xml_fast_path.xml";
    for (unsigned seed = 0; seed < 200; ++seed) {
        Generator g(seed);
        g.element(0);
        // Every third document gets a comment right after the declaration line. The generator
        // writes no "!" of its own, so the other documents have no comment and both kinds are
        // loaded.
        if (seed % 3 == 0) g.text.insert(g.text.find("\r\n") + 2, "<!-- komentarz -->");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded. Binary mode keeps each CR LF as written.
        std::ofstream(file, std::ios::binary) << g.text;
        XMLDocument fromText, fromFile;
        // The text goes in as the second argument with no file name; the next line gives the file
        // name alone.
        fromText.load(Value(), Value(g.text));
        fromFile.load(Value(file.string()));
        ASSERT_EQ(fromFile.save(), fromText.save()) << g.text;
    }
    std::filesystem::remove(file);
}

TEST(XmlFastPath, WholeFileReadIntoItsOwnBufferAsMemoReadReadsIt) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kad_xml_read_bytes";
    std::filesystem::create_directories(dir);
    std::mt19937 rng(11);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{70000}}) {
        std::string bytes(size, '\0');
        // Any byte may occur, zero and line ends included, so the content has to be taken by its
        // length and not up to a terminator.
        for (char& c : bytes) c = static_cast<char>(rng());
        const std::string path = (dir / ("f" + std::to_string(size))).string();
        std::ofstream(path, std::ios::binary) << bytes;
        const FileBytes read = MemoReadBytes(path);
        EXPECT_EQ(read.view(), bytes) << size;
        EXPECT_EQ(read.view(), MemoRead(path)) << size;
        // Zero for the empty file too; this is what tells it from the missing file below, whose
        // size is 0 as well.
        EXPECT_EQ(FError(), 0) << size;
    }
    const FileBytes missing = MemoReadBytes((dir / "brak").string());
    EXPECT_EQ(missing.size, 0u);
    EXPECT_NE(FError(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
