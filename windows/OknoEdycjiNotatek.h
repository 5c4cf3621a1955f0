// OknoEdycjiNotatek: the notes window, one memo over a plain text file in the
// root data folder ("Notatki.txt" unless the caller names another), held as
// the system keeps text inside. No file means no notes, so an empty memo
// erases the file. Every save tells the main window (ustawNotatki). A file
// that exists but cannot be read is never written over, and a failed save
// keeps the window and its text.
#pragma once

#include <string>

#include "windows/OknoModalne.h"

namespace kad {

class OknoEdycjiNotatek : public OknoModalne {
    KAD_CLASS(OknoEdycjiNotatek)
public:
    OknoEdycjiNotatek() = default;

    // (path of the notes file)
    Value init(Args& a);
    // Stores the text, or erases the file for an empty one, and tells the main window; false when that failed.
    bool zapisz(const Value& text);

    std::string cPlik;

private:
    void zatwierdz();

    Value oNotatki;
    bool lNieczytelny = false;  // the file exists and could not be read
};

}  // namespace kad
