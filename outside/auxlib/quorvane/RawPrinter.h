// Raw printing of ZPL and ESC/POS data: a printer named "host:port" or
// "tcp://host[:port]" (port 9100 when not given) gets the bytes as given over
// TCP. Names of print queues are not supported on Linux. The interface carries
// no length, so the data end at their first NUL.
#pragma once

#include <cstdint>
#include <string>

namespace kad::quorvane {

class RawPrinter {
public:
    static std::int32_t print(const std::string& printer, const std::string& data);
};

}  // namespace kad::quorvane
