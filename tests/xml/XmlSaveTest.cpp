// XMLDocument:save: the text it writes (declaration, header, indentation,
// escaping, encodings), the files it writes, a failed write that keeps what was
// there, and the round trip through load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "XmlTestSupport.h"
#include "tests/support/TestFiles.h"

using namespace kad;
using namespace kad::test;

namespace {

// The top element goes under the pseudo-root and the children go under it in list order, so the
// expected strings below follow the order of the braces. Only the document is returned; tests find
// the elements again through topElement.
Value documentWith(std::initializer_list<std::pair<const char*, const char*>> children, const char* top = "doc") {
    const Value doc = newDocument();
    const Value root = send(doc, "getRootElement");
    const Value e = send(root, "addChild", top, "");
    for (auto [name, value] : children) send(e, "addChild", name, value);
    return doc;
}

// The nil first argument means no element was chosen, so the whole document is written. Parameters
// left out reach save as nil, which differs from false: a nil encoding writes encoding="UTF-8",
// while false writes a declaration without one.
std::string save(const Value& doc, const Value& file = {}, const Value& encoding = {}, const Value& refs = {}) {
    return send(doc, "save", Value(), file, encoding, refs).asText();
}

TEST(XmlSave, DeclarationHeaderAndEncodings) {
    const Value doc = documentWith({{"a", "\x88\"x\""}});  // ł and quotation marks
    send(send(topElement(doc), "getChild", "a"), "setAtribute", "q", "\"1\" < 2");
    // Quotation marks turn into &quot; only inside the attribute; in element text they stay as
    // they are. The byte 0x88 (ł) becomes C5 82 here, B3 in Windows-1250 and &#x142; when
    // references are asked for.
    const std::string body = "<doc><a q=\"&quot;1&quot; &lt; 2\">\xC5\x82\"x\"</a></doc>";
    EXPECT_EQ(save(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body);
    EXPECT_EQ(save(doc, Value(), false), "<?xml version=\"1.0\"?>" + body);
    EXPECT_EQ(save(doc, Value(), "Windows-1250"),
              "<?xml version=\"1.0\" encoding=\"Windows-1250\"?><doc><a q=\"&quot;1&quot; &lt; 2\">\xB3\"x\"</a></doc>");
    EXPECT_EQ(save(doc, Value(), "ISO-8859-2"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><doc><a q=\"&quot;1&quot; &lt; 2\">\x88\"x\"</a></doc>");
    EXPECT_EQ(save(doc, Value(), Value(), true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><a q=\"&quot;1&quot; &lt; 2\">&#x142;\"x\"</a></doc>");

    set(doc, "header", "<!DOCTYPE doc>");
    set(doc, "declaration", false);
    EXPECT_EQ(save(doc), "<!DOCTYPE doc>" + body);
    set(doc, "declaration", true);
    set(doc, "indent", true);
    // Indenting puts a line break after the declaration but none between the header and the top
    // element.
    EXPECT_TRUE(save(doc).starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE doc><doc>\r\n"));
}

TEST(XmlSave, IndentedDocumentOfTwoChildrenIsFiveLines) {
    const Value doc = documentWith({{"a", "1"}, {"b", ""}});
    set(doc, "indent", true);
    EXPECT_EQ(save(doc),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<doc>\r\n    <a>1</a>\r\n    <b></b>\r\n</doc>");
    // Once an element has both text and a child, the text stays beside the opening tag, the child
    // moves one level (four spaces) deeper, and the closing tag gets a line of its own.
    send(send(topElement(doc), "getChild", "a"), "addChild", "c", "2");
    EXPECT_EQ(save(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<doc>\r\n    <a>1\r\n        <c>2</c>\r\n    "
                         "</a>\r\n    <b></b>\r\n</doc>");
}

TEST(XmlSave, TrimAndValuesOfOtherKinds) {
    const Value doc = documentWith({{"a", "  x  "}});
    send(topElement(doc), "addChild", "n", 12.5);
    EXPECT_EQ(save(doc, Value(), false), "<?xml version=\"1.0\"?><doc><a>  x  </a><n>12.5</n></doc>");
    set(doc, "trim", true);
    // The flag is set after the tree was built and still changes the next save of the same
    // document.
    EXPECT_EQ(save(doc, Value(), false), "<?xml version=\"1.0\"?><doc><a>x</a><n>12.5</n></doc>");
}

TEST(XmlSave, ElementGivenWritesItsChildrenIn852AndNoFile) {
    const Value doc = documentWith({{"a", "\x88"}});
    const std::string path = testing::TempDir() + "kad_xml_not_written.xml";
    // A file left by an earlier run would make the check for absence fail for the wrong reason.
    std::filesystem::remove(path);
    EXPECT_EQ(send(doc, "save", topElement(doc), path).asText(), "<a>\x88</a>");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(XmlSave, WritesTheFileAndLoadReadsItBack) {
    for (const char* encoding : {"UTF-8", "Windows-1250", "ISO-8859-2"}) {
        // The value mixes accented letters, markup characters, both kinds of quotes and a CR LF
        // pair, so an escape that is written but not read back shows up in the value comparison
        // below.
        const Value doc = documentWith({{"a", "Za\xBE\xA2\x88\x86 & <x> \"q\" 'a' \r\n end"}, {"x:b", ""}});
        const Value a = send(topElement(doc), "getChild", "a");
        send(a, "setAtribute", "z", "\x88\"<&>");
        send(a, "setAtribute", "a", "");
        send(send(topElement(doc), "getChild", "x:b"), "addChild", "c", "\xD5");
        const std::string path = testing::TempDir() + "kad_xml_round_trip.xml";
        const std::string text = save(doc, path, encoding);
        EXPECT_EQ(testfiles::readOs(path), text) << encoding;

        const Value back = newDocument();
        send(back, "load", path);
        // Saving the reloaded tree must give the same bytes, which also covers names, nesting and
        // attribute order that the value checks leave out.
        EXPECT_EQ(save(back, Value(), encoding), text) << encoding;
        const Value backA = send(topElement(back), "getChild", "a");
        EXPECT_EQ(send(backA, "getValue").asText(), send(a, "getValue").asText()) << encoding;
        EXPECT_EQ(send(backA, "getAtribute", "z").asText(), "\x88\"<&>") << encoding;
        std::filesystem::remove(path);
    }
}

TEST(XmlSave, FileInAMissingFolderShowsTheMessageAndReturnsTheText) {
    MessageRecorder messages;
    const Value doc = documentWith({{"a", "1"}});
    const std::string path = testing::TempDir() + "kad_no_such_folder/plik.xml";
    EXPECT_EQ(save(doc, path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><a>1</a></doc>");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Wystąpił problem w trakcie zapisu dokumentu XML do pliku "_cp + path + ".");
}

TEST(XmlSave, FailedWriteKeepsWhatWasThere) {
    MessageRecorder messages;
    // A folder standing at the target path makes the write fail, and the file inside it shows that
    // the folder was not cleared to make room.
    const std::string folder = testing::TempDir() + "kad_xml_target_is_a_folder";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/inside.txt") << "kept";
    save(documentWith({{"a", "1"}}), folder);
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(testfiles::readOs(folder + "/inside.txt"), "kept");
    std::filesystem::remove_all(folder);

    // A successful save replaces an older, longer file completely.
    const std::string path = testing::TempDir() + "kad_xml_replaced.xml";
    // The old content is longer than the new text, so any tail left over from it would break the
    // comparison.
    std::ofstream(path) << std::string(1000, 'x');
    const std::string text = save(documentWith({{"a", "1"}}), path);
    EXPECT_EQ(testfiles::readOs(path), text);
    std::filesystem::remove(path);
}

}  // namespace
