// Check groups: where the fields stand, the group's value read and written as
// one array (cut to the shorter, values of another type ignored), and the help
// links given at creation.
#include "platform/gui/XbpCheckBox.h"
#include "tests/composite/CompositeFixture.h"

namespace kad {
namespace {

// Builds check groups by sending "new" to the class object and judges them from two sides: the
// group's own value methods and the check boxes found among the dialog area's children. Making and
// creating are separate steps, so a test sends "create" before it looks for fields. Values travel
// as arrays, one element for each field, and are read back as plain bools for comparison.
class GrupaZaznaczeniaTest : public CompositeTest {
protected:
    Value group(std::initializer_list<const char*> captions = {"Pierwsza", "Druga", "Trzecia"}) {
        auto texts = makeArray();
        for (const char* c : captions) texts->add(Value(c));
        return send(ClassObject("GrupaZaznaczenia"), "new", area, pairOf(10, 20), Value(texts));
    }
    // The group's check boxes in the dialog, in the order they were made.
    std::vector<std::shared_ptr<XbpCheckBox>> boxes() const {
        std::vector<std::shared_ptr<XbpCheckBox>> out;
        for (const auto& child : dlg->area()->children())
            if (auto box = std::dynamic_pointer_cast<XbpCheckBox>(child)) out.push_back(box);
        return out;
    }
    // An element counts as true only if it really is a logical, so a value of another type reads
    // as false. The length is kept, so a missing or extra element still fails the comparison.
    static std::vector<bool> logicals(const Value& v) {
        std::vector<bool> out;
        for (const Value& e : v.asArray()->items()) out.push_back(e.toLogical(false) && e.isLogical());
        return out;
    }
    static Value values(std::initializer_list<Value> v) { return Value(makeArray(v)); }
};

TEST_F(GrupaZaznaczeniaTest, FieldsStackDownwardsFromTheFirstCaption) {
    const Value g = group();
    send(g, "create");
    const auto fields = boxes();
    ASSERT_EQ(fields.size(), 3u);
    // The last caption stands at the position given to "new", (10, 20), and each earlier one 30
    // higher, which puts the first of three at 20 + 2 * 30 = 80.
    const std::pair<double, double> expected[] = {{10, 80}, {10, 50}, {10, 20}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Value pos = send(Value(ObjectRef(fields[i])), "currentPos");
        EXPECT_EQ(at(pos, 1), expected[i].first) << i;
        EXPECT_EQ(at(pos, 2), expected[i].second) << i;
    }
    EXPECT_EQ(get(Value(ObjectRef(fields[0])), "caption").toText(), "Pierwsza");
    EXPECT_EQ(logicals(get(g, "pobierzDana")), (std::vector<bool>{false, false, false}));
}

TEST_F(GrupaZaznaczeniaTest, WritingSetsTheFieldsItReachesAndSkipsValuesOfAnotherType) {
    struct Case {
        const char* name;
        Value before, written;
        std::vector<bool> read;
    };
    const Value none = values({Value(false), Value(false), Value(false)});
    // The text case starts with true in the middle: "x" must leave that true alone, while its
    // neighbours change from false to true and from true to false.
    const Case cases[] = {
        {"one value", none, values({Value(true)}), {true, false, false}},
        {"four values", none, values({Value(true), Value(true), Value(true), Value(true)}), {true, true, true}},
        {"a text in the middle", values({Value(false), Value(true), Value(true)}),
         values({Value(true), Value("x"), Value(false)}), {true, true, false}},
    };
    for (const Case& c : cases) {
        const Value g = group();
        send(g, "create");
        send(g, "ustawDana", c.before);
        set(g, "ustawDana", c.written);
        EXPECT_EQ(logicals(get(g, "getData")), c.read) << c.name;
        // boxes() and the next round share one dialog, so the old group is taken down before
        // another is made at the same place.
        send(g, "destroy");
    }
}

TEST_F(GrupaZaznaczeniaTest, SetDataAnswersTheGroupAndGetDataReadsLikePobierzDana) {
    const Value g = group({"A", "B"});
    send(g, "create");
    // Compares object identity: setData must hand back this very group, not an equal one.
    EXPECT_EQ(send(g, "setData", values({Value(false), Value(true)})).asObject(), g.asObject());
    EXPECT_EQ(logicals(send(g, "pobierzDana")), (std::vector<bool>{false, true}));
    // A group without captions, and never sent "create", still answers with an empty array.
    EXPECT_EQ(logicals(get(send(ClassObject("GrupaZaznaczenia"), "new", area, pairOf(0, 0), values({})), "pobierzDana")),
              std::vector<bool>{});
}

TEST_F(GrupaZaznaczeniaTest, HelpIdsGoToTheFirstFieldsOnly) {
    const Value g = group();
    // Two ids for three fields: the third field must keep a nil link.
    send(g, "create", values({Value(101), Value(102)}));
    const auto fields = boxes();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_TRUE(fields[0]->helpLink.isObject());
    EXPECT_TRUE(fields[1]->helpLink.isObject());
    EXPECT_TRUE(fields[2]->helpLink.isNil());
    EXPECT_TRUE(guarded([&] { get(g, "Pole"); })) << "the fields are the group's own";
}

}  // namespace
}  // namespace kad
