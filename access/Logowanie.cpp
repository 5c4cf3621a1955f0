// Logowanie: every variable is a class variable, so the options object reaches
// cHost and the recent lists by name; only the work areas of SERWER and UZYTK
// (nSerwer, nUzytkownik) are the calling thread's own, as work areas are, so
// a logout from another thread never closes that thread's tables. The server
// tables are opened by path on the share; a table that cannot be opened ends
// the login before any other work area is read or written. The user's row is the one lock held while
// signed in; the SERWER file lock is only tried, to learn whether the server
// program holds it. The SQL password goes to the manager and nowhere else.
#include "access/Logowanie.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "access/DialogParts.h"
#include "access/Instalacja.h"
#include "access/ThreadAreas.h"
#include "access/KontekstZbioru.h"
#include "core/Diagnostyka.h"
#include "core/Ustawienia.h"
#include "core/Zip.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/os/HostName.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

// Names of SERWER rows go through Fill to this width before a seek, so seekRow must use the width
// of the column the table is indexed on, not the length of the name.
constexpr int kRowNameWidth = 50;
constexpr int kUserWidth = 25;
// Lower bound for the number of bytes samePassword walks through, so short passwords take as many
// rounds as one of this length.
constexpr std::size_t kPasswordWidth = 25;
// The limit counts the name that withAtHead has just put in front, so at most four older names
// remain beside it.
constexpr std::size_t kRecentMax = 5;

// ---- class variables

Value var(const char* name) {
    // The class object is asked for before the lock is taken, because initClass locks the same
    // class variable lock itself. The same order holds in text and setVar.
    const ClassInfo& c = Logowanie::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    return c.classVar(name);
}

// Returns a copy made while the lock is held, so the caller can go on using it after another
// thread has changed the variable. A value that is not text reads as an empty string.
std::string text(const char* name) {
    const ClassInfo& c = Logowanie::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    const Value& v = c.classVar(name);
    return v.isText() ? v.asText() : std::string();
}

void setVar(const char* name, const Value& v) {
    const ClassInfo& c = Logowanie::staticClass();
    c.classObject();
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar(name) = v;
}

// Area numbers live per thread, so a number read here is meaningful only to the calling thread.
// Zero stands for no open table.
int areaVar(const char* name) { return threadareas::number(Logowanie::staticClass(), name); }

void setArea(const char* name, int n) { threadareas::set(Logowanie::staticClass(), name, Value(n)); }

// Puts the class back to the signed-out state. The texts are shared by all threads, while the two
// area numbers are reset for the calling thread only.
void initClass(const ClassInfo& c) {
    std::lock_guard lk(ClassInfo::classVarLock());
    for (const char* t : {"cImie", "cNazwisko", "cGrupa", "cUzytkownik", "cHost", "cHostRecent", "cUserRecent",
                          "cSerwer", "cBlad"})
        c.classVar(t) = Value("");
    threadareas::set(c, "nUzytkownik", Value(0));
    threadareas::set(c, "nSerwer", Value(0));
    c.classVar("cDostepUzytkownik") = Value("?");
    c.classVar("cDostepGrupa") = Value("?");
}

// ---- server tables

bool exists(const std::string& path) {
    try {
        return std::filesystem::exists(toOsPath(path));
    } catch (const PathError&) {
        // A path that cannot be turned into a platform path counts as a missing file, so the
        // caller answers with its usual message instead of passing on an exception.
        return false;
    }
}

std::string dataExt() { return callFunction("DbComponentDataExt").toText(); }

std::string notFoundMessage(const std::string& folder, const std::string& share) {
    return "Nie odnaleziono serwera w podanej lokalizacji.\r\n"
           "Została podana zła nazwa serwera bądź nie masz pełnych uprawnień (odczytu i zapisu) do dostępu do udziału \""_cp +
           share + "\" na serwerze.\r\n\r\nUpewnij się, że udział sieciowy w lokalizacji \""_cp + folder +
           "\" jest prawidłowy i że posiadasz możliwość odczytu i zapisu dla tego udziału."_cp;
}

std::string cannotOpenMessage(const std::string& table) {
    return "Nie można otworzyć tabeli "_cp + table + " na serwerze."_cp;
}

// Opens a server table by path; 0 when it cannot be opened.
int openServerTable(const std::string& folder, const std::string& name) {
    const int n = OtworzZbior(Value(folder + "\\Dane\\Serwer\\" + name), Value(), Value(), Value());
    // Folds a negative result into 0, so callers need to test one value only. On success the new
    // area's number is returned, and the caller has to close it.
    return n > 0 ? n : 0;
}

// Closes one area by number and ignores 0 or an area that is already gone. ZamknijZbior works on
// the selected area, hence the select first; the caller's selection is lost, so callers hold a
// Selection or select their own area again. A failure to close is only traced, so cleanup goes on.
void closeArea(int n) {
    WorkAreaSet& set = WorkAreaSet::current();
    if (n <= 0 || !set.area(n)) return;
    set.select(n);
    if (auto e = guarded([] { ZamknijZbior(true); })) Diagnostyka::trace(Value(e->description));
}

// A row of SERWER by its name; the area stays on it.
bool seekRow(WorkArea& area, const std::string& name) { return area.seek(Value(Fill(name, kRowNameWidth)), false, false); }

// Keeps a missing row apart from an empty one: without a STAN row the state is unknown, while a
// STAN row that was blanked gives "" and is refused as a state other than GOTOWY. The area is left
// on the row it found.
std::optional<std::string> rowValue(WorkArea& area, const std::string& name) {
    if (!seekRow(area, name)) return std::nullopt;
    return AllTrim(area.fieldGet(area.fieldPos("WARTOSC")).toText());
}

// A missing NAS row counts as "not NAS", so the lock test then applies.
bool nasRow(WorkArea& area) { return rowValue(area, "NAS").value_or("") == "T"; }

// The lock test: a SERWER this process can lock has no server program; its
// state is emptied so that no workstation comes in until the server sets it.
bool serverNotRunning(WorkArea& area) {
    // Failing to get the lock is the good case here: someone else, taken to be the server program,
    // holds the file.
    if (!area.fileLock()) return false;
    const auto failure = guarded([&] {
        if (!seekRow(area, "STAN")) return;
        area.fieldPut(area.fieldPos("WARTOSC"), Value(""));
        area.commit();
    });
    // Stands outside the guarded block so that the file lock is given back even when blanking STAN
    // failed. A lock kept here would look to other workstations like a running server.
    area.unlockAll();
    if (failure) Diagnostyka::trace(Value(failure->description));
    return true;
}

// ---- texts

std::vector<std::string> splitAt(const std::string& s, char sep) {
    // Keeps empty parts: "a||b" gives "a", "" and "b", and an empty string gives one empty part.
    // The result therefore holds at least one element, and readers of the recent lists skip the
    // blank ones themselves.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

std::string joined(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

// The recent list with the name at its head once: whole items are compared,
// so a name never eats into a longer one ("anna" leaves "annabel" whole).
std::string withAtHead(const std::string& list, const Value& nameValue) {
    // With the list "a|b|c|d|e", the name "c" gives "c|a|b|d|e", and a new name "f" gives
    // "f|a|b|c|d", where the oldest item falls off the end.
    const std::string name = nameValue.isNil() ? std::string() : nameValue.toText();
    if (nameValue.isEmpty()) return name;
    std::vector<std::string> parts{name};
    for (std::string& p : splitAt(list, '|'))
        if (p != name) parts.push_back(std::move(p));
    if (parts.size() > kRecentMax) parts.resize(kRecentMax);
    return joined(parts, "|");
}

// Compares the stored password with the given one in a time that does not
// depend on where they differ; trailing spaces count.
bool samePassword(const std::string& stored, const std::string& given) {
    // Unequal lengths count as a difference from the start. Otherwise a shorter text, which the
    // loop extends with zero bytes, would match a longer one that ends in zero bytes.
    unsigned diff = stored.size() == given.size() ? 0u : 1u;
    const std::size_t n = std::max({stored.size(), given.size(), kPasswordWidth});
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0;
        const unsigned char b = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        // Differences are gathered with OR and looked at only after the loop; leaving at the first
        // mismatch would make the time tell how many leading bytes were right.
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

// A version from the shared table that would change what the update's script
// runs or where its file names point counts as one with no update file.
bool safeVersion(const std::string& v) {
    // The version becomes part of a file name in uaktualnienie, and writeScript then puts that
    // path between quotes in a command script. "12.3.1" passes; "12..3" does not.
    if (v.find("..") != std::string::npos) return false;
    // The quote would end the quoted path in the script, and cmd expands percent signs even inside
    // quotes. The slashes and the colon would move the file name to another folder or drive.
    return v.find_first_of("\"&|<>^%\\/:") == std::string::npos;
}

// Gives the second file name that uaktualnienie looks for: "12.3.1" becomes "1231".
std::string withoutDots(const std::string& v) {
    std::string out;
    for (char c : v)
        if (c != '.') out += c;
    return out;
}

// Sends a message without letting an error out: the error is reported and the result stays nil, as
// it does when the target is no object. Callers cannot tell these cases from a method that
// returned nil.
Value sendTo(const Value& target, const char* msg, Args args = {}) {
    Value out;
    if (!target.isObject()) return out;
    if (auto e = guarded([&] { out = send(target, msg, args); })) Diagnostyka::raportujBlad(Value(e->description));
    return out;
}

// Used from dialog actions and between login steps, where an exception from the macro would break
// off the steps that follow.
void evaluateGuarded(const char* macro) {
    if (auto e = guarded([&] { evaluate(macro); })) Diagnostyka::raportujBlad(Value(e->description));
}

// The product's download page, when the installation names one.
void openDownloadPage() {
    const std::string address = Instalacja::adresPobierania();
    if (address.empty()) {
        Diagnostyka::trace(Value("Logowanie: brak adresu strony pobierania (Instalacja, AdresPobierania)"_cp));
        return;
    }
    if (!OpenWeb(address)) Diagnostyka::trace(Value("Logowanie: nie można otworzyć strony "_cp + address));
}

std::string programFolder() { return Publics::get("KatalogProgramu").toText(); }

// The update script, written byte for byte as the administration tools know
// it, for a package at base + ".zip".
bool writeScript(const std::string& base) {
    const std::string program = programFolder();
    // The first line starts the script again in a minimized window and exits. IS_MINIMIZED is set
    // by then, so the second run passes over that line and goes on to unpack with 7za.
    const std::string script = "@if not DEFINED IS_MINIMIZED set IS_MINIMIZED=1 && start \"\" /min \"%~dpnx0\" %* && exit\r\n"
                               "@call \"" + program + "\\Biblioteki\\Archiwizacja\\7za.exe\" x \"" + base + ".zip\" -o\"" +
                               program + "\" -y\r\n"
                               "@msg * \"Uaktualnienie zainstalowane\"\r\n"
                               "@exit\r\n";
    const std::string path = program + "\\Uaktualnienie\\Uruchom.cmd";
    // The error code keeps create_directories from throwing. Its value is not looked at, because
    // the write below gives the result that counts.
    std::error_code ec;
    try {
        std::filesystem::create_directories(toOsPath(program + "\\Uaktualnienie"), ec);
    } catch (const PathError&) {
        return false;
    }
    // The script text is put together in code page 1250 and written in 852, so Polish letters in
    // the message and in folder names change their byte values on the way to the file.
    return atomicWrite(path, convert(script, CodePage::Cp1250, CodePage::Cp852));
}

// Unpacks the package over the program folder here, in-process: no shell
// and no script runs, and the archive reader refuses entries that leave it.
bool unpack(const std::string& package) {
    Args a{Value(package), Value(programFolder()), Value("*.*"), Value(true)};
    // Stays 0 when UNZIP throws, so an error and an archive that yields no files both come back as
    // false.
    double unpacked = 0;
    if (auto e = guarded([&] { unpacked = UNZIP(a); })) Diagnostyka::trace(Value(e->description));
    return unpacked > 0;
}

Value application() {
    Value app;
    if (auto e = guarded([&] { app = evaluate("Aplikacja()"); })) Diagnostyka::raportujBlad(Value(e->description));
    return app;
}

// Both the required and the running version go through this same call, so two spellings that the
// application object brings to one form count as equal.
std::string normalized(const Value& app, const std::string& version) {
    return Var2Char(sendTo(app, "normalizujNumerWersji", {Value(version), Value(), Value(3)}));
}

std::string runningVersion() {
    const Value oApp = Publics::get("oApp");
    return oApp.isObject() ? AllTrim(get(oApp, "cNumerWersji").toText()) : std::string();
}

// ---- the login's steps

// Steps 7 to 9: the server's state and version; the reason or "".
std::string stateAndVersion(WorkArea& serwer, const std::string& server) {
    const bool nas = nasRow(serwer);
    // STAN is copied before the lock test, since serverNotRunning blanks that row. Reading it
    // afterwards would lose the state that the message below quotes.
    const auto state = rowValue(serwer, "STAN");
    if (!state) return "Nieznany stan serwera."_cp;
    // Where the NAS row says "T" the lock test is skipped, and the STAN row alone decides.
    if (!nas && serverNotRunning(serwer)) return "Serwer nie jest uruchomiony."_cp;
    if (*state != "GOTOWY")
        return "Obecnie nie możesz się zalogować ponieważ serwer znajduje się w stanie \""_cp + *state + "\".";
    const auto required = rowValue(serwer, "WERSJA KLIENTA");
    if (!required) return "Nie została określona wersja klienta."_cp;
    const Value app = application();
    // An empty text means there is no objection, and zaloguj goes on to signIn only then.
    if (normalized(app, *required) == normalized(app, runningVersion())) return {};
    const std::string question = "Obecnie nie możesz się zalogować ponieważ serwer wymaga posiadania zainstalowanej wersji programu \""_cp +
                                 *required + "\".\rCzy chcesz pobrać uaktualnienie teraz?"_cp;
    if (!Pytanie(question)) return "Niekompatybilna wersja programu."_cp;
    // The login ends with a reason whatever uaktualnienie returned, because the process still
    // running is the one with the refused version.
    Logowanie::uaktualnienie(server);
    return "Wystąpił problem w trakcie pobierania uaktualnienia."_cp;
}

// Step 10: the manager of the server's SQL rows, when they name a driver.
void sqlManagerOfRows(WorkArea& serwer) {
    // A missing row becomes nil and a present but empty one becomes "", so the manager's
    // constructor is handed the two cases as different values.
    const auto row = [&](const char* name) -> Value {
        const auto v = rowValue(serwer, name);
        return v ? Value(*v) : Value();
    };
    const Value driver = row("SQL DRIVER"), host = row("SQL SERVER"), database = row("SQL DATABASE"),
                user = row("SQL USER"), password = row("SQL PASSWORD");
    Value tables;
    // The table list comes from WARTOSC_EX, not WARTOSC, and is cut at commas: "A,B" gives an
    // array of two texts. Blanks around a comma stay in the parts, and without the row the
    // argument is nil.
    if (seekRow(serwer, "SQL TABLE")) {
        ArrayRef parts = makeArray();
        for (std::string& p : splitAt(Var2Char(serwer.fieldGet(serwer.fieldPos("WARTOSC_EX"))), ','))
            parts->add(Value(std::move(p)));
        tables = Value(parts);
    }
    // rowValue seeks the same row again, so its result can be dereferenced only because seekRow
    // has just found it.
    const Value paging = seekRow(serwer, "SQL PAGING") ? Value(*rowValue(serwer, "SQL PAGING") == "T") : Value();
    const auto minSeek = rowValue(serwer, "SQL MIN SEEK");
    const Value nMinSeek = minSeek ? Value(Val(*minSeek)) : Value();
    // Without a driver the blank manager that zaloguj has set stays in oSqlManager.
    if (driver.isEmpty()) return;
    Args args{driver, host, database, user, password, tables, paging, nMinSeek};
    Publics::set("oSqlManager", send(ClassObject("SqlManager"), "new", args));
}

// Step 11: the user's row, locked while signed in; the reason or "".
std::string signIn(const std::string& folder, const std::string& server, const Value& userValue, const Value& password) {
    WorkAreaSet& set = WorkAreaSet::current();
    const int n = openServerTable(folder, "UZYTK");
    if (n == 0) return cannotOpenMessage("UZYTK");
    // Stored before any check of name or password. The early returns below leave the table open
    // and count on zaloguj calling wyloguj, which finds the area through this number.
    setArea("nUzytkownik", n);
    WorkArea& uzytk = *set.area(n);
    const auto field = [&](const char* name) { return uzytk.fieldGet(uzytk.fieldPos(name)).toText(); };
    const std::string given = password.isText() ? password.asText() : std::string();
    // The seek comes first, since HASLO is read from the row it stops on. An unknown name and a
    // wrong password give the same message, so the answer does not tell which names exist.
    if (!uzytk.seek(Value(Fill(userValue.toText(), kUserWidth)), false, false) || !samePassword(field("HASLO"), given))
        return "Nieprawidłowa nazwa bądź hasło użytkownika."_cp;
    const uint32_t recno = uzytk.recNo();
    // The lock is what marks the account as in use: while one workstation holds it, a second login
    // under the same name stops here. It is kept after a successful return and released by
    // wyloguj.
    if (!uzytk.recordLock(recno)) return "W obecnej chwili nie możesz się zalogować używając podanej nazwy użytkownika."_cp;
    const std::string group = field("GRUPA");
    std::string groupAccess;
    if (!AllTrim(group).empty()) {
        const int g = openServerTable(folder, "GRUPA");
        if (g == 0) {
            set.select(n);
            // Nothing has been written to the row yet, so the lock is given up here. When zaloguj
            // then calls wyloguj, it finds no lock on the row and leaves STAN and STACJA alone.
            uzytk.recordUnlock(recno);
            return cannotOpenMessage("GRUPA");
        }
        WorkArea& grupa = *set.area(g);
        if (grupa.seek(Value(group), false, false)) groupAccess = grupa.fieldGet(grupa.fieldPos("DOSTEP")).toText();
        closeArea(g);
        // Opening and closing GRUPA moved the selection, so the user's area is selected again
        // before its row is written.
        set.select(n);
    }
    uzytk.fieldPut(uzytk.fieldPos("STAN"), Value("L"));
    uzytk.fieldPut(uzytk.fieldPos("STACJA"), Value(NetName()));
    // The class variables are filled only after the lock and the group have been obtained, so a
    // login refused before this point does not replace them with half of a new user's data.
    setVar("cSerwer", Value(folder));
    setVar("cHost", Value(server));
    // Taken from the table rather than from what was typed, so the name is kept exactly as UZYTK
    // spells and pads it. uzytkownik() trims it on reading.
    setVar("cUzytkownik", Value(field("UZYTK")));
    setVar("cImie", Value(field("IMIE")));
    setVar("cNazwisko", Value(field("NAZWISKO")));
    setVar("cGrupa", Value(group));
    const std::string userAccess = field("DOSTEP");
    // Blank rights become "?", the same mark the variable has before a login.
    setVar("cDostepUzytkownik", Value(AllTrim(userAccess).empty() ? std::string("?") : userAccess));
    setVar("cDostepGrupa", Value(AllTrim(groupAccess).empty() ? std::string("?") : groupAccess));
    uzytk.commit();
    return {};
}

// Step 12: the options go where the folders still point, then are read
// again from the folders of the signed-in server.
void afterSignIn() {
    // Comes before "zapisz", because the options object reads the recent lists by name and would
    // otherwise save them without this login.
    Logowanie::aktualizuj(var("cHost"), Value(Logowanie::uzytkownik()));
    const Value opcje = Publics::get("Opcje");
    sendTo(opcje, "zapisz");
    Ustawienia::setKadmorLokalny(Publics::get("KatalogKadmoria"));
    // The order matters: "zapisz" above must still see the former folders, while "wczytaj" below
    // must see the refreshed ones.
    evaluateGuarded("OdswiezSciezki()");
    sendTo(opcje, "wczytaj");
}

// ---- the login dialog

Value comboField(const Value& area, double y) {
    // y is counted from the bottom of the window and names the lower edge, and the height of 200
    // includes the opened list. With y = -75 the top edge is at 125 and with y = -105 at 95; the
    // password field, 20 high at 45, ends at 65, so the three fields stand 30 apart.
    const Value f = dialog::make("PoleZwijane", {area, pairOf(90, y), pairOf(370, 200)});
    set(f, "type", Value(2));
    send(f, "create");
    return f;
}

// The current server as offered: a name with a port is offered without it,
// but a drive path keeps its colon (cut, "C:\Serwer" would become "C").
std::string offeredServer(const std::string& host) {
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || (host.size() >= 2 && host[1] == ':')) return host;
    return host.substr(0, colon);
}

void fillServers(const Value& field, bool lLocalOnly) {
    if (lLocalOnly) {
        // The dialog shows text in code page 852; serverOf converts it back to 1250 on reading.
        send(field, "addItem", Value(convert(NetName(), CodePage::Cp1250, CodePage::Cp852)));
        send(field, "ustawDana", Value(1));
        send(field, "disable");
        return;
    }
    const std::string current = offeredServer(text("cHost"));
    if (!AllTrim(current).empty()) send(field, "addItem", Value(current));
    for (const std::string& p : splitAt(text("cHostRecent"), '|'))
        if (!AllTrim(p).empty() && p != current) send(field, "addItem", Value(p));
    // The first item is chosen as a default, and the current server, when there is one, is then
    // set as the contents.
    send(field, "ustawDana", Value(1));
    if (!AllTrim(current).empty()) send(field, "ustawZawartosc", Value(current));
}

// The signed-in name is kept padded as UZYTK holds it; the list offers it
// trimmed, as the recent list holds it, so that it stands there once.
void fillUsers(const Value& field, bool lLocalOnly) {
    // The disabled field is passed over by emptyAndEnabled, so in local mode the focus goes to the
    // password.
    if (lLocalOnly) {
        send(field, "disable");
        return;
    }
    const std::string current = Logowanie::uzytkownik();
    if (!current.empty()) send(field, "addItem", Value(current));
    for (const std::string& p : splitAt(text("cUserRecent"), '|'))
        if (!AllTrim(p).empty() && p != current) send(field, "addItem", Value(p));
    send(field, "ustawDana", Value(1));
    if (!current.empty()) send(field, "ustawZawartosc", Value(current));
}

bool emptyAndEnabled(const Value& field) {
    return AllTrim(send(field, "pobierzZawartosc").toText()).empty() && send(field, "isEnabled").toLogical(false);
}

std::string serverOf(const Value& field) {
    return convert(AllTrim(send(field, "pobierzZawartosc").toText()), CodePage::Cp852, CodePage::Cp1250);
}

}  // namespace

void Logowanie::oknoLogowania(bool lLocalOnly) {
    using namespace dialog;
    Diagnostyka::trace(Value("Logowanie:oknoLogowania()"));
    // Has to run before the combo fields are filled: cHost and the recent lists are variables the
    // options object reaches, and fillServers and fillUsers read them.
    if (!lLocalOnly) sendTo(Publics::get("Opcje"), "wczytaj");
    const Window w = modalWindow(470, 190, "Logowanie");
    set(w.window, "close", Value(action([] { evaluateGuarded("AppQuit(1)"); })));
    banner(w.area, pairOf(0, 135), pairOf(w.w, w.h - 135), "Logowanie użytkownika"_cp);
    make("Napis", {w.area, pairOf(10, 105), Value("Serwer")});
    const Value server = comboField(w.area, -75);
    fillServers(server, lLocalOnly);
    make("Napis", {w.area, pairOf(10, 75), Value("Użytkownik"_cp)});
    const Value user = comboField(w.area, -105);
    fillUsers(user, lLocalOnly);
    make("Napis", {w.area, pairOf(10, 45), Value("Hasło"_cp)});
    const Value password = make("PoleTekstowe", {w.area, pairOf(90, 45), pairOf(370, 20), Value(kUserWidth)});
    set(password, "unReadable", Value(true));
    send(password, "create");

    // The action is held by the button and by the password field, which belong to the window. Weak
    // references keep it from holding that window and its fields alive in a circle.
    const BlockRef ok = action([lLocalOnly, win = WeakPart(w.window), s = WeakPart(server), u = WeakPart(user),
                                p = WeakPart(password)] {
        const Value given = send(p.get(), "pobierzDana");
        // Success destroys the window, which ends the event loop below. After a refusal the window
        // stays open, cBlad tells why, and the focus returns to the password.
        if (zaloguj(lLocalOnly, serverOf(s.get()), send(u.get(), "pobierzZawartosc"), given)) return destroy(win);
        Niepowodzenie(text("cBlad"));
        focus(p.get());
    });
    button(w.area, pairOf(85, 10), pairOf(100, 25), "OK", 9, Value("Naciśnij jeśli chcesz się zalogować"_cp), ok);
    button(w.area, pairOf(195, 10), pairOf(100, 25), "Anuluj", 24, Value("Naciśnij jeśli chcesz wyjść z programu"_cp),
           action([] { evaluateGuarded("AppQuit(1)"); }));
    button(w.area, pairOf(305, 10), pairOf(100, 25), "    Uaktualnienie", 34,
           Value("Naciśnij jeśli chcesz uaktualnić swój program"_cp),
           action([s = WeakPart(server)] { uaktualnienie(serverOf(s.get())); }));
    enterPresses(password, ok);

    KontekstZbioru::zamknijWszystkie();
    send(w.window, "show");
    StableEvents();
    // Focus goes to the first field that still needs input: an empty server, then an empty user,
    // and otherwise the password. Disabled fields are skipped.
    if (emptyAndEnabled(server))
        focus(server);
    else if (emptyAndEnabled(user))
        focus(user);
    else
        focus(password);
    EventLoop(w.window);
    // Runs after the loop because the name is known only once signIn has filled cImie and
    // cNazwisko. Local mode loads no user and leaves the public as it was.
    if (!lLocalOnly) Publics::set("cDrukarkaPodpis", Value(uzytkownikNazwa()));
}

std::pair<std::string, std::string> Logowanie::hostToSerwer(const std::string& server) {
    std::string share = "qv";
    // Must be tested before the backslash: "C:\Serwer" contains one too and would otherwise be
    // turned into a network path. The folder is the text itself, and the share is only the default
    // name.
    if (server.size() >= 2 && server[1] == ':') return {server, share};
    // A name with its own share keeps it: "srv\dane" gives the folder "\\srv\dane" and the share
    // "dane". A plain "srv" falls through to the last line and gives "\\srv\qv".
    if (const std::size_t slash = server.find('\\'); slash != std::string::npos)
        return {"\\\\" + server, server.substr(slash + 1)};
    const std::string own = HostName::get();
    // This computer's own name leads straight to the program folder, without the network share,
    // while LOCALHOST still goes through the share under the computer's real name.
    if (Upper(server) == Upper(own)) return {programFolder(), share};
    if (Upper(server) == "LOCALHOST") return {"\\\\" + own + "\\" + share, share};
    return {"\\\\" + server + "\\" + share, share};
}

bool Logowanie::zaloguj(bool lLocalOnly, const std::string& server, const Value& user, const Value& password) {
    WorkAreaSet& set = WorkAreaSet::current();
    // Puts the caller's selected area back on every way out, since the steps below select areas of
    // their own.
    const WorkAreaSet::Selection keep(set.selectedNumber());
    if (lLocalOnly) return true;
    const auto [folder, share] = hostToSerwer(server);
    // A named copy for the lambda below, because a structured binding cannot be captured by a
    // lambda in C++17.
    const std::string serverFolder = folder;
    // The earlier session ends before the new server is even looked for, so a failed attempt
    // leaves this thread with no row locked and no server table open.
    wyloguj();
    setVar("cBlad", Value(""));
    if (!exists(folder + "\\Dane\\Serwer\\SERWER." + dataExt())) {
        setVar("cBlad", Value(notFoundMessage(folder, share)));
        return false;
    }
    // A blank manager replaces the previous one first, so connection data of an earlier server
    // does not stay in use when the new server names no driver.
    Args blank{Value(""), Value(""), Value(""), Value(""), Value(""), Value(makeArray()), Value(false)};
    Publics::set("oSqlManager", send(ClassObject("SqlManager"), "new", blank));
    std::string reason;
    const auto failure = guarded([&] {
        const int n = openServerTable(serverFolder, "SERWER");
        if (n == 0) {
            reason = cannotOpenMessage("SERWER");
            return;
        }
        setArea("nSerwer", n);
        reason = stateAndVersion(*set.area(n), server);
        set.select(n);
        sqlManagerOfRows(*set.area(n));
        if (reason.empty()) reason = signIn(serverFolder, server, user, password);
    });
    if (failure) {
        Diagnostyka::raportujBlad(Value(failure->description));
        // A reason found before the exception is kept; the exception's text serves only when there
        // is none. The reason must not be empty here, since an empty one means success below.
        if (reason.empty()) reason = failure->description;
    }
    setVar("cBlad", Value(reason));
    if (!reason.empty()) {
        // Closes whatever the steps had opened up to the point of refusal, and releases the user's
        // row if it was locked.
        wyloguj();
        return false;
    }
    afterSignIn();
    return true;
}

bool Logowanie::wyloguj() {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    if (const int n = areaVar("nUzytkownik"); n != 0) {
        // The area may already have been closed by other code. Then only the number and the names
        // are reset.
        if (WorkArea* uzytk = set.area(n)) {
            set.select(n);
            const uint32_t recno = uzytk->recNo();
            const auto locks = uzytk->lockList();
            // The row is written only if this thread's area holds its lock. After a wrong password
            // the table stands on a row that was never locked and may belong to a user signed in
            // elsewhere, whose STAN must not be wiped.
            if (std::find(locks.begin(), locks.end(), recno) != locks.end()) {
                if (auto e = guarded([&] {
                        uzytk->fieldPut(uzytk->fieldPos("STAN"), Value(""));
                        uzytk->fieldPut(uzytk->fieldPos("STACJA"), Value(""));
                        uzytk->commit();
                    }))
                    Diagnostyka::trace(Value(e->description));
                // Follows the guarded write, so the row is unlocked even when clearing it failed.
                // Clearing comes first because it needs the lock.
                uzytk->recordUnlock(recno);
            }
            closeArea(n);
        }
        setArea("nUzytkownik", 0);
        setVar("cImie", Value(""));
        setVar("cNazwisko", Value(""));
    }
    if (const int n = areaVar("nSerwer"); n != 0) {
        closeArea(n);
        setArea("nSerwer", 0);
    }
    return true;
}

Value Logowanie::uaktualnienie(const std::string& server) {
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const auto [folder, share] = hostToSerwer(server);
    if (!exists(folder + "\\Dane\\Serwer\\Serwer." + dataExt())) {
        Niepowodzenie(notFoundMessage(folder, share));
        return Value(false);
    }
    const int n = openServerTable(folder, "Serwer");
    if (n == 0) {
        Niepowodzenie(cannotOpenMessage("SERWER"));
        return Value(false);
    }
    // Inside the lambda each return leaves only the lambda, so the area is closed at the end
    // whichever message was shown. The init capture makes a named copy of the structured binding.
    const auto failure = guarded([&, folder = folder] {
        WorkArea& serwer = *set.area(n);
        const bool nas = nasRow(serwer);
        if (!rowValue(serwer, "STAN")) return Niepowodzenie("Nieznany stan serwera."_cp);
        if (!nas && serverNotRunning(serwer)) return Niepowodzenie("Serwer nie jest uruchomiony."_cp);
        const auto required = rowValue(serwer, "WERSJA KLIENTA");
        if (!required) return Niepowodzenie("Nie została określona wersja klienta."_cp);
        // Compares the texts as they stand, without the normalizing that stateAndVersion applies.
        if (*required == get(Publics::get("oApp"), "cNumerWersji").toText())
            return Powiadomienie("Uaktualnienie programu nie jest wymagane."_cp);
        // For version "12.3.1" it looks for "Uaktualnienie12.3.1" and then for
        // "Uaktualnienie1231". The first name found ends the search, and a version refused by
        // safeVersion is not looked for at all.
        const bool found = safeVersion(*required) &&
                           (uruchomUaktualnienie(folder, "Uaktualnienie" + *required) ||
                            uruchomUaktualnienie(folder, "Uaktualnienie" + AllTrim(withoutDots(*required))));
        if (found) return;
        const std::string question = "Serwer nie posiada pliku instalacji uaktualnienia dla wersji "_cp + *required +
                                     ". Skontaktuj się z administratorem serwera lub pobierz najnowsza wersję z Internetu.\r\n\r\n"
                                     "Czy chcesz pobrać najnowszą wersję z Internetu?"_cp;
        if (Pytanie(question)) evaluateGuarded("AktualizatorInternetowy()");
    });
    if (failure) Diagnostyka::raportujBlad(Value(failure->description));
    closeArea(n);
    return Value();
}

// The result says whether a package was found under this name, not whether it was installed. It is
// true even after a failed unpacking, so uaktualnienie neither tries the second name nor offers
// the Internet.
bool Logowanie::uruchomUaktualnienie(const std::string& folder, const std::string& name) {
    const std::string base = folder + "\\Uaktualnienie\\" + name;
    if (exists(base + ".exe")) {
        // An .exe takes precedence over a .zip. The program quits after starting it, and the
        // download page is opened when the start fails.
        if (!Uruchom(base + ".exe", "", true)) openDownloadPage();
        AppQuit(1);
        return true;
    }
    if (!exists(base + ".zip")) return false;
    // A script that could not be written is only traced, because the unpacking below does not use
    // it.
    if (!writeScript(base)) Diagnostyka::trace(Value("Logowanie: nie można zapisać skryptu Uruchom.cmd"_cp));
    if (unpack(base + ".zip"))
        Powiadomienie("Uaktualnienie zainstalowane"_cp);
    else
        openDownloadPage();
    return true;
}

void Logowanie::aktualizuj(const Value& server, const Value& user) {
    setVar("cHostRecent", Value(withAtHead(text("cHostRecent"), server)));
    setVar("cUserRecent", Value(withAtHead(text("cUserRecent"), user)));
    Diagnostyka::trace(Value("cHostRecent : " + text("cHostRecent")));
    Diagnostyka::trace(Value("cUserRecent : " + text("cUserRecent")));
}

std::string Logowanie::uzytkownik() {
    // Asked at every right check: the variable's slot, which stays where it
    // is once the class is built, is looked up once.
    static const Value* const slot = [] {
        // Runs once, as a function-local static is initialized by one thread while others wait. It
        // comes before the lock below for the same reason as in var.
        const ClassInfo& c = staticClass();
        c.classObject();
        return &c.classVar("cUzytkownik");
    }();
    std::lock_guard lk(ClassInfo::classVarLock());
    // The view points into the shared text, and the returned string is built before the lock guard
    // is destroyed, so no other thread can replace the text in between.
    return AllTrim(slot->isText() ? std::string_view(slot->asText()) : std::string_view());
}
std::string Logowanie::grupa() { return AllTrim(text("cGrupa")); }
// The outer trim removes the joining blank when either name is empty.
std::string Logowanie::uzytkownikNazwa() { return AllTrim(AllTrim(text("cImie")) + " " + AllTrim(text("cNazwisko"))); }
std::string Logowanie::dostepUzytkownik() { return text("cDostepUzytkownik"); }
std::string Logowanie::dostepGrupa() { return text("cDostepGrupa"); }

KAD_REGISTER(Logowanie, "Logowanie") {
    const auto hidden = [&](const char* name, Value v) { c.classVar(name, std::move(v), ClassVarScope::Shared, Vis::Hidden); };
    hidden("cImie", Value(""));
    hidden("cNazwisko", Value(""));
    hidden("cGrupa", Value(""));
    // The area numbers are registered as methods under their names, since a shared class variable
    // could not hold a different number for each thread.
    for (const char* area : {"nUzytkownik", "nSerwer"})
        c.classMethod(area, [area](const ClassInfo& ci, Args& a) { return threadareas::byName(ci, area, Value(0), a); },
                      Vis::Hidden);
    hidden("cDostepUzytkownik", Value("?"));
    hidden("cDostepGrupa", Value("?"));
    // Who is signed in keys every right: readable by anyone, set only by the login.
    c.classVar("cUzytkownik", Value(""), ClassVarScope::Shared, Vis::ReadOnly);
    // Left open to access by name, which the options object needs to save and load them.
    for (const char* name : {"cHost", "cHostRecent", "cUserRecent", "cSerwer", "cBlad"})
        c.classVar(name, Value(""));
    c.initClass(initClass)
        .classMethod("uruchomUaktualnienie",
                     [](const ClassInfo&, Args& a) {
                         return Logowanie::uruchomUaktualnienie(arg(a, 0).toText(), arg(a, 1).toText());
                     },
                     Vis::Hidden)
        .classMethod("hostToSerwer",
                     [](const ClassInfo&, Args& a) {
                         const auto [folder, share] = Logowanie::hostToSerwer(arg(a, 0).toText());
                         // Macro code gets the pair as an array of two: the folder first, then the
                         // share.
                         return Value(makeArray({Value(folder), Value(share)}));
                     },
                     Vis::Hidden)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { ci.runInitClass(); }, Vis::Hidden)
        .classMethod("zaloguj",
                     [](const ClassInfo&, Args& a) {
                         // A missing or non-logical first argument counts as false, so a call by
                         // name runs the full server login unless local mode is asked for. The
                         // user and password are passed on as values, and signIn converts them.
                         return Logowanie::zaloguj(arg(a, 0).toLogical(false), arg(a, 1).toText(), arg(a, 2), arg(a, 3));
                     })
        .classMethod("wyloguj", [](const ClassInfo&, Args&) { return Logowanie::wyloguj(); })
        .classMethod("uaktualnienie", [](const ClassInfo&, Args& a) { return Logowanie::uaktualnienie(arg(a, 0).toText()); })
        .classMethod("aktualizuj", [](const ClassInfo&, Args& a) { Logowanie::aktualizuj(arg(a, 0), arg(a, 1)); })
        .classMethod("uzytkownik", [](const ClassInfo&, Args&) { return Logowanie::uzytkownik(); })
        .classMethod("grupa", [](const ClassInfo&, Args&) { return Logowanie::grupa(); })
        .classMethod("uzytkownikNazwa", [](const ClassInfo&, Args&) { return Logowanie::uzytkownikNazwa(); })
        .classMethod("dostepUzytkownik", [](const ClassInfo&, Args&) { return Logowanie::dostepUzytkownik(); })
        .classMethod("dostepGrupa", [](const ClassInfo&, Args&) { return Logowanie::dostepGrupa(); })
        .classMethod("oknoLogowania", [](const ClassInfo&, Args& a) { Logowanie::oknoLogowania(arg(a, 0).toLogical(false)); })
        .method("init", [](Logowanie& l, Args&) { return l.self(); });
}

}  // namespace kad
