// The in-memory registry: keys matched without regard to case, "/" read as "\".
#include "platform/os/RegistryStore.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

struct Key {
    std::vector<std::pair<std::string, std::string>> values;  // name as set, value
};

struct State {
    std::mutex lock;
    std::map<std::string, Key> keys;  // "HKLM\software\..." folded
};

State& state() {
    static State s;
    return s;
}

std::string foldKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        const char d = c == '/' ? '\\' : c;
        if (d == '\\' && (out.empty() || out.back() == '\\')) continue;
        out.push_back(d);
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return Lower852(out);
}

std::string fullKey(std::string_view hive, std::string_view key) {
    return RegistryStore::hiveName(hive) + "\\" + foldKey(key);
}

}  // namespace

std::string RegistryStore::hiveName(std::string_view hive) {
    const std::string h = Upper852(AllTrim(hive));
    if (h == "HKEY_CLASSES_ROOT" || h == "HKCR") return "HKCR";
    if (h == "HKEY_CURRENT_USER" || h == "HKCU") return "HKCU";
    if (h == "HKEY_LOCAL_MACHINE" || h == "HKLM") return "HKLM";
    if (h == "HKEY_USERS" || h == "HKU") return "HKU";
    return h;
}

std::string RegistryStore::hiveName(double n) {
    switch (static_cast<long long>(n)) {
        case 0x80000000LL: return "HKCR";
        case 0x80000001LL: return "HKCU";
        case 0x80000002LL: return "HKLM";
        case 0x80000003LL: return "HKU";
        default: return "?";
    }
}

void RegistryStore::set(std::string_view hive, std::string_view key, std::string_view valueName, std::string value) {
    std::lock_guard lk(state().lock);
    auto& values = state().keys[fullKey(hive, key)].values;
    const std::string folded = Lower852(valueName);
    for (auto& [name, v] : values) {
        if (Lower852(name) == folded) {
            v = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(valueName), std::move(value));
}

std::optional<std::string> RegistryStore::value(std::string_view hive, std::string_view key,
                                                std::string_view valueName) {
    std::lock_guard lk(state().lock);
    auto it = state().keys.find(fullKey(hive, key));
    if (it == state().keys.end()) return std::nullopt;
    const std::string folded = Lower852(valueName);
    for (const auto& [name, v] : it->second.values)
        if (Lower852(name) == folded) return v;
    return std::nullopt;
}

std::vector<std::string> RegistryStore::valueNames(std::string_view hive, std::string_view key) {
    std::lock_guard lk(state().lock);
    std::vector<std::string> names;
    auto it = state().keys.find(fullKey(hive, key));
    if (it == state().keys.end()) return names;
    for (const auto& entry : it->second.values)
        if (!entry.first.empty()) names.push_back(entry.first);
    return names;
}

void RegistryStore::clear() {
    std::lock_guard lk(state().lock);
    state().keys.clear();
}

bool RegistryStore::load(const std::filesystem::path& iniFile) {
    std::ifstream in(iniFile, std::ios::binary);
    if (!in) return false;
    std::string line, hive, key;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = AllTrim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[' && t.back() == ']') {
            const std::string section = t.substr(1, t.size() - 2);
            const auto cut = section.find_first_of("\\/");
            hive = section.substr(0, cut);
            key = cut == std::string::npos ? std::string() : section.substr(cut + 1);
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos || hive.empty()) continue;
        std::string name = AllTrim(t.substr(0, eq));
        if (name == "@") name.clear();
        set(hive, key, name, AllTrim(t.substr(eq + 1)));
    }
    return true;
}

}  // namespace kad
