// Plik, the system's writer of text files: one object opens (creates or appends
// to) one file, writes texts with or without a line end, optionally in UTF-8 after
// a byte-order mark, and closes it; class methods read or write a whole file.
// File names are the system's Windows-1250 paths.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class Plik : public virtual Object {
    KAD_CLASS(Plik)
public:
    Plik() = default;
    ~Plik() override;

    void init(const std::string& fileName, bool append = false, bool quiet = false);
    void zapisz(const std::string& text, bool lineEnd = false);
    void zamknij();
    void bom();

    // The whole file as bytes, or NIL when it cannot be opened, read in full or closed.
    static Value wczytaj(const std::string& fileName);
    // Replaces the file with the text; on failure shows the opening message and answers false.
    static bool zapiszPlik(const std::string& fileName, const std::string& text);

    // "Nie mogę otworzyć pliku do zapisu "name". Kod błędu #code."
    static std::string openFailureText(const std::string& fileName, int code);
    static std::string writeFailureText(const std::string& fileName, int code);

    int nHandle = 0;
    bool UTF8{};

protected:
    // Lets writing go on after a failed write (the failure stays reported, so
    // it is not shown again); answers whether a write had failed.
    bool resumeWriting();

private:
    void writeBytes(const std::string& bytes);
    void reportWriteFailure(int code);

    std::string fileName_;
    bool quiet_ = false;
    bool writeFailed_{};
    bool failureShown_{};
};

}  // namespace kad
