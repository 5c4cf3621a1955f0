// System functions of the sibling library and their registrations.
#include "outside/sibling/SystemFunctions.h"

#include <array>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/os/HostName.h"
#include "platform/os/Launcher.h"
#include "platform/net/MailAddress.h"
#include "platform/os/ProgramMap.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/ShellOpener.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/CallStack.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

// Starts mapped programs, opens documents, web pages and mail links, and answers questions about
// the host, registry and call stack. Uruchom looks a program up in ProgramMap, while ShellExecuteA
// hands documents and links to ShellOpener; requests turned down by refuse are recorded there.
// ShellExecuteA answers in the Windows manner, where a result above 32 means success and lower
// ones are error codes. The registrations at the end unpack Value arguments for the C++ functions
// of the same names.
constexpr int kShellOk = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellAccessDenied = 5;
constexpr int kShellNoAssociation = 31;

constexpr std::array kNeverRun{"cmd", "bat", "msc", "ps1", "vbs", "msi"};

bool neverRun(std::string_view program) {
    const std::string ext = Lower852(Extension(program));
    for (const char* e : kNeverRun)
        if (ext == e) return true;
    // The extension list has no "exe", so netsh is recognised by its map key, with or without the
    // extension.
    const std::string key = ProgramMap::keyOf(program);
    return key == "netsh" || key == "netsh.exe";
}

// The constant false lets Uruchom record and return in one expression; ShellExecuteA discards it
// with a comma and returns its own code.
bool refuse(std::string_view request) {
    ProgramMap::recordRefusal(std::string(request));
    return false;
}

// An argument for a Linux program: a system path becomes its OS path, anything
// else its UTF-8 text.
std::string osArgument(const std::string& a) {
    if (isAbsolutePath(a)) {
        // A path that cannot be mapped is not an error here; it falls through and is passed on as
        // converted text.
        try {
            return toOsPath(a).string();
        } catch (const std::exception&) {
        }
    }
    return convert(a, CodePage::Cp1250, CodePage::Utf8);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the text is lowered, so `prefix` must be given in lower case.
    return text.size() >= prefix.size() && Lower852(text.substr(0, prefix.size())) == prefix;
}

std::string hiveOf(const Value& hive) {
    return hive.isNumber() ? RegistryStore::hiveName(hive.asNumber()) : RegistryStore::hiveName(hive.toText());
}

}  // namespace

// Splits at spaces outside quotes: a "b c" "" gives a, b c and an empty word. A quote inside a
// word, text right after a closing quote or an unclosed quote returns false, and `out` may then
// already hold the earlier words.
bool splitParameters(std::string_view params, std::vector<std::string>& out) {
    std::string word;
    bool inQuotes = false, quoted = false;
    for (char c : params) {
        if (c == '"') {
            if (!inQuotes && !word.empty()) return false;
            if (inQuotes) quoted = true;
            inQuotes = !inQuotes;
            continue;
        }
        if (c == ' ' && !inQuotes) {
            // `quoted` keeps an explicit "" as an argument, while repeated spaces add nothing.
            if (!word.empty() || quoted) out.push_back(std::move(word));
            word.clear();
            quoted = false;
            continue;
        }
        if (quoted) return false;  // text straight after a closing quote
        word.push_back(c);
    }
    if (inQuotes) return false;
    if (!word.empty() || quoted) out.push_back(std::move(word));
    return true;
}

bool Uruchom(std::string_view program, std::string_view params, bool installer) {
    const std::string request = std::string(program) + (params.empty() ? "" : " ") + std::string(params);
    if (installer || neverRun(program)) return refuse(request);
    const auto mapped = ProgramMap::find(program);
    std::vector<std::string> words;
    // A program without a mapping and parameters that cannot be split are both refused before
    // anything starts.
    if (!mapped || !splitParameters(params, words)) return refuse(request);
    std::vector<std::string> argv{mapped->string()};
    // Each word stays one argument, so spaces that stood within quotes do not split it again.
    for (const auto& w : words) argv.push_back(osArgument(w));
    return Launcher::current().start(argv);
}

int ShellExecuteA(std::string_view verb, std::string_view file, std::string_view folder, std::string_view params) {
    if (!verb.empty() && Lower852(verb) != "open") return kShellNoAssociation;
    // Links are handled before the file checks, since they have no path to resolve and their
    // ending says nothing about a program.
    if (startsWithNoCase(file, "http://") || startsWithNoCase(file, "https://") || startsWithNoCase(file, "mailto:"))
        return ShellOpener::openUrl(file) ? kShellOk : kShellNoAssociation;
    const std::string ext = Lower852(Extension(file));
    const std::string request = std::string(file) + (params.empty() ? "" : " ") + std::string(params);
    if (ext == "exe" || neverRun(file)) return refuse(request), kShellAccessDenied;
    std::string path(file);
    // `folder` matters only for a relative name; an absolute one ignores it.
    if (!isAbsolutePath(path) && !folder.empty()) path = DirectoryName(folder) + "\\" + path;
    std::filesystem::path os;
    try {
        os = toOsPath(path);
    } catch (const std::exception&) {
        return kShellFileNotFound;
    }
    std::error_code ec;
    // The error_code overload makes an unreadable path count as not found instead of throwing.
    if (!std::filesystem::is_regular_file(os, ec)) return kShellFileNotFound;
    // The earlier test saw only the name; this one asks about the resolved file.
    if (ShellOpener::isExecutable(os)) return refuse(request), kShellAccessDenied;
    return ShellOpener::openDocument(os) ? kShellOk : kShellNoAssociation;
}

bool OpenWeb(std::string_view url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
    return ShellOpener::openUrl(url);
}

std::string mailtoOf(std::string_view address) {
    const std::string a = AllTrim(address);
    if (!MailAddress::isValidAddress(a)) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "mailto:";
    // Unsigned bytes keep c >> 4 within 0 to 15 for values above 127. An '@' is 0x40, so it is
    // written as %40.
    for (unsigned char c : a) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

bool StartEmail(std::string_view address) {
    const std::string url = mailtoOf(address);
    // mailtoOf returns an empty text for an invalid address, and nothing is opened then.
    return !url.empty() && ShellOpener::openUrl(url);
}

std::string NetName() { return HostName::get(); }
bool IsNetFramework4Supported() { return OutsideSettings::get().netFramework4; }
bool IsNetFramework46Supported() { return OutsideSettings::get().netFramework46; }

// Joins the frames in the order callFrames gives them, for example OWNER:Method(12) < Main(3). An
// empty owner or a zero line is left out.
std::string CallStack() {
    std::string line;
    for (const CallFrame& f : callFrames()) {
        if (!line.empty()) line += " < ";
        if (!f.owner.empty()) line += std::string(f.owner) + ":";
        line += std::string(f.name);
        if (f.line) line += "(" + std::to_string(f.line) + ")";
    }
    return line;
}

std::string QueryRegistry(const Value& hive, std::string_view key, std::string_view valueName) {
    // A missing value and an empty one look the same to the caller.
    return RegistryStore::value(hiveOf(hive), key, valueName).value_or(std::string());
}

std::vector<std::string> QueryRegistryEntries(const Value& hive, std::string_view key) {
    return RegistryStore::valueNames(hiveOf(hive), key);
}

namespace {

// A value of another type counts as empty text instead of raising.
std::string textOf(const Value& v) { return v.isText() ? v.asText() : std::string(); }

}  // namespace

KAD_FUNCTION(Uruchom) { return Uruchom(textOf(arg(a, 0)), textOf(arg(a, 1)), arg(a, 2).toLogical(false)); }
KAD_FUNCTION(ShellExecuteA) {
    // The caller's order is window handle, verb, file, parameters, folder. The handle is ignored,
    // and the last two are swapped because the C++ function takes the folder first.
    return ShellExecuteA(textOf(arg(a, 1)), textOf(arg(a, 2)), textOf(arg(a, 4)), textOf(arg(a, 3)));
}
KAD_FUNCTION(OpenWeb) { return OpenWeb(textOf(arg(a, 0))); }
KAD_FUNCTION(StartEmail) { return StartEmail(textOf(arg(a, 0))); }
KAD_FUNCTION(NetName) { return NetName(); }
KAD_FUNCTION(IsNetFramework4Supported) { return IsNetFramework4Supported(); }
KAD_FUNCTION(IsNetFramework46Supported) { return IsNetFramework46Supported(); }
KAD_FUNCTION(CallStack) { return CallStack(); }
KAD_FUNCTION(QueryRegistry) { return QueryRegistry(arg(a, 0), textOf(arg(a, 1)), textOf(arg(a, 2))); }
KAD_FUNCTION(QueryRegistryEntries) {
    auto out = makeArray();
    for (auto& n : QueryRegistryEntries(arg(a, 0), textOf(arg(a, 1)))) out->add(Value(std::move(n)));
    return out;
}

}  // namespace kad
