// SQL row locks across processes: a row that the library peer took with Xql
// and ForceRecLock is refused here while the peer holds it, and is free once
// the peer is killed with SIGKILL: on SQLite (the byte lock beside the
// database) and on PostgreSQL (the advisory lock of the peer's session).
#include "tests/access/AccessFixture.h"

#include <chrono>
#include <thread>

#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "platform/macro/MacroCompiler.h"
#include "tests/support/Peers.h"
#include "tests/support/PgServer.h"

namespace kad::accesstest {
namespace {

enum class Server { Sqlite, Postgres };

class SqlRowLockTest : public AccessTest, public ::testing::WithParamInterface<Server> {
protected:
    // The manager's arguments as macro text, the same in both processes.
    std::string managerArgs() const {
        if (GetParam() == Server::Sqlite) return "'SQLite3', '" + (root_ / "Dane").string() + "', 'firma', '', ''";
        const test::PgServer* pg = test::PgServer::get();
        return "'PostgreSQL ANSI', '127.0.0.1:" + std::to_string(pg->port()) + "', '" + pg->database() +
               "', 'postgres', 'x'";
    }
    static bool lockHere() {
        if (!Xql("FROM KLIENT WHERE NAZWA={1}", {Value("ALFA")}).toLogical(false)) return false;
        const bool got = selected().recordLock(0);
        XqlClose();
        return got;
    }
};

TEST_P(SqlRowLockTest, ARowHeldByAKilledPeerIsFreeAgain) {
    if (GetParam() == Server::Postgres && !test::PgServer::get()) GTEST_SKIP() << "no PostgreSQL server could be started here";
    const std::string manager = "SqlManager():new(" + managerArgs() + ", {'KLIENT'}, .T., 3)";
    Publics::set("oSqlManager", evaluate(manager));
    auto m = SqlManager::inPublic();
    ASSERT_TRUE(m);
    m->session()->execute("DROP TABLE IF EXISTS KLIENT");
    m->createTables({"KLIENT"});
    put("KLIENT", {{{"NAZWA", Value("ALFA")}}, {{"NAZWA", Value("BETA")}}});

    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    ASSERT_EQ(peer.ask("oSqlManager := " + manager).rfind("err", 0), std::string::npos);
    ASSERT_EQ(peer.ask("Xql(\"FROM KLIENT WHERE NAZWA={1}\", 'ALFA') .AND. ForceRecLock()"), ".T.");
    EXPECT_FALSE(lockHere());
    peer.kill();
    bool free = false;
    for (int i = 0; i < 200 && !(free = lockHere()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(free);
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlRowLockTest, ::testing::Values(Server::Sqlite, Server::Postgres),
                         [](const auto& info) { return info.param == Server::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace kad::accesstest
