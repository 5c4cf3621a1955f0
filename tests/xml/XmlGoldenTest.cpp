// The parser, the writer and the path queries held against results recorded
// from an earlier build of the library: a few hundred generated documents of
// varied shapes (attributes, entities, CDATA, comments, deep nesting, Polish
// text in three encodings, CR, LF and CRLF, malformed markup), each loaded, then
// saved in a few forms, queried and dumped as a tree in a stable text form.
// The generator is self-contained (its own random numbers, its own byte
// pieces), so the documents never change with the library. Setting
// KAD_XML_GOLDEN_WRITE=1 rewrites the files from the library as it stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/Dispatch.h"
#include "XmlTestSupport.h"
#include "tests/support/TestFiles.h"

using namespace kad;
using namespace kad::test;

namespace {

namespace fs = std::filesystem;

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <std::size_t N>
    const char* pick(const char* const (&pieces)[N]) { return pieces[below(N)]; }

private:
    std::uint64_t s_;
};

enum class Encoding { None, Utf8, Utf8Lower, Windows1250, Iso, IsoSingleQuoted };

// Text pieces in UTF-8. None of them spells a character that the encoder writes
// for a box-drawing byte or a sign of code page 852 without a letter row.
const char* const kUtf8Text[] = {
    "Tekst", "nr 12", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
    "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x9Aruba M8", "\xC5\xBAr\xC3\xB3" "d\xC5\x82o", "&amp;", "&lt;x&gt;",
    "&quot;q&quot;", "&apos;", "&#xA;", "&#xD;", "&#x105;", "&#261;", "&#x15b;", "&#8222;", "&#8221;", "&#39;",
    "&#160;", "&#188;", "&#0261;", "&#X15B;", "&amp;#261;", "&nbsp;", "&", "a & b", "\xE2\x80\x93",
    "\xE2\x80\x9E" "cytat\xE2\x80\x9D", "\xE2\x82\xAC", "\xC4\x96", "\xC3\xBD", "\xC5\xB6", "e\xCC\x81",
    "z\xCC\xA8", "z\xCC\x87", "\xC2\xA0", "a\xC2\x85" "b", "\xC5\xAA", "\xC3\x94\xC3\x87\xC3\xB4", "\xE2\x80\x94",
    "\xE2\x80\x9C", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\xC5\x90\xC5\xB1", "\xC5\x98\xC5\xAF", "\xC2\xA7",
    "\xC2\xAB\xC2\xBB", "\xC2\xB0\xC3\x97", "\xC2\xAE", "'", "\"", "=", "/", "  ", " x ", "12.50", "]", "]]", "-",
    "--", "&#", ";",
};
// Code page 852 bytes, for documents declared ISO-8859-2 (read as they stand).
const char* const k852Text[] = {
    "Tekst", "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE", "\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD", "\xD5 \xED\xEC",
    "\xC4\xC5\xB3\xBA\xDB", "\xCF\xD0\xD1\xE8\xEA", "\xF0\xF1\xF2\xF3\xF4", "\xF6\xF7\xF9\xFA\xFE\xFF", "&amp;",
    "&#x105;", "x & y", "\xD6\xDD\xEE", "\xAA\xAC\xAE\xAF",
};
// Windows-1250 bytes: "łódź", "Źródło", "Śruba", the dash and quotation marks.
const char* const k1250Text[] = {
    "Tekst", "\xB3\xF3" "d\x9F", "\x8F" "r\xF3" "d\xB3o", "\x8Cruba", "\x96", "\x84x\x94", "\xB9\xE6\xEA", "&amp;",
    "&#x142;", "\xA0", "\x80",
};
const char* const kNames[] = {
    "a", "b", "bc", "Rekord", "Pozycja", "Opis", "x:Row", "x:b", "Row", "Gęś", "br", "BR", "hr", "Dane", "c",
};
const char* const kAttributeNames[] = {"id", "nazwa", "kwota", "x:typ", "jm", "lp", "a", "Id"};
const char* const kBreaks[] = {"\r\n", "\n", "\r", "\t", " ", "\r\n    ", "\n\t"};
const char* const kOddities[] = {
    "<>", "< />", "<?pi x?>", "<!DOCTYPE r>", "<!-->", "<!---->", "<!-- <b>in comment</b> -->",
    "<!-- encoding=\"ISO-8859-2\" -->", "</>", "<a x='1' y=\"2\" z=3/>", ("<t a=\"\xE2\x80\x9E" "x\xE2\x80\x9D\" b=\"2\"/>"),
    "<t a = \" sp \"/>", "<t\r\n  a=\"1\"\r\n  b=\"2\">v</t>", "<![CDATA[<raw & \"text\">]]>", "<![CDATA[ x \r\n y ]]>",
    "<![CDATA[&#x105;]]>", "<![CDATA[]]>", "<!<!--x-->-- hidden -->", "<![CDA<!---->TA[inner]]>",
};

struct Generated {
    std::string text;
    bool convert = true;
    bool trim = false;
    bool noEnd = false;
};

const char* textPiece(Random& r, Encoding e) {
    if (e == Encoding::Iso || e == Encoding::IsoSingleQuoted) return r.chance(60) ? r.pick(k852Text) : r.pick(kUtf8Text);
    if (e == Encoding::Windows1250) return r.chance(60) ? r.pick(k1250Text) : r.pick(kUtf8Text);
    return r.pick(kUtf8Text);
}

std::string text(Random& r, Encoding e) {
    std::string s;
    for (std::size_t k = r.below(4); k > 0; --k) {
        if (r.chance(25)) s += r.pick(kBreaks);
        s += textPiece(r, e);
    }
    return s;
}

std::string attributes(Random& r, Encoding e) {
    std::string s;
    for (std::size_t k = r.below(4); k > 0; --k) {
        s += r.chance(20) ? r.pick(kBreaks) : " ";
        s += r.pick(kAttributeNames);
        s += r.chance(10) ? " = " : "=";
        std::string v = text(r, e);
        for (char& c : v)
            if (c == '"') c = '\'';
        s += "\"" + v + "\"";
    }
    return s;
}

const char* declaration(Encoding e) {
    switch (e) {
        case Encoding::None: return "";
        case Encoding::Utf8: return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        case Encoding::Utf8Lower: return "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
        case Encoding::Windows1250: return "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>";
        case Encoding::Iso: return "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>";
        case Encoding::IsoSingleQuoted: return "<?xml version='1.0' encoding='ISO-8859-2'?>";
    }
    return "";
}

// One document: a random walk of opening, closing and leaf steps, with text,
// comments, CDATA and oddities between them; deep ones nest hundreds of levels.
Generated generate(std::uint64_t seed) {
    Random r(seed);
    Generated g;
    const auto e = static_cast<Encoding>(r.below(6));
    g.convert = !r.chance(8);
    g.trim = r.chance(20);
    g.noEnd = r.chance(25);
    const bool deep = r.chance(10);
    const std::size_t steps = deep ? 150 + r.below(250) : 5 + r.below(40);
    std::string& s = g.text;
    s += declaration(e);
    if (r.chance(50)) s += r.pick(kBreaks);
    std::vector<std::string> open;
    for (std::size_t i = 0; i < steps; ++i) {
        const std::size_t what = r.below(100);
        if (deep ? what < 70 : what < 35) {
            const std::string name = r.pick(kNames);
            s += "<" + name + attributes(r, e) + ">" + text(r, e);
            open.push_back(name);
        } else if (what < 60) {
            if (open.empty()) continue;
            s += "</" + (r.chance(85) ? open.back() : std::string(r.pick(kNames))) + ">";
            open.pop_back();
            if (r.chance(30)) s += text(r, e);
        } else if (what < 80) {
            s += std::string("<") + r.pick(kNames) + attributes(r, e) + (r.chance(50) ? "/>" : " />") + text(r, e);
        } else if (what < 88) {
            s += "<!--" + text(r, e) + "-->";
        } else if (what < 94) {
            s += "<![CDATA[" + text(r, e) + (r.chance(30) ? "<b>&</b>" : "") + "]]>";
        } else {
            s += r.pick(kOddities);
        }
        if (r.chance(20)) s += r.pick(kBreaks);
    }
    if (!deep || r.chance(50))
        while (!open.empty()) {
            s += "</" + open.back() + ">";
            open.pop_back();
        }
    if (r.chance(4)) s += "</extra><after>1</after>";
    if (r.chance(6)) s.resize(r.below(s.size() + 1));  // a truncated file
    return g;
}

// Bytes in a stable, readable form: printable ASCII as it is, the rest escaped.
std::string shown(const std::string& bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// A long record as its length, a hash and its beginning: the files stay small
// and any change still shows.
std::string brief(const std::string& record, std::size_t limit) {
    if (record.size() <= limit) return record;
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : record) h = (h ^ c) * 0x100000001B3ull;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(h));
    return "(" + std::to_string(record.size()) + " bytes, fnv " + hash + ") " + record.substr(0, limit / 2) + "...";
}

std::string valueText(const Value& v) { return v.isText() ? v.asText() : "<" + std::string(1, v.typeLetter()) + ">"; }

// The tree by name, one line per element: depth, name, attribute pairs, value.
void dumpTree(const Value& root, std::string& out, std::vector<std::string>& paths) {
    struct Frame {
        Value e;
        int depth;
        std::string path;
    };
    std::vector<Frame> pending{{root, 0, ""}};
    while (!pending.empty()) {
        Frame f = std::move(pending.back());
        pending.pop_back();
        if (f.depth > 0) {
            out += std::to_string(f.depth) + " " + shown(nameOf(f.e));
            const Value pairs = send(f.e, "getAtributes");
            for (const Value& p : pairs.asArray()->items())
                out += " [" + shown(valueText(p.asArray()->at(1))) + "=" + shown(valueText(p.asArray()->at(2))) + "]";
            out += " = " + shown(valueText(send(f.e, "getValue"))) + "\n";
            paths.push_back(f.path);
        }
        const Value list = send(f.e, "getChildList");
        const auto& kids = list.asArray()->items();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            pending.push_back({*it, f.depth + 1, f.path + "/" + nameOf(*it)});
    }
}

// Queries over paths the tree holds (and near misses), answers one per line.
std::string queries(const Value& doc, const std::vector<std::string>& paths, std::uint64_t seed) {
    Random r(seed * 31 + 7);
    std::string out;
    std::vector<std::string> asked;
    for (std::size_t k = 0; k < 4 && !paths.empty(); ++k) {
        std::string p = paths[r.below(paths.size())];
        const std::size_t variant = r.below(5);
        if (variant == 1) p += "/@" + std::string(r.pick(kAttributeNames));
        if (variant == 2 && p.size() > 2) p.pop_back();
        if (variant == 3) {
            for (std::size_t c; (c = p.find("x:")) != std::string::npos;) p.erase(c, 2);
        }
        asked.push_back(p);
    }
    for (const std::string& p : asked) {
        const Value sw = r.chance(50) ? Value(true) : Value();
        out += "q " + shown(p) + (sw.isNil() ? "" : " ns") + ": count=" +
               std::to_string(static_cast<long>(send(doc, "count", p).asNumber())) +
               " select=" + std::to_string(send(doc, "select", p, Value(), "", sw).asArray()->size()) +
               " text=" + shown(valueText(send(doc, "selectTextValue", p, Value(), "", sw))) + "\n";
    }
    const std::string name = r.pick(kNames);
    const Value found = send(doc, "findSingleNode", name);
    out += "find " + shown(name) + ": " + (found.isNil() ? "NIL" : shown(valueText(send(found, "getValue")))) + "\n";
    return out;
}

Value loaded(const Generated& g) {
    const Value doc = newDocument();
    if (g.trim) set(doc, "trim", true);
    if (g.noEnd) send(doc, "setNoEndObjects", makeArray({"br", "hr"}));
    send(doc, "load", Value(), g.text, g.convert);
    return doc;
}

std::string saves(const Value& doc, std::size_t index) {
    const auto line = [](const char* what, const Value& text) {
        return std::string(what) + " " + brief(shown(text.asText()), 240) + "\n";
    };
    std::string out = line("save", send(doc, "save"));
    switch (index % 4) {
        case 0:
            set(doc, "indent", true);
            out += line("save indented", send(doc, "save"));
            set(doc, "indent", false);
            break;
        case 1: out += line("save refs", send(doc, "save", Value(), Value(), Value(), true)); break;
        case 2: out += line("save 1250", send(doc, "save", Value(), Value(), "Windows-1250")); break;
        default:
            set(doc, "declaration", false);
            set(doc, "header", "<!DOCTYPE \xA5>");
            out += line("save iso", send(doc, "save", Value(), Value(), "ISO-8859-2"));
            set(doc, "declaration", true);
            set(doc, "header", Value());
            break;
    }
    return out;
}

constexpr std::size_t kDocuments = 320;
constexpr std::size_t kPerFile = 80;

std::string goldenPath(std::size_t file) {
    return (fs::path(KADMORIA_TESTS_DIR) / "xml" / "golden" / ("documents-" + std::to_string(file) + ".txt")).string();
}

// The record of documents [first, first + kPerFile): saves and queries on the
// tree as loaded, then the tree itself; the same saves and queries once the
// whole tree has been walked by name must give the same text.
std::string record(std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < first + kPerFile; ++i) {
        const Generated g = generate(i + 1);
        const Value doc = loaded(g);
        std::string fresh = saves(doc, i);
        std::string tree;
        std::vector<std::string> paths;
        dumpTree(send(doc, "getRootElement"), tree, paths);
        // Queries need the paths, so they run on a second load that nothing has walked.
        const Value second = loaded(g);
        fresh += queries(second, paths, i);
        EXPECT_EQ(saves(doc, i) + queries(doc, paths, i), fresh) << "document " << i << ": " << shown(g.text);
        out += "#" + std::to_string(i) + " " + brief(shown(g.text), 160) + "\n" + fresh + "tree\n" + brief(tree, 1200) +
               (tree.size() > 1200 ? "\n" : "");
    }
    return out;
}

// The first line that differs, for a failure message that can be read.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "no difference";
        if (la != lb || ha != hb)
            return "line " + std::to_string(line) + "\n  recorded: " + la.substr(0, 400) + "\n  now:      " + lb.substr(0, 400);
    }
}

TEST(XmlGolden, GeneratedDocumentsGiveTheRecordedTreesSavesAndQueries) {
    const bool write = std::getenv("KAD_XML_GOLDEN_WRITE") != nullptr;
    for (std::size_t file = 0; file < kDocuments / kPerFile; ++file) {
        const std::string now = record(file * kPerFile);
        const std::string path = goldenPath(file);
        if (write) {
            fs::create_directories(fs::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << now;
            continue;
        }
        const std::string recorded = testfiles::readOs(path);
        ASSERT_FALSE(recorded.empty()) << path;
        EXPECT_TRUE(recorded == now) << path << ": " << firstDifference(recorded, now);
    }
}

}  // namespace
