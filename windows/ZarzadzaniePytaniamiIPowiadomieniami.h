// ZarzadzaniePytaniamiIPowiadomieniami: the modal window "Pytania i
// powiadomienia", where the user reviews the stored questions and notices
// and switches their showing on or off. Every change goes to the store at
// once, as the whole list; closing writes nothing more. An empty store only
// gives a notice and no window.
#pragma once

#include "windows/OknoModalne.h"

namespace kad {

class ZarzadzaniePytaniamiIPowiadomieniami : public OknoModalne {
    KAD_CLASS(ZarzadzaniePytaniamiIPowiadomieniami)
public:
    ZarzadzaniePytaniamiIPowiadomieniami() = default;

    Value init(Args& a);
    void zmienPokazuj();

    Value oPrzegladarka;
};

}  // namespace kad
