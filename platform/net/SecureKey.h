// SecureKey: the SHA-256 digest of a text as the system compares digests, 64
// lower-case hex digits, through the runtime's one digest routine.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class SecureKey : public virtual Object {
    KAD_CLASS(SecureKey)
public:
    static std::string sha256(const std::string& bytes);
};

}  // namespace kad
