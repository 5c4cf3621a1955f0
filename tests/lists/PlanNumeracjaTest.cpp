// Row numbering: ordinals in the list's order stored by record number, the
// first number, the progress window from 10001 records, the numbers a hidden
// record keeps, and tables past 99999 records numbered to their last row,
// through the mixin and through the exported function alike.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/PasekPostepu.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpDialog.h"
#include "platform/runtime/Block.h"
#include "platform/text/Literal.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// The progress windows seen while the table is walked, each with its bar: a
// filter that lets every record through looks at the application window at
// every step of the walk.
struct PostepWidziany {
    std::vector<std::shared_ptr<XbpDialog>> windows;
    std::shared_ptr<PasekPostepu> bar;

    void watch() {
        callFunction("DbSetFilter", Value(makeBlock([this](Args&) {
                         look();
                         return Value(true);
                     })),
                     Value(".T."));
    }
    void look() {
        auto w = std::dynamic_pointer_cast<XbpDialog>(
            FocusManager::appWindow().isObject() ? FocusManager::appWindow().asObject() : nullptr);
        if (!w || get(Value(std::static_pointer_cast<Object>(w)), "title").toText() != "Proszę poczekać"_cp) return;
        if (std::find(windows.begin(), windows.end(), w) == windows.end()) windows.push_back(w);
        const Value area = get(Value(std::static_pointer_cast<Object>(w)), "drawingArea");
        const Value children = send(area, "childList");
        for (const Value& child : children.asArray()->items())
            if (auto b = std::dynamic_pointer_cast<PasekPostepu>(child.asObject())) bar = b;
    }
};

class PlanNumeracjaTest : public ListsTest {
protected:
    PlanNumeracjaTest() {
    }
    // A table of `n` blank records, open and selected.
    void blank(int n) {
        const std::string file = table({}, "puste");
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (int i = 0; i < n; ++i) callFunction("DbAppend");
        callFunction("DbGoTop");
    }
    static double number(const Value& numbers, int record) { return numbers.asArray()->get(record).toNumber(-1); }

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
    PostepWidziany seen;
    seen.watch();
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder));
    EXPECT_TRUE(seen.windows.empty()) << "10000 records";
    callFunction("DbAppend");
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder), Value(), Value(false));
    EXPECT_TRUE(seen.windows.empty()) << "the flag false";
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder));
    ASSERT_EQ(seen.windows.size(), 1u);
    ASSERT_TRUE(seen.bar);
    EXPECT_EQ(seen.bar->Maximum(), 10000) << "10001 records: full at the last step";
    EXPECT_EQ(seen.bar->Current(), 10001) << "a step for every record";
    EXPECT_EQ(seen.windows[0]->status(), 0) << "closed at the end";
}

TEST_F(PlanNumeracjaTest, ATablePast99999RecordsIsNumberedToItsLastRow) {
    blank(100005);
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(holder), Value(), Value(false));
    EXPECT_GE(holder->Numeracja.asArray()->size(), 100006u);
    for (int r : {99998, 99999, 100000, 100005}) EXPECT_EQ(number(holder->Numeracja, r), r) << r;
}

}  // namespace
}  // namespace kad
