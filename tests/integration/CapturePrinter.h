// A raw socket printer on 127.0.0.1 that records every job it receives, with
// the bridge's program folder and the messages it shows. `settle` prints a
// marker straight through the bridge and waits for it: jobs arrive in the
// order they were sent, so once it is there every earlier job is recorded.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/QuorvaneOperations.h"
#include "platform/runtime/Value.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/sibling/ScriptedMessages.h"

namespace kad::test {

class CapturePrinter {
public:
    CapturePrinter() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 16);
        // Every job, one connection each, for as long as the printer lives.
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0) continue;
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                const std::string job = Listener::readAll(c);
                ::close(c);
                const std::lock_guard lock(mutex_);
                jobs_.push_back(job);
            }
        });
    }
    ~CapturePrinter() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    CapturePrinter(const CapturePrinter&) = delete;
    CapturePrinter& operator=(const CapturePrinter&) = delete;

    std::string name() const { return "127.0.0.1:" + std::to_string(port_); }
    // A printer name nobody listens on.
    static std::string dead() {
        int port = 0;
        {
            Listener gone([](int) {});
            port = gone.port();
        }
        return "127.0.0.1:" + std::to_string(port);
    }

    // The jobs received before the marker.
    std::vector<std::string> settle() {
        static const std::string marker = "<koniec>";
        if (!QuorvaneOperations::EscPosPrint(Value(name()), Value(marker))) return {"<marker not sent>"};
        for (int i = 0; i < 250; ++i) {
            {
                const std::lock_guard lock(mutex_);
                if (!jobs_.empty() && jobs_.back() == marker) {
                    std::vector<std::string> out(jobs_.begin(), jobs_.end() - 1);
                    jobs_.clear();
                    return out;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {"<marker not received>"};
    }

    AuxProgramFolder program;
    ScriptedMessages messages;

private:
    std::mutex mutex_;
    std::vector<std::string> jobs_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kad::test
