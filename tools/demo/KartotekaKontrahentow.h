// KartotekaKontrahentow: the network version's contractor list, the record
// list window the side menu's "Kontrahenci" item opens. It is the contractor
// register of the first road with the network contractor window as its editor:
// the buttons "Nowy" (Ins), "Edytuj" and "Usuń" (Del) and Enter in the browse
// run the record list's own actions. The menu's action, the function
// OtworzKontrahentow(), brings an open list forward instead of opening a
// second one.
#pragma once

#include "tools/demo/OknoKontrahentow.h"

namespace kad {

class KartotekaKontrahentow : public OknoKontrahentow {
    KAD_CLASS(KartotekaKontrahentow)
public:
    KartotekaKontrahentow() = default;

    // (owner, size) -> logical: false when the record list refused to open.
    Value init(Args& a);

    // The menu's action: the open list brought forward, or a new one sized to
    // the main window's client area and shown. Answers the list (NIL when it
    // was refused).
    static Value otworz();
};

}  // namespace kad
