// WyborLoga: the two pictures of the firm, the company logo of documents and
// the logo at the foot of invoices, kept as fixed files in the data folder
// ("Logo.dat", "FakturaStopkaLogo.dat"); the dialog in which the user picks,
// replaces, edits or deletes such a picture; and the fitting of a stored logo
// into a box of a printout with its proportions kept.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class WyborLoga : public OknoModalne {
    KAD_CLASS(WyborLoga)
public:
    WyborLoga() = default;

    static std::string SciezkaDoPliku(const Value& nTyp);
    static std::string NazwaLoga(const Value& nTyp, const Value& cPrzypadek = {}, const Value& lDokumenty = {});
    // (ps, box position, box size, kind) -> the picture's upper edge above the box's lower edge, or 0
    static double drukuj(const Value& ps, const Value& pos, const Value& size, const Value& nTyp);
    // As drukuj, without drawing: the height, and the width in `width`.
    static double drukujRozmiar(const Value& ps, const Value& pos, const Value& size, const Value& nTyp,
                                double& width);

    // (kind)
    Value init(Args& a);
    void Zapisz(const Value& nTyp);
    void Rysuj(const Value& nTyp);
    void Usun(const Value& nTyp);
    void Odswiez();

    // The chosen path without surrounding blanks, in the Windows code page
    // (a protected access method by name).
    std::string plik() const;

    Value Pole;
    Value View;
};

}  // namespace kad
