// What the demo host's windows and its two roads share: texts between the
// code pages, the fields of the selected record read and written by name, the
// contractor record written under its lock, a table read afresh from its
// file, and the screen a road runs on.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad::demo {

std::string cp852(const std::string& utf8);
std::string utf8(const std::string& cp852);
std::string bezSpacji(const std::string& s);

// The selected record's field of that name.
Value pole(const char* name);
void wpisz(const char* name, const Value& v);
// What the field holds, without the spaces around it.
std::string tekst(const Value& field);

// An edit window's write: the record (none for the one just appended) of the
// work area under its lock, `write` filling its fields, then committed and
// unlocked. Another workstation may hold the lock: the user hears of it and
// false keeps the window open with what was typed.
bool zapiszPodBlokada(const Value& workSpace, const Value& record, const std::function<void()>& write);

// What `read` answers with the table open read-only in an area of its own, so
// that it comes afresh from the file; the selected area is kept.
Value zPliku(const std::string& table, const std::function<Value()>& read);

// The checks a road makes of its options before it starts (`who` names it).
void sprawdzSciezki(const std::filesystem::path& root, const std::string& drugieStanowisko, const char* who);
// Before the GUI lock: the live display opened when the road runs on the
// screen; answers whether it did.
bool otworzEkran(bool naEkranie);
// Under the GUI lock: headless the desktop the road's pictures are taken on;
// either way the painter's own fonts lay the windows out, so that no caption
// is cut where the fixed model is narrower.
void ustawEkran(bool screen);
// The road's closing line: its time, and on the screen that the main window stays.
std::string czasDrogi(const char* name, std::chrono::steady_clock::time_point started, bool screen);

// A road's record of its steps: a line each to the road's log, and the PNG
// of a window, kept in the road's list of pictures.
class Kroki {
public:
    Kroki(const std::function<void(const std::string&)>& dziennik, const std::filesystem::path& obrazy,
          std::vector<std::filesystem::path>& kept)
        : dziennik_(dziennik), obrazy_(obrazy), kept_(kept) {}
    void log(const std::string& line) const;
    // The window painted to the file of that name in the picture folder; answers its path.
    std::string picture(const std::string& name, const Value& window) const;

private:
    const std::function<void(const std::string&)>& dziennik_;
    const std::filesystem::path& obrazy_;
    std::vector<std::filesystem::path>& kept_;
};

}  // namespace kad::demo
