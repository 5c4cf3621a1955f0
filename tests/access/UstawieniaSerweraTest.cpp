// Server settings: one row per setting in Serwer\Serwer, read with one seek
// per call, trimmed, the long form winning when it is not blank; the caller's
// work area comes back, and a table that cannot be opened is told apart from
// a setting without a row.
#include "tests/access/AccessFixture.h"

#include "access/ThreadAreas.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad::accesstest {
namespace {

class UstawieniaSerweraTest : public AccessTest {
protected:
    std::string makeSettings(const std::vector<Row>& rows) {
        const std::string path = make("SERWER");
        put(path, rows);
        return path;
    }
    static Value read(const Value& name) { return send(ClassObject("UstawieniaSerwera"), "pobierz", name); }
    static int openArea() { return threadareas::number(UstawieniaSerwera::staticClass(), "wUstawienia"); }
};

TEST_F(UstawieniaSerweraTest, MissingSettingGivesEmptyAndTheCallerKeepsItsAreaFromTheFirstCall) {
    makeSettings({{{"NAZWA", Value("NADAWAJ UPRAWNIENIA")}, {"WARTOSC", Value("T")}}});
    const int caller = callerArea();
    EXPECT_EQ(read("DOMYŚLNE UPRAWNIENIA"_cp), Value(""));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    EXPECT_NE(openArea(), 0);
    EXPECT_NE(openArea(), caller);
    EXPECT_EQ(UstawieniaSerwera::pobierz(Value("BRAK")), std::optional<std::string>(""));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
}

TEST_F(UstawieniaSerweraTest, ValuesAreTrimmedAndTheLongFormWinsUnlessBlank) {
    makeSettings({{{"NAZWA", Value("NADAWAJ UPRAWNIENIA")}, {"WARTOSC", Value(" T ")}},
                  {{"NAZWA", Value("DŁUGA"_cp)}, {"WARTOSC", Value("krótka"_cp)}, {"WARTOSC_EX", Value::memo("  długa\r\nwartość "_cp)}},
                  {{"NAZWA", Value("PUSTA DŁUGA"_cp)}, {"WARTOSC", Value("krótka"_cp)}, {"WARTOSC_EX", Value::memo("   ")}},
                  {{"NAZWA", Value("OBIE PUSTE")}}});
    const struct {
        Value name;
        std::string want;
    } cases[] = {
        {Value("NADAWAJ UPRAWNIENIA"), "T"},
        {Value("DŁUGA"_cp), "długa\r\nwartość"_cp},
        {Value("PUSTA DŁUGA"_cp), "krótka"_cp},
        {Value("OBIE PUSTE"), ""},
        {Value(), ""},
        {Value("NADAWAJ"), ""},  // a seek of the whole padded name, never a prefix
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.name), Value(c.want)) << Var2Char(c.name);
}

TEST_F(UstawieniaSerweraTest, NilSeeksFiftySpaces) {
    makeSettings({{{"NAZWA", Value("")}, {"WARTOSC", Value("bez nazwy")}}});
    EXPECT_EQ(read(Value()), Value("bez nazwy"));
}

TEST_F(UstawieniaSerweraTest, ZakonczClosesAndTheNextReadOpensAgain) {
    send(ClassObject("UstawieniaSerwera"), "zakoncz");  // before any read: nothing to do
    EXPECT_EQ(openArea(), 0);
    const std::string path = makeSettings({{{"NAZWA", Value("STAN")}, {"WARTOSC", Value("GOTOWY")}}});
    EXPECT_EQ(read("STAN"), Value("GOTOWY"));
    const int first = openArea();
    ASSERT_NE(first, 0);
    EXPECT_EQ(read("STAN"), Value("GOTOWY"));
    EXPECT_EQ(openArea(), first);  // no second open
    put(path, {{{"NAZWA", Value("NOWE")}, {"WARTOSC", Value("1")}}});
    EXPECT_EQ(read("NOWE"), Value("1"));  // each call seeks afresh
    UstawieniaSerwera::zakoncz();
    EXPECT_EQ(openArea(), 0);
    EXPECT_EQ(WorkAreaSet::current().area(first), nullptr);
    EXPECT_EQ(read("STAN"), Value("GOTOWY"));
    EXPECT_NE(openArea(), 0);
}

TEST_F(UstawieniaSerweraTest, TableThatCannotBeOpenedIsAFailedReadAndIsTriedAgain) {
    const int caller = callerArea();
    EXPECT_EQ(UstawieniaSerwera::pobierz(Value("STAN")), std::nullopt);
    EXPECT_EQ(read("STAN"), Value(""));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    EXPECT_EQ(openArea(), 0);
    makeSettings({{{"NAZWA", Value("STAN")}, {"WARTOSC", Value("GOTOWY")}}});
    EXPECT_EQ(UstawieniaSerwera::pobierz(Value("STAN")), std::optional<std::string>("GOTOWY"));
}

}  // namespace
}  // namespace kad::accesstest
