// KontekstZbioru, the table context: lends a company table to a short piece of
// work (otworz ... zamknij) and gives the caller back its work area, order and
// record. Contexts stay open and listed, and the next otworz of the same table
// reuses the work area. Everything goes through class methods; an object is
// made only inside otworz, one per open table.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class KontekstZbioru : public virtual Object {
    KAD_CLASS(KontekstZbioru)
public:
    KontekstZbioru() = default;

    double nWorkSpace = -1;  // -1: the table failed to open
    std::string cPlik;       // the key: name or path, folder added, upper-cased

    // Opens the table in a new work area; lists the context when that worked.
    void init(const std::string& plik);

    // Missing order means 1, 0 the natural order. True: the context's area is
    // selected on the key's record (or the first); the caller owes one zamknij.
    static bool otworz(const Value& plik, const Value& kolejnosc = {}, const Value& klucz = {});
    static bool istnieje(const Value& plik, const Value& kolejnosc = {}, const Value& klucz = {});
    static Value pobierz(const Value& plik, const Value& kolejnosc, const Value& klucz, const Value& pole);
    static void zamknij();
    static void zwolnij(const Value& workSpace = {});
    static void zamknijWszystkie();
    static bool toKontekst(const Value& workSpace = {});
};

}  // namespace kad
