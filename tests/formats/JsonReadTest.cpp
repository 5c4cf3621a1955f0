// Reading JSON: the lenient reader's trees, paths and scalar values (its kept
// quirks included), the decided cases it leaves open, deep nesting, and the
// strict reading mode with its table of accepted and refused texts.
#include <gtest/gtest.h>

#include "formats/JsonDocument.h"
#include "formats/JsonObject.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"
#include "xml/XMLDocument.h"

namespace kad::formatstest {
namespace {

// Texts go through one loader into a tree of nodes, which the tests then compare as a short
// notation, query by path or write out again. The lenient reader takes single quotes, bare names
// and broken input and builds what it can, while the strict one throws an Error and leaves the
// earlier tree in place. Both give the same kind of tree: a root named JsonDocument, "Object" or
// "array" below it, and nodes with an empty name for array elements. The deep cases walk down in
// loops, because a recursive helper would use up the call stack there.
std::shared_ptr<JsonDocument> doc(const std::string& text, const Value& utf8 = {}, bool strict = false) {
    auto d = std::make_shared<JsonDocument>();
    d->init();
    d->load(Value(), Value(text), utf8, Value(strict));
    return d;
}

std::shared_ptr<JsonObject> node(const Value& v) { return jsonNodeOf(v); }

// The tree as "name=value{children}" for comparisons.
std::string shape(const std::shared_ptr<JsonObject>& n) {
    // An unnamed node adds nothing here, so an array element 'x' appears as "=x".
    std::string out = n->cName;
    const Value& v = n->cValue;
    // Logicals get their own spelling, so true can be told from the text "true".
    if (v.isLogical()) out += v.asLogical() ? "=.T." : "=.F.";
    // An empty text is left out: {'a':''} gives just "a".
    if (v.isText() && !v.asText().empty()) out += "=" + v.asText();
    if (n->hasChildren()) {
        out += "{";
        bool first = true;
        for (const Value& c : *n->children()) {
            if (!first) out += ",";
            first = false;
            // One call per level, so this helper is for shallow trees only.
            out += shape(node(c));
        }
        out += "}";
    }
    return out;
}

std::string value(const std::shared_ptr<JsonDocument>& d, const std::string& path) {
    auto n = node(d->selectSingleNode(path));
    return n ? n->cValue.toText("<not a text>") : "<none>";
}

// A key that holds an object or array gets a further node below it: 'o':{'k':'v'} becomes
// o{o{k=v}} and 'l':[...] becomes l{array{...}}. Faulty input has fixed results too: a missing
// comma gives a second "Object" node, and a surplus "]" ends the reading, so the 'z' after it is
// lost.
TEST(JsonLenient, TreesOfThePartsShapes) {
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        {"{}", "JsonDocument{Object}"},
        {"[]", "JsonDocument{array}"},
        {"{'a':'x','o':{'k':'v'},'l':[{'n':'1'}]}", "JsonDocument{Object{a=x,o{o{k=v}},l{array{{n=1}}}}}"},
        {"{\"a\":\"x\"}", "JsonDocument{Object{a=x}}"},
        {"{a:'x'}", "JsonDocument{Object{a=x}}"},
        {"{'a':'x'},{'b':'y'}", "JsonDocument{Object{a=x},{b=y}}"},
        {"{'a':''}", "JsonDocument{Object{a}}"},
        {"  ", "JsonDocument"},
        {"'x'", "JsonDocument"},
        {"{'n':5,'a':'x'}", "JsonDocument{Object{n=5,a=x}}"},
        {"{\"n\":5,\"a\":'x'}", "JsonDocument{Object{n=5,a=x}}"},
        {"['x','y']", "JsonDocument{array{=x,=y}}"},
        {"{'t':[1,2]}", "JsonDocument{Object{t{array{=1,=2}}}}"},
        {"{'a':'x' 'b':'y'}", "JsonDocument{Object=b{a=x},Object=y}"},
        {"{'a':{'b':'c'}}]{'z':'q'}", "JsonDocument{Object{a{a{b=c}}}}"},
        {"{'a':\n'x',\r\n'b':\t'y'}", "JsonDocument{Object{a=x,b=y}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(shape(doc(c.text)->getRootElement()), c.tree) << c.text;
}

// Only the bare lower-case words true and false become logicals. Quoted 'true', TRUE, null and
// numbers stay texts as spelled, so 12.50 keeps its last zero.
TEST(JsonLenient, ScalarValues) {
    auto d = doc("{'t':true,'f':false,'q':'true','u':TRUE,'z':null,'n':12.50}");
    EXPECT_EQ(node(d->selectSingleNode("/t"))->cValue, Value(true));
    EXPECT_EQ(node(d->selectSingleNode("/f"))->cValue, Value(false));
    for (const auto& [path, text] : {std::pair{"/q", "true"}, {"/u", "TRUE"}, {"/z", "null"}, {"/n", "12.50"}})
        EXPECT_EQ(node(d->selectSingleNode(path))->cValue, Value(text)) << path;

    EXPECT_EQ(value(doc("{\"a\":\"say \\\"hi\\\"\",\"b\":\"y\"}"), "/a"), "say \"hi\"");
    EXPECT_EQ(value(doc("{\"a\":\"say \\\"hi\\\"\",\"b\":\"y\"}"), "/b"), "y");
    // Of the backslash pairs only the one before a quote is resolved; the doubled backslash here
    // and the \n below stay as two characters each.
    EXPECT_EQ(value(doc("{'a':'C:\\\\dir'}"), "/a"), "C:\\\\dir");
    EXPECT_EQ(value(doc("{'a':'line\\nbreak'}"), "/a"), "line\\nbreak");
    // A quote after an escaped backslash follows a backslash, so it does not close.
    EXPECT_EQ(value(doc("{'a':'dir\\\\','b':'y'}"), "/a"), "dir\\',");
    // Raw line ends and tabs inside a quoted text are dropped.
    EXPECT_EQ(value(doc("{'a':'mul\r\nti\tline'}"), "/a"), "multiline");
    EXPECT_EQ(value(doc("{'a':'xy"), "/a"), "");
}

TEST(JsonLenient, Utf8IsDecodedUnlessToldOtherwise) {
    EXPECT_EQ(value(doc(utf8("{'a':'Łódź'}"_cp)), "/a"), "Łódź"_cp);
    // With the flag false the two bytes are kept as they are instead of becoming one 852 letter.
    EXPECT_EQ(value(doc("{'a':'\xC5\x81'}", Value(false)), "/a"), "\xC5\x81");
}

// "/Object/" shrinks to "/" in a path, so the top object's keys are found at "/o" or "/p". The key
// o and its object node share a name, hence "/o/o/k".
TEST(JsonLenient, PathsAndNames) {
    auto d = doc("{'a':'x','o':{'k':'v'},'l':[{'n':'1'}],'p':'w'}");
    EXPECT_EQ(value(d, "/o/o/k"), "v");
    EXPECT_EQ(value(d, "/l/array//n"), "1");
    EXPECT_EQ(value(d, "/p"), "w");
    // The trailing slash asks for the child with the empty name, here the object inside the array.
    EXPECT_EQ(node(d->selectSingleNode("/l/array/"))->cName, "");
    EXPECT_EQ(node(d->selectSingleNode("/Object"))->cName, "Object");

    auto two = doc("[{'a':'1'},{'a':'2'}]");
    const ArrayRef both = two->select("/array//a");
    ASSERT_EQ(both->size(), 2u);
    // get counts from 1, so 2 is the last of the two.
    EXPECT_EQ(node(both->get(2))->cValue, Value("2"));
    EXPECT_EQ(node(two->findSingleNode("a"))->cValue, Value("1"));
    EXPECT_EQ(two->select("/array/")->size(), 2u);
    EXPECT_EQ(doc("['x','y']")->select("/array/")->size(), 2u);

    // Both nodes have the same path: the top object is "/Object", and its key's "/Object/Object"
    // shrinks to "/Object" as well.
    EXPECT_EQ(doc("{'Object':'x'}")->select("/Object")->size(), 2u);
    auto root = d->getRootElement();
    // The search by name starts with the root itself, not with its children.
    EXPECT_EQ(node(d->findSingleNode("JsonDocument")), root);
    EXPECT_TRUE(d->findSingleNode("nic").isNil());
    // getChild looks one level down only; "a" lies below "Object".
    EXPECT_TRUE(root->getChild("a").isNil());
    EXPECT_EQ(node(root->getChild("Object"))->cName, "Object");

    // The same queries by message, as a host sends them.
    const Value dv(d);
    EXPECT_EQ(send(send(dv, "selectSingleNode", "/o/o/k"), "getValue").asText(), "v");
    EXPECT_EQ(send(send(dv, "getRootElement"), "getName").asText(), "JsonDocument");
}

TEST(JsonLenient, DeepNestingBuildsWithoutOverflowingTheStack) {
    // None of the brackets is closed, which the lenient reader accepts.
    const std::string deep(100000, '[');
    auto d = doc(deep);
    auto n = d->getRootElement();
    std::size_t depth = 0;
    while (n->hasChildren()) {
        n = node(n->children()->front());
        ++depth;
    }
    EXPECT_EQ(depth, 100000u);
    // A name that does not occur makes the search visit the full depth.
    EXPECT_TRUE(d->findSingleNode("x").isNil());
    d->init();  // the old tree goes without recursion
}

TEST(JsonLenient, BuildingATreeByHand) {
    const Value cls = ClassObject("JsonObject");
    const Value root = send(ClassObject("JsonDocument"), "new");
    const Value top = send(root, "getRootElement");
    const Value child = send(cls, "new", top);
    EXPECT_EQ(send(top, "addChild", child), child);
    EXPECT_EQ(send(child, "getName").asText(), "Object");
    EXPECT_EQ(send(child, "getValue").asText(), "");
    EXPECT_EQ(send(child, "getParent"), top);
    // One entry, not two: creating the child with its parent and then adding it lists it once.
    EXPECT_EQ(send(top, "getChildList").asArray()->size(), 1u);
}

// An input and the tree expected for it, in the notation of shape.
struct StrictCase {
    const char* text;
    const char* tree;
};

// A lone scalar becomes the root's own value, as in "JsonDocument=1". Numbers keep their spelling
// (-0, 1E+2), null is the text "null", repeated keys are both kept, a leading byte-order mark is
// skipped, and &#39; is not decoded.
TEST(JsonStrict, AcceptedTextsGiveThePartsTrees) {
    const StrictCase cases[] = {
        {"{}", "JsonDocument{Object}"},
        {"[]", "JsonDocument{array}"},
        {"{\"a\":[1,{\"b\":null}]}", "JsonDocument{Object{a{array{=1,{b=null}}}}}"},
        {"\"x\"", "JsonDocument=x"},
        {"1", "JsonDocument=1"},
        {"null", "JsonDocument=null"},
        {"[-0,1E+2,0.5e-3]", "JsonDocument{array{=-0,=1E+2,=0.5e-3}}"},
        {"[true,false]", "JsonDocument{array{=.T.,=.F.}}"},
        {"{\"o\":{\"k\":\"v\"}}", "JsonDocument{Object{o{o{k=v}}}}"},
        {" \t\r\n{ \"a\" :\n\"x\" }\r\n", "JsonDocument{Object{a=x}}"},
        {"{\"a\":1,\"a\":2}", "JsonDocument{Object{a=1,a=2}}"},
        {"\xEF\xBB\xBF[1]", "JsonDocument{array{=1}}"},
        {"[\"\\\" \\\\ \\/ \\t &#39;\"]", "JsonDocument{array{=\" \\ / \t &#39;}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(shape(doc(c.text, {}, true)->getRootElement()), c.tree) << c.text;
    EXPECT_EQ(doc("[\"\\b\\f\\n\\r\"]", {}, true)->getRootElement()->children()->size(), 1u);
    // The four escapes become real control characters, unlike in the lenient reader, where a
    // backslash and "n" stay as they are.
    EXPECT_EQ(value(doc("[\"\\b\\f\\n\\r\"]", {}, true), "/array/"), "\b\f\n\r");
    EXPECT_EQ(value(doc("[\"\\u00e9\\u0142\"]", {}, true), "/array/"), "éł"_cp);
    EXPECT_EQ(value(doc(utf8("[\"Łódź\"]"_cp), {}, true), "/array/"), "Łódź"_cp);
    // A character with no 852 form comes out as the UTF-8 decoder gives it.
    EXPECT_EQ(value(doc("[\"\\ud83d\\ude00\"]", {}, true), "/array/"), XMLDocument::UTFtoOEM("\xF0\x9F\x98\x80"));
    EXPECT_EQ(value(doc("[\"\xC5\x81\"]", Value(false), true), "/array/"), "\xC5\x81");
}

TEST(JsonStrict, RefusedTextsNameTheLineAndColumnAndKeepTheOldTree) {
    const char* const refused[] = {
        "",        "   ",    "[1,]",      "{\"a\":1,}", "[01]",      "[+1]",     "[.5]",
        "[1.]",    "[1e]",   "[0x1F]",    "[NaN]",      "[Infinity]", "['x']",   "{a:1}",
        "{\"a\" 1}", "[\"a\\x\"]", "[\"\\u12\"]", "[\"\\ud800\"]", "[\"a\x01\"]", "[1] x",  "[1]]",
        "[1]//c", "/*c*/[1]", "[",        "[\"abc",     "[\"\xC5\"]",  "[\"\xC0\x80\"]",
    };
    for (const char* text : refused) {
        // A new document each round, so the kept tree can't stem from an earlier one.
        auto d = doc("{'keep':'me'}");
        try {
            d->load(Value(), Value(std::string(text)), Value(), Value(true));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.description.starts_with("Nieprawidłowy dokument JSON: znaleziono "_cp)) << e.description;
            EXPECT_NE(e.description.find(", oczekiwano "), std::string::npos) << e.description;
            EXPECT_NE(e.description.find("(wiersz 1, kolumna "), std::string::npos) << e.description;
        }
        EXPECT_EQ(value(d, "/keep"), "me") << text;
    }
    try {
        doc("{\n  \"a\": [1,\n  ]\n}", {}, true);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Lines and columns count from 1: the "]" follows two blanks on the third line, so it is
        // at column 3. After the comma a value is due, which is why one is named as expected.
        EXPECT_EQ(e.description, "Nieprawidłowy dokument JSON: znaleziono ']', oczekiwano wartości JSON (wiersz 3, kolumna 3)"_cp);
    }
    // The depth must end in the ordinary error for unclosed brackets, not in an exhausted stack.
    EXPECT_THROW(doc(std::string(100000, '['), {}, true), Error);
}

// A chain of objects far deeper than the call stack would take, read,
// written and dropped; a node kept from it outlives its document.
TEST(JsonStrict, DeepChainsReadWriteAndGoAndAKeptNodeOutlivesItsDocument) {
    constexpr std::size_t kLevels = 100000;
    std::string text;
    for (std::size_t l = 0; l < kLevels; ++l) text += "{\"k\":";
    text += "1";
    text.append(kLevels, '}');
    auto d = doc(text, {}, true);
    // Below the root: "Object", then per level a key node, and between two
    // levels the key's object node of the same name.
    auto n = d->getRootElement();
    // Mismatches are counted and checked once after the loop, so a broken chain gives one failure
    // and not thousands.
    std::size_t depth = 0, wrong = 0;
    while (n->hasChildren()) {
        if (n->children()->size() != 1) ++wrong;
        auto child = node(n->children()->front());
        // The link upwards is checked at each step along with the one downwards.
        if (node(child->getParent()) != n) ++wrong;
        n = std::move(child);
        if (n->cName != (depth == 0 ? "Object" : "k")) ++wrong;
        ++depth;
    }
    // Two levels give Object, k, k, k, which is 4 nodes or twice the levels.
    EXPECT_EQ(depth, 2 * kLevels);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(n->cValue.asText(), "1");

    // Each level below the first is written twice as deep, as the writer
    // writes a key holding an object.
    const std::string out = d->save();
    std::size_t names = 0, opens = 0, closes = 0;
    // The key pattern is 4 characters long, so the search goes on right behind each match.
    for (std::size_t at = 0; (at = out.find("\"k\":", at)) != std::string::npos; at += 4) ++names;
    for (char c : out) opens += c == '{', closes += c == '}';
    // Each node but "Object" is written as a key: two levels give {"k":{"k":{"k":'1'}}}, with 3
    // names and 3 braces each way.
    EXPECT_EQ(names, 2 * kLevels - 1);
    EXPECT_EQ(opens, 2 * kLevels - 1);
    EXPECT_EQ(closes, opens);
    // The innermost key with its value takes 7 characters, and after it come nothing but the
    // closing braces. The number 1 is written as a quoted text.
    EXPECT_EQ(out.find("\"k\":'1'}"), out.size() - closes - 7);

    // A weak pointer, so that watching the top node does not keep it alive.
    const std::weak_ptr<JsonObject> top = node(d->getRootElement()->children()->front());
    const std::shared_ptr<JsonObject> kept = n;
    n.reset();
    d.reset();
    // The kept leaf does not hold its ancestors: the top is freed and the leaf's parent reads as
    // nil.
    EXPECT_TRUE(top.expired());
    EXPECT_TRUE(kept->getParent().isNil());
    EXPECT_EQ(kept->cValue.asText(), "1");
    kept->setValue(Value("2"));
    // The kept node can still be changed, and another document can write it.
    EXPECT_EQ(JsonDocument().save(Value(kept)), "'2'");
}

// A million levels, far below what nested calls would reach: each reader
// builds the chain, the writer writes it back whole, the name search walks
// it, and dropping the document frees it.
TEST(JsonDeep, AMillionLevelsReadWriteSearchAndGo) {
    // The innermost array of the lenient case has no children and is written as an empty text, so
    // [[]] comes out as ['']. The strict case has a value inside and keeps all its brackets.
    constexpr std::size_t kLevels = 1000000;
    const struct {
        bool strict;
        std::string text, written;
    } cases[] = {
        {false, std::string(kLevels, '[') + std::string(kLevels, ']'),
         std::string(kLevels - 1, '[') + "''" + std::string(kLevels - 1, ']')},
        {true, std::string(kLevels, '[') + "1" + std::string(kLevels, ']'),
         std::string(kLevels, '[') + "'1'" + std::string(kLevels, ']')},
    };
    for (const auto& c : cases) {
        auto d = doc(c.text, {}, c.strict);
        EXPECT_EQ(d->save(), c.written) << c.strict;
        EXPECT_TRUE(d->findSingleNode("x").isNil()) << c.strict;
        // Frees this chain before the next round builds its own.
        d.reset();
    }

    // A chain of objects: written while no node below the root is made,
    // again with the upper half made into nodes, then dropped half made.
    std::string text;
    for (std::size_t l = 0; l < kLevels; ++l) text += "{\"k\":";
    text += "true";
    text.append(kLevels, '}');
    auto d = doc(text, {}, true);
    const std::string out = d->save();
    // Each of the 2 * kLevels - 1 keys takes 6 characters, {"k": and its closing brace, which
    // makes 12 * kLevels - 6; the word true adds 4.
    ASSERT_EQ(out.size(), 12 * kLevels - 2);
    EXPECT_EQ(out.substr(0, 15), "{\"k\":{\"k\":{\"k\":");
    // Counted from the end: 8 characters for "k":true, then one brace for each key.
    EXPECT_EQ(out.find("\"k\":true}}"), out.size() - (2 * kLevels - 1) - 8);
    auto n = d->getRootElement();
    // The chain is 2 * kLevels nodes deep, so this many steps reach half way.
    for (std::size_t level = 0; level < kLevels; ++level) n = node(n->children()->front());
    EXPECT_EQ(n->cName, "k");
    // Walking the tree must not change what is written.
    EXPECT_EQ(d->save(), out);
    // Let go first, as this node would otherwise keep the lower half alive when the document is
    // dropped.
    n.reset();
    d.reset();
}

}  // namespace
}  // namespace kad::formatstest
