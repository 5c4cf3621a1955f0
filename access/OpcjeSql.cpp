// OpcjeSql: the SQL manager is reached by its class name, so the settings, the
// window and the tools work with whatever manager the sibling library gives.
// The default password of a new connection is an installation setting and
// never appears in a message or a trace. The window and its fields are the
// system's own classes, built by name; blocks stored on the window's parts
// hold those parts weakly, so a closed window frees itself. Typed database
// names, logins and passwords reach the server only as arguments of the
// manager's creation calls, which check them.
#include "access/OpcjeSql.h"

#include "access/DialogParts.h"
#include "access/Instalacja.h"
#include "core/Ustawienia.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

constexpr const char* kBrak = "Brak";
constexpr const char* kCrLf = "\r\n";

// The field array of the settings window, 1-based as the system counts.
enum Pole { kSterownik = 1, kSerwer, kBaza, kUwierzytelnianie, kUzytkownik, kHaslo, kStronicowanie, kMinimum };
// The button array.
enum Przycisk { kUtworzBaze = 1, kUtworzUzytkownika, kOk, kTest, kZapora, kAnuluj };

using dialog::action;
using dialog::make;
using dialog::WeakPart;

Value manager() { return Publics::get("oSqlManager"); }

Value item(const Value& list, int n) {
    if (!list.isArray() || n < 1 || static_cast<std::size_t>(n) > list.asArray()->size()) return {};
    return list.asArray()->get(n);
}

// What the tools read of the fields: the driver and the server as shown, the
// others as their values; texts without blanks at their ends.
struct Wpis {
    std::string driverShown, driver, server, database, user, password;
    bool paging = false;
    double minimum = 0;
};

std::string trimmed(const Value& v) { return AllTrim(v.toText()); }

Wpis read(const Value& fields) {
    Wpis w;
    w.driverShown = send(item(fields, kSterownik), "pobierzZawartosc").toText();
    w.driver = AllTrim(w.driverShown);
    w.server = trimmed(send(item(fields, kSerwer), "pobierzZawartosc"));
    w.database = trimmed(send(item(fields, kBaza), "pobierzDana"));
    w.user = trimmed(send(item(fields, kUzytkownik), "pobierzDana"));
    w.password = trimmed(send(item(fields, kHaslo), "pobierzDana"));
    w.paging = send(item(fields, kStronicowanie), "pobierzDana").toLogical(false);
    w.minimum = send(item(fields, kMinimum), "pobierzDana").toNumber(0);
    return w;
}

Value allTables() {
    const Value t = get(ClassObject("SqlManager"), "allTables");
    return t.isArray() ? t : Value(makeArray());
}

Value newManager(const std::string& driver, const std::string& server, const std::string& database,
                 const std::string& user, const std::string& password, const Value& tables, bool paging, double minimum) {
    return make("SqlManager", {Value(driver), Value(server), Value(database), Value(user), Value(password), tables,
                               Value(paging), Value(minimum)});
}

// The wait window of a tool, closed when the tool returns, also on an error.
class WaitWindow {
public:
    explicit WaitWindow(const std::string& text) : window_(make("OknoOczekiwania", {Value(text)})) {}
    ~WaitWindow() {
        if (window_.isObject()) guarded([&] { send(window_, "destroy"); });
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    Value window_;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The manager in use for the creation calls; a blank one when none is set.
Value managerForCreation() {
    const Value m = manager();
    if (m.isObject()) return m;
    return newManager("", "", "", "", "", Value(makeArray()), false, 0);
}

// ---- the window's parts, held weakly by the blocks stored on them

class WeakList {
public:
    explicit WeakList(const Value& list) {
        if (!list.isArray()) return;
        for (const Value& v : list.asArray()->items()) parts_.push_back(v.isObject() ? v.asObject() : nullptr);
    }
    Value get() const {
        ArrayRef out = makeArray();
        for (const auto& p : parts_) {
            const ObjectRef o = p.lock();
            out->add(o ? Value(o) : Value());
        }
        return Value(out);
    }

private:
    std::vector<std::weak_ptr<Object>> parts_;
};


void enable(const Value& part, bool on) {
    if (part.isObject()) send(part, on ? "enable" : "disable");
}

bool isBrak(const Value& fields) { return send(item(fields, kSterownik), "pobierzZawartosc").toText() == kBrak; }

void authenticationRule(const Value& fields, const Value& buttons) {
    const Value box = item(fields, kUwierzytelnianie);
    const bool off = send(box, "pobierzDana").toLogical(false) || !send(box, "isEnabled").toLogical(true);
    for (int f : {kUzytkownik, kHaslo}) {
        enable(item(fields, f), !off);
        if (off) send(item(fields, f), "ustawDana", Value(""));
    }
    enable(item(buttons, kUtworzUzytkownika), !off);
}

void driverRule(const Value& fields, const Value& buttons) {
    const bool on = !isBrak(fields);
    for (int f : {kSerwer, kBaza, kUzytkownik, kHaslo, kUwierzytelnianie, kStronicowanie, kMinimum}) enable(item(fields, f), on);
    for (int b : {kTest, kUtworzBaze, kUtworzUzytkownika}) enable(item(buttons, b), on);
    if (on) authenticationRule(fields, buttons);
}

const char* const kSterowniki[] = {"Brak", "SQL Server Native Client 10.0", "SQL Server Native Client 11.0",
                                   "ODBC Driver 11 for SQL Server", "ODBC Driver 13 for SQL Server",
                                   "ODBC Driver 17 for SQL Server"};

Value field(const char* cls, Args args, const Value& help, const std::function<void(const Value&)>& before = {}) {
    const Value f = make(cls, std::move(args));
    if (before) before(f);
    send(f, "create", help);
    return f;
}

Value button(const Value& parent, double x, double y, const std::string& caption, int icon, const Value& help) {
    const Value b = make("PrzyciskZIkona", {parent, pairOf(x, y), pairOf(100, 25), Value(caption), Value(icon)});
    set(b, "helplink", make("Pomoc", {help}));
    return b;
}

void close(const Value& window) {
    if (window.isObject()) send(window, "destroy");
}

void focus(const Value& part) {
    if (part.isObject()) callFunction("SetAppFocus", part);
}

// Names of `from` that `in` lacks, in the order of `from`; compared exactly.
Value missingFrom(const Value& from, const Value& in) {
    ArrayRef out = makeArray();
    const std::vector<Value> have = in.isArray() ? in.asArray()->items() : std::vector<Value>{};
    if (!from.isArray()) return Value(out);
    for (const Value& v : from.asArray()->items()) {
        const bool found = std::any_of(have.begin(), have.end(), [&](const Value& h) { return h.toText() == v.toText(); });
        if (!found) out->add(v);
    }
    return Value(out);
}

Value copyOf(const Value& list) {
    ArrayRef out = makeArray();
    if (list.isArray())
        for (const Value& v : list.asArray()->items()) out->add(v);
    return Value(out);
}

// One direction of the migration, run with the dictionary "QV" selected;
// "" when it went through, else the manager's reason.
std::string migrate(const char* method, const Value& tables) {
    std::string why;
    const Value moved = [&] {
        Value result;
        std::optional<Error> failure = guarded([&] {
            result = callFunction("XdlWith", Value("QV"), Value(makeBlock([&](Args&) {
                                      return send(manager(), method, Value(), tables);
                                  })));
        });
        if (failure) why = failure->description;
        return result;
    }();
    if (!why.empty()) return why;
    if (moved.toLogical(false)) return {};
    why = get(manager(), "cError").toText();
    return why.empty() ? std::string("Nie udało się przenieść danych"_cp) : why;
}

bool stillContinue(const std::string& first, const std::string& why) {
    return Pytanie(first + kCrLf + why + kCrLf + kCrLf + "Czy mimo to chcesz kontynuować?"_cp);
}

}  // namespace

OpcjeSql::OpcjeSql() : Tables(makeArray()) {}

void OpcjeSql::Reset() {
    Driver.clear();
    Server.clear();
    Database = "qv";
    User = "qv";
    Password = Instalacja::domyslneHasloSql();
    Paging = true;
    MinSeek = 0;
    Tables = Value(makeArray());
}

void OpcjeSql::wczytaj() {
    const std::string path = Ustawienia::plik("SqlDb.xml");
    const Value doc = make("XMLDocument", {});
    Reset();
    if (!FExists(path)) return;
    send(doc, "load", Value(path));
    const Value root = send(doc, "selectSingleNode", Value("/SqlDb"));
    if (!root.isObject()) return;
    const auto attribute = [&](const char* name) { return send(root, "getAtribute", Value(name)).toText(); };
    Server = attribute("server");
    Database = attribute("database");
    Driver = attribute("driver");
    User = attribute("user");
    Password = attribute("password");
    Paging = attribute("paging") == "true";
    MinSeek = Val(attribute("minSeek"));
    ArrayRef tables = makeArray();
    Tables = Value(tables);
    if (Driver.empty()) return;
    const Value list = send(doc, "select", Value("/SqlDb/Tables/Table"));
    if (!list.isArray()) return;
    for (const Value& t : list.asArray()->items()) tables->add(Value(Upper852(send(t, "getAtribute", Value("name")).toText())));
}

void OpcjeSql::zapisz() const {
    send(newManager(Driver, Server, Database, User, Password, Tables, Paging, MinSeek), "save");
}

// ---- the server tools

void OpcjeSql::test(const Value& fields) {
    WorkAreaSet& areas = WorkAreaSet::current();
    const int selected = areas.selectedNumber();
    const Value kept = manager();
    if (isBrak(fields)) {
        Niepowodzenie("Nie wybrano sterownika SQL"_cp);
        return;
    }
    const Wpis w = read(fields);
    const Value tables = allTables();
    std::string error, result;
    Value tester;
    {
        WaitWindow wait("Trwa testowanie połączenia z bazą danych SQL"_cp);
        if (kept.isObject()) send(kept, "disconnect");
        tester = newManager(w.driver, w.server, w.database, w.user, w.password, tables, w.paging, w.minimum);
        error = send(tester, "connect", Value(true)).toText();
        if (error.empty()) {
            for (const Value& name : tables.asArray()->items()) {
                Publics::set("oSqlManager", tester);
                set(tester, "forceSQL", Value(true));
                int n = -1;
                std::optional<Error> failure =
                    guarded([&] { n = static_cast<int>(callFunction("OtworzZbior", name).toNumber(-1)); });
                // The table layer reports a failed open with -1 as often as with an error.
                if (failure || n < 0)
                    error += "Nie można było odczytać danych z tabeli "_cp + quoted(name.toText()) +
                             ". Sprawdź czy użytkownik posiada odpowiednie uprawnienia."_cp + kCrLf;
                set(tester, "forceSQL", Value(false));
                if (n > 0) callFunction("ZamknijZbior");
                Publics::set("oSqlManager", kept);
                result = "Otworzono połączenie do bazy danych SQL oraz przetestowano odczyt tabel."_cp;
            }
        }
        if (!error.empty()) Niepowodzenie(error);
        else if (!result.empty()) Powiadomienie(result);
        else Niepowodzenie("Nie ustalono wyniku testu"_cp);
        send(tester, "disconnect");
    }
    areas.select(selected);
}

void OpcjeSql::utworzBazeDanych(const Value& fields) {
    const Value tables = allTables();
    const Wpis w = read(fields);
    if (w.driverShown == kBrak) return Niepowodzenie("Nie wybrano sterownika ODBC"_cp);
    if (w.database.empty()) return Niepowodzenie("Nie wprowadzono nazwy bazy danych"_cp);
    if (!Pytanie("Czy na pewno chcesz utworzyć bazę danych "_cp + quoted(w.database) + " na serwerze " + quoted(w.server) + "?"))
        return;
    WaitWindow wait("Trwa tworzenie bazy danych SQL"_cp);
    send(managerForCreation(), "CreateDatabase", Value(w.driver), Value(w.server), Value(w.database), tables, Value(false));
}

void OpcjeSql::utworzUzytkownika(const Value& fields) {
    const Wpis w = read(fields);
    const Value tables = allTables();
    if (w.driverShown == kBrak) return Niepowodzenie("Nie wybrano sterownika ODBC"_cp);
    if (w.database.empty()) return Niepowodzenie("Nie wprowadzono nazwy bazy danych"_cp);
    if (w.user.empty()) return Niepowodzenie("Nie wprowadzono nazwy użytkownika"_cp);
    if (w.password.empty()) return Niepowodzenie("Nie wprowadzono hasła użytkownika"_cp);
    if (!Pytanie("Czy na pewno chcesz utworzyć użytkownika "_cp + quoted(w.user) + " dla bazy danych " + quoted(w.database) +
                 " na serwerze " + quoted(w.server) + "?"))
        return;
    WaitWindow wait("Trwa tworzenie użytkownika bazy danych SQL"_cp);
    send(managerForCreation(), "CreateLoginAndUser", Value(w.driver), Value(w.server), Value(w.database), Value(w.user),
         Value(w.password), tables);
}

bool OpcjeSql::konfigurujSerwerSQL() {
    const std::string windows = GetEnv("WINDIR");
    for (int version = 19; version >= 10; --version) {
        const std::string file = "SQLServerManager" + std::to_string(version) + ".msc";
        const std::string system32 = windows + "/System32/" + file;
        if (FExists(system32)) {
            Uruchom("mmc.exe", "/32 " + quoted(system32));
            return true;
        }
        const std::string wow64 = windows + "/SysWOW64/" + file;
        if (FExists(wow64)) {
            Uruchom(windows + "/SysWOW64/mmc.exe", "/32 " + quoted(wow64));
            return true;
        }
    }
    Niepowodzenie("Nie można otworzyć konsoli konfiguracji serwera Microsoft SQL Server (SQLServerManagerXX.msc)"_cp);
    return false;
}

void OpcjeSql::konfigurujZaporeSieciowa() {
    if (!Pytanie("Program skonfiguruje standardowe wyjątki dla serwera SQL"_cp + kCrLf + kCrLf +
                 "Otworzony port przychodzący TCP 1433"_cp + kCrLf + "Otworzony port przychodzący UDP 1434"_cp + kCrLf +
                 kCrLf + "Czy chcesz skonfigurować automatycznie wyjątek dla zapory sieciowej?"_cp))
        return;
    const std::string script =
        std::string("netsh advfirewall firewall add rule name=\"SQLPort\" dir=in action=allow protocol=TCP localport=1433") +
        kCrLf + "netsh advfirewall firewall add rule name=\"SQLBrowserPort\" dir=in action=allow protocol=UDP localport=1434";
    const std::string folder = Publics::get("KatalogKadmoria").toText();
    if (!DirExists(folder + "Rejestr")) MakeDir(folder + "Rejestr");
    const std::string path = folder + "Rejestr\\ZaporaSieciowa.cmd";
    // Only a script that was written and started can have set the rules.
    if (!atomicWrite(path, script) || !Uruchom(path)) {
        Niepowodzenie("Nie udało się skonfigurować zapory sieciowej."_cp);
        return;
    }
    Powiadomienie("Zakończono konfigurowanie zapory sieciowej. Szczegółowy skrypt konfiguracji możesz zobaczyć w "_cp + folder +
                  "/Rejestr/ZaporaSieciowa.cmd");
}

// ---- the settings window

Value OpcjeSql::edytuj() {
    const Value mainWindow = Publics::get("GOkno");
    if (mainWindow.isObject() && send(mainWindow, "IloscOkien").toNumber(0) > 0) {
        if (!Pytanie("Przed edycją opcji bazy danych SQL należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?"_cp))
            return {};
        send(mainWindow, "ZamknijOkna");
    }
    const Value window = make("OknoModalne", {pairOf(480, 290), Value("Opcje bazy danych SQL")});
    set(window, "close", Value(action([w = WeakPart(window)] {
            if (const Value win = w.get(); win.isObject()) send(win, "destroy");
        })));
    send(window, "create");
    const Value area = get(window, "drawingArea");
    ArrayRef fields = makeArray(), buttons = makeArray();

    make("Napis", {area, pairOf(10, 265), Value("Sterownik ODBC")});
    const Value driver = field("PoleZwijane", {area, pairOf(150, 85), pairOf(320, 200)}, Value(1706));
    for (const char* name : kSterowniki) send(driver, "addItem", Value(name));
    send(driver, "ustawDana", Value(4));
    fields->add(driver);

    make("Napis", {area, pairOf(10, 235), Value("Nazwa serwera")});
    const Value server = field("PoleZwijane", {area, pairOf(150, 55), pairOf(320, 200)}, Value(1707),
                               [](const Value& f) { set(f, "type", Value(2)); });
    const std::string host = NetName();
    const std::vector<std::string> instances =
        QueryRegistryEntries(Value("HKEY_LOCAL_MACHINE"), "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL");
    for (const std::string& name : instances) send(server, "addItem", Value(name == "MSSQLSERVER" ? host : host + "\\" + name));
    if (!instances.empty()) send(server, "ustawDana", Value(1));
    fields->add(server);

    make("Napis", {area, pairOf(10, 205), Value("Baza danych")});
    fields->add(field("PoleTekstowe", {area, pairOf(150, 205), pairOf(210, 20), Value(20)}, Value(1708)));
    buttons->add(button(area, 370, 203, "Utwórz"_cp, 153, Value(1715)));
    fields->add(field("PoleZaznaczenia", {area, pairOf(10, 175), Value("Zintegrowane uwierzytelnianie Windows")},
                      Value("Zaznacz jeżeli chcesz połączyć się z bazą danych bez podawania hasła"_cp)));
    make("Napis", {area, pairOf(10, 145), Value("Nazwa użytkownika"_cp)});
    fields->add(field("PoleTekstowe", {area, pairOf(150, 145), pairOf(210, 20), Value(50)}, Value(1709)));
    buttons->add(button(area, 370, 143, "Utwórz"_cp, 79, Value(1716)));
    make("Napis", {area, pairOf(10, 115), Value("Hasło"_cp)});
    fields->add(field("PoleTekstowe", {area, pairOf(150, 115), pairOf(320, 20), Value(50)}, Value(1710),
                      [](const Value& f) { set(f, "unReadable", Value(true)); }));
    fields->add(field("PoleZaznaczenia", {area, pairOf(10, 85), Value("Stronicowanie danych")},
                      Value("Zaznacz jeżeli chcesz aby dane w tabelach SQL były stronicowanie. Zwiększa to prędkość "
                            "działania programu poprzez zmniejszenie ilości przesyłanych danych."_cp)));
    make("Napis", {area, pairOf(10, 60), Value("Minimalna liczba")});
    make("Napis", {area, pairOf(10, 45), Value("znaków wyszukiwania"_cp)});
    fields->add(field("PoleObrotowe", {area, pairOf(150, 55), pairOf(50, 20)},
                      Value("Podaj minimalną liczbę znaków, którą należny podać do wyszukiwania ciągów znaków w "
                            "niektórych oknach np. wyboru towaru. Zdefiniowanie tej wartości może przyspieczyć znacznie "
                            "wyszukiwanie jeżeli nie zaznaczymy opcji stronicowania SQL."_cp),
                      [](const Value& f) { send(f, "Ustaw", Value(0), Value(10)); }));
    buttons->add(button(area, 10, 10, "OK", 9, Value(1711)));
    buttons->add(button(area, 120, 10, "Test", 95, Value(1714)));
    buttons->add(button(area, 230, 10, "Zapora", 82, Value("Naciśnij jeżeli chcesz automatycznie utworzyć reguły zapory sieciowej"_cp)));
    buttons->add(button(area, 340, 10, "Anuluj", 24, Value(1712)));

    const Value fieldList(fields), buttonList(buttons);
    wczytaj();
    if (!Driver.empty()) send(driver, "ustawZawartosc", Value(Driver));
    else send(driver, "ustawDana", Value(1));
    if (!Server.empty()) send(get(server, "XbpSLE"), "setData", Value(Server));
    send(item(fieldList, kBaza), "ustawDana", Value(Database));
    send(item(fieldList, kUzytkownik), "ustawDana", Value(User));
    send(item(fieldList, kHaslo), "ustawDana", Value(Password));
    send(item(fieldList, kUwierzytelnianie), "ustawDana", Value(User.empty()));
    send(item(fieldList, kStronicowanie), "ustawDana", Value(Paging));
    send(item(fieldList, kMinimum), "ustawDana", Value(MinSeek));

    const WeakList f(fieldList), b(buttonList);
    const WeakPart win(window);
    const std::shared_ptr<OpcjeSql> self = std::dynamic_pointer_cast<OpcjeSql>(this->self());
    set(driver, "itemSelected", Value(action([f, b] { driverRule(f.get(), b.get()); })));
    set(item(fieldList, kUwierzytelnianie), "selected", Value(action([f, b] { authenticationRule(f.get(), b.get()); })));
    set(item(buttonList, kUtworzBaze), "activate", Value(action([self, f] { self->utworzBazeDanych(f.get()); })));
    set(item(buttonList, kUtworzUzytkownika), "activate", Value(action([self, f] { self->utworzUzytkownika(f.get()); })));
    set(item(buttonList, kOk), "activate", Value(action([self, f, win] { self->edytujOK(f.get(), win.get()); })));
    set(item(buttonList, kTest), "activate", Value(action([self, f] { self->test(f.get()); })));
    set(item(buttonList, kZapora), "activate", Value(action([self] { self->konfigurujZaporeSieciowa(); })));
    set(item(buttonList, kAnuluj), "activate", Value(action([win] {
            if (const Value w = win.get(); w.isObject()) send(w, "destroy");
        })));
    driverRule(fieldList, buttonList);
    authenticationRule(fieldList, buttonList);
    send(window, "show");
    focus(driver);
    return window;
}

void OpcjeSql::edytujOK(const Value& fields, const Value& window) {
    bool toSqlOn = false, toDbfOn = false;
    Value toSql(makeArray()), toDbf(makeArray());
    Value tables = allTables();
    const Wpis w = read(fields);
    std::string driver = w.driver;
    if (w.driver == kBrak) {
        driver.clear();
        tables = Value(makeArray());
    }
    const Value serverField = item(fields, kSerwer);
    if (w.server.empty()) {
        const std::string host = NetName();
        Niepowodzenie("Proszę wprowadzić nazwę serwera SQL lub adres IP np. "_cp + quoted(host) +
                      " Jeżeli jest to konieczne wprowadź nazwę instancji np. "_cp + quoted(host + "\\sqlexpress"));
        return focus(serverField);
    }
    if (const std::string lower = Lower852(w.server); lower == "localhost" || lower == "127.0.0.1") {
        Niepowodzenie("Nie można użyć lokalnej nazwy serwera. Proszę wprowadzić poprawną, zewnętrzną nazwę serwera lub adres IP"_cp);
        return focus(serverField);
    }
    if (driver == Driver && w.server == Server && w.database == Database && w.user == User && w.password == Password &&
        w.paging == Paging && w.minimum == MinSeek && ACompare(Tables, tables)) {
        close(window);
        return;
    }
    if (!Pytanie("Czy chcesz zapisać wprowadzone zmiany?"_cp)) return;

    const bool switchedOff = driver.empty() && !Driver.empty();
    if (switchedOff) {
        toDbf = allTables();
        tables = Value(makeArray());
        toDbfOn = true;
    } else {
        toSqlOn = toDbfOn = true;
        toSql = missingFrom(tables, Tables);
        toDbf = missingFrom(Tables, tables);
    }
    const Value kept = manager();
    if (kept.isObject()) send(kept, "disconnect");
    Value fresh;
    if (switchedOff) {
        fresh = make("SqlManager", {});
        set(fresh, "aTable", toDbf);
    } else {
        fresh = newManager(driver, w.server, w.database, w.user, w.password, tables, w.paging, w.minimum);
    }
    const std::string result = send(fresh, "connect", Value(true)).toText();
    std::string toSqlFailure, toDbfFailure;
    if (result.empty()) {
        Publics::set("oSqlManager", fresh);
        if (toSqlOn) toSqlFailure = migrate("updateSql", toSql);
        if (toDbfOn) toDbfFailure = migrate("updateDbf", toDbf);
        Publics::set("oSqlManager", kept);
    }
    send(fresh, "disconnect");
    // A direction that did not go through is asked about like a connection
    // that failed: saving then would point tables at data that is not there.
    if (!result.empty()) toSqlFailure = toDbfFailure = result;
    const std::string toSqlQuestion = "Nie można dokonać migracji danych z tabel DBF do SQL."_cp;
    const std::string toDbfQuestion = "Nie można dokonać migracji danych z tabel SQL do DBF."_cp;
    if (toSqlOn && !toSqlFailure.empty() && !stillContinue(toSqlQuestion, toSqlFailure)) return;
    if (toDbfOn && !toDbfFailure.empty() && !stillContinue(toDbfQuestion, toDbfFailure)) return;

    Driver = driver;
    Server = w.server;
    Database = w.database;
    User = w.user;
    Password = w.password;
    Paging = w.paging;
    MinSeek = w.minimum;
    Tables = copyOf(tables);
    zapisz();
    close(window);
    if (Publics::get("NazwaProgramu").toText().find("Serwer") != std::string::npos) {
        Powiadomienie("Zmiany zostaną uwzględnione po ponownym uruchomieniu serwera"_cp);
        return;
    }
    Powiadomienie("Zmiany zostaną uwzględnione po ponownym uruchomieniu programu. Po naciśnięciu przycisku \"OK\" "
                  "program zostanie uruchomiony ponownie"_cp);
    send(Publics::get("oApp"), "restart", Value(1));
}

KAD_REGISTER(OpcjeSql, "OpcjeSql") {
    using O = OpcjeSql;
    c.member("Driver", &O::Driver)
        .member("Server", &O::Server)
        .member("Database", &O::Database)
        .member("User", &O::User)
        .member("Password", &O::Password)
        .member("Paging", &O::Paging)
        .member("MinSeek", &O::MinSeek)
        .member("Tables", &O::Tables)
        .method("Reset", [](O& o, Args&) { o.Reset(); }, Vis::Hidden)
        .method("init", [](O& o, Args&) {
            o.Reset();
            return o.self();
        })
        .method("wczytaj", [](O& o, Args&) { o.wczytaj(); })
        .method("zapisz", [](O& o, Args&) { o.zapisz(); })
        .method("test", [](O& o, Args& a) { o.test(arg(a, 0)); })
        .method("utworzBazeDanych", [](O& o, Args& a) { o.utworzBazeDanych(arg(a, 0)); })
        .method("utworzUzytkownika", [](O& o, Args& a) { o.utworzUzytkownika(arg(a, 0)); })
        .method("edytuj", [](O& o, Args&) { return o.edytuj(); })
        .method("edytujOK", [](O& o, Args& a) { o.edytujOK(arg(a, 0), arg(a, 1)); })
        .method("konfigurujSerwerSQL", [](O& o, Args&) { return o.konfigurujSerwerSQL(); })
        .method("konfigurujZaporeSieciowa", [](O& o, Args&) { o.konfigurujZaporeSieciowa(); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
