// Plan: the record list window. A normal window inside the main window with
// one browse over one work area, a button frame under it and the help and
// options buttons in its lower right corner. It refuses to open past ten
// windows, without the right or when the owner says no; it lays its parts
// out on every resize, refreshes its browse on every focus gain, and closes
// its work area at the end. Its ready record actions and the filter tip
// live here too.
#pragma once

#include <string>

#include "windows/OknoNormalne.h"

namespace kad {

class Plan : public OknoNormalne {
    KAD_CLASS(Plan)
public:
    Plan() = default;

    static constexpr int kMaxOkien = 10;

    Value pokazFiltr();
    // (owner, size, title, gap, icon) -> logical: false when refused.
    Value init(Args& a);
    void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    Value bind();
    virtual Value drawingAreaResize(const Value& oldSize = {}, const Value& newSize = {});
    Value show() override;
    Value destroy() override;
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    Value drukuj(const Value& cTytul = {}, const Value& cKlucz = {});
    Value zapiszUstawienia();
    Value odczytajUstawienia();
    Value ustawOdlegloscDlaPlanu(const Value& nOdleglosc);
    Value nazwaOkna() const { return cNazwaOkna; }
    Value NoRefresh();
    Value Nowy(const Value& owner = {});
    Value Edytuj(const Value& owner = {});
    Value Klonuj(const Value& owner = {});
    Value Usun(const Value& cSlowo = {});
    Value otworzOpcje();

    // The filter text as the tip shows it after its heading.
    static std::string opisFiltra(std::string filter, bool ryczalt);
    // Forgets the options tree and the rights class found for every window (a new run or user).
    static void zapomnijOpcje();

    Value cNazwaOkna = Value("");
    bool lNoRefresh{};
    Value oOknoNowego;
    Value oOknoEdycji;
    Value cTabela;
    double Odleglosc = 5;
    bool lPokazujFiltr{};
    bool ignoreRefresh{};
    Value oPomoc;
    Value oOpcje;
    Value cOpcje;
    Value Ramka;
    Value Przegladarka;
    Value WorkSpace;

protected:
    bool hasWorkSpace() const { return WorkSpace.toNumber(0) != 0; }
    void selectWorkSpace() const;
    Value editClass(bool forNew) const;
    Value cornerButton(int bitmap, const std::string& help);
};

}  // namespace kad
