// The test PostgreSQL server: the shared cluster of tests/support/PgCluster.h,
// started on first use on 127.0.0.1 and a free port, with every statement
// logged so a test can see what reached the server. Each test program gets a
// database of its own in it (ctest runs each case as its own program), dropped
// when the program ends.
#pragma once

#include <string>

namespace kad::test {

class PgServer {
public:
    // Null when no cluster can be started on this machine.
    static const PgServer* get();

    int port() const { return port_; }
    const std::string& database() const { return database_; }
    // The server's log so far, every program's statements in it.
    std::string log() const;

private:
    bool start();
    void end();
    int port_ = 0;
    std::string database_;
    int users_ = -1;
    friend class PgEnvironment;
};

}  // namespace kad::test
