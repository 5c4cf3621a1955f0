// A private PostgreSQL cluster for the tests: started on first use, in a
// temporary folder owned by the postgres user (the server refuses root), on
// 127.0.0.1 and a free port, with every statement logged so a test can see
// what reached the server; stopped by its pid when the test program ends.
#pragma once

#include <string>

namespace kad::sqltest {

class PgServer {
public:
    // Null when no cluster can be started on this machine.
    static const PgServer* get();

    int port() const { return port_; }
    std::string database() const { return "kadmoria_test"; }
    // The server's log so far.
    std::string log() const;
    void stop();

private:
    bool start();
    std::string dir_;
    int port_ = 0;
};

}  // namespace kad::sqltest
