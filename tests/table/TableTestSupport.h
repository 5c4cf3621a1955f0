// What the table tests share: a per-test temporary folder, short forms of the
// engine's calls by name, and the peer program (a second process on the same
// tables) driven line by line over its stdin and stdout.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Value.h"
#include "platform/table/WorkAreaSet.h"

extern char** environ;

namespace kad::test {

template <class... A>
Value call(std::string_view name, A&&... a) {
    return callFunction(name, std::forward<A>(a)...);
}

inline ArrayRef row(const char* name, const char* type, double len, double dec = 0) {
    return makeArray({Value(name), Value(type), Value(len), Value(dec)});
}

inline std::vector<unsigned char> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kadtableXXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        WorkAreaSet::setHideDeleted(false);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A table NAZWA C10, ILOSC N8.2 with the given names, in natural order.
    void makeNames(const std::string& file, const std::vector<std::string>& names) {
        call("DbCreate", path(file), makeArray({Value(row("NAZWA", "C", 10)), Value(row("ILOSC", "N", 8, 2))}));
        call("DbUseArea", true, Value(), path(file), Value(), false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            call("DbAppend");
            call("FieldPut", 1, names[i]);
            call("FieldPut", 2, static_cast<double>(i + 1));
        }
        call("DbCloseArea");
    }

    std::filesystem::path dir_;
};

// The peer program next to the test executable.
class Peer {
public:
    Peer() {
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "table_peer";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string p = exe.string();
        char* argv[] = {p.data(), nullptr};
        if (posix_spawn(&pid_, p.c_str(), &fa, nullptr, argv, environ) != 0) throw std::runtime_error("spawn " + p);
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Peer() {
        if (pid_ > 0) {
            std::fputs("quit\n", to_);
            std::fflush(to_);
            waitpid(pid_, nullptr, 0);
        }
        std::fclose(to_);
        std::fclose(from_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    std::string ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        return readLine();
    }
    std::string readLine() {
        char buf[4096];
        if (!std::fgets(buf, sizeof buf, from_)) return "<eof>";
        std::string s(buf);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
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

}  // namespace kad::test
