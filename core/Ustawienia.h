// Ustawienia, the named settings files: turns a short name ("Okna", "SqlDb.xml")
// into the path of that file in the "Ustawienia\" folder of the local core copy,
// the server folder or the core folder, and opens it as a loaded IniFile. A
// singleton used only through its class methods and class variables.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class IniFile;

class Ustawienia : public virtual Object {
    KAD_CLASS(Ustawienia)
public:
    Ustawienia() = default;

    static std::string plik(const std::string& name, bool local = false);
    static std::string plikWskazany(const std::string& path);
    static std::shared_ptr<IniFile> ini(const std::string& name, bool local = false, bool fullPath = false);
    static std::shared_ptr<IniFile> iniWskazany(const std::string& path);
    static void forceServer(const std::string& name);

    // The class variable `kadmorLokalny` (NIL or a folder ending in a backslash).
    static Value kadmorLokalny();
    static void setKadmorLokalny(const Value& folder);

private:
    static void writeDefaultToolbar(const std::string& path);
};

}  // namespace kad
