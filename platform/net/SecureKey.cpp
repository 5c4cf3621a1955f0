// SecureKey and its by-name registration: sha256 answers as a class method and
// on an instance alike.
#include "platform/net/SecureKey.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/os/Digest.h"

namespace kad {

std::string SecureKey::sha256(const std::string& bytes) { return sha256Hex(bytes); }

KAD_REGISTER(SecureKey, "SecureKey") {
    c.classMethod("sha256", [](const ClassInfo&, Args& a) { return SecureKey::sha256(arg(a, 0).toText()); });
    c.method("sha256", [](SecureKey&, Args& a) { return SecureKey::sha256(arg(a, 0).toText()); });
}

}  // namespace kad
