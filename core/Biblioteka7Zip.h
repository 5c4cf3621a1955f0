// Biblioteka7Zip: the sibling library's object for the 7-Zip32 library. The
// library file is only a marker that must load; the work is done by the
// Debian 7-Zip tool, started with an argument vector (no shell) and given the
// password on its standard input, never on its command line.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace kad {

class Biblioteka7Zip : public virtual Object {
    KAD_CLASS(Biblioteka7Zip)
public:
    static constexpr int kWrongPassword = 32778;
    static constexpr int kRefused = 7;  // the tool's own code for a bad command line

    bool jestZaladowana = false;

    void zaladuj(const std::string& path);
    // 0 for success, 32778 for a wrong or missing password, another number
    // for any other failure (a refused command among them).
    int SevenZip(const std::string& commandUtf8, double hwnd);

    // Every argument vector the tool was started with, in order (tests).
    static std::vector<std::vector<std::string>> startedWith();
    static void forgetStarts();

private:
    int handle_ = 0;
};

}  // namespace kad
