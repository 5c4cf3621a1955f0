// The demo's picture library: the few pictures its windows show in a look of
// their own (the marks of a record list's check column, the page strip's
// arrows, the sort marks, the search window's magnifier, the help button, the
// ribbon's buttons) and every other one from the library's default set, drawn
// once into the program folder at every scale step, where an installed
// program keeps the icon libraries it ships.
#pragma once

#include <filesystem>

namespace kad {

class Ikony {
public:
    // Writes Biblioteki/Grafika/Emblara<step>/<id>.png below the program folder.
    static void zapisz(const std::filesystem::path& programFolder);
    // The record lists' check column shows the pictures XbpBitmapYes and
    // XbpBitmapNo: they are loaded from the pictures written there.
    static void ustawZnaczniki(const std::filesystem::path& programFolder);
    // The picture of the ribbon's n-th button (from 0): a round mark of a
    // colour each.
    static int wstazki(int n);
};

}  // namespace kad
