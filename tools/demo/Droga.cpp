// The road, step by step, as a user walks it.
#include "tools/demo/Droga.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <cmath>
#include <memory>

#include "browse/Pager.h"
#include "browse/XbpCustomColumn.h"
#include "core/UstawieniaOkna.h"
#include "fields/PoleLiczby.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/os/Process.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/WorkArea.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "scaling/DpiScale.h"
#include "tools/demo/Ikony.h"
#include "tools/demo/Kontrahenci.h"
#include "tools/demo/OknoKontrahenta.h"
#include "tools/demo/OknoKontrahentow.h"
#include "tools/demo/Wspolne.h"
#include "windows/GlowneOkno.h"

namespace kad {

namespace fs = std::filesystem;

using demo::cp852;
using demo::utf8;
using demo::bezSpacji;

namespace {

double nth(const Value& v, std::size_t i) { return v.isArray() ? v.asArray()->get(i).toNumber(0) : 0; }

// The information bar's colour: RGB 217, 237, 247, a note rather than a warning.
constexpr double kInformacja = 16777216 + 217 + 256 * 237 + 65536 * 247;

Value readBack(const std::string& table, double recno, int field) {
    return demo::zPliku(table, [&] {
        callFunction("DbGoto", Value(recno));
        return callFunction("FieldGet", Value(field));
    });
}

std::shared_ptr<XbpCellGroup> cellsOf(const Value& browse, int column) {
    const auto col = std::dynamic_pointer_cast<XbpColumn>(send(browse, "GetColumn", Value(column)).asObject());
    return col ? col->DataArea : nullptr;
}

std::vector<std::string> shownRows(const Value& browse, int column) {
    std::vector<std::string> out;
    if (auto cells = cellsOf(browse, column))
        for (const auto& [row, cell] : cells->cells()) out.push_back(bezSpacji(XbpCellGroup::cellText(cell.value)));
    return out;
}

// The other workstations write to the table behind this program's back: the
// record count read from the file tells of their appends, which reach the
// browse as the table engine's change notification, and the browse reads its
// rows again without reopening.
class Straznik {
public:
    explicit Straznik(const Value& browse) : browse_(browse.asObject()) { known_ = count(); }
    // Answers whether the browse was refreshed.
    bool sprawdz() {
        auto b = browse_.lock();
        if (!b) return false;
        const double now = count();
        if (now <= known_) return false;
        known_ = now;
        const Value me(b);
        send(me, "notify", Value(static_cast<double>(kNotifyEvent)), Value(static_cast<double>(kNotifyAppend)));
        if (!get(me, "lOdswiez").toLogical(false)) return false;
        send(me, "Odswiez");
        return true;
    }

private:
    double count() {
        auto b = browse_.lock();
        if (!b) return known_;
        const int before = static_cast<int>(callFunction("Select").toNumber(0));
        callFunction("DbSelectArea", get(Value(b), "WorkSpace"));
        const double n = callFunction("LastRec").toNumber(0);
        callFunction("DbSelectArea", Value(before));
        return n;
    }
    std::weak_ptr<Object> browse_;
    double known_ = 0;
};

class Przejscie : public demo::Kroki {
public:
    Przejscie(const DrogaOpcje& o, DrogaStan& s, GuiDriver& gui)
        : Kroki(o.dziennik, o.obrazy, s.obrazy), o_(o), s_(s), gui_(gui) {}

    void start() {
        main_ = Publics::get("GOkno");
        if (!main_.isObject()) raiseError(EG_CREATE, "Nie utworzono głównego okna programu"_cp, "Droga");
        send(main_, "setTitle", Value("Kadmoria - Przykładowa Firma Handlowa Sp. z o.o."_cp));
        const std::string path = dictionaryTablePath("KLIENT");
        s_.tabela = path;
        Kontrahenci::zapisz(path, Kontrahenci::losuj(o_.rekordy));
        auto glowne = std::dynamic_pointer_cast<GlowneOkno>(main_.asObject());
        if (!glowne) raiseError(EG_CREATE, "Główne okno nie pochodzi od GlowneOkno"_cp, "Droga");
        glowne->pokazInformacje(
            Value("Rejestr kontrahentów: "_cp + PoleLiczby::tekstLiczby(o_.rekordy, 0) +
                   " pozycji. Wpisz początek nazwy, aby wyszukać; Enter otwiera kontrahenta."_cp),
            Value(kInformacja));
        gui_.runUntilIdle();
        log("1. Główne okno (zmaksymalizowane, z paskiem informacji): " + picture("1-glowne-okno.png", main_));
    }

    void browse() {
        const Value area = send(main_, "drawingArea");
        // The windows are given logical sizes and scale them: the room is measured in them too.
        const Value size = DpiScale::Descale(send(area, "currentSize"));
        // The record list centres its room and puts the frame around it: the
        // room leaves the frame's width twice over, so that the window fits.
        window_ = send(ClassObject("OknoKontrahentow"), "new", main_,
                       pairOf(std::min(860.0, nth(size, 1) - 40), nth(size, 2) - 90));
        if (auto w = windowOf(window_); !w || w->status() != 1)
            raiseError(EG_CREATE, "Rejestr kontrahentów się nie otworzył"_cp, "Droga");
        browse_ = get(window_, "Przegladarka");
        // The layout the user left last time (none in a fresh data folder).
        UstawieniaOkna::odczytaj(window_, Value("Kontrahenci"), browse_);
        send(window_, "show");
        send(browse_, "RefreshAll");
        callFunction("SetAppFocus", browse_);
        gui_.runUntilIdle();
        send(browse_, "ForceStable");
        send(browse_, "pokazStrone");
        s_.pokazanyTytul = send(window_, "getTitle").toText();
        s_.kolumny = static_cast<int>(get(browse_, "ColCount").toNumber(0));
        const Value naglowek = get(browse_, "aNaglowek");
        for (const Value& h : naglowek.asArray()->items()) s_.naglowki.push_back(h.toText());
        s_.stronyPaska = get(get(browse_, "oPager"), "nMaxStrona").toNumber(0);
        log("2. Okno z przeglądarką KLIENT w kolejności nazw: " + picture("2-kontrahenci.png", main_));
    }

    // The user types the text into the browse, whose type-to-search keeps it
    // in cScan and seeks it as each key comes.
    void search() {
        const std::string typed = cp852(o_.szukane);
        gui_.type(typed);
        gui_.runUntilIdle();
        s_.szukanoKlawiszami = get(browse_, "cScan").toText() == typed;
        callFunction("DbSelectArea", get(browse_, "WorkSpace"));
        s_.znalezionyRekord = callFunction("RecNo").toNumber(0);
        s_.znalezionaNazwa = bezSpacji(callFunction("FieldGet", Value(1)).toText());
        log("3. Wpisano \"" + o_.szukane + "\": " + utf8(s_.znalezionaNazwa) + " — " +
            picture("3-szukaj.png", main_));
    }

    // Tab from the name field to the city, where focus-in selects the text,
    // then the new city typed over it. Keys go to the part focused when they
    // are queued, so the typing waits until the loop has moved the focus.
    void toCity(const std::string& city) {
        gui_.onIdle([this] { gui_.press(key::Tab); });
        gui_.onIdle([this, city] {
            if (windowOf(get(dialog_, "oMiasto")) != FocusManager::focusedWindow())
                raiseError(EG_ARG, "Tab nie przeniósł kursora do pola miasta"_cp, "Droga");
            gui_.type(cp852(city));
        });
    }

    // The dialog Enter opened, seen from the script's first idle moment in its loop.
    void takeDialog() {
        dialog_ = FocusManager::appWindow();
        if (!isDerivedFrom(dialog_, Value("OknoKontrahenta")))
            raiseError(EG_CREATE, "Enter nie otworzył okna kontrahenta"_cp, "Droga");
    }

    void edit() {
        gui_.onIdle([this] {
            takeDialog();
            s_.nazwaWDialogu = demo::tekst(get(dialog_, "oNazwa"));
            s_.miastoWDialogu = demo::tekst(get(dialog_, "oMiasto"));
            s_.saldoWDialogu = send(get(dialog_, "oSaldo"), "PobierzDana").toNumber(0);
            s_.vatWDialogu = send(get(dialog_, "oVat"), "PobierzDana").toLogical(false);
            log("4. Enter otworzył okno kontrahenta: " + picture("4-okno-kontrahenta.png", dialog_));
        });
        toCity(o_.noweMiasto);
        gui_.onIdle([this] {
            log("5. Zmieniono miasto na " + o_.noweMiasto + ": " + picture("5-zmiana-miasta.png", dialog_));
            const Value ok = get(dialog_, "Przycisk").asArray()->get(1);
            // OK asks whether to save the changes: yes.
            gui_.answerMessageBox(6);
            gui_.click(windowOf(ok));
        });
        gui_.press(key::Enter);
        s_.zapisano = get(dialog_, "lZapisano").toLogical(false);
        dialog_ = Value();
        s_.miastoPoZapisie = bezSpacji(readBack(s_.tabela, s_.znalezionyRekord, 3).toText());
        const int row = static_cast<int>(get(browse_, "RowPos").toNumber(1));
        if (auto cells = cellsOf(browse_, 3)) {
            const auto all = cells->cells();
            if (auto it = all.find(row); it != all.end()) s_.miastoWWierszu = bezSpacji(XbpCellGroup::cellText(it->second.value));
        }
        log("6. OK zapisał rekord pod blokadą i odświeżył wiersz: " + picture("6-zapisano.png", main_));

        gui_.onIdle([this] { takeDialog(); });
        toCity(o_.miastoPorzucone);
        // Esc asks whether to drop the changes: yes.
        gui_.onIdle([this] {
            gui_.answerMessageBox(6);
            gui_.press(key::Esc);
        });
        gui_.press(key::Enter);
        s_.porzucono = !get(dialog_, "lZapisano").toLogical(true);
        dialog_ = Value();
        s_.miastoPoEsc = bezSpacji(readBack(s_.tabela, s_.znalezionyRekord, 3).toText());
        log("   Esc zamknął okno bez zmian: miasto nadal " + utf8(s_.miastoPoEsc));
    }

    void otherWorkstation() {
        Straznik straznik(browse_);
        const fs::path os = toOsPath(s_.tabela);
        // A branch of the contractor just edited, so that it sorts beside it.
        s_.dopisanaNazwa = (s_.znalezionaNazwa + " - oddział"_cp).substr(0, Kontrahenci::kDlugoscNazwy);
        s_.kodDrugiegoStanowiska = runOsProcess(
            {o_.drugieStanowisko, "--drugie-stanowisko", os.string(), utf8(s_.dopisanaNazwa)}, true);
        if (s_.kodDrugiegoStanowiska != 0)
            raiseError(EG_OPEN, "Drugie stanowisko nie dopisało kontrahenta (kod "_cp +
                                    std::to_string(s_.kodDrugiegoStanowiska) + ")", "Droga");
        straznik.sprawdz();
        gui_.runUntilIdle();
        callFunction("DbSelectArea", get(browse_, "WorkSpace"));
        s_.rekordyPoDopisaniu = callFunction("LastRec").toNumber(0);
        s_.wierszePoOdswiezeniu = shownRows(browse_, 1);
        log("7. Drugie stanowisko dopisało \"" + utf8(s_.dopisanaNazwa) + "\"; przeglądarka pokazuje go po odświeżeniu: " +
            picture("7-drugie-stanowisko.png", main_));
    }

    // The window's size, place and column widths, written to the layout file at close-down.
    void rememberLayout() { UstawieniaOkna::zapisz(window_, Value("Kontrahenci"), browse_); }

    // On the screen the watch goes on while the person works.
    void keepWatching() {
        auto straznik = std::make_shared<Straznik>(browse_);
        SetTimerEvent(100, Value(makeBlock([straznik](Args&) -> Value {
                          straznik->sprawdz();
                          return {};
                      })));
    }

private:
    const DrogaOpcje& o_;
    DrogaStan& s_;
    GuiDriver& gui_;
    Value main_, window_, browse_, dialog_;
};

}  // namespace

void Droga::dopiszZInnegoStanowiska(const fs::path& osPath, const std::string& name) {
    const int area = OtworzZbior(Value(fromOsPath(osPath)), Value(1), Value(), Value());
    if (area < 0) raiseError(EG_OPEN, lastOpenFailure(), "Droga");
    if (!RecAppend(false)) raiseError(EG_LOCK, "Nie można dopisać kontrahenta"_cp, "Droga");
    callFunction("FieldPut", Value(1), Value(name));
    callFunction("FieldPut", Value(2), Value("725-001-85-20"));
    callFunction("FieldPut", Value(3), Value("Łódź"_cp));
    callFunction("FieldPut", Value(4), Value(0));
    callFunction("FieldPut", Value(5), Value(true));
    callFunction("DbCommit");
    RecUnlock();
    ZamknijZbior(true);
}

void Droga::zapiszDrzewoOpcji(const fs::path& root) {
    const fs::path file = root / "Kadmoria" / "Menu" / "Opcje.xml";
    std::error_code ec;
    if (fs::exists(file, ec)) return;
    std::ofstream out(file, std::ios::binary);
    out << R"x(<?xml version="1.0" encoding="UTF-8"?>
<Menu>
  <Item name="Ustawienia">
    <Item name="Wygląd">
      <Option name="Menu programu" type="header"/>
      <Option name="Tryb menu" type="select" value="Opcje:trybMenu"><Select name="Sekcje z boku okna" value="1"/><Select name="Pasek menu" value="2"/></Option>
      <Option name="Pola" type="header"/>
      <Option name="Podświetlaj pole, w którym stoi kursor" value="Opcje:podswietlaniePol"/>
      <Option name="Ukrywaj wartości zerowe" value="Opcje:UkryjWartoscZero"/>
      <Option name="Czas pokazywania okna wyszukiwania" type="number" value="Opcje:czasPokazywaniaOknaWyszukiwania" unit="s" min="0" max="10"/>
    </Item>
    <Item name="Rejestr">
      <Option name="Kontrahenci" type="header"/>
      <Option name="Sprawdzaj NIP przy zapisie" value="Opcje:AutomatycznaWalidacjaNIP"/>
      <Option name="Limit kredytu kupieckiego" type="currency" value="Opcje:limitKredytu" min="0" max="1000000"/>
      <Option name="Czytnik kodów kreskowych" value="Opcje:czytnikKodowKreskowych"><Option name="Odstęp między znakami" type="number" value="Opcje:czytnikKodowKreskowychInterwalZnakow" unit="ms" min="1" max="1000"/></Option>
      <Option name="Archiwum" type="header"/>
      <Option name="Ostatnie archiwum" type="date" value="Opcje:ArchiwumOstatnie"/>
      <Option name="Format archiwum" type="text" value="Opcje:ArchiwumFormat" length="10"/>
    </Item>
  </Item>
</Menu>
)x";
}

DrogaStan Droga::przejdz(const DrogaOpcje& o) {
    const auto started = std::chrono::steady_clock::now();
    demo::sprawdzSciezki(o.root, o.drugieStanowisko, "Droga");
    fs::create_directories(o.obrazy);
    DrogaStan s;
    GuiDriver gui;
    const bool screen = demo::otworzEkran(o.naEkranie);
    GuiGuard model;
    demo::ustawEkran(screen);
    if (o.dpi > 0) {
        Screen::setDpi(o.dpi);
        DpiScale::forgetSystemScale();
        DpiScale::staticClass().classObject();
        DpiScale::staticClass().runInitClass();
    }
    Screen::setThemeActive(true);
    DefaultHostOptions h;
    h.root = o.root;
    // The messages and questions are boxes, also headless, where the road's script answers them.
    h.dialogMessages = true;
    h.mainWindow = true;
    h.startHelpTips = false;
    h.optionsClass = "OpcjeDemo";
    h.manualClass = "InstrukcjaDemo";
    DefaultHost::boot(h);
    Ikony::zapisz(o.root / "Program");
    zapiszDrzewoOpcji(o.root);
    // The layout memory is read once per process: it is read again here, from
    // this data folder, so that a second road in one process writes to its own.
    send(ClassObject("UstawieniaOkna"), "initClass");
    Przejscie road(o, s, gui);
    std::optional<Error> failure = guarded([&] {
        road.start();
        s.rekordy = demo::zPliku(s.tabela, [] { return callFunction("LastRec"); }).toNumber(0);
        road.browse();
        road.search();
        road.edit();
        road.otherWorkstation();
    });
    if (!failure) {
        // The road's own time: on the screen the window stays open after it.
        road.log(demo::czasDrogi("Droga", started, screen));
    }
    if (!failure && screen) {
        // The person takes over, on the real clock.
        gui.handBack();
        road.keepWatching();
        DefaultHost::run();
    } else {
        if (!failure) failure = guarded([&] { road.rememberLayout(); });
        DefaultHost::closeDown();
    }
    if (failure) raise(*failure);
    return s;
}

}  // namespace kad
