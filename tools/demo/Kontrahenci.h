// The demo's contractor register: a KLIENT table of generated contractors
// (Polish names and cities, tax numbers with a correct check digit), the same
// records for the same seed on every machine, with orders on the name and on
// the tax number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kad {

struct Kontrahent {
    std::string nazwa;   // 852 text, at most 40 characters
    std::string nip;     // "123-456-32-18"
    std::string miasto;  // 852 text
    double saldo = 0;    // two places
    bool vat = false;    // a VAT payer
};

class Kontrahenci {
public:
    static constexpr uint32_t kZiarno = 20240501;
    static constexpr int kDlugoscNazwy = 40;

    // The field rows of KLIENT: NAZWA, NIP, MIASTO, SALDO, VAT, KRAJ (the
    // country code, "PL" for every generated one) and DODANO (the date entered).
    static std::vector<std::vector<std::string>> struktura();
    // `n` contractors drawn from the seed, in record order.
    static std::vector<Kontrahent> losuj(uint32_t n, uint32_t ziarno = kZiarno);
    // Writes the table (path in the system's form, no extension) through the
    // table engine, exclusively and in one pass, then builds "<path>1.ntx" on
    // NAZWA and "<path>2.ntx" on NIP. An existing table is replaced.
    static void zapisz(const std::string& path, const std::vector<Kontrahent>& rekordy);

    // The check digit of the first nine digits of a tax number (weights
    // 6 5 7 2 3 4 5 6 7, the sum modulo 11); 10 means no number has them.
    static int cyfraKontrolna(const std::string& dziewiecCyfr);
    // Whether the text is a tax number "ddd-ddd-dd-dd" with a correct check digit.
    static bool poprawnyNip(const std::string& nip);
};

}  // namespace kad
