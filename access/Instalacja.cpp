#include "access/Instalacja.h"

#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "platform/os/Files.h"
#include "platform/runtime/Value.h"

namespace kad {
namespace {

// What a fresh installation ships with; an administrator edits the file.
constexpr const char* kShipped =
    "[Aktualizacja]\r\n"
    "AdresPobierania=\r\n"
    "\r\n"
    "[SQL]\r\n"
    "DomyslneHaslo=tulipfox\r\n";

}  // namespace

std::string Instalacja::read(const std::string& group, const std::string& key) {
    const std::string path = Ustawienia::plik("Instalacja");
    // A failed write only means the defaults are not on disk; the read below
    // then answers "" for every key, as for a file without them. The file
    // holds the default SQL password, so it is the owner's alone from its
    // first byte, and a rewrite keeps that mode.
    if (!FExists(path)) atomicWrite(path, kShipped, true);
    return Ustawienia::ini("Instalacja")->get(group, key);
}

std::string Instalacja::adresPobierania() { return read("Aktualizacja", "AdresPobierania"); }

std::string Instalacja::domyslneHasloSql() { return read("SQL", "DomyslneHaslo"); }

}  // namespace kad
