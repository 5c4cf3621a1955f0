// PytaniaIPowiadomienia: the per-user store of remembered questions and notices.
// Each row is {text, show flag (L), remembered answer (L or NIL), ...}; rows
// keep whatever further elements a caller put in them. The whole store is one
// file, replaced atomically on every write, so a crash never leaves half of it.
#pragma once

#include <filesystem>
#include <mutex>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace kad {

class PytaniaIPowiadomienia : public virtual Object {
    KAD_CLASS(PytaniaIPowiadomienia)
public:
    // The rows, or an empty array when there is no store yet (or it is unreadable).
    static ArrayRef wczytaj();
    // Replaces the store with these rows; false when they cannot be written.
    static bool zapisz(const ArrayRef& rows);

    // The store's file: under the user's configuration folder unless the host set one.
    static std::filesystem::path storeFile();
    static void setStoreFile(std::filesystem::path file);

    // Held while a caller reads, changes and writes the store back.
    static std::recursive_mutex& lock();
};

}  // namespace kad
