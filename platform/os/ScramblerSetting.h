// The mail password scrambler's constants and arithmetic, read from one plain
// settings file: section "[Szyfrowanie]" of "Dorvelin.ini" beside the mail
// tool, written by the installation. The library and the mail tool both build
// this source, so the two always read the file and scramble alike; it
// therefore stands on the standard library alone.
#pragma once

#include <array>
#include <string>

namespace kad {

struct ScramblerSetting {
    std::array<int, 3> saltConstants{23, 41, 7};
    int cursorStart = 1;    // 0-based among the three salt positions
    int previousStart = 0;  // likewise
    int addend = 13;
    int modulus = 61;

    // The setting read from a settings file (an OS path): a missing file, a
    // missing key or a value out of range keeps the default.
    static ScramblerSetting fromFile(const std::string& osPath);

    // Salt digits from a time of day.
    std::array<int, 3> salt(int hour, int minute, int second) const;
    // One step of the running base; cursors are 0-based.
    void updateBase(int& base, const std::array<int, 3>& salt, int& cursor, int& previous) const;
};

}  // namespace kad
