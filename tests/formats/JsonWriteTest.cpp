// Writing JSON: the system's compact form for the example tree and the edge
// shapes, the escape pair, the encodings and the reference form, fragments,
// unsupported values, and a failed file write that keeps the old file.
#include <gtest/gtest.h>

#include "formats/JsonDocument.h"
#include "formats/JsonObject.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

using N = std::shared_ptr<JsonObject>;

// Builds JSON trees by hand or through the default and strict readers, saves them and compares the
// text byte for byte. A document is filled by init or load and written by save, whose optional
// arguments pick a node, a file name, an encoding and character references. In a hand-built tree
// the node "Object" under the root stands for the braces and a child named "array" for the
// brackets; neither name shows in the text. Notices land in the fixture's messages, which tests
// that provoke them check beside the returned text.
N add(const N& parent, const std::string& name, Value v = Value(std::string())) {
    return JsonObject::addNew(parent, name, std::move(v));
}

class JsonWrite : public FormatsTest {};

TEST_F(JsonWrite, TheExampleTreeGivesItsOneLine) {
    JsonDocument d;
    d.init();
    const N top = add(d.getRootElement(), "Object");
    add(top, "a", Value("x"));
    add(top, "n", Value(5));
    add(top, "ok", Value(true));
    const N arr = add(add(top, "l"), "array");
    // The items have an empty name and an empty value, so only their child shows and each gives
    // {"k":'v'}.
    for (int i = 0; i < 2; ++i) add(add(arr, ""), "k", Value("v"));
    // A runtime array held as the value writes its list directly, without the "array" child that
    // "l" needs.
    add(top, "t", Value(makeArray({Value("p"), Value("q")})));
    add(add(top, "o"), "k", Value("v"));
    EXPECT_EQ(d.save(), "{\"a\":'x',\"n\":5,\"ok\":true,\"l\":[{\"k\":'v'},{\"k\":'v'}],\"t\":['p','q'],\"o\":{\"k\":'v'}}");
}

TEST_F(JsonWrite, EdgeShapes) {
    JsonDocument empty;
    empty.init();
    // A root without children is written as an empty text, not as {} or [].
    EXPECT_EQ(empty.save(), "''");

    JsonDocument d;
    // Once read, an empty list can't be told from an empty text, so it comes back as ''.
    d.load(Value(), Value("{'l':[]}"));
    EXPECT_EQ(d.save(), "{\"l\":''}");
    d.load(Value(), Value("{'a':'x'},{'b':'y'}"));
    EXPECT_EQ(d.save(), "{\"a\":'x'},{\"b\":'y'}");
    d.load(Value(), Value("{'o':{'k':'v'}}"));
    EXPECT_EQ(d.save(), "{\"o\":{\"o\":{\"k\":'v'}}}");  // one level deeper, as read back

    JsonDocument q;
    q.init();
    const N top = add(q.getRootElement(), "Object");
    add(top, "s", Value("say \"hi\" it's"));
    add(top, "na\"me", Value(1.5));
    // The "array" child holds nothing, so "k" gives ''; the child after it is written as the next
    // member of the same braces.
    const N key = add(top, "k");
    add(key, "array");
    add(key, "second", Value("z"));
    EXPECT_EQ(q.save(), "{\"s\":'say /\"hi/\" it's',\"na\"me\":1.5,\"k\":'',\"second\":'z'}");
    // The escape puts a slash before a double quote and leaves an apostrophe alone; these two
    // calls check it in both directions.
    EXPECT_EQ(JsonDocument::UnEscapeCharacters("say /\"hi/\" it's"), "say \"hi\" it's");
    EXPECT_EQ(send(ClassObject("JsonDocument"), "EscapeCharacters", "a\"b").asText(), "a/\"b");
}

// Children that are not nodes write nothing but keep their commas, the
// first one too, and the container around them keeps its braces.
TEST_F(JsonWrite, ChildrenThatAreNotNodes) {
    JsonDocument d;
    d.init();
    const N top = add(d.getRootElement(), "Object");
    top->addChild(Value("loose"));
    add(top, "a", Value("1"));
    top->addChild(Value(2));
    add(add(top, "b"), "array")->addChild(Value(true));
    // The four children give nothing, "a", nothing, "b", joined by three commas. The array under
    // "b" has a child, though not a node, so it keeps [] where a childless one would give ''.
    EXPECT_EQ(d.save(), "{,\"a\":'1',,\"b\":[]}");
}

TEST_F(JsonWrite, EncodingsReferencesAndFragments) {
    JsonDocument d;
    d.load(Value(), Value(utf8("{'a':'Łódź'}"_cp)));
    const std::string oem = "{\"a\":'Łódź'}"_cp;
    EXPECT_EQ(d.save(), utf8(oem));
    EXPECT_EQ(d.save(Value(), Value(), Value("UTF-8")), utf8(oem));
    // The encoding name is matched by case: with a small w it isn't recognised and the text stays
    // UTF-8, as by default.
    EXPECT_EQ(d.save(Value(), Value(), Value("windows-1250")), utf8(oem));
    // The Windows conversion is applied to text that is already UTF-8, hence ansi around utf8 in
    // the expected bytes.
    EXPECT_EQ(d.save(Value(), Value(), Value("Windows-1250")), ansi(utf8(oem)));
    // The fourth argument turns on numeric references: Ł is U+0141, so it appears as &#x141;.
    EXPECT_NE(d.save(Value(), Value(), Value(), Value(true)).find("&#x141;"), std::string::npos);
    const Value key = d.selectSingleNode("/a");
    const std::string name = path("fragment.json").string();
    // A node as the first argument gives just its value, without the name "a", in the runtime's
    // code page rather than UTF-8. The file name is then ignored and no file appears.
    EXPECT_EQ(d.save(key, Value(name)), "'Łódź'"_cp);
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(JsonWrite, UnsupportedValuesGiveTheNoticeAndWritingGoesOn) {
    JsonDocument d;
    d.init();
    const N top = add(d.getRootElement(), "Object");
    add(top, "d", Value(Date::fromYmd(2024, 1, 2)));
    add(top, "x", Value("y"));
    add(top, "l", Value(makeArray({Value("a"), Value(2), Value(false), Value()})));
    // The date leaves its name and colon with nothing after them, while the empty last item of the
    // list leaves not even a comma. Each of the two adds one message.
    EXPECT_EQ(d.save(), "{\"d\":,\"x\":'y',\"l\":['a',2,false]}");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::BladKrytyczny);
    EXPECT_EQ(messages[0].text, "Unsupported Json serialization type");
}

// Every node below a strictly read root made, walking down.
void makeEveryNode(const N& root) {
    std::vector<N> todo{root};
    while (!todo.empty()) {
        // The pointer is copied before pop_back destroys the stack's own element, so the node can
        // still be used below.
        const N n = todo.back();
        todo.pop_back();
        if (const auto* kids = n->children())
            for (const Value& c : *kids) todo.push_back(jsonNodeOf(c));
    }
}

// The strict reader leaves the children as records until asked for: the
// text written from the records, from the nodes made of them, and from a
// tree where only some are made and some changed is the same text.
TEST_F(JsonWrite, AStrictlyReadTreeWritesTheSameBeforeAndAfterItsNodesAreMade) {
    // Strictly read numbers and null come back as quoted text with their spelling kept, so -1.5e3
    // gives '-1.5e3', while true and false stay logical. An object under a name gains a level, so
    // "e":{} gives "e":{"e":''}.
    const struct {
        std::string text, written;
    } cases[] = {
        {"{\"a\":\"x \\\"q\\\" it's\",\"n\":-1.5e3,\"t\":true,\"f\":false,\"z\":null,\"o\":{\"k\":\"v\"},"
         "\"l\":[1,\"s\",{\"b\":[]},[true]],\"e\":{}}",
         "{\"a\":'x /\"q/\" it's',\"n\":'-1.5e3',\"t\":true,\"f\":false,\"z\":'null',\"o\":{\"o\":{\"k\":'v'}},"
         "\"l\":['1','s',{\"b\":''},[true]],\"e\":{\"e\":''}}"},
        {"[{\"a\":1},{\"a\":[{}]}]", "[{\"a\":'1'},{\"a\":['']}]"},
        {utf8("{\"Łódź\":\"żółw \\u0105 \\\"\"}"_cp), utf8("{\"Łódź\":'żółw ą /\"'}"_cp)},
        {"{}", "''"},
        {"[]", "''"},
        {"\"top\"", "'top'"},
    };
    for (const auto& c : cases) {
        JsonDocument records, nodes;
        records.load(Value(), Value(c.text), Value(), Value(true));
        nodes.load(Value(), Value(c.text), Value(), Value(true));
        makeEveryNode(nodes.getRootElement());
        // The whole-document saves of `records` run before anything here asks it for a node, so
        // they write from the records.
        EXPECT_EQ(records.save(), c.written) << c.text;
        EXPECT_EQ(nodes.save(), c.written) << c.text;
        for (const Value& refs : {Value(false), Value(true)})
            EXPECT_EQ(records.save(Value(), Value(), Value(), refs), nodes.save(Value(), Value(), Value(), refs)) << c.text;
        EXPECT_EQ(records.save(Value(), Value(), Value("Windows-1250")), nodes.save(Value(), Value(), Value("Windows-1250")));
        EXPECT_EQ(records.save(Value(records.getRootElement())), nodes.save(Value(nodes.getRootElement()))) << c.text;
    }
    EXPECT_TRUE(messages.empty());

    JsonDocument d;
    d.load(Value(), Value(cases[0].text), Value(), Value(true));
    // Because of the added level, /o holds a child also named "o", and saving the node alone drops
    // just the outer name.
    const N o = jsonNodeOf(d.selectSingleNode("/o"));
    EXPECT_EQ(d.save(Value(o)), "{\"o\":{\"k\":'v'}}");
    jsonNodeOf(d.selectSingleNode("/o/o/k"))->setValue(Value("w"));
    const N l = jsonNodeOf(d.selectSingleNode("/l"));
    const ArrayRef list = l->getChildList();
    EXPECT_EQ(l->getChildList(), list);  // made once, then the same list
    EXPECT_EQ(jsonNodeOf(list->get(1))->getParent(), Value(l));
    // A child added after the list's items is written behind the closing bracket, as a member
    // beside "l", not as a fifth item.
    add(l, "extra", Value("e"));
    EXPECT_EQ(d.save(),
              "{\"a\":'x /\"q/\" it's',\"n\":'-1.5e3',\"t\":true,\"f\":false,\"z\":'null',\"o\":{\"o\":{\"k\":'w'}},"
              "\"l\":['1','s',{\"b\":''},[true]],\"extra\":'e',\"e\":{\"e\":''}}");
    // A node taken apart by `init` no longer stands for its records.
    l->init(Value(), Value("l"), Value(1));
    const N e = jsonNodeOf(d.selectSingleNode("/e"));
    // The empty value gives '' here, and the inner "e" is gone. For "l" the items and "extra" went
    // the same way, leaving only 1.
    e->init(Value(), Value("e"), Value());
    EXPECT_NE(d.save().find("\"l\":1,\"e\":''}"), std::string::npos) << d.save();
}

TEST_F(JsonWrite, AFileIsReplacedWholeOrNotAtAll) {
    JsonDocument d;
    d.load(Value(), Value("{'a':'x'}"));
    const std::string name = path("doc.json").string();
    EXPECT_EQ(d.save(Value(), Value(name)), "{\"a\":'x'}");
    EXPECT_EQ(readOs(name), "{\"a\":'x'}");

    d.load(Value(), Value("{'a':'" + std::string(200, 'z') + "'}"));
    std::string text;
    {
        // The new text of 208 bytes can't fit in 50, so the write fails. The block ends the
        // limit's life before the file is read back.
        testfiles::FileSizeLimit limit(50);
        text = d.save(Value(), Value(name));
    }
    // 6 characters before the 200 z's and 2 after them make 208: the full text is returned even
    // when the file isn't written.
    EXPECT_EQ(text.size(), 208u);
    EXPECT_EQ(readOs(name), "{\"a\":'x'}");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, JsonDocument::saveFailureText());

    // Cleared so that the count below covers only the second failure, a folder that doesn't exist.
    messages.clear();
    EXPECT_EQ(d.save(Value(), Value(path("brak/doc.json").string())).size(), 208u);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace kad::formatstest
