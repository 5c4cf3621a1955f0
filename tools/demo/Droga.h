// The demo host's main road: a person opens the program, finds a contractor in
// a register of 100 000 by typing, edits it in a dialog and saves it while
// another workstation adds a contractor to the same table. The road is driven
// as a user acts (keys and clicks through the GUI driver) and writes a PNG of
// each step; what each step left behind is reported for checking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kad {

struct DrogaOpcje {
    std::filesystem::path root;      // absolute; the program and data folders go below it
    std::filesystem::path obrazy;    // the PNG folder (made when missing)
    std::string drugieStanowisko;    // absolute path of the program run as the other workstation
    uint32_t rekordy = 100000;
    std::string szukane = "Łódz";    // UTF-8, as typed
    std::string noweMiasto = "Zgierz";
    std::string miastoPorzucone = "Radom";  // typed, then left with Esc
    bool naEkranie = false;          // on the live display, left open at the end
    int dpi = 0;                     // the screen's dpi for the road; 0 keeps the screen's own
    std::function<void(const std::string&)> dziennik;  // one line per step (UTF-8)
};

// What the road left behind; texts are 852 unless said otherwise.
struct DrogaStan {
    std::string tabela;                 // KLIENT in the system's form
    double rekordy = 0;                 // LastRec after generation
    std::vector<std::filesystem::path> obrazy;
    std::string pokazanyTytul;          // the normal window's title
    int kolumny = 0;
    std::vector<std::string> naglowki;
    double stronyPaska = 0;             // the page strip's page count
    bool szukanoKlawiszami = false;     // the browse's search holds the typed text
    double znalezionyRekord = 0;
    std::string znalezionaNazwa;
    std::string nazwaWDialogu, miastoWDialogu;  // the fields as the dialog opened
    double saldoWDialogu = 0;
    bool vatWDialogu = false;
    bool zapisano = false;
    std::string miastoPoZapisie;        // the record's city read again from the table
    std::string miastoWWierszu;         // the city the browse row shows after the save
    bool porzucono = false;             // the Esc dialog reported no save
    std::string miastoPoEsc;
    std::string dopisanaNazwa;          // the other workstation's record
    int kodDrugiegoStanowiska = -1;
    double rekordyPoDopisaniu = 0;
    std::vector<std::string> wierszePoOdswiezeniu;  // the names the browse shows at the end
};

class Droga {
public:
    // Runs the road from boot to close-down; headless it closes down at once,
    // on the screen after the user closes the main window. Raises on a step
    // that cannot run.
    static DrogaStan przejdz(const DrogaOpcje& opcje);

    // The other workstation: opens the table at `osPath` shared (with its
    // orders) and appends one contractor of that name (852) under the locks.
    static void dopiszZInnegoStanowiska(const std::filesystem::path& osPath, const std::string& name);

    // The options tree ("Kadmoria\\Menu\\Opcje.xml" under the data folder `root`),
    // written only when the folder holds none: the pages "Wygląd" and
    // "Rejestr" of the options window (Ctrl+Shift+O), bound to the settings of
    // the demo's options object. Every record list window also looks there for
    // a page of its name; the register has none.
    static void zapiszDrzewoOpcji(const std::filesystem::path& root);
};

}  // namespace kad
