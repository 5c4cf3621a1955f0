// What the tests of the auxiliary-library bridges and the archivers share: a
// program folder of their own below the executables' folder (libraries load
// only from there) holding copies of the built libraries, a recording
// Diagnostyka in place of the library's, bridge state put back to a fresh
// run, and a raw TCP listener on 127.0.0.1 that captures what a client sends.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Quorvane.h"
#include "core/Tessaly.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/os/DynLib.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/WinPath.h"
#include "tests/support/ProgramFolder.h"

namespace kad::test {

namespace fs = std::filesystem;

// The trace lines the bridges write, caught by a Diagnostyka that stands in
// for the library's own (which writes them to its log file) while a program
// folder of these tests exists.
struct TraceLog {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static const ClassInfo& recorder() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Diagnostyka", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0).toText()); });
            return ci;
        }();
        return *info;
    }
};

// The program folder of tests/support with every auxiliary library and archiver.
class AuxProgramFolder {
public:
    AuxProgramFolder() {
        TraceLog::lines().clear();
        resetBridges();
    }
    ~AuxProgramFolder() { resetBridges(); }
    AuxProgramFolder(const AuxProgramFolder&) = delete;
    AuxProgramFolder& operator=(const AuxProgramFolder&) = delete;

    const fs::path& root() const { return folder_.root(); }
    std::string path(const std::string& rel) const { return fromOsPath(root() / rel); }
    void remove(const std::string& rel) const { fs::remove(root() / rel); }

    // A fresh run of both bridges: no library held, no fault.
    static void resetBridges() {
        Quorvane::destroy();
        auto& q = Quorvane::staticClass();
        q.classVar("lFault") = Value(false);
        q.classVar("nDll") = Value(0);
        q.classVar("nDllNet") = Value();
        q.classVar("cHost") = Value();
        ProgramFolder::freshTessaly();
    }

private:
    ScopedClass trace_{TraceLog::recorder()};
    ProgramFolder folder_{{"QuorvaneService.dll", "Biblioteki/System/Quorvane.dll", "Biblioteki/System/Tessaly.dll",
                           "Biblioteki/Archiwizacja/7-zip32.dll", "Biblioteki/Archiwizacja/aZip32.dll",
                           "Biblioteki/Archiwizacja/aUnZip32.dll"}};
};

// Accepts connections on 127.0.0.1 and hands each to a handler that reads and
// answers through the socket; every wait is bounded.
class Listener {
public:
    using Handler = std::function<void(int fd)>;
    explicit Listener(Handler h) : handler_(std::move(h)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            for (int i = 0; i < 8 && !stop_; ++i) {
                pollfd p{fd_, POLLIN, 0};
                while (!stop_ && poll(&p, 1, 50) == 0) {}
                if (stop_) return;
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                handler_(c);
                ::close(c);
            }
        });
    }
    ~Listener() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

    // Everything the peer sends until it closes (or 5 s of silence).
    static std::string readAll(int fd) {
        std::string out;
        char buf[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return out;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return out;
            out.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Reads until `until` has arrived (or 5 s of silence).
    static std::string readUntil(int fd, const std::string& until) {
        std::string out;
        char buf[4096];
        while (out.find(until) == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return out;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return out;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    static void write(int fd, const std::string& s) { (void)!::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

private:
    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kad::test
