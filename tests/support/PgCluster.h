// The PostgreSQL cluster the test programs share, one per user on this machine.
// ctest runs every case as a process of its own, so a cluster per process
// would be started once per case: instead the first case starts it in a fixed
// folder and later cases reuse it, each in a database of its own.
//   lock    held exclusively while the cluster is started, checked or stopped
//   users   held shared by every process that uses the cluster, until it ends
//   port    the running cluster's port
//   pg/     the cluster (data, socket, log), owned by the postgres user under root
// The cluster stops when nobody uses it: at the end of a ctest run (its
// cleanup step runs `pg_cluster stop`), or, when a run was cut short or a test
// program ran alone, after a minute without users (the watcher `pg_cluster
// watch` that the starting process leaves behind). A second run on the same
// machine shares the cluster or starts it again; a stop never takes it from
// under a process that uses it. The lock files are never removed, so every
// process locks the same files.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace kad::test::pgcluster {

inline std::string folder() { return "/tmp/kadmoria-pg-" + std::to_string(geteuid()); }
inline std::string serverFolder() { return folder() + "/pg"; }

// The folder, made private to this user; false when the name is taken by
// something else (another user's folder, a link).
inline bool makeFolder() {
    const std::string f = folder();
    mkdir(f.c_str(), 0700);
    struct stat st {};
    return lstat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// A descriptor holding the lock on that file of the folder, or -1; not
// inherited by the programs started meanwhile (the server among them).
inline int lockFile(const char* name, int how) {
    const int fd = open((folder() + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, how) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline pid_t serverPid() {
    std::ifstream in(serverFolder() + "/data/postmaster.pid");
    pid_t pid = 0;
    return in >> pid && pid > 0 && kill(pid, 0) == 0 ? pid : 0;
}

inline int recordedPort() {
    std::ifstream in(folder() + "/port");
    int port = 0;
    return in >> port ? port : 0;
}

// The port of the running cluster, or 0; the caller holds `lock`.
inline int runningPort() {
    const int port = recordedPort();
    if (port <= 0 || serverPid() == 0) return 0;
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool answers = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return answers ? port : 0;
}

// Stops the cluster and removes its files; the caller holds `lock`.
inline void stopServer() {
    if (const pid_t pid = serverPid()) {
        kill(pid, SIGINT);  // fast shutdown
        for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) usleep(50000);
        if (kill(pid, 0) == 0) kill(pid, SIGQUIT);
    }
    std::error_code ec;
    std::filesystem::remove(folder() + "/port", ec);
    std::filesystem::remove_all(serverFolder(), ec);
}

// Stops the cluster unless a process uses it; true when it is down.
inline bool stopIfUnused() {
    const int lock = lockFile("lock", LOCK_EX);
    if (lock < 0) return false;
    const int users = lockFile("users", LOCK_EX | LOCK_NB);
    if (users >= 0) {
        stopServer();
        close(users);
    }
    close(lock);
    return users >= 0;
}

}  // namespace kad::test::pgcluster
