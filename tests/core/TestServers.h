// Servers the auxiliary-library tests start on 127.0.0.1: a Python script
// (run with the system's interpreter) that prints "PORT n" when it listens and
// is stopped by its pid, and a test CA with a server certificate for
// 127.0.0.1 plus a second, untrusted CA, made with the openssl tool.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/Process.h"

// Starts helper processes for tests and makes the certificate files they use. PythonServer spawns
// the interpreter, reads the first line of its output through a pipe and keeps the pid and port,
// so the server runs as long as the object lives. TestCertificates fills a directory by running
// openssl step by step; the CA comes before the server certificate, which is signed with its key.
extern char** environ;

namespace kad::test {

class PythonServer {
public:
    // If the pipe or the spawn fails, or no line comes, nothing is thrown and port() stays 0.
    PythonServer(const std::filesystem::path& script, std::vector<std::string> args) {
        std::vector<std::string> argv{"/usr/bin/python3", script.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        // The pointers lead into argv's strings, so argv must stay unchanged until the spawn.
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        int out[2];
        // Close-on-exec keeps both pipe ends out of the child; the copy made on descriptor 1 does
        // not carry the flag.
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string line;
        char c;
        // The 10 seconds apply to each byte, not to the whole line.
        pollfd p{out[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        // "PORT 8123" gives 8123.
        if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
    }
    ~PythonServer() {
        // kill with pid -1 would signal every process the user may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

struct TestCertificates {
    std::filesystem::path ca, serverCert, serverKey, otherCa;

    // The directory must already exist.
    explicit TestCertificates(const std::filesystem::path& dir) {
        auto f = [&](const char* n) { return (dir / n).string(); };
        ca = f("ca.pem");
        serverCert = f("server.pem");
        serverKey = f("server.key");
        otherCa = f("other.pem");
        std::ofstream(f("ext.cnf")) << "subjectAltName=IP:127.0.0.1\n";
        const std::string ssl = "/usr/bin/openssl";
        run({ssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("ca.key"), "-out", ca, "-days", "2",
             "-subj", "/CN=Kadmoria Test CA"});
        run({ssl, "req", "-newkey", "rsa:2048", "-nodes", "-keyout", serverKey, "-out", f("server.csr"), "-subj",
             "/CN=127.0.0.1"});
        run({ssl, "x509", "-req", "-in", f("server.csr"), "-CA", ca, "-CAkey", f("ca.key"), "-CAcreateserial", "-out",
             serverCert, "-days", "2", "-extfile", f("ext.cnf")});
        run({ssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("other.key"), "-out", otherCa,
             "-days", "2", "-subj", "/CN=Untrusted CA"});
    }
    static void run(std::vector<std::string> argv) {
        const int rc = runOsProcess(std::move(argv));
        if (rc != 0) throw std::runtime_error("openssl failed");
    }
};

}  // namespace kad::test
