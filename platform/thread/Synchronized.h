// Synchronized methods: a class derives from Synchronized and opens each such
// method with `Synchronized::Guard guard(*this);`. The lock is the object's own
// and recursive, so one synchronized method may call another of the same object;
// objects of one class never wait for each other.
#pragma once

#include <mutex>

namespace kad {

class Synchronized {
public:
    class Guard {
    public:
        explicit Guard(const Synchronized& owner) : hold_(owner.lock_) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        std::lock_guard<std::recursive_mutex> hold_;
    };

protected:
    Synchronized() = default;
    // A copy is a new object with a lock of its own.
    Synchronized(const Synchronized&) {}
    Synchronized& operator=(const Synchronized&) { return *this; }
    ~Synchronized() = default;

private:
    mutable std::recursive_mutex lock_;
};

}  // namespace kad
