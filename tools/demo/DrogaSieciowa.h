// The demo host's second road, the network version as a user walks it: the
// login window refusing a wrong password, the side menu built from the menu
// file and the user's rights, the contractor list opened from it (and brought
// forward when chosen again), a new contractor entered with Ins (a key that
// exists already refused, a new one saved), an existing one edited inside its
// network section while a second workstation is refused it, the change shown
// in a second list on the same table, the list exported to CSV and XML, and
// the user without the right refused by the side menu. The road is driven as
// a user acts and writes a PNG of each step; what each step left behind is
// reported for checking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kad {

struct DrogaSieciowaOpcje {
    std::filesystem::path root;      // absolute; the program and data folders go below it
    std::filesystem::path obrazy;    // the PNG folder (made when missing)
    std::string drugieStanowisko;    // absolute path of the program run as the other workstation
    uint32_t rekordy = 2000;
    bool naEkranie = false;          // on the live display, left open at the end
    std::function<void(const std::string&)> dziennik;  // one line per step (UTF-8)
    // Headless, the live session follows the road when this is given: it runs
    // once the road has handed the program over (on the real clock, with no
    // script), before the login window, so that a test can stand in for the person.
    std::function<void()> osoba;
};

// What the road left behind; texts are 852.
struct DrogaSieciowaStan {
    std::vector<std::filesystem::path> obrazy;
    std::vector<std::string> komunikaty;      // every message box shown, in order
    bool odmowaLogowania = false;             // the wrong password kept the login window open
    std::string uzytkownik;                   // signed in after the right password
    std::vector<std::string> menu;            // the side menu's item captions (admin)
    std::string tytulListy;
    int listPoDrugimWyborze = 0;              // contractor lists open after the second choice
    bool ponowionyWyborTaSamaLista = false;
    std::string komunikatNipu;                // the tax number field's answer to a wrong check digit
    std::string istniejacyNip, nowyNip;
    bool kluczIstnieje = false;               // the duplicate key was refused
    double rekordyPrzed = 0, rekordyPo = 0;
    std::string zapisanyNip, zapisanyKraj, zapisaneMiasto;  // the new record read back
    std::string sekcja;                       // the record section the edit window entered
    int kodDrugiegoStanowiska = -1;           // 3: refused the section
    bool zapytanoOZapis = false;
    std::string nazwaEdytowanego;
    std::string miastoPoZapisie;              // from the file
    std::string miastoWDrugiejLiscie;         // the second list's row after its refresh
    std::vector<std::string> zaznaczoneNipy;  // the tax numbers of the contractors marked for the export
    std::filesystem::path plikCsv, plikXml;
    std::string poczatekCsv, poczatekXml;     // their first lines
    std::vector<std::string> menuBezUprawnien;  // the side menu rebuilt for the user without the right
    bool odmowaUprawnien = false;             // the side menu refused "Kontrahenci"
    bool listaOtwartaBezUprawnien = false;
    std::string uzytkownikSesji;              // who signed in by hand after the road
};

class DrogaSieciowa {
public:
    // Runs the road from boot to close-down; headless it closes down at once.
    // On the screen (or with `osoba`) the live session follows: the login
    // window for the person, then the host's own loop until he leaves the
    // program. Raises on a step that cannot run.
    static DrogaSieciowaStan przejdz(const DrogaSieciowaOpcje& opcje);

    // The other workstation: boots on the same root, signs in as its own user
    // and tries to enter the record section of that name (852), whose wait
    // window it cancels as a user would; a picture of the wait window goes to
    // `png`. Answers 3 when refused, 0 when it entered (and left at once).
    static int drugieStanowisko(const std::filesystem::path& root, const std::string& sekcja,
                                const std::filesystem::path& png);

    // The host's data dictionary: the sample one with KLIENT as the register
    // writes it and the country table KRAJ of the lookup field, installed.
    static void zainstalujSlownik();
    // KRAJ with the countries the road's contractors come from.
    static void zapiszKraje();

    // The users of the road: name, password, right to the contractor list.
    struct Uzytkownik {
        const char* nazwa;
        const char* haslo;
        const char* imie;
        const char* nazwisko;
        bool kontrahenci;
    };
    static const std::vector<Uzytkownik>& uzytkownicy();
};

}  // namespace kad
