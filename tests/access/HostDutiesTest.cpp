// What the default host does for this subsystem: the sample dictionary with
// the server tables below the root, a blank SQL manager when there is no SQL
// database, the table pool's size before the options file is read (which
// then wins when it holds one), and SekcjaSieciowa:zakoncz at close-down.
#include "tests/access/AccessFixture.h"

#include "outside/sibling/SqlManager.h"
#include "outside/sibling/TablePool.h"
#include "platform/runtime/Functions.h"
#include "tests/support/TestFiles.h"

namespace kad::accesstest {
namespace {

class HostDutiesTest : public AccessTest {
protected:
    void reboot(double pool) {
        DefaultHostOptions o;
        o.root = root_;
        o.dialogMessages = false;
        o.years = {2019, 2020, 2021};
        o.tablePool = pool;
        DefaultHost::boot(o);
    }
};

TEST_F(HostDutiesTest, TheSampleDictionaryDescribesTheServerTablesBelowTheRoot) {
    const auto qv = DataDictionary::find("QV");
    ASSERT_TRUE(qv);
    for (const char* name : {"SERWER", "SEKCJE", "SEKCJA", "KUZYTKOWNIKOW", "KUZYTKOWNIKA", "KGRUP"}) {
        const XdlTableDef* t = qv->table(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->folder, "Serwer") << name;
        EXPECT_FALSE(t->orders.empty()) << name;
        EXPECT_EQ(xdlTablePath(*t, "C:\\DANE\\", "2021"), std::string("C:\\DANE\\Serwer\\") + name);
    }
    const XdlTableDef* serwer = qv->table("SERWER");
    EXPECT_EQ(serwer->fields[0].name, "NAZWA");
    EXPECT_EQ(serwer->fields[0].length, 50);
    const XdlTableDef* kgrup = qv->table("KGRUP");
    ASSERT_EQ(kgrup->fields.size(), 3u);
    EXPECT_EQ(kgrup->fields[1].length, 100);
    EXPECT_EQ(xdlTablePath(*qv->table("SEKW"), "C:\\DANE\\", "2021"), "C:\\DANE\\Tabele\\SEKW");
    EXPECT_EQ(xdlTablePath(*qv->table("ZAMOWD"), "C:\\DANE", "2021"), "C:\\DANE\\2021\\ZAMOWD");

    // Built from the description, a table opens by path with its orders.
    make("KGRUP");
    const int n = OtworzZbior(Value(data() + "Serwer\\KGrup"), Value(), Value(), Value());
    ASSERT_GT(n, 0) << lastOpenFailure();
    EXPECT_EQ(WorkAreaSet::current().area(n)->orderCount(), 1);
    EXPECT_EQ(WorkAreaSet::current().area(n)->orderKey(1), "GRUPA+FUNKCJA");
}

TEST_F(HostDutiesTest, WithoutAnSqlDatabaseTheManagerIsBlankAndTablesAreDbf) {
    auto m = SqlManager::inPublic();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->hasDriver());
    EXPECT_FALSE(callFunction("XdlIsSqlTable", "SEKW").toLogical(true));
    make("SEKW");
    EXPECT_EQ(Xql("FROM SEKW WHERE NAZWA={1}", {Value("X")}), Value(false));
}

TEST_F(HostDutiesTest, TheHostsPoolSizeStandsUnlessTheOptionsFileHoldsOne) {
    reboot(5);
    EXPECT_EQ(TablePool::nMax(), 5);
    testfiles::writeOs(root_ / "Program" / "Kadmor" / "Qv" / "Ustawienia" / "Ustawienia.ini",
                       testfiles::ansi("[Baza danych]\r\nPula zbiorów=7\r\n"));
    reboot(5);
    EXPECT_EQ(TablePool::nMax(), 7);
    TablePool::setNMax(0);
}

TEST_F(HostDutiesTest, CloseDownReleasesTheSectionsHeldHere) {
    make("SEKCJE");
    make("SEKCJA");
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    SekcjaSieciowa::staticClass().runInitClass();
    ASSERT_TRUE(SekcjaSieciowa::wejdz("A"));
    DefaultHost::closeDown();
    const int n = OtworzZbior(Value(data() + "Serwer\\Sekcje"), Value(0), Value(), Value());
    ASSERT_GT(n, 0);
    EXPECT_TRUE(WorkAreaSet::current().area(n)->recordLock(1));
    EXPECT_TRUE(SekcjaSieciowa::wejdz("B"));  // off for the rest of the run
}

}  // namespace
}  // namespace kad::accesstest
