// Boot, main loop and close-down of the default host.
#include "outside/host/DefaultHost.h"

#include <fstream>
#include <mutex>

#include "outside/host/HostInterface.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Screen.h"
#include "platform/os/RegistryStore.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

// The options of the latest boot. boot overwrites this one object, and the variables, the start-up
// duties, the close-down and the fakes read it by reference.
DefaultHostOptions& current() {
    static DefaultHostOptions o;
    return o;
}

// NIL until startUp makes the help tips with the main window, and NIL again once closeDown has
// begun to stop them.
Value& helpTipThread() {
    static Value t;
    return t;
}

fs::path programFolderOf(const DefaultHostOptions& o) { return o.programFolder.value_or(o.root / "Program"); }

// create_directories accepts folders that already exist, so a boot over a used root keeps its
// contents. The years 2023 and 2024 give "Dane/2023" and "Dane/2024".
void makeFolders(const DefaultHostOptions& o) {
    const fs::path program = programFolderOf(o);
    for (const char* sub : {"Biblioteki/System", "Biblioteki/Archiwizacja", "Biblioteki/Grafika",
                            "Biblioteki/Narzedzia/v4.0", "Raporty"})
        fs::create_directories(program / sub);
    for (const char* sub : {"Definicje", "Menu", "Formularze"}) fs::create_directories(o.root / "Kadmoria" / sub);
    fs::create_directories(o.root / "Dane" / "Tabele");
    for (int y : o.years) fs::create_directories(o.root / "Dane" / std::to_string(y));
    fs::create_directories(o.root / "Dane" / "Firma");
    fs::create_directories(o.root / "Uzytkownik");
}

// The sample side menu: a file of the core folder's "Menu" folder, written
// only when the folder holds none, so a menu of the user's own stays.
void writeSampleMenu(const DefaultHostOptions& o) {
    const fs::path file = o.root / "Kadmoria" / "Menu" / "Menu.xml";
    if (fs::exists(file)) return;
    std::ofstream out(file, std::ios::binary);
    out << R"x(<?xml version="1.0" encoding="UTF-8"?>
<Menu>
  <Item name="Sprzedaż">
    <Item name="Faktury" function="Powiadomienie('Faktury')" icon="2"/>
    <Item name="Paragony" function="Powiadomienie('Paragony')" icon="3"/>
    <Item name="Kontrahenci" function="Powiadomienie('Kontrahenci')"/>
  </Item>
  <Item name="Magazyn">
    <Item name="Towary" function="Powiadomienie('Towary')" icon="4"/>
    <Item name="Dokumenty">
      <Item name="Przyjęcia" function="Powiadomienie('Przyjęcia')" icon="5"/>
      <Item name="Wydania" function="Powiadomienie('Wydania')" icon="6"/>
    </Item>
  </Item>
</Menu>
)x";
}

// The host's toolbar and menu pictures ("Biblioteki\Grafika\Tabrelo.dll"):
// 16-pixel round marks of a colour each, on the bitmaps' transparent colour,
// as 24-bit BMP files; a picture already there stays.
void writeMenuPictures(const fs::path& program) {
    const fs::path folder = program / "Biblioteki" / "Grafika" / "Tabrelo";
    fs::create_directories(folder);
    // Only the low 24 bits are kept, since a pixel is written as three bytes.
    const uint32_t key = Screen::rgbOf(4) & 0xFFFFFF;
    const uint32_t colours[] = {0x606060, 0x2E7D32, 0x1565C0, 0xC62828, 0x6A1B9A, 0xEF6C00};
    constexpr int kSide = 16;
    // A BMP row must fill a multiple of four bytes. 16 pixels of 3 bytes make 48, so no padding is
    // written; a side that is not a multiple of four would need some.
    constexpr int kRow = kSide * 3;
    for (int id = 1; id <= 6; ++id) {
        const fs::path file = folder / (std::to_string(id) + ".bmp");
        if (fs::exists(file)) continue;
        // 14 bytes of file header and 40 of info header come before the pixels: 54 + 48 * 16 = 822
        // bytes. The zero fill already gives the header fields not set below their value, among
        // them the one that says the pixels are uncompressed.
        std::string bmp(54 + kRow * kSide, '\0');
        // Writes a number low byte first, as BMP wants it, whatever the machine's own byte order.
        // The file size 822 (0x336) becomes 36 03 00 00.
        auto put = [&](std::size_t at, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put(2, static_cast<uint32_t>(bmp.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, kSide, 4);
        put(22, kSide, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, static_cast<uint32_t>(kRow * kSide), 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The centre lies between pixels 7 and 8, which makes the mark symmetrical. BMP
                // stores its rows bottom up, and thanks to the symmetry that needs no handling
                // here.
                const double dx = x - 7.5, dy = y - 7.5;
                const double r2 = dx * dx + dy * dy;
                // Squared distance picks the colour: below 30 the mark's own, from 30 to 42 a dark
                // rim, beyond that the transparent key. Pixel (7,7) has 0.5 and is filled, (2,7)
                // has 30.5 and is rim, (0,0) has 112.5 and is transparent.
                const uint32_t c = r2 <= 42 ? (r2 >= 30 ? 0x202020 : colours[id - 1]) : key;
                // Low byte first gives blue, green, red, the order of a 24-bit BMP: 0x2E7D32 is
                // stored as 32 7D 2E.
                put(54 + static_cast<std::size_t>(y * kRow + x * 3), c, 3);
            }
        std::ofstream(file, std::ios::binary) << bmp;
    }
}

// Sends when the class exists; the library's own classes may not all be there.
Value sendIfClass(std::string_view cls, std::string_view msg, Args args = {}) {
    if (!ClassInfo::find(cls)) return {};
    Value out;
    // An error goes to the default sink and the answer stays NIL, so one failing duty does not
    // stop the duties after it.
    if (auto e = guarded([&] { out = send(ClassObject(cls), msg, args); })) reportToDefaultSink(*e);
    return out;
}

// The assigning counterpart of sendIfClass: an absent class is passed over, and an error is
// reported without stopping the caller.
void setIfClass(std::string_view cls, std::string_view member, const Value& v) {
    if (!ClassInfo::find(cls)) return;
    if (auto e = guarded([&] { set(ClassObject(cls), member, v); })) reportToDefaultSink(*e);
}

XdlField field(const char* name, char type, int length, int decimals = 0) { return {name, type, length, decimals, ""}; }

// A table below the root data folder's "Serwer", opened there by path.
XdlTableDef serverTable(const char* name, std::vector<XdlField> fields, std::vector<XdlOrder> orders) {
    XdlTableDef t{name, false, false, std::move(fields), std::move(orders)};
    t.folder = "Serwer";
    return t;
}

}  // namespace

const DefaultHostOptions& DefaultHost::options() { return current(); }

Value DefaultHost::helpTips() { return helpTipThread(); }

std::shared_ptr<const DataDictionary> DefaultHost::sampleDictionary() {
    auto d = std::make_shared<DataDictionary>();
    d->name = "QV";
    // An order pairs its key expression with the fields it is built from. DTOS turns a date into
    // YYYYMMDD text, so "DTOS(DATA)+NUMER" sorts invoices by day and, within a day, by number.
    d->tables = {
        {"KLIENT", false, true,
         {field("NAZWA", 'C', 40), field("NIP", 'C', 13), field("MIASTO", 'C', 30)},
         {{"NAZWA", "NAZWA"}, {"NIP", "NIP"}}},
        {"FAKTURY", true, false,
         {field("NUMER", 'C', 20), field("DATA", 'D', 8), field("KLIENT", 'C', 40), field("WARTOSC", 'N', 12, 2)},
         {{"NUMER", "NUMER"}, {"DTOS(DATA)+NUMER", "DATA, NUMER"}}},
        {"ZAMOWD", true, false,
         {field("NUMER", 'C', 20), field("DATA", 'D', 8), field("KLIENT", 'C', 40)},
         {{"NUMER", "NUMER"}, {"KLIENT", "KLIENT"}}},
        {"FIRMA", false, false, {field("NAZWA", 'C', 40), field("NIP", 'C', 13)}, {{"NAZWA", "NAZWA"}}},
        {"SEKW", false, true, {field("NAZWA", 'C', 20), field("NUMER", 'N', 10)}, {{"NAZWA", "NAZWA"}}},
        serverTable("SERWER", {field("NAZWA", 'C', 50), field("WARTOSC", 'C', 100), field("WARTOSC_EX", 'M', 10)},
                    {{"NAZWA", "NAZWA"}}),
        serverTable("SEKCJE",
                    {field("SEKCJA", 'C', 100), field("ILOSC", 'N', 5), field("TIMESTAMP", 'C', 8), field("STACJA", 'C', 50)},
                    {{"SEKCJA", "SEKCJA"}}),
        serverTable("SEKCJA", {field("BLOKADA", 'C', 1)}, {{"BLOKADA", "BLOKADA"}}),
        serverTable("KUZYTKOWNIKOW", {field("UZYTK", 'C', 25), field("FUNKCJA", 'C', 100), field("DOSTEP", 'C', 1)},
                    {{"UZYTK+FUNKCJA", "UZYTK, FUNKCJA"}}),
        serverTable("KUZYTKOWNIKA", {field("BLOKADA", 'C', 1)}, {{"BLOKADA", "BLOKADA"}}),
        serverTable("KGRUP", {field("GRUPA", 'C', 25), field("FUNKCJA", 'C', 100), field("DOSTEP", 'C', 1)},
                    {{"GRUPA+FUNKCJA", "GRUPA, FUNKCJA"}}),
        // The login's tables; on a server they lie in its share's "Dane\Serwer".
        serverTable("UZYTK",
                    {field("UZYTK", 'C', 25), field("HASLO", 'C', 25), field("STAN", 'C', 1), field("STACJA", 'C', 50),
                     field("IMIE", 'C', 30), field("NAZWISKO", 'C', 40), field("GRUPA", 'C', 25), field("DOSTEP", 'C', 1)},
                    {{"UZYTK", "UZYTK"}}),
        serverTable("GRUPA", {field("GRUPA", 'C', 25), field("NAZWA", 'C', 40), field("DOSTEP", 'C', 1)},
                    {{"GRUPA", "GRUPA"}}),
    };
    return d;
}

void DefaultHost::boot(const DefaultHostOptions& options) {
    // Checked before anything is stored or created, so a refused root leaves no trace. A relative
    // root would depend on the working folder of the moment.
    if (options.root.empty() || !options.root.is_absolute()) raiseError(EG_ARG, "the host needs an absolute root");
    Registrations::check();  // a name registered twice fails the start, naming both places
    // Stored before the steps below, because setVariables, startUp and the fakes read the options
    // from here and not from the parameter.
    current() = options;
    makeFolders(options);
    writeSampleMenu(options);
    // A program folder named by the host (an installed one) is only read:
    // the sample pictures go only into the root's own.
    if (!options.programFolder) writeMenuPictures(programFolderOf(options));
    PytaniaIPowiadomienia::setStoreFile(options.root / "Uzytkownik" / "PytaniaIPowiadomienia.dat");
    RegistryStore::load(options.root / "Rejestr.ini");  // absent in a fresh root: an empty registry
    if (options.dialogMessages) setMessageHandler(dialogMessageHandler);
    // The fakes must be registered before setVariables, which looks up classes such as "Aplikacja"
    // and "HostFirma" by name and would otherwise leave their variables NIL. startUp comes last
    // because it reads those variables.
    registerFakes();
    DataDictionary::install(sampleDictionary());
    setVariables();
    startUp();
}

void DefaultHost::setVariables() {
    const DefaultHostOptions& o = current();
    // The program folder is set without a closing backslash, while the three folders after it
    // carry one. Code that appends a file name has to follow the form of the variable it uses.
    Publics::set(host::kKatalogProgramu, Value(fromOsPath(programFolderOf(o))));
    Publics::set(host::kKatalogKadmoria, Value(fromOsPath(o.root / "Kadmoria") + "\\"));
    Publics::set(host::kKatalogKorzenia, Value(fromOsPath(o.root / "Dane") + "\\"));
    Publics::set(host::kKatalogDanych, Value(fromOsPath(o.root / "Dane" / "Firma") + "\\"));
    Publics::set("NazwaProgramu", Value("Kadmoria"));
    // The support contacts a wizard's footer shows.
    Publics::set("KreatorWsparcieTelefon", Value("Pomoc techniczna: 12 345 67 89 (pn-pt 8-16)"));
    Publics::set("KreatorWsparcieWWW", Value("www.example.com"));
    Publics::set("KreatorWsparcieEmail", Value("pomoc@firma.pl"));
    // Declared without a value here; startUp fills it once the main window object exists. With
    // mainWindow off it stays without one, which is why closeDown tests for an object.
    Publics::declare("GOkno");
    Publics::set("MiesiacE",
                 Value(makeArray({"Styczeń"_cp, "Luty"_cp, "Marzec"_cp, "Kwiecień"_cp, "Maj"_cp, "Czerwiec"_cp,
                                  "Lipiec"_cp, "Sierpień"_cp, "Wrzesień"_cp, "Październik"_cp, "Listopad"_cp,
                                  "Grudzień"_cp})));
    const Date today = Today();
    Publics::set("MiesiacKsiegowy", Value(today.month()));
    // Takes the last of the years, which are listed in ascending order: {2023, 2024} gives 2024.
    // Without any years it is today's year. The accounting month above is today's month in both
    // cases.
    Publics::set("RokKsiegowy", Value(o.years.empty() ? today.year() : o.years.back()));
    Publics::set("Ryczalt", Value(false));
    Publics::set("RejestryNVat", Value(false));
    Publics::set("FormSposobRozliczaniaPodatkuDochodowego", Value(0));
    Publics::set("FormMaxMiesiac", Value(12));
    Publics::set("Kwartaly", Value(makeArray({"I kwartał"_cp, "II kwartał"_cp, "III kwartał"_cp, "IV kwartał"_cp})));
    Publics::set("POLOWY_ROKU", Value(makeArray({"I półrocze"_cp, "II półrocze"_cp})));
    Publics::set("gFirma", Value("0001"));
    Publics::set("FirmaPelna", Value("Przykładowa Firma Handlowa Sp. z o.o."_cp));
    Publics::set("MagazynIMPP", Value(2));
    Publics::set("XbpBitmapYes", Value(1));
    Publics::set("XbpBitmapNo", Value(2));
    Publics::set("XbpBitmapCross", Value(3));
    // Each variable gets a new instance of its class. The manual's class name is a pointer into
    // the stored options, which outlive this table.
    const std::pair<const char*, const char*> objects[] = {
        {"oApp", "Aplikacja"},           {"oFirma", "HostFirma"}, {"oUzytkownik", "HostUzytkownik"},
        {"oUstawieniaFirmy", "HostUstawieniaFirmy"}, {"oDruk", "HostDruk"}, {"oInstrukcja", o.manualClass.c_str()}};
    for (const auto& [name, cls] : objects) {
        // A class that is not registered leaves its variable NIL instead of failing the boot, so
        // readers have to test for an object, as startUp does with oApp.
        const ClassInfo* info = ClassInfo::find(cls);
        Publics::set(name, info ? Value(info->create()) : Value());
    }
    // The object is only created here. Its saved settings are read later, when startUp sends it
    // "wczytaj".
    const ClassInfo* options = ClassInfo::find(o.optionsClass);
    const Value opcje = options ? Value(options->create()) : Value();
    Publics::set("Opcje", opcje);
}

void DefaultHost::startUp() {
    setIfClass("Diagnostyka", "wlaczona", Value(false));
    sendIfClass("Kadmor", "new");
    setIfClass("Siec", "wersjaSieciowa", Value(current().network));
    // Step 3, before any login: the protected data are unpacked while the
    // loading window stands (the password prompt sits in it).
    const Value app = Publics::get("oApp");
    // While this flag is true, the application's oknoLadowania makes and returns the loading
    // window; otherwise it answers NIL. So it has to be set before the unpacking below, and
    // endLoading takes it back.
    if (app.isObject()) set(app, "trwaLadowanie", Value(true));
    sendIfClass("PoziomZabezpieczen", "inicjalizacja");
    // No SQL database: a blank manager, so that every table is a DBF table.
    if (!Publics::get("oSqlManager").isObject()) Publics::set("oSqlManager", sendIfClass("SqlManager", "new"));
    // Set before the options are loaded below, so a limit that the options file brings replaces
    // this one and is not overwritten by it.
    if (auto e = guarded([&] { set(callFunction("PulaZbiorow"), "nMax", Value(current().tablePool)); }))
        reportToDefaultSink(*e);
    if (Value opcje = Publics::get("Opcje"); opcje.isObject())
        if (auto e = guarded([&] { send(opcje, "wczytaj"); })) reportToDefaultSink(*e);
    refreshLabelPrinter();
    setIfClass("SkrotyKlawiszowe", "wlaczone", Value(true));
    // The loading window goes before the login or the main window comes up.
    endLoading();
    XbpThemeAppProperties(true);
    // Step 4: the network version signs the user in before the main window.
    // A login window left by an error signed nobody in: the main window would
    // answer the rights of whoever signed in last, so the program ends as its
    // Anuluj ends it.
    if (current().network)
        if (auto e = guarded([] { send(ClassObject("Logowanie"), "oknoLogowania", Value(false)); })) {
            reportToDefaultSink(*e);
            AppQuit(1);
            return;
        }
    // Without a main window the help tips are not started either, whatever startHelpTips says.
    if (!current().mainWindow) return;
    // Steps 5 and 6: the main window, then the help tips once it shows.
    if (auto e = guarded([&] {
            const Value main = send(ClassObject("HostGlowneOkno"), "new");
            // Published before "create", so code that runs during the creation already finds the
            // window. If the creation fails, closeDown still finds the object and sends it
            // "destroy".
            Publics::set("GOkno", main);
            send(main, "create");
        }))
        reportToDefaultSink(*e);
    if (current().startHelpTips)
        if (auto e = guarded([&] {
                // Kept before the start, so closeDown can stop the object even when "start" raises
                // an error.
                helpTipThread() = send(ClassObject("SystemPomocy"), "new");
                send(helpTipThread(), "start");
            }))
            reportToDefaultSink(*e);
}

void DefaultHost::refreshLabelPrinter() {
    const Value printer = ClassObject("ZplPrinter");
    // Asks the printer class whether it is configured and stores the answer in the class itself.
    // If the question raises an error, the assignment never takes place and the former value
    // stays.
    if (auto e = guarded([&] { set(printer, "skonfigurowana", send(printer, "czySkonfigurowana")); }))
        reportToDefaultSink(*e);
}

void DefaultHost::run() {
    for (;;) {
        const AppEventResult r = AppEvent(0);
        // The exit event is not dispatched: it ends the loop, and the close-down runs on this same
        // thread.
        if (r.code == host::kExit) break;
        dispatchLikeHost(r);
    }
    closeDown();
}

void DefaultHost::closeDown() {
    if (Value tips = helpTipThread(); tips.isObject()) {
        // Cleared first, so a second closeDown does not stop the tips again and helpTips answers
        // NIL from here on.
        helpTipThread() = Value();
        if (auto e = guarded([&] {
                // The request has to come before the wait: it asks the thread to end, and
                // synchronize then waits for that with a limit, so tips that do not react cannot
                // hold up the close-down for good.
                send(tips, "requestStop");
                send(tips, "synchronize", Value(500));
            }))
            reportToDefaultSink(*e);
    }
    // The window goes only after the help tips were told to stop, so that their thread is not left
    // working on a window being destroyed.
    if (Value gokno = Publics::get("GOkno"); gokno.isObject())
        if (auto e = guarded([&] { send(gokno, "destroy"); })) reportToDefaultSink(*e);
    // Each of these duties catches its own errors, so a failure in one still lets the others run,
    // the logout included.
    sendIfClass("UstawieniaOkna", "zakoncz");
    sendIfClass("SekcjaSieciowa", "zakoncz");
    sendIfClass("PoziomZabezpieczen", "deinicjalizacja");
    sendIfClass("Diagnostyka", "zakoncz");
    if (current().network) sendIfClass("Logowanie", "wyloguj");
    // Last: every duty above may still check a right or read a server setting.
    sendIfClass("KontrolaUzytkownikow", "zakoncz");
    sendIfClass("UstawieniaSerwera", "zakoncz");
}

}  // namespace kad
