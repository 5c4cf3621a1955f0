// Order files as other programs (or someone planting one) may leave them:
// kinds of order this engine does not keep are named as such, not called
// damaged, and key expressions read from a file run restricted.
#include "tests/table/TableTestSupport.h"

#include <cstring>

#include "platform/runtime/Error.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/text/Literal.h"

namespace kad::test {
namespace {

class OrderFileTest : public TableTest {
protected:
    // t.dbf with three names and t1.ntx on NAZWA, both closed.
    void SetUp() override {
        TableTest::SetUp();
        makeNames("t", {"CC", "AA", "BB"});
        call("DbUseArea", true, Value(), path("t"), Value(), true);
        call("OrdCreate", path("t1"), "NAZWA");
        call("DbCloseArea");
    }
    void patchHeader(std::size_t at, const std::string& bytes) {
        std::FILE* f = std::fopen(path("t1.ntx").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, static_cast<long>(at), SEEK_SET);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void setExpression(const std::string& expression) {
        std::string field(256, '\0');
        std::memcpy(field.data(), expression.data(), expression.size());
        patchHeader(22, field);
    }
    // The error OrdListAdd raises on t1.ntx, or none.
    std::optional<Error> addOrder() {
        call("DbUseArea", true, Value(), path("t"), Value(), true);
        auto e = guarded([&] { call("OrdListAdd", path("t1")); });
        call("DbCloseArea");
        return e;
    }
};

TEST_F(OrderFileTest, KindsOfOrderNotKeptAreNamedNotCalledDamaged) {
    struct Case {
        std::size_t at;
        const char* kind;
    } cases[] = {{278, "UNIQUE"}, {280, "DESCEND"}, {282, "FOR"}};
    for (const Case& c : cases) {
        patchHeader(c.at, c.at == 282 ? std::string("NAZWA>'B'") : std::string(1, '\1'));
        const auto e = addOrder();
        ASSERT_TRUE(e) << c.kind;
        EXPECT_NE(e->description.find(c.kind), std::string::npos) << e->description;
        EXPECT_NE(e->description.find("t1.ntx"), std::string::npos) << e->description;
        EXPECT_EQ(e->description.find("Uszkodzony"), std::string::npos) << e->description;
        patchHeader(c.at, std::string(c.at == 282 ? 9 : 1, '\0'));
    }
    EXPECT_FALSE(addOrder());
    // Another program's FOR order carries the mark in its signature as well.
    patchHeader(0, std::string("\7", 1));
    patchHeader(282, "NAZWA>'B'");
    const auto e = addOrder();
    ASSERT_TRUE(e);
    EXPECT_NE(e->description.find("Nieobsługiwany rodzaj indeksu (FOR)"_cp), std::string::npos) << e->description;
}

TEST_F(OrderFileTest, KeyExpressionsFromFilesRunRestricted) {
    const std::string victim = path("victim.txt");
    { std::FILE* f = std::fopen(victim.c_str(), "w"); std::fclose(f); }
    const std::string planted[] = {
        "FErase('" + victim + "')",
        "NAZWA+MemoWrit('" + path("planted.txt") + "','x')",
        "IIf(Empty(NAZWA),NAZWA,Left(NAZWA,1)+Str(FErase('" + victim + "')))",
        "Eval({||FErase('" + victim + "')})",
        "(x:=NAZWA)",
        "NAZWA:Len",
    };
    for (const std::string& expression : planted) {
        setExpression(expression);
        const auto e = addOrder();
        ASSERT_TRUE(e) << expression;
        EXPECT_NE(e->description.find("t1.ntx"), std::string::npos) << e->description;
        EXPECT_TRUE(std::filesystem::exists(victim)) << expression;
        EXPECT_FALSE(std::filesystem::exists(path("planted.txt"))) << expression;
    }
    setExpression("Upper(Left(NAZWA,2))+Str(ILOSC,8,2)+DToS(Date())");
    EXPECT_FALSE(addOrder());
}

TEST_F(OrderFileTest, OrdersCreatedByCodeKeepTheirExpressions) {
    call("DbUseArea", true, Value(), path("t"), Value(), true);
    // Our own code may key an order on any function; it is not read from a file.
    call("OrdCreate", path("t2"), "Left(NAZWA,1)+Str(ThreadID(),1)");
    EXPECT_EQ(call("OrdKey").asText(), "Left(NAZWA,1)+Str(ThreadID(),1)");
    EXPECT_TRUE(call("DbSeek", "A").asLogical());
}

TEST_F(OrderFileTest, TheCheckWithTheTableFindsWhatTheShapeCannot) {
    struct Case {
        std::vector<std::pair<std::string, uint32_t>> entries;
        const char* problem;
    } cases[] = {
        {{{"AA", 2}, {"BB", 3}, {"BB", 1}}, "pod innym kluczem"},  // record 1 holds CC
        {{{"AA", 2}, {"BB", 3}}, "brak"},
        {{{"AA", 2}, {"BB", 3}, {"CC", 1}, {"CC", 1}}, "drugi raz"},
    };
    for (const Case& c : cases) {
        writeNtx(dir_ / "t1.ntx", "NAZWA", 10, c.entries, 10);
        call("DbUseArea", true, Value(), path("t"), Value(), true);
        call("OrdListAdd", path("t1"));
        auto& area = dynamic_cast<DbfWorkArea&>(WorkAreaSet::current().selectedInUse());
        const auto problems = area.verifyOrder(1, true);
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        call("DbCloseArea");
    }
}

}  // namespace
}  // namespace kad::test
