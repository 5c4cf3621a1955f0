// BibliotekaAddUnZip: the sibling library's object for the AddZIP unpacking
// library, set up option by option and started with unZIP. The library file is
// a marker that must load; unpacking is done with libzip (AES and the old
// PKWARE encryption are read). Entries with absolute paths, "..", links or
// devices are refused, so nothing is ever written outside the target folder;
// each file is written to a temporary file beside its place and renamed.
#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class BibliotekaAddUnZip : public virtual Object {
    KAD_CLASS(BibliotekaAddUnZip)
public:
    bool jestZaladowana = false;

    void zaladuj(const std::string& path);
    void SetParentWindowHandle(double hwnd) { parent_ = hwnd; }
    void decrypt(const std::string& password) { password_ = password; }
    void RestoreStructure(int on) { structure_ = on != 0; }
    void Overwrite(int mode) { overwrite_ = mode == 11; }
    void ArchiveName(const std::string& name) { archive_ = name; }
    void ExtractTo(const std::string& folder) { target_ = folder; }
    void Include(const std::string& mask) { mask_ = mask; }

    // The number of files written, greater than 0 only when every selected
    // entry was written. The password is forgotten afterwards.
    int unZIP();
    int GetLastError() const { return error_; }
    int getLastWarning() const { return warning_; }

    double parentWindow() const { return parent_; }

private:
    int unpack();

    int handle_ = 0;
    double parent_ = 0;
    std::string password_;
    bool structure_ = false;
    bool overwrite_ = false;
    std::string archive_;
    std::string target_;
    std::string mask_ = "*.*";
    int error_ = 0;
    int warning_ = 0;
};

}  // namespace kad
