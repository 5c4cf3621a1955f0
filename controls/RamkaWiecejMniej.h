// RamkaWiecejMniej: the more/less frame. A host's form puts its controls in it,
// registers some fields with a level and some as tied to another control, and
// prepares it once; from then on the frame shows the controls whose level does
// not exceed the current one, closes the vertical gaps that hidden rows leave,
// refits the group frames it unpacked, gives up the height it no longer needs
// and tells the host. "mniej" and "więcej" in its top right corner step the
// level. Every layout is computed afresh from the base layout of the
// preparation. Sizes and positions are logical pixels, y upward.
#pragma once

#include <map>
#include <vector>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class RamkaWiecejMniejDziecko;
class RamkaWiecejMniejRamkaGrupujaca;

class RamkaWiecejMniej : public XbpStaticScalable {
    KAD_CLASS(RamkaWiecejMniej)
public:
    RamkaWiecejMniej() = default;

    // Whether the vertical extents of two controls or entries meet (touching counts).
    static bool pokrywajaSiePola(const Value& a, const Value& b);
    // Places, shows and hides the buttons; with true it shows none.
    Value AktualizujPrzyciskiWiecejMniej(const Value& lBezPokazywania = {});

    // (parent, position, size, lOdrysujPrzyZmianie = true, lDlaOkna = false)
    Value init(Args& a);
    void resize(const Value& oldSize, const Value& newSize) override;
    Value odswiezRozmiar();
    Value dodajPrzyciskDodatkowy(const Value& cNapis, const Value& nSzerokosc = {});
    Value usunPrzyciskiDodatkowe();
    Value dodajPoleWiecejMniej(const Value& oPole, const Value& nPoziom);
    Value dodajPoleStale(const Value& oPole, const Value& oPoleWzgledem);
    Value przygotujWiecejMniej(const Value& bNaZmiane = {}, const Value& nPoziom = {});
    Value zmienPoziomWiecejMniejWKierunku(const Value& nKierunek);
    Value zmienPoziomWiecejMniejNaKonkretny(const Value& nPoziom = {});
    Value redukcjaBiezacaWiecejMniej() const { return Value(nRedukcjaBiezaca); }
    Value poziomBiezacyWiecejMniej() const { return Value(nPoziom); }
    void ukryjMniejWiecej();
    void pokazMniejWiecej();
    void ukryjPole(const Value& oPole, const Value& lOdswiez = {});
    void pokazPole(const Value& oPole, const Value& lOdswiez = {});
    bool czyUkryty(const Value& oPole) const;

    bool lOdrysujPrzyZmianie = true;
    Value aPolaWiecejMniej;
    Value aPolaStale;
    Value aDzieci;
    Value aRamkiGrupujace;
    Value aRozmiarPierwotny;
    double nPoziom = 0;
    double nRedukcjaBiezaca = 0;
    Value bNaZmiane;
    Value aPoziomy;
    Value aBorders;
    bool lUkrytePrzyciski = false;
    bool lDlaOkna = false;
    Value oPrzyciskWiecej;
    Value oPrzyciskMniej;
    Value oPrzyciskiDodatkowe;

private:
    Value makeButton(const Value& caption, double x, double y, double w);
    void layOutBorders(double w, double h);
    Value registerTied(const Value& oPole, const Value& oPoleWzgledem, const Value& oWidocznoscJakPole, int depth);
    // Step 3 of the preparation: the child order with each group frame unpacked.
    void unpackGroupFrames();
    void makeChildEntries();
    void buildLevelList();
    void tieFields();
    void measureGroupFrames();
    void holdHidden(const Value& oPole, bool hidden, const Value& lOdswiez);
    std::vector<RamkaWiecejMniejDziecko*> entries() const;
    std::vector<RamkaWiecejMniejRamkaGrupujaca*> groups() const;
    bool isOwnControl(const Value& control) const;

    // Each group frame's former children, kept across preparations so that a
    // second preparation still knows what an unpacked group frame holds.
    std::map<const Object*, std::vector<Value>> formerChildren_;
};

}  // namespace kad
