// Stops the test programs' shared PostgreSQL cluster (see
// tests/support/PgCluster.h):
//   pg_cluster stop    now, unless a process still uses it (ctest's last step)
//   pg_cluster watch   once nobody has used it for a minute, or when it is
//                      stopped or started again by someone else
#include <chrono>
#include <cstring>
#include <thread>

#include "tests/support/PgCluster.h"

namespace pg = kad::test::pgcluster;

namespace {

int watch() {
    using Clock = std::chrono::steady_clock;
    const pid_t watched = pg::serverPid();
    Clock::time_point lastUsed = Clock::now();
    while (watched != 0) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const int lock = pg::lockFile("lock", LOCK_EX);
        if (lock < 0) return 1;
        bool done = pg::serverPid() != watched;
        if (!done) {
            const int users = pg::lockFile("users", LOCK_EX | LOCK_NB);
            if (users < 0) {
                lastUsed = Clock::now();
            } else {
                close(users);
                if (Clock::now() - lastUsed >= std::chrono::minutes(1)) {
                    pg::stopServer();
                    done = true;
                }
            }
        }
        close(lock);
        if (done) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "stop") == 0) {
        if (std::filesystem::is_directory(pg::folder())) pg::stopIfUnused();
        return 0;  // a cluster still in use belongs to another run, which stops it
    }
    if (argc == 2 && std::strcmp(argv[1], "watch") == 0) return watch();
    return 2;
}
