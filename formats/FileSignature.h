// FileSignature: SHA-256 digests of whole files, so that the program can tell
// whether a file it ships is intact. Class methods only; no state.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class FileSignature : public virtual Object {
    KAD_CLASS(FileSignature)
public:
    // The whole content as it stands in the file; nothing when it cannot be
    // opened, read in full or closed.
    static std::optional<std::string> getFileBuffer(const std::string& file);
    static bool validateSignature(const std::string& file, const Value& expected);
    static std::string generateSignature(const std::string& file);
};

}  // namespace kad
