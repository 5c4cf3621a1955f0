// The demo's shared host code.
#include "tools/demo/Wspolne.h"

#include <stdlib.h>

#include <memory>

#include "editors/OknoEdycji.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/display/GtkDisplay.h"
#include "platform/gui/Screen.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad::demo {

namespace fs = std::filesystem;

namespace {

// A session bus is reachable: named in the environment, or the user's socket.
bool sessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as unset, so the check goes on to the user's socket.
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the path cannot be examined.
    return runtime && *runtime && fs::exists(fs::path(runtime) / "bus", ec);
}

}  // namespace

std::string cp852(const std::string& utf8) { return convert(utf8, CodePage::Utf8, CodePage::Cp852); }
std::string utf8(const std::string& text) { return convert(text, CodePage::Cp852, CodePage::Utf8); }

// Trims spaces only, no tabs or line ends: " Jan Kowalski " has b = 1 and its last letter at 12,
// so substr(1, 12) gives "Jan Kowalski". Text that is empty or all spaces returns early, because
// substr would throw on a start of npos.
std::string bezSpacji(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The name is resolved to a position in the selected work area on each call, so the caller selects
// the area first.
Value pole(const char* name) { return callFunction("FieldGet", callFunction("FieldPos", Value(name))); }

void wpisz(const char* name, const Value& v) { callFunction("FieldPut", callFunction("FieldPos", Value(name)), v); }

std::string tekst(const Value& field) { return bezSpacji(send(field, "PobierzDana").toText()); }

bool zapiszPodBlokada(const Value& workSpace, const Value& record, const std::function<void()>& write) {
    // The area comes before the move and the lock, since both act on the selected area. An empty
    // workSpace keeps the current selection.
    if (!workSpace.isEmpty()) callFunction("DbSelectArea", workSpace);
    // A new contractor is written into the record the window has just appended.
    if (!OknoEdycji::isNumber0(record)) callFunction("DbGoto", record);
    if (!RecLock()) {
        Niepowodzenie("Rekord jest zablokowany przez innego użytkownika. Spróbuj ponownie za chwilę."_cp);
        return false;
    }
    write();
    // Committed while the lock is still held, so that the next workstation to lock the record
    // finds the new contents.
    callFunction("DbCommit");
    RecUnlock();
    return true;
}

Value zPliku(const std::string& table, const std::function<Value()>& read) {
    const int before = static_cast<int>(callFunction("Select").toNumber(0));
    const int area = OtworzZbior(Value(table), Value(0), Value(), Value("R"));
    if (area < 0) raiseError(EG_OPEN, lastOpenFailure(), "Demo");
    Value v;
    // An error raised by read is held back until the table is closed and the former area selected,
    // then raised again for the caller. read must take what it needs while it runs, as the table
    // is closed straight after it.
    const auto failure = guarded([&] { v = read(); });
    ZamknijZbior(true);
    callFunction("DbSelectArea", Value(before));
    if (failure) raise(*failure);
    return v;
}

// Only the form of the two paths is checked, not that anything exists there.
void sprawdzSciezki(const fs::path& root, const std::string& drugieStanowisko, const char* who) {
    if (root.empty() || !root.is_absolute())
        raiseError(EG_ARG, "Droga wymaga bezwzględnej ścieżki folderu głównego"_cp, who);
    if (drugieStanowisko.empty() || !fs::path(drugieStanowisko).is_absolute())
        raiseError(EG_ARG, "Droga wymaga bezwzględnej ścieżki programu drugiego stanowiska"_cp, who);
}

bool otworzEkran(bool naEkranie) {
    // Under a bare X server no session bus runs, and GTK's accessibility
    // bridge would warn at start that it reaches none.
    if (naEkranie && !sessionBus()) ::setenv("GTK_A11Y", "none", 0);
    // A headless road never touches the display. False therefore means either that no screen was
    // asked for or that it could not be opened.
    return naEkranie && GtkDisplay::open();
}

void ustawEkran(bool screen) {
    if (!screen) Screen::setDesktopSize({1280, 800});
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
}

std::string czasDrogi(const char* name, std::chrono::steady_clock::time_point started, bool screen) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Adding 0.5 before the cast rounds to whole seconds: 12.4 gives 12 and 12.6 gives 13.
    return std::string(name) + " przebyta w " + std::to_string(static_cast<int>(seconds + 0.5)) + " s." +
           (screen ? " Główne okno zostaje otwarte; zamknięcie go kończy demo." : "");
}

void Kroki::log(const std::string& line) const {
    // A road may run without a log; calling an empty std::function would throw.
    if (dziennik_) dziennik_(line);
}

std::string Kroki::picture(const std::string& name, const Value& window) const {
    const fs::path p = obrazy_ / name;
    render::snapshot(window.asObject(), p);
    // kept_ refers to the road's own list, which is why a const method can add to it. The path is
    // added after the snapshot, so a picture whose painting threw is not listed.
    kept_.push_back(p);
    return p.string();
}

}  // namespace kad::demo
