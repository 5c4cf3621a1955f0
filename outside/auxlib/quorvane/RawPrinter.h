// Raw printing of ZPL and ESC/POS data: a printer named "host:port" or
// "tcp://host[:port]" (port 9100 when not given) gets the bytes as given over
// TCP. Names of print queues are not supported on Linux. The data are sent
// as they are, zero bytes included (ESC/POS commands carry them), and a
// printer that stops taking them fails the job after the connect's time-out.
#pragma once

#include <cstdint>
#include <string>

namespace kad::quorvane {

class RawPrinter {
public:
    static std::int32_t print(const std::string& printer, const std::string& data);
};

}  // namespace kad::quorvane
