// Row numbering: ordinals in the list's order stored by record number, the
// first number, the progress window from 10001 records, the numbers a hidden
// record keeps, and tables past 99999 records numbered to their last row,
// through the mixin and through the exported function alike.
#include <gtest/gtest.h>

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// The progress window: how many were opened, their steps, and whether they closed.
class PostepNagrany : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PostepNagrany>("OknoPostepu", [](ClassBuilder<PostepNagrany>& c) {
            using P = PostepNagrany;
            c.method("init",
                     [](P& p, Args& a) {
                         ++opened();
                         maximum() = arg(a, 0).toNumber(-1);
                         return Value(p.self());
                     })
                .access("Zrob", [](P&, Args&) { return Value(++steps()); })
                .method("destroy", [](P&, Args&) {
                    ++closed();
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PostepNagrany)
    static int& opened() { static int n; return n; }
    static int& closed() { static int n; return n; }
    static int& steps() { static int n; return n; }
    static double& maximum() { static double n; return n; }
};

class PlanNumeracjaTest : public ListsTest {
protected:
    PlanNumeracjaTest() {
        PostepNagrany::opened() = PostepNagrany::closed() = PostepNagrany::steps() = 0;
    }
    // A table of `n` blank records, open and selected.
    void blank(int n) {
        const std::string file = table({}, "puste");
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (int i = 0; i < n; ++i) callFunction("DbAppend");
        callFunction("DbGoTop");
    }
    static double number(const Value& numbers, int record) { return numbers.asArray()->get(record).toNumber(-1); }

    ScopedClass progress_{PostepNagrany::later()};
    std::shared_ptr<PlanNumeracja> holder = std::make_shared<PlanNumeracja>();
};

TEST_F(PlanNumeracjaTest, RowsAreNumberedInListOrderByRecordNumberAndTheRecordStays) {
    const std::string file = table({"B", "A", "C"});
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    callFunction("OrdListAdd", Value(file + "_naz"));
    goTo(3);
    holder->UstawNumeracje();
    EXPECT_EQ(number(holder->Numeracja, 1), 2);
    EXPECT_EQ(number(holder->Numeracja, 2), 1);
    EXPECT_EQ(number(holder->Numeracja, 3), 3);
    EXPECT_EQ(number(holder->Numeracja, 4), 0);
    EXPECT_EQ(holder->Numeracja.asArray()->size(), 99999u);
    EXPECT_EQ(recNo(), 3);

    // Through the exported function, from 10, on an object that only has the member.
    auto other = std::make_shared<PlanNumeracja>();
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(other), Value(10), Value(false));
    EXPECT_EQ(number(other->Numeracja, 2), 10);
    EXPECT_EQ(number(other->Numeracja, 3), 12);
}

TEST_F(PlanNumeracjaTest, AHiddenRecordKeepsItsOldNumber) {
    const std::string file = table({"A", "B", "C"});
    callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
    holder->UstawNumeracje();
    callFunction("DbSetFilter", Value(makeBlock([](Args&) { return Value(recNo() != 1); })), Value("RECNO()#1"));
    holder->UstawNumeracje();
    EXPECT_EQ(number(holder->Numeracja, 1), 1) << "hidden now, numbered before";
    EXPECT_EQ(number(holder->Numeracja, 2), 1);
    EXPECT_EQ(number(holder->Numeracja, 3), 2);
}

TEST_F(PlanNumeracjaTest, TheProgressWindowOpensFrom10001RecordsAndNeverWithTheFlagFalse) {
    blank(10000);
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder));
    EXPECT_EQ(PostepNagrany::opened(), 0);
    callFunction("DbAppend");
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder), Value(), Value(false));
    EXPECT_EQ(PostepNagrany::opened(), 0);
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder));
    EXPECT_EQ(PostepNagrany::opened(), 1);
    EXPECT_EQ(PostepNagrany::maximum(), 10001);
    EXPECT_EQ(PostepNagrany::steps(), 10001);
    EXPECT_EQ(PostepNagrany::closed(), 1);
}

TEST_F(PlanNumeracjaTest, ATablePast99999RecordsIsNumberedToItsLastRow) {
    blank(100005);
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder), Value(), Value(false));
    EXPECT_GE(holder->Numeracja.asArray()->size(), 100006u);
    for (int r : {99998, 99999, 100000, 100005}) EXPECT_EQ(number(holder->Numeracja, r), r) << r;
}

}  // namespace
}  // namespace kad
