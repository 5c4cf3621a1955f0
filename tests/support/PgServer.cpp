// The cluster is made with initdb and started with pg_ctl, found through
// pg_config (they are not on PATH); under root they run as the postgres user
// (the server refuses root). A GoogleTest environment drops this program's
// database and lets go of the cluster at the end.
#include "tests/support/PgServer.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <spawn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>

#include "tests/support/PgCluster.h"

extern char** environ;

namespace kad::test {

namespace pg = pgcluster;

namespace {

std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

std::string binFolder() {
    static const std::string bin = output("pg_config --bindir 2>/dev/null");
    return bin;
}

// The prefix that runs a server program as the postgres user under root.
std::string runAs() { return geteuid() == 0 ? "runuser -u postgres -- " : ""; }

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A new cluster in the shared folder; the caller holds its lock.
int startCluster() {
    const std::string dir = pg::serverFolder();
    pg::stopServer();  // what a start cut short left behind
    if (mkdir(dir.c_str(), 0700) != 0) return 0;
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw || chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) return 0;
        // The postgres user reaches its folder through ours.
        chmod(pg::folder().c_str(), 0711);
    }
    const int port = freePort();
    const std::string bin = binFolder();
    if (!run(runAs() + bin + "/initdb -D " + dir + "/data -A trust -U postgres -E UTF8 --locale=C.UTF-8 >" + dir +
             "/initdb.log 2>&1"))
        return 0;
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port) + " -k " + dir +
                                " -F -c log_statement=all";
    if (!run(runAs() + bin + "/pg_ctl -D " + dir + "/data -w -l " + dir + "/log -o '" + options +
             "' start >/dev/null 2>&1"))
        return 0;
    std::ofstream(pg::folder() + "/port") << port << "\n";
    // The watcher next to this program stops the cluster once it is unused.
    const std::string watcher = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pg_cluster").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::string arg0 = watcher, arg1 = "watch";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, watcher.c_str(), &fa, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    return port;
}

std::unique_ptr<PgServer> gServer;
bool gTried = false;
std::mutex gMutex;

}  // namespace

class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        std::lock_guard guard(gMutex);
        if (gServer) gServer->end();
    }
};

namespace {
[[maybe_unused]] const auto* gEnvironment = ::testing::AddGlobalTestEnvironment(new PgEnvironment);
}  // namespace

const PgServer* PgServer::get() {
    std::lock_guard guard(gMutex);
    if (!gTried) {
        gTried = true;
        auto s = std::unique_ptr<PgServer>(new PgServer());
        if (s->start()) gServer = std::move(s);
    }
    return gServer.get();
}

bool PgServer::start() {
    const std::string bin = binFolder();
    if (bin.empty() || !std::filesystem::exists(bin + "/initdb") || !pg::makeFolder()) return false;
    const int lock = pg::lockFile("lock", LOCK_EX);
    if (lock < 0) return false;
    port_ = pg::runningPort();
    if (port_ == 0) port_ = startCluster();
    if (port_ != 0) users_ = pg::lockFile("users", LOCK_SH);
    close(lock);
    if (port_ == 0 || users_ < 0) return false;
    database_ = "kadmoria_test_" + std::to_string(getpid());
    const std::string at = " -h 127.0.0.1 -p " + std::to_string(port_) + " -U postgres ";
    run(bin + "/dropdb" + at + "--if-exists " + database_ + " >/dev/null 2>&1");  // a program of the same pid before
    return run(bin + "/createdb" + at + database_);
}

void PgServer::end() {
    if (users_ < 0) return;
    run(binFolder() + "/dropdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U postgres --if-exists " + database_ +
        " >/dev/null 2>&1");
    close(users_);
    users_ = -1;
}

std::string PgServer::log() const {
    std::ifstream in(pg::serverFolder() + "/log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kad::test
