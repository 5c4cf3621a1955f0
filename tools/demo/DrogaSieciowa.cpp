// The network road, step by step, as a user walks it.
#include "tools/demo/DrogaSieciowa.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "access/KontrolaUzytkownikow.h"
#include "access/Logowanie.h"
#include "access/SekcjaSieciowa.h"
#include "access/UstawieniaSerwera.h"
#include "editors/OknoEdycji.h"
#include "browse/XbpCustomColumn.h"
#include "lists/Plan.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/gui/drive/UiScript.h"
#include "platform/os/HostName.h"
#include "platform/os/Process.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/AnsiPath.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tools/demo/Droga.h"
#include "tools/demo/Ikony.h"
#include "tools/demo/Kontrahenci.h"
#include "tools/demo/Wspolne.h"
#include "tools/demo/Wstazka.h"
#include "windows/GlowneOkno.h"

namespace kad {

namespace fs = std::filesystem;

using demo::cp852;
using demo::utf8;

namespace {

using Wiersz = std::vector<std::pair<std::string, Value>>;

// The right the side menu and the record list ask for the contractor list.
const std::string& prawoKontrahentow() {
    static const std::string r = "Otworzenie okna \"Kontrahenci\""_cp;
    return r;
}

// Rows appended to the table at the path (system form), its orders kept.
void dopisz(const std::string& path, const std::vector<Wiersz>& rows) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const int n = OtworzZbior(Value(path), Value(), Value(), Value());
    if (n <= 0) raiseError(EG_OPEN, lastOpenFailure(), "DrogaSieciowa");
    WorkArea& area = *set.area(n);
    for (const Wiersz& row : rows) {
        if (!area.append(false)) raiseError(EG_LOCK, "Nie można dopisać wiersza do "_cp + path, "DrogaSieciowa");
        for (const auto& [field, value] : row) area.fieldPut(area.fieldPos(field), value);
    }
    area.commit();
    ZamknijZbior(true);
}

std::string tabela(const DataDictionary& d, const std::string& name, const std::string& path) {
    const XdlTableDef* t = d.table(name);
    if (!t) raiseError(EG_ARG, "Brak tabeli " + name + " w słowniku danych"_cp, "DrogaSieciowa");
    xdlCreateTable(*t, path);
    return path;
}

// The server of the network version: this computer, whose program folder is
// the share. Its login tables lie in the share's "Dane\Serwer", the rights,
// the server settings and the network sections in the root data folder's.
void zapiszSerwer(const fs::path& root) {
    const auto d = DefaultHost::sampleDictionary();
    const std::string share = fromOsPath(root / "Program") + "\\Dane\\Serwer\\";
    const std::string data = fromOsPath(root / "Dane") + "\\Serwer\\";
    fs::create_directories(root / "Program" / "Dane" / "Serwer");
    fs::create_directories(root / "Dane" / "Serwer");
    dopisz(tabela(*d, "SERWER", share + "SERWER"), {{{"NAZWA", Value("NAS")}, {"WARTOSC", Value("T")}},
                                                    {{"NAZWA", Value("STAN")}, {"WARTOSC", Value("GOTOWY")}},
                                                    {{"NAZWA", Value("WERSJA KLIENTA")}, {"WARTOSC", Value("1.0.0")}}});
    std::vector<Wiersz> users;
    for (const auto& u : DrogaSieciowa::uzytkownicy())
        users.push_back({{"UZYTK", Value(u.nazwa)}, {"HASLO", Value(u.haslo)}, {"IMIE", Value(cp852(u.imie))},
                         {"NAZWISKO", Value(cp852(u.nazwisko))}, {"GRUPA", Value(u.kontrahenci ? "" : "HANDEL")},
                         {"DOSTEP", Value(u.kontrahenci ? "T" : "?")}});
    dopisz(tabela(*d, "UZYTK", share + "UZYTK"), users);
    // The sales group may do everything its members are not refused one by one.
    dopisz(tabela(*d, "GRUPA", share + "GRUPA"),
           {{{"GRUPA", Value("HANDEL")}, {"NAZWA", Value("Dział handlowy"_cp)}, {"DOSTEP", Value("T")}}});

    dopisz(tabela(*d, "SERWER", data + "SERWER"),
           {{{"NAZWA", Value("NADAWAJ UPRAWNIENIA")}, {"WARTOSC", Value("T")}},
            {{"NAZWA", Value("DOMYŚLNE UPRAWNIENIA"_cp)}, {"WARTOSC", Value("N")}}});
    std::vector<Wiersz> refused;
    for (const auto& u : DrogaSieciowa::uzytkownicy())
        if (!u.kontrahenci)
            refused.push_back({{"UZYTK", Value(u.nazwa)}, {"FUNKCJA", Value(prawoKontrahentow())}, {"DOSTEP", Value("N")}});
    dopisz(tabela(*d, "KUZYTKOWNIKOW", data + "KUZYTKOWNIKOW"), refused);
    for (const char* t : {"KUZYTKOWNIKA", "KGRUP", "SEKCJE", "SEKCJA"}) tabela(*d, t, data + t);
}

// The side menu: a group of the registers with the contractor list, and the
// sales group; the ribbon offers the same.
const std::vector<Wstazka::Grupa>& menuDemo() {
    static const std::vector<Wstazka::Grupa> all{
        {"Kartoteki", {{"Kontrahenci", "OtworzKontrahentow()"}, {"Towary", "Powiadomienie('Towary')"}}},
        {"Sprzedaż", {{"Faktury", "Powiadomienie('Faktury')"}, {"Paragony", "Powiadomienie('Paragony')"}}},
    };
    return all;
}

void zapiszMenu(const fs::path& root) {
    fs::create_directories(root / "Kadmoria" / "Menu");
    std::ofstream out(root / "Kadmoria" / "Menu" / "Menu.xml", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n";
    int icon = 0;
    const int icons[] = {1, 4, 2, 3};
    for (const auto& group : menuDemo()) {
        out << "  <Item name=\"" << group.nazwa << "\">\n";
        for (const auto& item : group.pozycje)
            out << "    <Item name=\"" << item.nazwa << "\" function=\"" << item.funkcja << "\" icon=\"" << icons[icon++ % 4]
                << "\"/>\n";
        out << "  </Item>\n";
    }
    out << "</Menu>\n";
}

std::string firstLine(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A tax number of nine digits and their check digit, "ddd-ddd-dd-dd".
std::string nip(const std::string& nine) {
    const int c = Kontrahenci::cyfraKontrolna(nine);
    const std::string all = nine + std::to_string(c);
    return all.substr(0, 3) + "-" + all.substr(3, 3) + "-" + all.substr(6, 2) + "-" + all.substr(8, 2);
}

// A message box's text on one line of the log: its line breaks (the box
// keeps them) as " / ".
std::string wJednejLinii(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += " / ";
    }
    return out;
}

std::vector<Value> partsOf(const Value& window, const char* cls) {
    std::vector<Value> out;
    std::function<void(const Value&)> walk = [&](const Value& at) {
        const Value children = send(at, "childList");
        if (!children.isArray()) return;
        for (const Value& c : children.asArray()->items()) {
            if (isDerivedFrom(c, Value(cls))) out.push_back(c);
            walk(c);
        }
    };
    walk(window);
    return out;
}

class Przejscie : public demo::Kroki {
public:
    Przejscie(const DrogaSieciowaOpcje& o, DrogaSieciowaStan& s, GuiDriver& gui)
        : Kroki(o.dziennik, o.obrazy, s.obrazy), o_(o), s_(s), gui_(gui) {}
    std::string lastMessage() const {
        const auto boxes = gui_.script().messageBoxes();
        return boxes.empty() ? std::string() : boxes.back().text;
    }
    void keepMessages() {
        s_.komunikaty.clear();
        for (const auto& b : gui_.script().messageBoxes()) s_.komunikaty.push_back(b.text);
    }

    // The part that has the keyboard is the list's line (or the list itself).
    static bool focusedIn(const Value& combo) {
        const auto focused = FocusManager::focusedWindow();
        return focused && (focused == windowOf(combo) || focused == windowOf(get(combo, "XbpSLE")));
    }

    // In the list's line that has the keyboard the user selects what stands
    // there and types over it, then Tab takes him to the next field.
    void typeOver(const Value& combo, const std::string& text, const char* what) {
        if (!focusedIn(combo)) raiseError(EG_ARG, "Kursor nie stoi w polu "_cp + what + " okna logowania", "DrogaSieciowa");
        gui_.press(key::End);
        gui_.press(key::shift(key::Home));
        gui_.type(text);
        gui_.press(key::Tab);
    }

    // The login window, seen from the script's first idle moment in its loop.
    void takeLogin() {
        login_ = FocusManager::appWindow();
        const auto combos = partsOf(login_, "PoleZwijane");
        if (combos.size() != 2) raiseError(EG_CREATE, "Okno logowania bez list serwera i użytkownika"_cp, "DrogaSieciowa");
        server_ = combos[0];
        user_ = combos[1];
        password_ = partsOf(login_, "PoleTekstowe").back();
    }

    // The password field has the keyboard: the password typed and Enter.
    void typePassword(const std::string& password) {
        if (FocusManager::focusedWindow() != windowOf(password_))
            raiseError(EG_ARG, "Kursor nie stoi w polu hasła okna logowania"_cp, "DrogaSieciowa");
        gui_.type(password);
        gui_.press(key::Enter);
    }

    // Before boot: the login window, answered as the user types: the server
    // (this computer) and the user into the lines of their lists (the data
    // folder is new, the lists offer none), a wrong password refused, then the
    // right one. Each step waits until the loop has moved the keyboard on.
    void scriptLogin(const DrogaSieciowa::Uzytkownik& u) {
        gui_.onIdle([this] {
            takeLogin();
            typeOver(server_, HostName::get(), "serwera");
        });
        gui_.onIdle([this, u] { typeOver(user_, u.nazwa, "użytkownika"); });
        gui_.onIdle([this] {
            // The refusal is a message box: the user reads it and presses OK.
            gui_.answerMessageBox(1);
            typePassword("zle-haslo");
        });
        gui_.onIdle([this, u] {
            s_.odmowaLogowania = windowOf(login_) && windowOf(login_)->status() == 1;
            log("1. Logowanie: złe hasło odrzucone (\"" + utf8(demo::bezSpacji(lastMessage())) + "\"): " +
                picture("1-logowanie.png", login_));
            // The refusal gives the password field back, its text selected: typed over.
            gui_.press(key::End);
            gui_.press(key::shift(key::Home));
            typePassword(u.haslo);
        });
    }

    void mainWindow() {
        main_ = Publics::get("GOkno");
        if (!main_.isObject()) raiseError(EG_CREATE, "Nie utworzono głównego okna programu"_cp, "DrogaSieciowa");
        s_.uzytkownik = Logowanie::uzytkownik();
        send(main_, "setTitle", Value("Kadmoria - Przykładowa Firma Handlowa Sp. z o.o. - wersja sieciowa"_cp));
        gui_.runUntilIdle();
        s_.menu = menuCaptions();
        log("2. Zalogowano jako " + s_.uzytkownik + "; menu boczne z pliku menu: " +
            picture("2-glowne-okno.png", main_));
    }

    // The side menu's item trees, one a section, as the main window shows them.
    std::vector<std::shared_ptr<XbpTreeView>> menuTrees() {
        std::vector<std::shared_ptr<XbpTreeView>> out;
        for (const Value& v : partsOf(main_, "MenuSectionItems"))
            if (auto tree = std::dynamic_pointer_cast<XbpTreeView>(v.asObject())) out.push_back(tree);
        return out;
    }

    static void walk(const std::shared_ptr<XbpTreeViewItem>& item,
                     const std::function<void(const std::shared_ptr<XbpTreeViewItem>&)>& each) {
        for (const auto& c : item->children()) {
            each(c);
            walk(c, each);
        }
    }

    std::vector<std::string> menuCaptions() {
        std::vector<std::string> out;
        for (const auto& tree : menuTrees())
            if (auto root = treeItemOf(tree->rootItem()))
                walk(root, [&](const auto& c) { out.push_back(c->caption.toText()); });
        return out;
    }

    // The user opens the item's section, clicks the item (it becomes the
    // marked one) and presses Enter, which runs it after asking the user's right.
    bool chooseFromMenu(const std::string& caption) {
        for (const auto& tree : menuTrees()) {
            std::shared_ptr<XbpTreeViewItem> found;
            if (auto root = treeItemOf(tree->rootItem()))
                walk(root, [&](const auto& c) {
                    if (!found && c->caption.toText() == caption) found = c;
                });
            if (!found) continue;
            const Value items(tree);
            (void)guarded([&] {
                const Value section = get(items, "oMenu");
                send(get(section, "oMenu"), "open", section);
            });
            gui_.runUntilIdle();
            FocusManager::setFocus(tree);
            tree->setData(Value(found));
            gui_.press(key::Enter);
            gui_.runUntilIdle();
            return true;
        }
        return false;
    }

    int openLists() {
        int n = 0;
        if (auto g = std::dynamic_pointer_cast<GlowneOkno>(main_.asObject()))
            for (const Value& w : g->childWindows()) n += isDerivedFrom(w, Value("KartotekaKontrahentow")) ? 1 : 0;
        return n;
    }

    Value findList() {
        if (auto g = std::dynamic_pointer_cast<GlowneOkno>(main_.asObject()))
            for (const Value& w : g->childWindows())
                if (isDerivedFrom(w, Value("KartotekaKontrahentow"))) return w;
        return {};
    }

    void list() {
        if (!chooseFromMenu("Kontrahenci")) raiseError(EG_ARG, "W menu bocznym nie ma pozycji Kontrahenci"_cp, "DrogaSieciowa");
        window_ = findList();
        if (!window_.isObject()) raiseError(EG_CREATE, "Lista kontrahentów się nie otworzyła"_cp, "DrogaSieciowa");
        browse_ = get(window_, "Przegladarka");
        s_.tytulListy = send(window_, "getTitle").toText();
        log("3. \"Kontrahenci\" z menu bocznego otworzył listę kontrahentów: " + picture("3-kontrahenci.png", main_));
        chooseFromMenu("Kontrahenci");
        s_.listPoDrugimWyborze = openLists();
        s_.ponowionyWyborTaSamaLista = findList().isObject() && findList().asObject() == window_.asObject();
        log("   Drugi wybór przeniósł otwartą listę na wierzch (otwartych list: " +
            std::to_string(s_.listPoDrugimWyborze) + ")");
    }

    Value editWindow() {
        const Value w = FocusManager::appWindow();
        if (!isDerivedFrom(w, Value("KartaKontrahenta"))) raiseError(EG_CREATE, "Nie otwarto okna kontrahenta"_cp, "DrogaSieciowa");
        return w;
    }

    // The tax number field's check button: the small push button just right
    // of the number, on the field's row.
    Value checkButton(const Value& w) {
        const Value field = get(w, "oNip");
        const Value at = send(field, "currentPos");
        const Value size = send(field, "currentSize");
        const double x = at.asArray()->get(1).toNumber(0) + size.asArray()->get(1).toNumber(0);
        const double y = at.asArray()->get(2).toNumber(0);
        Value best;
        double distance = 1e9;
        for (const Value& b : partsOf(w, XbpIsThemeActive() ? "PrzyciskGraficzny" : "ProstyPrzycisk")) {
            const Value p = send(b, "currentPos");
            const double d = std::abs(p.asArray()->get(1).toNumber(0) - x) + std::abs(p.asArray()->get(2).toNumber(0) - y);
            if (d < distance) {
                distance = d;
                best = b;
            }
        }
        if (!best.isObject() || distance > 40) raiseError(EG_ARG, "Brak przycisku sprawdzenia NIP-u"_cp, "DrogaSieciowa");
        return best;
    }

    // A person's clicks are a moment apart: the headless road's clock moves
    // on before each, so that two clicks on one button never make a double click.
    void click(const Value& part) {
        Screen::advanceClockMs(Screen::doubleClickMs() + 300);
        gui_.click(windowOf(part));
    }

    void clickOk(const Value& w) {
        click(get(w, "Przycisk").asArray()->get(1));
        gui_.runUntilIdle();
    }

    void newContractor() {
        callFunction("DbSelectArea", get(browse_, "WorkSpace"));
        s_.rekordyPrzed = callFunction("LastRec").toNumber(0);
        s_.istniejacyNip = Kontrahenci::losuj(1)[0].nip;
        s_.nowyNip = nip("999000111");
        FocusManager::setFocus(windowOf(browse_));
        gui_.press(key::Ins);
        gui_.runUntilIdle();
        const Value w = editWindow();
        gui_.type(cp852("Zakłady Demonstracyjne Kadmoria"));
        // The tax number with a wrong check digit, checked with the field's button.
        const Value nipField = get(w, "oNip");
        std::string zly = s_.istniejacyNip;
        zly.back() = static_cast<char>('0' + (zly.back() - '0' + 1) % 10);
        click(nipField);
        gui_.type(zly);
        gui_.answerMessageBox(1);
        click(checkButton(w));
        gui_.runUntilIdle();
        s_.komunikatNipu = lastMessage();
        log("4. Ins otworzył okno nowego kontrahenta; NIP " + zly + " z błędną cyfrą kontrolną: \"" +
            utf8(s_.komunikatNipu.substr(0, s_.komunikatNipu.find('\r'))) + "...\": " +
            picture("4-nip-bledny.png", w));
        FocusManager::setFocus(windowOf(nipField));
        send(nipField, "ustawNIP", Value(""));
        gui_.type(s_.istniejacyNip);
        FocusManager::setFocus(windowOf(get(w, "oKraj")));
        gui_.runUntilIdle();
        // The country by a letter of its name: the letter opens the lookup's
        // list narrowed to it, Enter takes the one row.
        gui_.type("m");
        gui_.runUntilIdle();
        log("   Litera \"m\" otworzyła listę krajów zawężoną do Niemiec: " +
            picture("4-lista-krajow.png", get(get(w, "oKraj"), "Okno")));
        gui_.press(key::Enter);
        gui_.runUntilIdle();
        gui_.press(key::Tab);
        gui_.type("Berlin");
        gui_.runUntilIdle();
        log("   Kraj wybrany z listy, miasto wpisane: " + picture("4-nowy-kontrahent.png", w));
        gui_.answerMessageBox(1);
        clickOk(w);
        s_.kluczIstnieje = lastMessage() == "Pozycja o takim kluczu już istnieje!"_cp;
        log("5. OK z NIP-em " + s_.istniejacyNip + ", który już jest w tabeli: \"" + utf8(lastMessage()) + "\": " +
            picture("5-klucz-istnieje.png", w));
        // The key field has the focus again: its text is typed over.
        FocusManager::setFocus(windowOf(get(w, "oNip")));
        send(get(w, "oNip"), "ustawNIP", Value(""));
        gui_.type(s_.nowyNip);
        gui_.press(key::Tab);
        gui_.runUntilIdle();
        clickOk(w);
        if (windowOf(w) && windowOf(w)->status() == 1) raiseError(EG_WRITE, "Nowy kontrahent nie został zapisany ("_cp + demo::tekst(get(w, "oNip")) + ": " + lastMessage() + ")", "DrogaSieciowa");
        const std::string table = tablePath();
        s_.rekordyPo = demo::zPliku(table, [] { return callFunction("LastRec"); }).toNumber(0);
        const Value last = demo::zPliku(table, [] {
            callFunction("DbGoBottom");
            callFunction("DbGoto", callFunction("LastRec"));
            return Value(makeArray({callFunction("FieldGet", callFunction("FieldPos", Value("NIP"))),
                                    callFunction("FieldGet", callFunction("FieldPos", Value("KRAJ"))),
                                    callFunction("FieldGet", callFunction("FieldPos", Value("MIASTO")))}));
        });
        s_.zapisanyNip = demo::bezSpacji(last.asArray()->get(1).toText());
        s_.zapisanyKraj = demo::bezSpacji(last.asArray()->get(2).toText());
        s_.zapisaneMiasto = demo::bezSpacji(last.asArray()->get(3).toText());
        log("6. Z nowym NIP-em " + s_.nowyNip + " kontrahent zapisany (kraj " + s_.zapisanyKraj + "): " +
            picture("6-zapisano-nowego.png", main_));
    }

    std::string tablePath() const { return get(browse_, "cNazwaPliku").toText(); }

    void secondList() {
        second_ = send(ClassObject("OknoKontrahentow"), "new", main_, Value(makeArray({Value(560), Value(300)})));
        if (auto w = windowOf(second_); !w || w->status() != 1)
            raiseError(EG_CREATE, "Druga lista kontrahentów się nie otworzyła"_cp, "DrogaSieciowa");
        send(second_, "setPos", Value(makeArray({Value(300), Value(20)})));
        send(second_, "show");
        gui_.runUntilIdle();
    }

    void editExisting() {
        secondList();
        send(main_, "aktywujOkno", window_);
        FocusManager::setFocus(windowOf(browse_));
        gui_.press(key::ctrl(key::PgUp));
        gui_.runUntilIdle();
        callFunction("DbSelectArea", get(browse_, "WorkSpace"));
        const double recno = callFunction("RecNo").toNumber(0);
        s_.nazwaEdytowanego = demo::bezSpacji(callFunction("FieldGet", Value(1)).toText());
        gui_.press(key::Enter);
        gui_.runUntilIdle();
        const Value w = editWindow();
        s_.sekcja = get(w, "cSekcjaRekordu").toText();
        log("7. Enter otworzył kontrahenta \"" + utf8(s_.nazwaEdytowanego) + "\" w sekcji sieciowej \"" +
            utf8(s_.sekcja) + "\": " + picture("7-edycja.png", w));

        const fs::path png = o_.obrazy / "8-drugie-stanowisko.png";
        s_.kodDrugiegoStanowiska = runOsProcess({o_.drugieStanowisko, "--drugie-stanowisko-sieciowe",
                                                 o_.root.string(), utf8(s_.sekcja), png.string()},
                                                true);
        if (fs::exists(png)) s_.obrazy.push_back(png);
        log("8. Drugie stanowisko " + std::string(s_.kodDrugiegoStanowiska == 3 ? "nie weszło" : "weszło") +
            " do sekcji tego kontrahenta (kod " + std::to_string(s_.kodDrugiegoStanowiska) + "): " + png.string());

        // Tab over the tax number and the country to the city, typed over.
        gui_.press(key::Tab);
        gui_.press(key::Tab);
        gui_.runUntilIdle();
        gui_.press(key::Tab);
        gui_.runUntilIdle();
        const Value city = get(w, "oMiasto");
        FocusManager::setFocus(windowOf(city));
        send(city, "ustawDana", Value(""));
        gui_.type("Sieradz");
        // OK asks whether to save the changes: yes.
        gui_.answerMessageBox(6);
        clickOk(w);
        s_.zapytanoOZapis = lastMessage() == "Czy chcesz zapisać wprowadzone zmiany?"_cp;
        s_.miastoPoZapisie = demo::bezSpacji(demo::zPliku(tablePath(), [recno] {
                                         callFunction("DbGoto", Value(recno));
                                         return callFunction("FieldGet", callFunction("FieldPos", Value("MIASTO")));
                                     }).toText());
        // The second list gets the focus: it reads its rows again, told of
        // the write by the table's change notification.
        send(main_, "aktywujOkno", second_);
        gui_.runUntilIdle();
        const Value other = get(second_, "Przegladarka");
        send(other, "ForceStable");
        const auto col = std::dynamic_pointer_cast<XbpColumn>(send(other, "GetColumn", Value(3)).asObject());
        if (col && col->DataArea) {
            const auto cells = col->DataArea->cells();
            if (auto it = cells.find(1); it != cells.end()) s_.miastoWDrugiejLiscie = demo::bezSpacji(XbpCellGroup::cellText(it->second.value));
        }
        log("9. Zapisano po pytaniu \"Czy chcesz zapisać wprowadzone zmiany?\"; druga lista pokazuje nowe miasto " +
            utf8(s_.miastoWDrugiejLiscie) + ": " + picture("9-druga-lista.png", main_));
        send(second_, "destroy");
        send(main_, "aktywujOkno", window_);
        gui_.runUntilIdle();
    }

    // The user marks three contractors with Space (the first, third and
    // fourth row) and exports the marked ones: to CSV, whose settings window
    // he confirms with F2, and to an XML spreadsheet.
    void exportList() {
        s_.plikCsv = o_.obrazy / "kontrahenci.csv";
        s_.plikXml = o_.obrazy / "kontrahenci.xml";
        std::error_code ec;
        fs::remove(s_.plikCsv, ec);
        fs::remove(s_.plikXml, ec);
        FocusManager::setFocus(windowOf(browse_));
        gui_.press(key::ctrl(key::PgUp));
        gui_.runUntilIdle();
        for (int step : {0, 2, 1}) {
            for (int i = 0; i < step; ++i) gui_.press(key::Down);
            gui_.runUntilIdle();
            gui_.press(key::Space);
            gui_.runUntilIdle();
        }
        const Value marks = get(window_, "aZaznaczenie");
        if (!marks.isArray() || marks.asArray()->size() != 3)
            raiseError(EG_ARG, "Spacja nie zaznaczyła trzech kontrahentów"_cp, "DrogaSieciowa");
        bool counted = false;
        const ArrayRef buttons = get(get(window_, "Ramka"), "Przycisk").asArray();
        for (const Value& b : buttons->items())
            counted = counted || get(b, "caption").toText() == "Usuń [3]"_cp;
        if (!counted) raiseError(EG_ARG, "Przycisk Usuń nie pokazuje liczby zaznaczonych"_cp, "DrogaSieciowa");
        for (const Value& n : marks.asArray()->items())
            s_.zaznaczoneNipy.push_back(demo::bezSpacji(demo::zPliku(tablePath(), [n] {
                                                    callFunction("DbGoto", n);
                                                    return callFunction("FieldGet", callFunction("FieldPos", Value("NIP")));
                                                }).toText()));
        log("10. Spacją zaznaczono trzech kontrahentów: " + picture("10-zaznaczeni.png", main_));
        gui_.onIdle([this] {
            log("    Eksport zaznaczonych do CSV, okno ustawień: " +
                picture("10-eksport-ustawienia.png", FocusManager::appWindow()));
            gui_.press(key::F2);
        });
        gui_.answerFileDialog(AnsiPath::fromAnsi(s_.plikCsv.string()));
        send(window_, "EksportujZaznaczone");
        gui_.answerFileDialog(AnsiPath::fromAnsi(s_.plikXml.string()));
        send(window_, "EksportujZaznaczone");
        s_.poczatekCsv = firstLine(s_.plikCsv);
        s_.poczatekXml = firstLine(s_.plikXml);
        log("    " + s_.plikCsv.string() + ": " + utf8(s_.poczatekCsv));
        log("    " + s_.plikXml.string() + ": " + s_.poczatekXml.substr(0, 100) + (s_.poczatekXml.size() > 100 ? "..." : ""));
    }

    // The user changes: the login window again, the user without the right.
    // The server and the last user stand in their lists, the keyboard is in
    // the password field: Shift+Tab takes him back to the user's line.
    void otherUser(const DrogaSieciowa::Uzytkownik& u) {
        gui_.onIdle([this] {
            takeLogin();
            gui_.press(key::ShiftTab);
        });
        gui_.onIdle([this, u] { typeOver(user_, u.nazwa, "użytkownika"); });
        gui_.onIdle([this, u] { typePassword(u.haslo); });
        Logowanie::oknoLogowania(false);
        Plan::zapomnijOpcje();
        s_.uzytkownik = Logowanie::uzytkownik();
        if (Value w = findList(); w.isObject()) send(w, "destroy");
        gui_.runUntilIdle();
        // The side menu still shows what the previous user might do: the item
        // asks the right as it is chosen.
        gui_.answerMessageBox(1);
        chooseFromMenu("Kontrahenci");
        s_.odmowaUprawnien = lastMessage().rfind("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp, 0) == 0;
        s_.listaOtwartaBezUprawnien = findList().isObject();
        log("11. " + s_.uzytkownik + " bez prawa do listy: \"" + utf8(wJednejLinii(lastMessage())) + "\"");
        send(get(main_, "oMenu"), "reload");
        gui_.runUntilIdle();
        s_.menuBezUprawnien = menuCaptions();
        log("    Menu boczne odczytane dla " + s_.uzytkownik + " nie ma już pozycji Kontrahenci: " +
            picture("11-bez-uprawnien.png", main_));
    }

    // The road is over and the person takes the program over: the login
    // window, on the real clock, for him to sign in by hand (its close box and
    // "Anuluj" end the program), then the side menu read again for whoever
    // signed in.
    void liveSession() {
        Wstazka::zbuduj(main_, menuDemo());
        log("Zaloguj się sam: " + users() + ". Zamknięcie głównego okna kończy demo.");
        Logowanie::oknoLogowania(false);
        Plan::zapomnijOpcje();
        s_.uzytkownikSesji = Logowanie::uzytkownik();
        send(get(main_, "oMenu"), "reload");
        log("Zalogowano: " + utf8(s_.uzytkownikSesji));
    }

    static std::string users() {
        std::string out;
        for (const auto& u : DrogaSieciowa::uzytkownicy()) {
            if (!out.empty()) out += ", ";
            out += std::string(u.nazwa) + " / " + u.haslo;
        }
        return out;
    }

private:
    const DrogaSieciowaOpcje& o_;
    DrogaSieciowaStan& s_;
    GuiDriver& gui_;
    Value login_, server_, user_, password_, main_, window_, browse_, second_;
};

// The road is one run of the network program in a process that may run it
// again. What its close-down leaves standing is meant for a next login in the
// same run: the last server and user offered by the login window (the keyboard
// then starts in the password field), the signed-in name the rights are asked
// for, the rights and settings tables of this root open in their work areas.
// A later road, on a root of its own, has to meet the process as it was before
// this one: those tables closed, the login and rights classes as they start,
// the network switch as it stood.
void zostawProcesJakZastany(bool wersjaSieciowa) {
    const auto failure = guarded([&] {
        KontrolaUzytkownikow::zakoncz();
        UstawieniaSerwera::zakoncz();
        KontrolaUzytkownikow::staticClass().runInitClass();
        Logowanie::staticClass().runInitClass();
        set(ClassObject("Siec"), "wersjaSieciowa", Value(wersjaSieciowa));
    });
    if (failure) reportToDefaultSink(*failure);
}

}  // namespace

// The host's data dictionary: the sample one with the contractor table as the
// register writes it and the country table of the lookup field.
void DrogaSieciowa::zainstalujSlownik() {
    auto d = std::make_shared<DataDictionary>(*DefaultHost::sampleDictionary());
    for (XdlTableDef& t : d->tables)
        if (t.name == "KLIENT") {
            t.fields.clear();
            for (const auto& f : Kontrahenci::struktura())
                t.fields.push_back({f[0], f[1][0], std::stoi(f[2]), std::stoi(f[3]), ""});
        }
    d->tables.push_back({"KRAJ", false, false, {{"KRAJ", 'C', 2, 0, ""}, {"NAZWA", 'C', 30, 0, ""}}, {{"KRAJ", "KRAJ"}}});
    DataDictionary::install(d);
}

void DrogaSieciowa::zapiszKraje() {
    const std::string path = dictionaryTablePath("KRAJ");
    xdlCreateTable(xdlTable("KRAJ"), path);
    const char* kraje[][2] = {{"AT", "Austria"},   {"BE", "Belgia"},   {"CZ", "Czechy"},   {"DE", "Niemcy"},
                              {"DK", "Dania"},     {"ES", "Hiszpania"}, {"FR", "Francja"}, {"IT", "Włochy"},
                              {"LT", "Litwa"},     {"NL", "Holandia"}, {"PL", "Polska"},   {"SE", "Szwecja"},
                              {"SK", "Słowacja"},  {"UA", "Ukraina"}};
    std::vector<std::vector<std::pair<std::string, Value>>> rows;
    for (const auto& k : kraje)
        rows.push_back({{"KRAJ", Value(k[0])}, {"NAZWA", Value(convert(k[1], CodePage::Utf8, CodePage::Cp852))}});
    dopisz(path, rows);
}

const std::vector<DrogaSieciowa::Uzytkownik>& DrogaSieciowa::uzytkownicy() {
    static const std::vector<Uzytkownik> all{
        {"admin", "kadmoria", "Anna", "Nowak", true},
        {"jan", "handel", "Jan", "Kowalski", false},
        // The other workstation's user.
        {"ewa", "drugie", "Ewa", "Wiśniewska", true},
    };
    return all;
}

int DrogaSieciowa::drugieStanowisko(const fs::path& root, const std::string& sekcja, const fs::path& png) {
    GuiDriver gui;
    demo::ustawEkran(false);
    Screen::setThemeActive(true);
    DefaultHostOptions h;
    h.root = root;
    h.dialogMessages = true;
    h.mainWindow = false;
    h.startHelpTips = false;
    DefaultHost::boot(h);
    // This workstation signs in by itself, as the road's other user.
    set(ClassObject("Siec"), "wersjaSieciowa", Value(true));
    const Uzytkownik& u = uzytkownicy().back();
    if (!Logowanie::zaloguj(false, HostName::get(), Value(u.nazwa), Value(Fill(u.haslo, 25))))
        raiseError(EG_OPEN, get(ClassObject("Logowanie"), "cBlad").toText(), "DrogaSieciowa");
    SekcjaSieciowa::staticClass().runInitClass();
    // The wait is real threads waiting in real time: the section's waiting
    // thread dispatches its events between timed waits, and under the
    // driver's clock, which only the script moves, such a wait never ran out
    // once it began. When the user's click came after it began (a busy
    // machine), nothing woke it and the entry waited for ever.
    gui.handBack();
    // The user sees the wait window and gives up waiting with "Anuluj".
    std::atomic<bool> stop{false};
    std::thread user([&] {
        for (int i = 0; i < 3000 && !stop; ++i) {
            {
                GuiGuard hold;
                const Value app = FocusManager::appWindow();
                if (app.isObject() && isDerivedFrom(app, Value("XbpDialog")) && send(app, "status").toNumber(0) == 1 &&
                    get(app, "title").toText() == "Proszę poczekać"_cp) {
                    auto dialog = std::dynamic_pointer_cast<XbpWindow>(app.asObject());
                    render::snapshot(app.asObject(), png);
                    if (auto b = gui.find(dialog, "XbpPushButton", "Anuluj")) gui.click(b);
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool entered = SekcjaSieciowa::wejdz(sekcja, true);
    stop = true;
    user.join();
    if (entered) SekcjaSieciowa::opusc(Value(sekcja));
    Logowanie::wyloguj();
    DefaultHost::closeDown();
    return entered ? 0 : 3;
}

DrogaSieciowaStan DrogaSieciowa::przejdz(const DrogaSieciowaOpcje& o) {
    const auto started = std::chrono::steady_clock::now();
    demo::sprawdzSciezki(o.root, o.drugieStanowisko, "DrogaSieciowa");
    fs::create_directories(o.obrazy);
    DrogaSieciowaStan s;
    GuiDriver gui;
    const bool screen = demo::otworzEkran(o.naEkranie);
    GuiGuard model;
    const bool wersjaSieciowa = get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false);
    demo::ustawEkran(screen);
    Screen::setThemeActive(true);
    zapiszSerwer(o.root);
    zapiszMenu(o.root);
    DefaultHostOptions h;
    h.root = o.root;
    h.dialogMessages = true;
    h.mainWindow = true;
    h.startHelpTips = false;
    h.optionsClass = "OpcjeDemo";
    h.manualClass = "InstrukcjaDemo";
    h.network = true;
    Przejscie road(o, s, gui);
    road.scriptLogin(uzytkownicy().front());
    std::optional<Error> failure = guarded([&] { DefaultHost::boot(h); });
    if (!failure)
        failure = guarded([&] {
            // The sections and the rights are read from this server's tables,
            // also when an earlier road in this process knew none.
            SekcjaSieciowa::staticClass().runInitClass();
            KontrolaUzytkownikow::zakoncz();
            KontrolaUzytkownikow::staticClass().runInitClass();
            Ikony::zapisz(o.root / "Program");
            Ikony::ustawZnaczniki(o.root / "Program");
            Droga::zapiszDrzewoOpcji(o.root);
            send(ClassObject("UstawieniaOkna"), "initClass");
            Plan::zapomnijOpcje();
            zainstalujSlownik();
            Kontrahenci::zapisz(dictionaryTablePath("KLIENT"), Kontrahenci::losuj(o.rekordy));
            zapiszKraje();
            road.mainWindow();
            road.list();
            road.newContractor();
            road.editExisting();
            road.exportList();
            road.otherUser(uzytkownicy()[1]);
        });
    road.keepMessages();
    if (!failure) {
        road.log(demo::czasDrogi("Droga sieciowa", started, false));
    }
    const bool session = !failure && (screen || o.osoba);
    if (session) {
        gui.handBack();
        if (o.osoba) o.osoba();
        failure = guarded([&] { road.liveSession(); });
    }
    if (session && !failure) {
        DefaultHost::run();
    } else {
        DefaultHost::closeDown();
    }
    zostawProcesJakZastany(wersjaSieciowa);
    if (failure) raise(*failure);
    return s;
}

}  // namespace kad
