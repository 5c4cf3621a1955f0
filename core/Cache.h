// Cache: values kept under keys for a fixed number of seconds since they were last
// stored. Time comes from the runtime's clock as a count that does not restart at
// midnight, so an entry stored before midnight expires on time after it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class Cache : public virtual Object {
    KAD_CLASS(Cache)
public:
    struct Entry {
        Value key;
        int64_t expiry = 0;  // hundredths of a second on the clock's running count
        Value value;
    };

    Cache() = default;

    void init(const Value& lifetime);
    Value getItem(const Value& key);
    void setItem(const Value& key, const Value& value);
    void clearItem(const Value& key);

    // Hidden to the system (registered so).
    std::vector<Entry> aCache;
    double nCacheTime = 60;

private:
    Entry* find(const Value& key);
};

}  // namespace kad
