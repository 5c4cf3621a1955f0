// KartotekaKontrahentow: the network version's contractor list, the record
// list window the side menu's "Kontrahenci" item opens. It is the contractor
// register of the first road with the network contractor window as its editor:
// the buttons "Nowy" (Ins), "Edytuj" and "Usuń" (Del) and Enter in the browse
// run the record list's own actions. Space marks the row (the record list's
// marking); "Usuń" then shows the count of marks and deletes the marked
// contractors, and the export writes the marked contractors only. The menu's
// action, the function OtworzKontrahentow(), brings an open list forward
// instead of opening a second one.
#pragma once

#include "lists/PlanZaznaczanie.h"
#include "tools/demo/OknoKontrahentow.h"

namespace kad {

class KartotekaKontrahentow : public OknoKontrahentow, public PlanZaznaczanie {
    KAD_CLASS(KartotekaKontrahentow)
public:
    KartotekaKontrahentow() = default;

    // (owner, size) -> logical: false when the record list refused to open.
    Value init(Args& a);

    // The browse's export (the file asked for in its save dialog) of the
    // marked contractors, or of all when none is marked: the export walks the
    // browse's rows, so the work area is filtered to the marks meanwhile and
    // its own filter put back after.
    Value EksportujZaznaczone();

    // The menu's action: the open list brought forward, or a new one sized to
    // the main window's client area and shown. Answers the list (NIL when it
    // was refused).
    static Value otworz();
};

}  // namespace kad
