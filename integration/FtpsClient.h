// FtpsClient: files to and from an FTP server over the Quorvane bridge, which
// holds the one connection of the program and verifies the server's
// certificate and name. The client adds the guard against use before a good
// start, the last error text and the trace lines of diagnostic mode; no trace
// holds the user name or the password.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class FtpsClient : public virtual Object {
    KAD_CLASS(FtpsClient)
public:
    FtpsClient() = default;

    void init(const Value& host, const Value& user, const Value& password);
    Value list(const Value& path);
    bool isError() const;
    // The connection with its password, for the host that supplied it; never traced.
    std::string connectionString() const;

    // One operation of the bridge with its traces (see the .cpp).
    bool operation(const char* method, const char* bridgeCall, Args& args);

private:
    Value cHost;
    Value cUserName;
    Value cPassword;
    bool lInitialized = false;
    Value cException;
};

}  // namespace kad
