// The other workstation of the cross-process tests: a helper program next to
// the test executable (table_peer, which speaks engine commands on the same
// tables, or library_peer, which boots the default host on the same root and
// evaluates macro text), driven one line at a time over its stdin and stdout,
// and killable while it holds a lock.
#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kad::test {

class PeerProcess {
public:
    explicit PeerProcess(const std::string& program, std::vector<std::string> args = {}) {
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string path = exe.string();
        std::vector<char*> argv{path.data()};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, path.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
        if (rc != 0) {
            pid_ = -1;
            throw std::runtime_error("spawn " + path);
        }
    }
    ~PeerProcess() {
        if (pid_ > 0) {
            std::fputs("quit\n", to_);
            std::fflush(to_);
            waitpid(pid_, nullptr, 0);
        }
        std::fclose(to_);
        std::fclose(from_);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    std::string readLine() {
        std::string s;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, from_)) {
            s += buf;
            if (!s.empty() && s.back() == '\n') break;
        }
        if (s.empty()) return "<eof>";
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    std::string ask(const std::string& line) {
        send(line);
        return readLine();
    }
    // Sends the line and waits for the peer to end; gives its wait status.
    int endWith(const std::string& line) {
        send(line);
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The library on the same root, booted and ready.
class LibraryPeer : public PeerProcess {
public:
    explicit LibraryPeer(const std::filesystem::path& root) : PeerProcess("library_peer", {root.string()}) {
        ready_ = readLine() == "ready";
    }
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

}  // namespace kad::test
