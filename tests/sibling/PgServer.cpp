// The cluster is made with initdb and started with pg_ctl, found through
// pg_config (they are not on PATH). A GoogleTest environment stops it.
#include "tests/sibling/PgServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace kad::sqltest {
namespace {

// Runs one PostgreSQL cluster for the whole test program. The first get() calls start(), which
// finds the tools, makes the data folder, starts the server and creates the database; later calls
// return the same server, or null if that attempt failed. The GoogleTest environment calls stop()
// at the end, under the same mutex as get().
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
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port is still 0 here, which asks the kernel to choose an unused one; getsockname then
    // tells which it was.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

std::unique_ptr<PgServer> gServer;
// Tells "not tried yet" from "tried and failed", which both leave gServer empty; without it each
// get() would repeat a failed start.
bool gTried = false;
std::mutex gMutex;

class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        std::lock_guard guard(gMutex);
        if (gServer) gServer->stop();
    }
};

// The variable exists to run the registration before main; GoogleTest owns and deletes the
// environment.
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
    const std::string bin = output("pg_config --bindir 2>/dev/null");
    if (bin.empty() || !std::filesystem::exists(bin + "/initdb")) return false;
    char tmpl[] = "/tmp/kadpgXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir_ = tmpl;
    std::string as;
    // mkdtemp makes the folder accessible to its owner alone, so it must be handed to postgres
    // before initdb runs as that user.
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw || chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) return false;
        as = "runuser -u postgres -- ";
    }
    port_ = freePort();
    const std::string data = dir_ + "/data";
    if (std::system((as + bin + "/initdb -D " + data + " -A trust -U postgres -E UTF8 --locale=C.UTF-8 >" + dir_ +
                     "/initdb.log 2>&1").c_str()) != 0)
        return false;
    // The Unix socket goes into the temporary folder too, and -F turns off fsync, which throwaway
    // data does not need.
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + dir_ +
                                " -F -c log_statement=all";
    // With -w the call returns once the server accepts connections, which createdb needs right
    // after.
    if (std::system((as + bin + "/pg_ctl -D " + data + " -w -l " + dir_ + "/log -o '" + options + "' start >/dev/null 2>&1").c_str()) != 0)
        return false;
    return std::system((as + bin + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U postgres " + database()).c_str()) == 0;
}

std::string PgServer::log() const {
    std::ifstream in(dir_ + "/log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void PgServer::stop() {
    if (dir_.empty()) return;
    std::ifstream pidFile(dir_ + "/data/postmaster.pid");
    pid_t pid = 0;
    if (pidFile >> pid && pid > 0) {
        kill(pid, SIGINT);  // fast shutdown
        // Signal 0 only asks whether the process still exists. The wait lasts at most 100 times 50
        // ms, five seconds, so that the server can finish before its folder is deleted.
        for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) usleep(50000);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // An empty dir_ makes a second stop() return at once.
    dir_.clear();
}

}  // namespace kad::sqltest
