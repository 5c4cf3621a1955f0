// EnumeratorRekordow: reads one logical company table record by record across
// its pieces (the copy of each accounting year, the single copy in "Tabele",
// or one SQL query), restricted to a range of years, a filter and a key or key
// prefix, forward or backward, with an optional counting pass for a progress
// window and a cancel signal. Exactly one piece (fragment) is open at a time.
#pragma once

#include <string>

#include "platform/runtime/Block.h"
#include "platform/runtime/Object.h"

namespace kad {

class WorkArea;

class EnumeratorRekordow : public virtual Object {
    KAD_CLASS(EnumeratorRekordow)
public:
    EnumeratorRekordow() = default;

    // Hidden state, in declaration order.
    Value nOuterWorkSpace;
    Value nWorkSpace;
    std::string cNazwa;
    std::string cKatalogDanych;
    double nIndeks = 1;
    Value aLata;
    double n = 0;
    bool bPierwszy = true;
    Value nIloscRekordow;
    double nKierunek = 1;
    Value oPostep;
    bool lIsSQLTable = false;
    bool lQuiet{};
    Value oAnuluj;
    double nLastWaitSeconds{};

    // Set by the caller before Otworz.
    Value Filtr;
    Value Seek;
    Value OdRoku;
    Value DoRoku;
    Value SQL;

    void Init(const Value& nazwa, const Value& indeks, const Value& kierunek, const Value& katalog);
    bool Otworz();
    bool Nastepny();
    void Zamknij(const Value& lKoniec = {});
    void Postep(const Value& cTekst, const Value& lAnuluj);
    bool Quiet() const { return lQuiet; }
    bool setQuiet(const Value& v);
    Value IloscRekordow() const { return nIloscRekordow; }
    Value Rok();
    Value ustawAnuluj(const Value& signal);

private:
    bool OtworzNastepnyFragment();
    void closeFragment();
    bool openNextPiece();
    bool positionFragment(WorkArea& area);
    void openSqlQuery();
    void openDbf(const std::string& path);
    void startPass();
    bool outOfRange(WorkArea& area);
    bool keyInRange(WorkArea& area);
    bool cancelled();
    bool customQuery() const;
    std::string folder() const;
    std::size_t yearCount() const;

    bool sqlPassOpened_ = false;
    bool cancelled_ = false;
    BlockRef filter_;  // Filtr compiled once per pass
};

}  // namespace kad
