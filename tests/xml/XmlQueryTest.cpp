// Path queries on loaded documents and on elements: whole-name steps from the
// pseudo-root, attribute steps giving detached elements, the namespace switch,
// the value queries and the forwarders of the document.
#include <gtest/gtest.h>

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedFunction.h"
#include "XmlTestSupport.h"

using namespace kad;
using namespace kad::test;

namespace {

// Two Tables siblings show whether a query goes past the first branch, b and bc whether a step
// compares whole names, and x:Row how prefixes are treated.
const std::string kSqlDb =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<SqlDb id=\"7\"><Tables><Table>t1</Table><Table>t2</Table></Tables><Tables><Table>t3</Table></Tables>"
    "<b>B</b><bc>BC</bc><x:Row>R</x:Row></SqlDb>";

// Keeps the order of the result array, so comparisons also check the order of the matches.
std::vector<std::string> valuesOf(const Value& array) {
    std::vector<std::string> v;
    for (const Value& e : array.asArray()->items()) v.push_back(send(e, "getValue").asText());
    return v;
}

TEST(XmlQuery, PathsFromTheDocument) {
    const Value doc = loadText(kSqlDb);
    const Value top = topElement(doc);
    EXPECT_TRUE(send(doc, "selectSingleNode", "/SqlDb").asObject() == top.asObject());
    // A path needs its leading slash and must not end in one; both slips give nil, not an error.
    EXPECT_TRUE(send(doc, "selectSingleNode", "SqlDb").isNil());
    EXPECT_TRUE(send(doc, "selectSingleNode", "/SqlDb/").isNil());
    // Matches are gathered across both Tables elements in document order: t1 and t2 from the
    // first, t3 from the second.
    EXPECT_EQ(valuesOf(send(doc, "select", "/SqlDb/Tables/Table")), (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_EQ(send(doc, "count", "/SqlDb/Tables/Table").asNumber(), 3);
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/b").asText(), "B");
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/bc").asText(), "BC");
    EXPECT_EQ(send(doc, "selectValue", "/SqlDb/@id").asText(), "7");
    EXPECT_EQ(send(doc, "count", "/SqlDb/@id").asNumber(), 1);
}

TEST(XmlQuery, NothingMatchingGivesTheEmptyResults) {
    const Value doc = loadText(kSqlDb);
    // What "nothing" looks like depends on the query: nil for a value or a node, "" for text, 0
    // for a count and an empty array for select.
    EXPECT_TRUE(send(doc, "selectValue", "/None").isNil());
    EXPECT_EQ(send(doc, "selectTextValue", "/None").asText(), "");
    EXPECT_EQ(send(doc, "count", "/None").asNumber(), 0);
    EXPECT_TRUE(send(doc, "select", "/None").asArray()->empty());
    EXPECT_TRUE(send(doc, "selectSingleNode", "/SqlDb/@none").isNil());
}

TEST(XmlQuery, SecondSiblingIsSearchedWhenTheFirstHasNoMatch) {
    const Value doc = loadText("<r><a><c>1</c></a><a><b>2</b></a><a><b>3</b></a></r>");
    // The first a holds only c, so the search has to go back and try the next a, which gives 2.
    // Stopping at the first element that fits a step would find nothing.
    EXPECT_EQ(send(doc, "selectTextValue", "/r/a/b").asText(), "2");
    EXPECT_EQ(valuesOf(send(doc, "select", "/r/a/b")), (std::vector<std::string>{"2", "3"}));
}

TEST(XmlQuery, NamespaceSwitch) {
    const Value doc = loadText(kSqlDb);
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/x:Row").asText(), "R");
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/Row").asText(), "");
    // The fourth argument is the switch, after the start element and the start path. With it on,
    // x:Row is compared as Row, so the path with the prefix, tried next, no longer matches.
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/Row", Value(), "", true).asText(), "R");
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/x:Row", Value(), "", true).asText(), "");

    // The root element's switch is the default of select and selectSingleNode, not of count.
    set(send(doc, "getRootElement"), "ignoreNamespace", true);
    EXPECT_EQ(send(doc, "selectTextValue", "/SqlDb/Row").asText(), "R");
    EXPECT_EQ(send(doc, "select", "/SqlDb/Row").asArray()->size(), 1u);
    // With the root's switch still on, count goes on comparing full names: Row gives 0 and x:Row
    // gives 1.
    EXPECT_EQ(send(doc, "count", "/SqlDb/Row").asNumber(), 0);
    EXPECT_EQ(send(doc, "count", "/SqlDb/x:Row").asNumber(), 1);
}

TEST(XmlQuery, AttributeStepGivesANewDetachedElementEachTime) {
    const Value doc = loadText(kSqlDb);
    const Value top = topElement(doc);
    const Value first = send(doc, "selectSingleNode", "/SqlDb/@id");
    const Value second = send(doc, "selectSingleNode", "/SqlDb/@id");
    EXPECT_FALSE(first.asObject() == second.asObject());
    EXPECT_EQ(nameOf(first), "id");
    // The new element names its owner as parent, yet it is a copy of the attribute: setting it to
    // 8 below changes neither the second copy nor the attribute of top, which both stay at 7.
    EXPECT_TRUE(send(first, "getParent").asObject() == top.asObject());
    send(first, "setValue", "8");
    EXPECT_EQ(send(second, "getValue").asText(), "7");
    EXPECT_EQ(send(top, "getAtribute", "id").asText(), "7");
    // Sent to an element, "/@" and a name is the element's own attribute.
    EXPECT_EQ(send(top, "selectTextValue", "/@id").asText(), "7");
    EXPECT_EQ(send(top, "select", "/@id").asArray()->size(), 1u);
}

TEST(XmlQuery, StartElementAndItsPath) {
    const Value doc = loadText(kSqlDb);
    const Value tables = send(doc, "selectSingleNode", "/SqlDb/Tables");
    // Sent to an element, the path starts at that element's children.
    EXPECT_EQ(send(tables, "selectTextValue", "/Table").asText(), "t1");
    // Here the path is written in full and the start path says which part the start element
    // already covers: "/SqlDb/Tables/Table" less "/SqlDb/Tables" leaves "/Table" to find below
    // tables.
    EXPECT_EQ(send(tables, "selectTextValue", "/SqlDb/Tables/Table", tables, "/SqlDb/Tables").asText(), "t1");
    // Without a start element the start path is "" whatever is passed.
    EXPECT_EQ(send(tables, "selectTextValue", "/Table", Value(), "/ignored").asText(), "t1");
}

TEST(XmlQuery, FindSingleNode) {
    const Value doc = loadText(kSqlDb);
    // Takes a bare name, not a path, and the element where the search starts counts as well: the
    // pseudo-root is found under its own name, XMLDocument, and top finds itself.
    EXPECT_TRUE(send(doc, "findSingleNode", "XMLDocument").asObject() == send(doc, "getRootElement").asObject());
    // Table lies two levels below SqlDb, so the search goes down the tree; the first of the three
    // matches is returned.
    EXPECT_EQ(send(send(doc, "findSingleNode", "Table"), "getValue").asText(), "t1");
    EXPECT_EQ(send(send(doc, "findSingleNode", "x:Row"), "getValue").asText(), "R");
    // Prefixes are part of the name here, so Row does not find x:Row.
    EXPECT_TRUE(send(doc, "findSingleNode", "Row").isNil());
    const Value top = topElement(doc);
    EXPECT_TRUE(send(top, "findSingleNode", "SqlDb").asObject() == top.asObject());
}

TEST(XmlQuery, SelectDateValueHandsTheTextToTheDateParser) {
    // Declared before the parser that captures it by reference, so it is destroyed after it.
    std::vector<std::string> seen;
    const ScopedFunction parser("ParsujDate", [&](Args& a) {
        seen.push_back(arg(a, 0).asText());
        return Value(Date::fromYmd(2024, 1, 2));
    });
    const Value doc = loadText("<d><on>2024-01-02</on></d>");
    EXPECT_EQ(send(doc, "selectDateValue", "/d/on").asDate(), Date::fromYmd(2024, 1, 2));
    // A path without a match still calls the parser, with "", which is the second entry expected
    // in seen.
    send(doc, "selectDateValue", "/d/none");
    EXPECT_EQ(seen, (std::vector<std::string>{"2024-01-02", ""}));
}

}  // namespace
