// The element tree as the system uses it by name: a new element, attributes,
// adding, inserting and removing children, sorting, prefixes, the namespace
// switch and the unescaped text forms.
#include <gtest/gtest.h>

#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "xml/XMLObject.h"
#include "XmlTestSupport.h"

using namespace kad;
using namespace kad::test;

namespace {

// Drives XML elements by method name through send(), get() and set(), and checks the tree by its
// child names, values and text forms. elementWithChildren() gives an element "top" with empty
// children in a known order for the tests about position. Each test builds its own elements, so
// none depends on another having run. The arrays handed back count from 1. The last test uses the
// C++ class directly to build a chain 200000 levels deep.
Value elementWithChildren(std::initializer_list<const char*> names) {
    Value e = newElement(Value(), "top");
    for (const char* n : names) send(e, "addChild", n, "");
    return e;
}

TEST(XMLObject, NewElementHasTheDefaults) {
    const Value e = newElement();
    EXPECT_EQ(nameOf(e), "Object");
    // Value and lists are empty but present, so callers need no NIL check for them; only the
    // parent is NIL.
    EXPECT_EQ(send(e, "getValue").asText(), "");
    EXPECT_TRUE(send(e, "getParent").isNil());
    EXPECT_TRUE(send(e, "getAtributes").asArray()->empty());
    EXPECT_TRUE(send(e, "getChildList").asArray()->empty());
    EXPECT_FALSE(get(e, "ignoreNamespace").asLogical());
}

TEST(XMLObject, AttributesKeepOrderAndReplaceInPlace) {
    const Value e = newElement();
    send(e, "setAtribute", "Id", "1");
    // Names are told apart by case: "Id" and "id" are two attributes.
    send(e, "setAtribute", "id", "2");
    send(e, "setAtribute", "x", "3");
    // Overwrites the first "Id" where it stands, so there are three pairs and "Id" with 9 is still
    // the first.
    send(e, "setAtribute", "Id", "9");
    const ArrayRef pairs = send(e, "getAtributes").asArray();
    ASSERT_EQ(pairs->size(), 3u);
    EXPECT_EQ(pairs->at(1).asArray()->at(1).asText(), "Id");
    EXPECT_EQ(pairs->at(1).asArray()->at(2).asText(), "9");
    EXPECT_EQ(send(e, "getAtribute", "id").asText(), "2");
    EXPECT_EQ(send(e, "getAtribute", "missing").asText(), "");

    // The list handed out is a copy, pairs included.
    pairs->at(1).asArray()->at(2) = Value("changed");
    pairs->add(Value(makeArray({Value("new"), Value("v")})));
    EXPECT_EQ(send(e, "getAtribute", "Id").asText(), "9");
    EXPECT_EQ(send(e, "getAtributes").asArray()->size(), 3u);

    EXPECT_FALSE(send(e, "removeAtribute", "nothing").asLogical());
    EXPECT_TRUE(send(e, "removeAtribute", "Id").asLogical());
    const ArrayRef left = send(e, "getAtributes").asArray();
    ASSERT_EQ(left->size(), 2u);
    EXPECT_EQ(left->at(1).asArray()->at(1).asText(), "id");
    EXPECT_EQ(left->at(2).asArray()->at(1).asText(), "x");
}

TEST(XMLObject, AttributeAsNumber) {
    const Value e = newElement();
    send(e, "setAtribute", "price", "12.50");
    send(e, "setAtribute", "word", "abc");
    send(e, "setAtribute", "blank", "   ");
    EXPECT_EQ(send(e, "getAtributeAsNumber", "price", 7).asNumber(), 12.5);
    // Text that is no number gives 0, not the default of 7. The default is used for a blank or
    // missing attribute, and without a default a missing one gives NIL.
    EXPECT_EQ(send(e, "getAtributeAsNumber", "word", 7).asNumber(), 0);
    EXPECT_EQ(send(e, "getAtributeAsNumber", "blank", 7).asNumber(), 7);
    EXPECT_EQ(send(e, "getAtributeAsNumber", "missing", 7).asNumber(), 7);
    EXPECT_TRUE(send(e, "getAtributeAsNumber", "missing").isNil());
}

TEST(XMLObject, ChildListIsTheElementsOwn) {
    const Value e = elementWithChildren({"a"});
    // Unlike the attribute list this array is not a copy: what is added to it is a child at once
    // and is found by name.
    send(e, "getChildList").asArray()->add(newElement(Value(), "b"));
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(nameOf(send(e, "getChild", "b")), "b");
    EXPECT_TRUE(send(e, "getObject", "c").isNil());
}

TEST(XMLObject, AddChildWarnsOfSuspectBytesAndStillAdds) {
    // Must exist before the first addChild, so that the warnings land in its list.
    MessageRecorder messages;
    const Value e = newElement();
    const Value child = send(e, "addChild", "name", std::string(" x\xCFy\xD0 "));
    ASSERT_EQ(messages.texts.size(), 2u);
    const std::string quoted = "Ciąg znaków \""_cp + "x\xCFy\xD0" + "\" może zawierać nieprawidłowy znak \""_cp;
    // One warning comes for each suspect byte, and \xD0 is reported before \xCF although it stands
    // later in the text. The quoted text has lost its outer blanks.
    EXPECT_EQ(messages.texts[0], quoted + "\xD0\".");
    EXPECT_EQ(messages.texts[1], quoted + "\xCF\".");
    EXPECT_EQ(childNames(e), std::vector<std::string>{"name"});
    EXPECT_TRUE(send(child, "getParent").asObject() == e.asObject());

    send(e, "addChild", "clean", "value");
    EXPECT_EQ(messages.texts.size(), 2u);
}

TEST(XMLObject, AddChildOfSomethingElseRaisesAndAddsNothing) {
    const Value e = newElement();
    // The number 5 is neither a name nor an element, and all four ways of adding must refuse it.
    for (const char* method : {"addChild", "addChildIfNotEmpty", "addChildIfNotNull", "insChildByName"}) {
        try {
            send(e, method, 5, "x");
            // This does not end the test, so the remaining methods are still tried.
            ADD_FAILURE() << method << " raised nothing";
        } catch (const Error& err) {
            EXPECT_EQ(err.description, "Nie można dodać elementu XML"_cp) << method;
        }
    }
    // The four calls shared one element, so this single check shows that none of them left
    // anything behind.
    EXPECT_TRUE(send(e, "getChildList").asArray()->empty());
}

TEST(XMLObject, AddChildObjectKeepsItsParent) {
    const Value a = newElement(Value(), "a");
    const Value b = newElement(Value(), "b");
    const Value child = newElement(a, "c");
    EXPECT_TRUE(send(b, "addChild", child).asObject() == child.asObject());
    // The parent link and the child list are separate. Creating "c" with parent a does not put it
    // into a's list, and adding it to b does not change its parent.
    EXPECT_TRUE(send(child, "getParent").asObject() == a.asObject());
    EXPECT_TRUE(send(a, "getChildList").asArray()->empty());
}

TEST(XMLObject, AddChildIfNotEmptyAndIfNotNull) {
    for (const char* method : {"addChildIfNotEmpty", "addChildIfNotNull"}) {
        const Value e = newElement();
        EXPECT_TRUE(send(e, method, "a", "").isNil()) << method;
        EXPECT_TRUE(send(e, method, "b", "   ").isNil()) << method;
        // An element with neither value nor children counts as empty. One child is enough to be
        // added, even if that child is itself empty, as the next case shows.
        EXPECT_TRUE(send(e, method, newElement(Value(), "empty")).isNil()) << method;
        const Value withChild = newElement(Value(), "withChild");
        send(withChild, "addChild", "x", "");
        EXPECT_FALSE(send(e, method, withChild).isNil()) << method;
        EXPECT_FALSE(send(e, method, "c", "v").isNil()) << method;
        EXPECT_EQ(childNames(e), (std::vector<std::string>{"withChild", "c"})) << method;
    }
}

TEST(XMLObject, InsChildByNamePlacesByNameAndOrderList) {
    struct Case {
        const char* name;
        Value order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"A", Value(), {"A", "B", "A", "A", "C"}},
        {"D", Value(makeArray({"A", "B"})), {"A", "B", "D", "A", "C"}},
        {"D", Value(makeArray({"", "X"})), {"D", "A", "B", "A", "C"}},
        {"D", Value(makeArray({"X"})), {"A", "B", "A", "C", "D"}},
        {"D", Value(), {"A", "B", "A", "C", "D"}},
    };
    for (const Case& c : cases) {
        // Each case starts from A, B, A, C. A name already there goes next to its last namesake.
        // Otherwise the order list decides: {"A", "B"} puts D right after B, a leading "" puts it
        // first, and a list with no match, or no list, puts it last.
        const Value e = elementWithChildren({"A", "B", "A", "C"});
        const Value child = send(e, "insChildByName", c.name, "v", c.order);
        EXPECT_EQ(nameOf(child), c.name);
        EXPECT_EQ(childNames(e), c.expected) << c.name;
    }
    const Value empty = newElement();
    // The "" entry means the front, which has to work with no children to stand before.
    send(empty, "insChildByName", "D", "", makeArray({""}));
    EXPECT_EQ(childNames(empty), std::vector<std::string>{"D"});
}

TEST(XMLObject, RemoveTakesOutButKeepsTheParentLink) {
    const Value e = elementWithChildren({"a", "b", "c"});
    const Value b = send(e, "getChild", "b");
    // remove hands back the element itself, so the caller can go on using it. The parent no longer
    // lists it, but the element still names that parent.
    EXPECT_TRUE(send(b, "remove").asObject() == b.asObject());
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(send(b, "getParent").asObject() == e.asObject());
    // Given a name instead of an element, removeChild takes nothing out, so "a" and "c" both
    // remain.
    send(e, "removeChild", "a");
    EXPECT_EQ(childNames(e).size(), 2u);
    const Value orphan = newElement();
    // Without a parent there is nothing to leave, and the element is returned just the same.
    EXPECT_TRUE(send(orphan, "remove").asObject() == orphan.asObject());
    send(e, "clearChildrens");
    EXPECT_TRUE(send(e, "getChildList").asArray()->empty());
}

TEST(XMLObject, SortReordersOnlyFilteredChildren) {
    const Value e = newElement();
    for (auto [name, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"x", "3"}, {"y", "9"}, {"x", "1"}, {"y", "0"}, {"x", "2"}})
        send(e, "addChild", name, value);
    // The block answers whether its first element may stand before the second; <= lets equal
    // values stay as they are.
    const Value ascending = makeBlock([](Args& a) {
        return Value(send(a[0], "getValue").asText() <= send(a[1], "getValue").asText());
    });
    // Only the places held by "x" are refilled. The values 3 9 1 0 2 become 1 9 2 0 3, with the
    // "y" values 9 and 0 still second and fourth.
    send(e, "sort", ascending, "x");
    std::vector<std::string> values;
    // Kept in a variable so that the array outlives the loop that walks it.
    const Value children = send(e, "getChildList");
    for (const Value& c : children.asArray()->items()) values.push_back(send(c, "getValue").asText());
    EXPECT_EQ(values, (std::vector<std::string>{"1", "9", "2", "0", "3"}));
    send(e, "sort", ascending);
    values.clear();
    const Value sorted = send(e, "getChildList");
    for (const Value& c : sorted.asArray()->items()) values.push_back(send(c, "getValue").asText());
    EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "2", "3", "9"}));
}

TEST(XMLObject, SetPrefixRenamesUnprefixedNamesOfTheSubtree) {
    const Value a = newElement(Value(), "a");
    const Value b = send(a, "addChild", "x:b", "");
    const Value c = send(b, "addChild", "c", "");
    // An empty prefix changes nothing; in particular it does not put a bare colon before the name.
    send(a, "setPrefix", "");
    EXPECT_EQ(nameOf(a), "a");
    // "x:b" has a prefix and keeps it, but the walk goes on below it and reaches "c".
    send(a, "setPrefix", "ns");
    EXPECT_EQ(nameOf(a), "ns:a");
    EXPECT_EQ(nameOf(b), "x:b");
    EXPECT_EQ(nameOf(c), "ns:c");
}

TEST(XMLObject, NamespaceSwitchFollowsTheParentUntilSet) {
    const Value a = newElement(Value(), "a");
    const Value b = send(a, "addChild", "b", "");
    set(a, "ignoreNamespace", true);
    // b has no setting of its own yet, so it answers with that of its parent.
    EXPECT_TRUE(get(b, "ignoreNamespace").asLogical());
    set(b, "ignoreNamespace", false);
    EXPECT_FALSE(get(b, "ignoreNamespace").asLogical());
    set(b, "ignoreNamespace", 1);
    // A number is not taken for a logical: b still answers false, although its parent says true.
    EXPECT_FALSE(get(b, "ignoreNamespace").asLogical());
    // A parent chain that loops answers instead of hanging.
    const Value loop = newElement();
    // An element that is its own parent is the shortest such loop.
    send(loop, "setParent", loop);
    EXPECT_FALSE(get(loop, "ignoreNamespace").asLogical());
}

TEST(XMLObject, OuterAndInnerTextForms) {
    const Value a = newElement(Value(), "a");
    send(a, "setAtribute", "id", "1");
    send(a, "addChild", "b", "x");
    EXPECT_EQ(send(a, "outer").asText(), "<a id=\"1\"><b>x</b></a>");
    // With true the text is laid out in lines, and a child stands two steps of four blanks deeper
    // than its parent: "<a" at 0, "<b>" at 8.
    EXPECT_EQ(send(a, "outer", true).asText(), "<a id=\"1\">\r\n        <b>x</b>\r\n</a>\r\n");
    EXPECT_EQ(send(a, "inner").asText(), "<b>x</b>");

    const Value deep = newElement(Value(), "r", "v&<");
    const Value c = send(deep, "addChild", "c", "");
    send(c, "addChild", "d", "");
    // The last argument is the starting depth, so r stands at 4 blanks, c at 12 and d at 20. The
    // value goes out unescaped and without a line break after it, so the 12 blanks of "<c>" follow
    // "v&<" directly. An empty element still gets both tags.
    EXPECT_EQ(send(deep, "outer", true, 1).asText(),
              "    <r>\r\nv&<            <c>\r\n                    <d></d>\r\n            </c>\r\n    </r>\r\n");
}

TEST(XMLObject, DestroyTakesTheSubtreeDown) {
    const Value a = newElement(Value(), "a", "v");
    const Value b = send(a, "addChild", "b", "");
    send(b, "addChild", "c", "");
    send(a, "destroy");
    // The child lists are emptied on every level checked and b loses its parent, but the value of
    // the destroyed element can still be read.
    EXPECT_TRUE(send(a, "getChildList").asArray()->empty());
    EXPECT_TRUE(send(b, "getChildList").asArray()->empty());
    EXPECT_TRUE(send(b, "getParent").isNil());
    EXPECT_EQ(send(a, "getValue").asText(), "v");
}

TEST(XMLObject, DeepTreesAreWalkedAndReleasedWithoutRecursion) {
    auto top = XMLObject::make(nullptr, "a", Value(""));
    // e walks down as the chain grows, so each new element hangs under the one before.
    auto e = top;
    for (int i = 0; i < 200000; ++i) {
        auto child = XMLObject::make(e, "a", Value(""));
        e->appendChild(child);
        e = child;
    }
    // Drops the hold on the deepest element, so that letting go of top below releases the whole
    // chain.
    e = nullptr;
    EXPECT_EQ(top->count("/a/a"), 1);
    EXPECT_TRUE(top->findSingleNode("none").isNil());
    top->setPrefix(Value("p"));
    // With its prefix each element takes at least the 11 characters of "<p:a></p:a>". Without it
    // "<a></a>" has 7, about 1.4 million in all and under the limit of 1.6 million, so this also
    // shows that the prefix reached the depths.
    EXPECT_GT(top->outer().size(), 200000u * 8);
    top = nullptr;  // must not overflow the stack
}

}  // namespace
