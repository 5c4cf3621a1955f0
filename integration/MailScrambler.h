// The constants of the mail password scrambler, kept as one installation
// setting: the file "Dorvelin.ini" beside the mail tool, section "Szyfrowanie",
// written by the installation and read by the library and by the tool alike.
// A key the file lacks keeps its default, so a missing file still scrambles
// and unscrambles consistently.
#pragma once

#include <array>
#include <string>

namespace kad {

struct MailScrambler {
    std::array<int, 3> saltConstants{23, 41, 7};
    int cursorStart = 1;    // 0-based among the three salt positions
    int previousStart = 0;  // likewise
    int addend = 13;
    int modulus = 61;

    // The setting of this installation (KatalogProgramu's tools folder).
    static MailScrambler installed();
    // The same read from a given settings file (an OS path); defaults for what is missing.
    static MailScrambler fromFile(const std::string& osPath);
    // The folder of the mail tool: KatalogProgramu + "\Biblioteki\Narzedzia\v4.0".
    static std::string toolFolder();

    // Salt digits from a time of day.
    std::array<int, 3> salt(int hour, int minute, int second) const;
    // One step of the running base; cursors are 0-based.
    void updateBase(int& base, const std::array<int, 3>& salt, int& cursor, int& previous) const;
};

}  // namespace kad
