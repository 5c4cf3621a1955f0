// XMLDocument:load: the tree built from texts and files, comments and CDATA,
// the declared encodings, the no-end list, malformed and unterminated input, and
// typographic quotation marks inside attribute values.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/runtime/Dispatch.h"
#include "XmlTestSupport.h"

using namespace kad;
using namespace kad::test;

namespace {

std::string valueOf(const Value& e) { return send(e, "getValue").asText(); }
std::string atr(const Value& e, const char* name) { return send(e, "getAtribute", name).asText(); }
// The index is 1-based, as in the script arrays: child(p, 1) is the first child.
Value child(const Value& e, std::size_t i) { return send(e, "getChildList").asArray()->get(i); }
// The root element is a pseudo-root above the text's own elements, so its children are the top
// elements, and there may be none or several.
std::size_t topCount(const Value& doc) { return send(send(doc, "getRootElement"), "getChildList").asArray()->size(); }

TEST(XmlLoad, ElementWithTextAndAttributes) {
    // No setting is changed here, so the blanks around "Jan" and "Tekst" go even with trim at its
    // default. The &quot; references must become quotation marks only after the value has been cut
    // out, or opis would end at "a ".
    const Value doc = loadText("<?xml version=\"1.0\"?>\r\n<Osoba imie=\" Jan \" opis=\"a &quot;b&quot; &amp; c\">  Tekst  </Osoba>");
    ASSERT_EQ(topCount(doc), 1u);
    const Value top = topElement(doc);
    EXPECT_EQ(nameOf(top), "Osoba");
    EXPECT_EQ(valueOf(top), "Tekst");
    const ArrayRef pairs = send(top, "getAtributes").asArray();
    ASSERT_EQ(pairs->size(), 2u);
    // Each attribute is a pair in a 1-based array: the name at 1, the value at 2.
    EXPECT_EQ(pairs->at(1).asArray()->at(1).asText(), "imie");
    EXPECT_EQ(pairs->at(1).asArray()->at(2).asText(), "Jan");
    EXPECT_EQ(pairs->at(2).asArray()->at(2).asText(), "a \"b\" & c");
}

TEST(XmlLoad, TreeShapes) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // the elements as name(value)[children]
    };
    // Text belongs to the start or empty-element tag just before it, so "<b/>after" gives
    // b(after), while text behind an end tag is dropped. End tags close by position, not by name:
    // in "<a><b>1</c><d>2</d></a>" the </c> closes b, and d becomes its sibling. With nothing left
    // open, one more end tag stops the parse, so the later b is never read. Comments are removed
    // until none is left: taking out <!--x--> joins "<!" and "--" into a new comment, which hides
    // <b>2</b> as well.
    const Case cases[] = {
        {"empty-element tag with a space before the slash", "<a><b x=\"1\" /><c/></a>", "a()[b() c()]"},
        {"empty-element tag followed by text", "<a><b/>after</a>", "a()[b(after)]"},
        {"text after a child is kept nowhere", "<a>before<b>in</b>after</a>", "a(before)[b(in)]"},
        {"value over two lines", "<a>one\r\ntwo\tthree\nfour</a>", "a(one two three four)"},
        {"line break references", "<a>1&#xA;2&#xD;3</a>", "a(1\n2\r3)"},
        {"mismatched end tag closes the open element", "<a><b>1</c><d>2</d></a>", "a()[b(1) d(2)]"},
        {"an end tag too many stops the parse", "<a>1</a></a><b>2</b>", "a(1)"},
        {"two top elements", "<a>1</a><b>2</b>", "a(1) b(2)"},
        {"start tag without end tag adopts what follows", "<a><b>1<c>2</c></a>", "a()[b(1)[c(2)]]"},
        {"comment hides a tag", "<a>1<!-- <b>x</b> -->2</a>", "a(12)"},
        {"comment sharing its dashes", "<a>1<!-->2</a>", "a(12)"},
        {"a comment formed by removing one", "<a>1<!<!--x-->-- <b>2</b> --></a>", "a(1)"},
        {"CDATA keeps markup characters", "<a><![CDATA[x < y & z]]></a>", "a(x < y & z)"},
        {"CDATA keeps a line break", "<a><![CDATA[1\r\n2]]></a>", "a(1\r\n2)"},
        {"CDATA inside a comment is not read", "<a>1<!-- <![CDATA[ --></a>", "a(1)"},
        {"unterminated comment drops the rest", "<a>1</a><!-- <b>2</b>", "a(1)"},
        {"unterminated CDATA drops the rest", "<r><a>1</a><b><![CDATA[x</b><c/></r>", "r()[a(1) b()]"},
        {"unterminated tag ends the parse", "<r><a>1</a><b x=\"", "r()[a(1)]"},
        {"empty tags build nothing", "<r><>< /><a>1</a></r>", "r()[a(1)]"},
        {"processing instructions and doctypes build nothing", "<?pi x?><!DOCTYPE r><r>1</r>", "r(1)"},
        {"no text after the last tag", "<a>text", "a()"},
        {"attributes need double quotation marks", "<a x='1' y=\"2\"/>", "a()"},
    };
    // A lambda cannot use its own name in its initializer, so it receives itself as self in order
    // to recurse. A tree of a with the children b and c comes out as "a()[b() c()]".
    const auto shape = [](const Value& e, const auto& self) -> std::string {
        std::string s = nameOf(e) + "(" + valueOf(e) + ")";
        const ArrayRef kids = send(e, "getChildList").asArray();
        // Elements without children get no brackets, so a list in brackets is never empty.
        if (kids->empty()) return s;
        s += "[";
        for (std::size_t i = 1; i <= kids->size(); ++i) s += (i > 1 ? " " : "") + self(kids->at(i), self);
        return s + "]";
    };
    for (const Case& c : cases) {
        const Value doc = loadText(c.text);
        std::string got;
        const Value children = send(send(doc, "getRootElement"), "getChildList");
        // Starts below the pseudo-root, so two top elements stand side by side, as in "a(1) b(2)".
        for (const Value& e : children.asArray()->items())
            got += (got.empty() ? "" : " ") + shape(e, shape);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(XmlLoad, OnlyDoubleQuotationMarksDelimitValues) {
    // The name runs to the first "=", the value between the next two double quotation marks.
    const Value top = topElement(loadText("<a x='1' y=\"2\" z=3/>"));
    // The name x is followed by '1' y=, which holds no double quotation mark and is skipped, so x
    // takes the 2 written for y. After that, z=3 has no quotation marks left and makes no pair.
    EXPECT_EQ(atr(top, "x"), "2");
    EXPECT_EQ(send(top, "getAtributes").asArray()->size(), 1u);
}

TEST(XmlLoad, DeclaredEncodings) {
    struct Case {
        const char* what;
        std::string text;
        Value convert;
        // The expected bytes are in code page 852, where ł is 88; the same letter is C5 82 in
        // UTF-8 and B3 in Windows-1250.
        std::string value;
    };
    const std::string l = "\xC5\x82";  // ł in UTF-8
    // A nil convert argument still converts; only false leaves the bytes alone. Text without a
    // recognised declaration is read as UTF-8. ISO-8859-2 counts only in this spelling and in
    // double quotation marks: otherwise C5 82 is converted to 88, whereas a recognised one leaves
    // both bytes as they are. Windows-1250 is accepted in lower case too and wins over UTF-8 even
    // when it stands later in the text.
    const Case cases[] = {
        {"UTF-8", "<?xml encoding=\"UTF-8\"?><a>" + l + "</a>", Value(), "\x88"},
        {"utf-8 in lower case", "<?xml encoding=\"utf-8\"?><a>" + l + "</a>", Value(), "\x88"},
        {"no declaration", "<a>" + l + "</a>", Value(), "\x88"},
        {"single quotation marks", "<?xml encoding='ISO-8859-2'?><a>" + l + "</a>", Value(), "\x88"},
        {"ISO-8859-2 is 852 as it stands", "<?xml encoding=\"ISO-8859-2\"?><a>\x88" + l + "</a>", Value(), "\x88" + l},
        {"iso-8859-2 in lower case", "<?xml encoding=\"iso-8859-2\"?><a>" + l + "</a>", Value(), "\x88"},
        {"Windows-1250", "<?xml encoding=\"Windows-1250\"?><a>\xB3</a>", Value(), "\x88"},
        {"windows-1250", "<?xml encoding=\"windows-1250\"?><a>\xB3</a>", Value(), "\x88"},
        {"Windows-1250 wins over UTF-8", "<a t='encoding=\"UTF-8\"'>\xB3</a><!-- --><b encoding=\"Windows-1250\"/>",
         Value(), "\x88"},
        {"a comment hides the declaration", "<!-- encoding=\"ISO-8859-2\" --><a>" + l + "</a>", Value(), "\x88"},
        {"no conversion asked", "<?xml encoding=\"UTF-8\"?><a>" + l + "</a>", false, l},
    };
    for (const Case& c : cases) EXPECT_EQ(valueOf(topElement(loadText(c.text, c.convert))), c.value) << c.what;
}

// The declaration is looked for over the whole text, not the prolog alone.
TEST(XmlLoad, DeclarationsCountWhereverTheyStand) {
    const std::string l = "\xC5\x82";  // ł in UTF-8
    // The search is a plain substring match, so "xencoding=" counts too. With both encodings
    // declared, UTF-8 wins and C5 82 becomes 88, although ISO-8859-2 comes first. A declaration
    // cut off before its value names nothing, and the text is read as UTF-8; the search must also
    // stop cleanly at the end of the text.
    const struct {
        const char* what;
        std::string text;
        std::string value;
    } cases[] = {
        {"ISO-8859-2 after the document element", "<a>" + l + "</a><b encoding=\"ISO-8859-2\"/>", l},
        {"UTF-8 wins over ISO-8859-2", "<?xml encoding=\"ISO-8859-2\"?><a>" + l + "</a><b encoding=\"UTF-8\"/>", "\x88"},
        {"inside a longer name", "<a xencoding=\"ISO-8859-2\">" + l + "</a>", l},
        {"cut off at the end of the text", "<a>" + l + "</a>encoding=\"", "\x88"},
        {"an equals sign first", "=<a>" + l + "</a>encoding=", "\x88"},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOf(topElement(loadText(c.text, Value()))), c.value) << c.what;
}

TEST(XmlLoad, TypographicQuotesDoNotCutAttributeValues) {
    const Value doc = loadText("<a t=\"„cytat” &#8222;x&#8221;\" u=\"2\">„v”</a>");
    const Value top = topElement(doc);
    // Typographic marks, typed or as references, come out as plain double quotation marks. Values
    // must be cut before that change, or t would end at its first character.
    EXPECT_EQ(atr(top, "t"), "\"cytat\" \"x\"");
    // Shows that reading went on after the real closing mark of t.
    EXPECT_EQ(atr(top, "u"), "2");
    EXPECT_EQ(valueOf(top), "\"v\"");
}

TEST(XmlLoad, NoEndObjectsAreLowerCasedAndMatchAnyCase) {
    const Value doc = newDocument();
    const ArrayRef names = makeArray({"BR", "Hr"});
    send(doc, "setNoEndObjects", names);
    // The call lower-cases the caller's own array in place, so names shows the change.
    EXPECT_EQ(names->at(1).asText(), "br");
    EXPECT_EQ(names->at(2).asText(), "hr");
    send(doc, "load", Value(), "<p>one<BR>two</p><q/>");
    const Value p = topElement(doc);
    EXPECT_EQ(valueOf(p), "one");
    // Matching ignores case, but the element keeps its name as written.
    ASSERT_EQ(childNames(p), std::vector<std::string>{"BR"});
    EXPECT_EQ(valueOf(child(p, 1)), "two");
    // BR does not wait for an end tag, so </p> closes p and q stands beside it. Were BR still
    // open, </p> would close BR instead, q would land inside p and the count would be 1.
    EXPECT_EQ(topCount(doc), 2u);
}

TEST(XmlLoad, SecondLoadReplacesTheTreeAndKeepsTheSettings) {
    const Value doc = newDocument();
    set(doc, "indent", true);
    set(doc, "header", "<!-- h -->");
    send(doc, "setNoEndObjects", makeArray({"br"}));
    send(doc, "load", Value(), "<first/>");
    // Holding the first root keeps it alive, so the new root cannot get the same address and the
    // identity check below means something.
    const Value firstRoot = send(doc, "getRootElement");
    send(doc, "load", Value(), "<second><br>x</second>");
    EXPECT_FALSE(send(doc, "getRootElement").asObject() == firstRoot.asObject());
    EXPECT_EQ(childNames(send(doc, "getRootElement")), std::vector<std::string>{"second"});
    EXPECT_EQ(childNames(topElement(doc)), std::vector<std::string>{"br"});
    EXPECT_TRUE(get(doc, "indent").asLogical());
    // Neither trim nor declaration was set above, so these two lines check that the defaults,
    // false and true, outlast two loads.
    EXPECT_FALSE(get(doc, "trim").asLogical());
    EXPECT_TRUE(get(doc, "declaration").asLogical());
    EXPECT_EQ(get(doc, "header").asText(), "<!-- h -->");
}

TEST(XmlLoad, ReadsAFileAndAnUnreadableOneGivesAnEmptyTree) {
    const std::string path = testing::TempDir() + "kad_xml_load_test.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // load opens it. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>gęś</a>";
    const Value doc = newDocument();
    // The first argument is a file path; the other tests pass nil there and give the text as the
    // second.
    send(doc, "load", path);
    EXPECT_EQ(valueOf(topElement(doc)), "g\xA9\x98");
    std::remove(path.c_str());
    // The file is gone by now, and the tree of the earlier load must not survive the failed one.
    send(doc, "load", path);
    EXPECT_EQ(topCount(doc), 0u);
}

}  // namespace
