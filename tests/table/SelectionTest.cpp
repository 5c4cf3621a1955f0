// Which area a work-area value names (DbSelectArea's rule, the same from C++)
// and the scoped selection that code raising in another area relies on.
#include "tests/table/TableTestSupport.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Error.h"

namespace kad::test {
namespace {

TEST_F(TableTest, AWorkAreaValueNamesTheAreaDbSelectAreaSelects) {
    makeNames("n", {"A"});
    call("DbUseArea", true, Value(), path("n"), Value("FIRMA"), true);
    call("DbUseArea", true, Value(), path("n"), Value("USTAW"), true);
    call("DbSelectArea", 1);
    const WorkAreaSet& set = WorkAreaSet::current();
    EXPECT_EQ(set.numberFor(Value("ustaw")), 2);
    EXPECT_EQ(set.numberFor(Value("Firma")), 1);
    EXPECT_EQ(set.numberFor(Value(7)), 7);
    EXPECT_EQ(set.numberFor(Value(0)), 3);
    EXPECT_EQ(set.numberFor(Value()), 3);
    EXPECT_EQ(set.selectedNumber(), 1);

    // An unknown alias raises in DbSelectArea's words, from C++ and by name alike.
    for (const auto& select : std::vector<std::function<void()>>{
             [&] { (void)set.numberFor(Value("BRAK")); }, [] { call("DbSelectArea", "BRAK"); }}) {
        const std::optional<Error> e = guarded(select);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->genCode, EG_NOALIAS);
        EXPECT_EQ(e->description, "Nieznany alias");
        EXPECT_EQ(e->operation, "DbSelectArea");
        EXPECT_EQ(set.selectedNumber(), 1);
    }
}

TEST_F(TableTest, AScopedSelectionComesBackOnEveryWayOut) {
    makeNames("n", {"A"});
    call("DbUseArea", true, Value(), path("n"), Value("FIRMA"), true);
    call("DbUseArea", true, Value(), path("n"), Value("USTAW"), true);
    call("DbSelectArea", 1);
    {
        const WorkAreaSet::Selection in(Value("USTAW"));
        EXPECT_EQ(call("Alias").toText(), "USTAW");
    }
    EXPECT_EQ(call("Select").asNumber(), 1);
    // An error raised in the area, and any other exception, restore it too.
    EXPECT_TRUE(guarded([] {
                    const WorkAreaSet::Selection in(Value(2));
                    call("DbSelectArea", 5);
                    call("DbSkip");
                }).has_value());
    EXPECT_EQ(call("Select").asNumber(), 1);
    EXPECT_THROW(
        {
            const WorkAreaSet::Selection keep;
            call("DbSelectArea", "USTAW");
            throw std::runtime_error("x");
        },
        std::runtime_error);
    EXPECT_EQ(call("Select").asNumber(), 1);
    // An unknown alias raises before anything is selected.
    EXPECT_TRUE(guarded([] { const WorkAreaSet::Selection in(Value("BRAK")); }).has_value());
    EXPECT_EQ(call("Select").asNumber(), 1);
}

}  // namespace
}  // namespace kad::test
