// BibliotekaAddZip: the sibling library's object for the AddZIP packing
// library, set up option by option and started with zip. The library file is a
// marker that must load; packing is done with libzip (deflate, AES-256 on every
// entry when a password is set). The error and warning codes are those of the
// AddZIP tables and are cleared when each zip starts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class BibliotekaAddZip : public virtual Object {
    KAD_CLASS(BibliotekaAddZip)
public:
    bool jestZaladowana = false;

    void zaladuj(const std::string& path);
    void SetParentWindowHandle(double hwnd) { parent_ = hwnd; }
    void encrypt(const std::string& password) { password_ = password; }
    void Recurse(int on) { recurse_ = on != 0; }
    void Overwrite(int mode) { overwrite_ = mode == 11; }
    void span(int) {}  // one volume always: there are no floppy disks to span
    void SetCompressionLevel(const std::string& level) { maximum_ = level == "COMPRESSION_MAXIMUM"; }
    void SaveStructure(int on) { structure_ = on != 0; }
    void ArchiveName(const std::string& name) { archive_ = name; }
    void Include(const std::string& source) { include_ = source; }
    void Exclude(const std::string& masks);

    // The number of files stored, greater than 0 only when the archive was
    // written whole; an old archive survives a failed packing. The password
    // and the exclusions are forgotten afterwards.
    int zip();
    int GetLastError() const { return error_; }
    int GetLastWarning() const { return warning_; }

    double parentWindow() const { return parent_; }  // what SetParentWindowHandle was given (tests)
    // Error codes that the following zip calls answer with instead of packing
    // (the library's retry codes 16 and 27 cannot be caused otherwise).
    static void injectErrors(std::deque<int> codes);

private:
    int pack();
    int fail(int error);

    int handle_ = 0;
    double parent_ = 0;
    std::string password_;
    bool recurse_ = false;
    bool overwrite_ = false;
    bool maximum_ = false;
    bool structure_ = false;
    std::string archive_;
    std::string include_;
    std::vector<std::string> exclude_;
    int error_ = 0;
    int warning_ = 0;
};

}  // namespace kad
