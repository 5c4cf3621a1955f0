// UstawieniaSerwera: server-wide settings of the network version, read by name
// from the table Serwer\Serwer under the root data folder, one seek per call.
// A singleton of class methods; only the open work area is kept between calls.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class UstawieniaSerwera : public virtual Object {
    KAD_CLASS(UstawieniaSerwera)
public:
    UstawieniaSerwera() = default;

    // The trimmed value of a setting, "" when it has no row; nullopt when the
    // table could not be opened or read, so that a caller deciding a right can
    // tell a failed read from a setting that is not set. The next call tries
    // the open again. The caller's work area is selected again either way.
    static std::optional<std::string> pobierz(const Value& name);
    static void zakoncz();
};

}  // namespace kad
