// GrupaZakladek: a strip of tab pages filling its parent from its position up
// to a right and a top margin. The tabs share the strip's width evenly, in page
// order, with a gap of one percent after each; exactly one page is in front (the
// one selected last). Pages are added by caption; they can be removed,
// dropped from the strip without being destroyed, or shown as a subset under
// new captions. Left and Right move the focus between tabs, Enter into the page.
// Positions and sizes are logical 96-dpi pixels.
#pragma once

#include "scaling/XbpStaticScalable.h"

namespace kad {

class GrupaZakladek : public XbpStaticScalable {
    KAD_CLASS(GrupaZakladek)
public:
    GrupaZakladek() = default;

    // (parent, position, margins {right, top})
    Value init(Args& a);
    Value calculateSize();
    Value dodaj(const Value& caption, const Value& tabStop = {});
    Value usun(const Value& n);
    Value aktualizuj(const Value& refresh = {});
    Value usunWszystkie();
    Value ukryj(const Value& n);
    Value zakladka(const Value& which) const;
    Value dostosuj();
    Value ustawAktywna(const Value& which);
    Value tabKeyBoard(const Value& key, const Value& page);
    Value pokaz(const Value& numbers, const Value& captions);
    Value pobierzOdstep() const;
    Value ustawOdstep(const Value& margins);

    Value Odstep;
    Value Zakladka;
    Value Wybrana;

private:
    const std::vector<Value>& pages() const;
    bool holds(const Value& page) const;
};

}  // namespace kad
