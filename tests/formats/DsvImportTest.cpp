// The import's configuration: the audit fields ignored from the start, one
// default entry per field with merged candidates, addStructDefaults wiping
// earlier fixed values, and toWorkspace selecting the area and reading its
// structure.
#include <gtest/gtest.h>

#include "formats/DsvImport.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Default entries have the form name, candidates, fixed value, and both entry() and the arrays
// count from 1.
class DsvImportConfig : public FormatsTest {
protected:
    // Tests leave areas open and selected, which is state of the whole process; closing them and
    // selecting area 1 keeps one test from affecting the next.
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        FormatsTest::TearDown();
    }
    static Value field(const char* name, const char* type, int len) {
        return Value(makeArray({Value(name), Value(type), Value(len), Value(0)}));
    }
    // Opens a two-field table in a new area and answers the area's number.
    int openTable() {
        const std::string name = path("towary.dbf").string();
        callFunction("DbCreate", name, makeArray({field("NAZWA", "C", 20), field("CENA", "N", 10)}));
        // Opens in a new area, so the number returned depends on which areas are in use and is not
        // assumed by the tests.
        return static_cast<int>(callFunction("DbUseArea", true, Value(), name, Value(), false).asNumber());
    }
    static Value entry(const DsvImport& d, std::size_t i) { return d.aDefaults->get(i); }
};

TEST_F(DsvImportConfig, ANewImportIgnoresTheAuditFields) {
    // Creating the object through the class runs init, which fills the ignore list; an object
    // declared directly in C++ needs its own init call, as in the next test.
    const Value imp = send(ClassObject("DsvImport"), "new");
    auto& d = dynamic_cast<DsvImport&>(*imp.asObject());
    EXPECT_EQ(texts(Value(d.aIgnore)), (std::vector<std::string>{"WST_UZYTK", "WST_DATA", "ZMI_UZYTK", "ZMI_DATA"}));
    EXPECT_EQ(get(imp, "count").asNumber(), 0);
    EXPECT_EQ(send(imp, "addIgnore", "WST_DATA"), imp);  // chained; a second entry only
    EXPECT_EQ(d.aIgnore->size(), 5u);
}

// Adding a name again appends to its candidates but replaces its fixed value, even with nil: "x"
// is gone after the third call.
TEST_F(DsvImportConfig, AddDefaultKeepsOneEntryPerName) {
    DsvImport d;
    d.init();
    d.addDefault("NAZWA", makeArray({Value("nazwa")}), Value("x"));
    d.addDefault("CENA", makeArray(), Value(5));
    d.addDefault("NAZWA", makeArray({Value("Nazwa towaru")}), Value());
    ASSERT_EQ(d.aDefaults->size(), 2u);
    const ArrayRef first = entry(d, 1).asArray();
    EXPECT_EQ(first->get(1).asText(), "NAZWA");
    EXPECT_EQ(texts(first->get(2)), (std::vector<std::string>{"nazwa", "Nazwa towaru"}));
    EXPECT_TRUE(first->get(3).isNil());
    d.addDefault("nazwa", makeArray(), Value(1));  // names compare exactly
    EXPECT_EQ(d.aDefaults->size(), 3u);
}

TEST_F(DsvImportConfig, ToWorkspaceSelectsTheAreaAndStructDefaultsWipeEarlierValues) {
    const int area = openTable();
    // Moves away from the table's area first, so that the later check proves toWorkspace made the
    // selection.
    callFunction("DbSelectArea", 7);
    const Value imp = send(ClassObject("DsvImport"), "new");
    // Added before the structure defaults, CENA keeps the first place in the list although it is
    // the second field of the table, but it loses the 9.
    send(imp, "addDefault", "CENA", makeArray(), 9);
    EXPECT_EQ(send(imp, "toWorkspace", area), imp);
    EXPECT_EQ(callFunction("Select").asNumber(), area);
    auto& d = dynamic_cast<DsvImport&>(*imp.asObject());
    ASSERT_TRUE(d.aStruct.isArray());
    EXPECT_EQ(d.aStruct.asArray()->size(), 2u);
    // Fixed values have to be given after addStructDefaults, which sets every field's value to nil
    // and adds the field's own name as a candidate.
    send(send(imp, "addStructDefaults"), "addDefault", "NAZWA", makeArray(), "stała");
    ASSERT_EQ(d.aDefaults->size(), 2u);
    EXPECT_EQ(entry(d, 1).asArray()->get(1).asText(), "CENA");
    EXPECT_TRUE(entry(d, 1).asArray()->get(3).isNil());
    EXPECT_EQ(texts(entry(d, 1).asArray()->get(2)), (std::vector<std::string>{"CENA"}));
    EXPECT_EQ(entry(d, 2).asArray()->get(3).asText(), "stała");
    EXPECT_EQ(texts(entry(d, 2).asArray()->get(2)), (std::vector<std::string>{"NAZWA"}));
}

TEST_F(DsvImportConfig, KeysAndBlocksAreCollectedInOrder) {
    const Value imp = send(ClassObject("DsvImport"), "new");
    // Unlike default entries, keys are not merged: the same name given twice is kept twice.
    send(send(send(imp, "toTable", "TOWARY"), "overwriteOnSame", "NAZWA"), "overwriteOnSame", "NAZWA");
    // The values are only stored at this point, so plain numbers can take the place of blocks.
    send(send(imp, "beforeAppend", Value(1)), "afterAppend", Value(2));
    auto& d = dynamic_cast<DsvImport&>(*imp.asObject());
    EXPECT_EQ(d.cTable, "TOWARY");
    EXPECT_EQ(texts(Value(d.aOverwriteOnSame)), (std::vector<std::string>{"NAZWA", "NAZWA"}));
    EXPECT_EQ(d.aBeforeAppend->size(), 1u);
    EXPECT_EQ(d.aAfterAppend->size(), 1u);
}

}  // namespace
}  // namespace kad::formatstest
