// Elements of a loaded document are made when code first asks for them: the
// object of an element stays one, whichever way it was reached first (a query,
// a child list, findSingleNode), changes made through it are what the writer
// and later queries see, and an element outlives the document that read it.
#include <gtest/gtest.h>

#include "platform/runtime/Dispatch.h"
#include "XmlTestSupport.h"

using namespace kad;
using namespace kad::test;

namespace {

const std::string kText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a id=\"1\"><b>x</b><b>y</b></a><c k=\"v\">z</c></r>";

Value child(const Value& e, std::size_t i) { return send(e, "getChildList").asArray()->get(i); }
bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

TEST(XmlTreeObjects, AnElementIsOneObjectWhicheverWayItIsReachedFirst) {
    {
        const Value doc = loadText(kText);
        const Value found = send(doc, "selectSingleNode", "/r/a/b");
        const Value all = send(doc, "select", "/r/a/b");
        const Value a = child(topElement(doc), 1);
        EXPECT_TRUE(same(found, child(a, 1)));
        EXPECT_TRUE(same(all.asArray()->get(1), child(a, 1)));
        EXPECT_TRUE(same(all.asArray()->get(2), child(a, 2)));
        EXPECT_TRUE(same(send(found, "getParent"), a));
        EXPECT_TRUE(same(send(a, "getParent"), topElement(doc)));
        EXPECT_TRUE(same(send(doc, "findSingleNode", "c"), child(topElement(doc), 2)));
    }
    {
        const Value doc = loadText(kText);
        const Value b2 = child(child(topElement(doc), 1), 2);
        EXPECT_TRUE(same(send(doc, "select", "/r/a/b").asArray()->get(2), b2));
        EXPECT_TRUE(same(send(doc, "findSingleNode", "b"), child(child(topElement(doc), 1), 1)));
    }
}

TEST(XmlTreeObjects, ChangesThroughAnElementAreWhatTheWriterAndQueriesSee) {
    const Value doc = loadText(kText);
    set(doc, "declaration", false);
    send(send(doc, "selectSingleNode", "/r/a/b"), "setValue", "changed");
    const Value c = send(doc, "findSingleNode", "c");
    send(c, "setAtribute", "k", "w");
    send(c, "addChild", "d", "new");
    EXPECT_EQ(send(doc, "selectTextValue", "/r/a/b").asText(), "changed");
    EXPECT_EQ(send(doc, "selectTextValue", "/r/c/@k").asText(), "w");
    EXPECT_EQ(send(doc, "count", "/r/c/d").asNumber(), 1);
    EXPECT_EQ(send(doc, "save").asText(),
              "<r><a id=\"1\"><b>changed</b><b>y</b></a><c k=\"w\">z<d>new</d></c></r>");
    // An attribute read before its list was asked for, and after.
    const Value a = send(doc, "selectSingleNode", "/r/a");
    EXPECT_EQ(send(a, "getAtribute", "id").asText(), "1");
    EXPECT_TRUE(send(a, "removeAtribute", "id").asLogical());
    EXPECT_EQ(send(a, "getAtribute", "id").asText(), "");
    EXPECT_EQ(send(a, "outer").asText(), "<a><b>changed</b><b>y</b></a>");
}

TEST(XmlTreeObjects, AnElementOutlivesItsDocumentAndASecondLoad) {
    Value b;
    {
        const Value doc = loadText(kText);
        b = send(doc, "selectSingleNode", "/r/a");
        send(doc, "load", Value(), "<other/>");
    }
    EXPECT_EQ(nameOf(b), "a");
    EXPECT_EQ(childNames(b), (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(send(child(b, 2), "getValue").asText(), "y");
    EXPECT_EQ(send(b, "getAtribute", "id").asText(), "1");
    // The parent is held weakly: with the document gone, so is the parent.
    EXPECT_TRUE(send(b, "getParent").isNil());
}

}  // namespace
