// PlikEpp, the sectioned EPP exchange file: "[name]" headers, each followed by
// rows of comma-separated typed fields. One object writes (sekcja, pole,
// nastepnyWiersz, zamknij) or, once wczytaj has run, reads the same layout
// field by field. Field texts are Windows-1250 in the file unless told "OEM 852".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Plik;

class PlikEpp : public virtual Object {
    KAD_CLASS(PlikEpp)
public:
    PlikEpp() = default;

    void init(const std::string& path);
    Value kodowanie() const { return Value(cKodowanie); }
    void setKodowanie(const Value& v);

    // Writer mode until wczytaj; these then read.
    Value sekcja(const Value& name);
    Value pole(const Value& nPole, const Value& value, const Value& nLength);
    bool nastepnyWiersz();
    void zamknij();
    Value liczbaPol() const;
    bool nastepnaSekcja(const Value& name);
    void wczytaj();

    using Row = std::vector<std::string>;
    struct Section {
        std::string name;
        std::vector<Row> rows;
    };

    std::string cPlik;
    std::shared_ptr<Plik> oPlik;
    Value cSekcja;
    std::vector<Value> aPole;
    std::vector<Section> aSekcje;
    std::size_t nSekcja{};
    std::size_t nWiersz{};
    bool lWczytywanie{};
    std::string cKodowanie;

private:
    void zapisz(bool lPustaLinia = true);
    std::string writtenForm(const Value& value, const Value& nLength) const;
    const Row* currentRow() const;
    Value readField(std::size_t n, const std::string& type, const Value& nLength) const;
    bool oem() const { return cKodowanie == "OEM 852"; }
};

}  // namespace kad
