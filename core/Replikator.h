// Replikator, the call recorder: it stands in for another object, writes down
// every message it does not define itself with its arguments, stores the list
// under a name and replays it later on a real object. Each name addresses one
// page of a form file in the core folder's "Formularze", and a page holds a
// data value ("dat") and a recorded call list ("bin"), which the host may also
// store and load directly through the class methods.
#pragma once

#include <string>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Replikator : public virtual Object {
    KAD_CLASS(Replikator)
public:
    static constexpr std::size_t kSlots = 12;

    Replikator() = default;

    void init(const std::string& name);
    // Records {name, arguments...}; answers nothing.
    Value NoMethod(Args& a);
    void Zapisz(const Value& name = {});
    void Wczytaj(const Value& target, const Value& name = {});

    static void ZapiszZmienna(const std::string& name, const Value& value, const Value& type = {});
    static Value WczytajZmienna(const std::string& name, const Value& type = {});
    // {file part, page}: split at the last hyphen.
    static std::pair<std::string, long> strona(const std::string& name);
    // KatalogKadmoria + "Formularze\" + file part + ".bin".
    static std::string plikFormularza(const std::string& filePart);

private:
    std::string cPlik;
    ArrayRef aMetody;
};

}  // namespace kad
