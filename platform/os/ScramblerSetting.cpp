// ScramblerSetting: the file is plain "key=value" lines under "[Szyfrowanie]",
// so the mail tool reads it without an INI library; values out of range are
// ignored rather than trusted, as a bad modulus would make every form unreadable.
#include "platform/os/ScramblerSetting.h"

#include <fstream>

namespace kad {

namespace {

// `out` is written only on success. stoi stops at the first character it can't use, so the count
// must cover the whole text: "12a" uses 2 of 3 characters and fails. Empty or overflowing text
// throws and also gives false.
bool parseInt(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used != text.size()) return false;
        out = n;
        return true;
    } catch (...) {
        return false;
    }
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

ScramblerSetting ScramblerSetting::fromFile(const std::string& osPath) {
    ScramblerSetting m;
    std::ifstream in(osPath, std::ios::binary);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Trimming also drops the "\r" of CRLF lines, which would keep the section header from
        // matching.
        line = trimmed(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            inSection = line == "[Szyfrowanie]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq));
        int n = 0;
        if (!parseInt(trimmed(line.substr(eq + 1)), n)) continue;
        // The salt constants take any int because salt() reduces them modulo 64. A repeated key's
        // last valid value wins.
        if (key == "Sol1")
            m.saltConstants[0] = n;
        else if (key == "Sol2")
            m.saltConstants[1] = n;
        else if (key == "Sol3")
            m.saltConstants[2] = n;
        else if (key == "Kursor" && n >= 0 && n < 3)
            m.cursorStart = n;
        else if (key == "Poprzedni" && n >= 0 && n < 3)
            m.previousStart = n;
        else if (key == "Dodatek" && n >= 0)
            m.addend = n;
        else if (key == "Modul" && n > 0)
            m.modulus = n;
    }
    return m;
}

std::array<int, 3> ScramblerSetting::salt(int hour, int minute, int second) const {
    // Adding 64 before the second % keeps negative sums in 0..63. With the default constants,
    // 10:20:30 gives 73, 171 and 227, so {9, 43, 35}.
    auto mod64 = [](long long v) { return static_cast<int>(((v % 64) + 64) % 64); };
    return {mod64(3LL * hour + minute + saltConstants[0]), mod64(5LL * minute + second + saltConstants[1]),
            mod64(7LL * second + hour + saltConstants[2])};
}

// Both cursors must be 0..2. With the defaults, base 5 and salt {9, 43, 35}: (5 & 43) + (5 | 9) +
// 13 = 1 + 13 + 13 = 27, then previous is 1 and cursor 2.
void ScramblerSetting::updateBase(int& base, const std::array<int, 3>& s, int& cursor, int& previous) const {
    const long long next = static_cast<long long>(base & s[static_cast<std::size_t>(cursor)]) +
                           (base | s[static_cast<std::size_t>(previous)]) + addend;
    base = static_cast<int>(next % modulus);
    previous = cursor;
    cursor = (cursor + 1) % 3;
}

}  // namespace kad
