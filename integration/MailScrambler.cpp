// MailScrambler: a program folder that cannot be mapped to a path of this
// machine reads as a missing file, so the defaults apply.
#include "integration/MailScrambler.h"

#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"

namespace kad {

std::string MailScrambler::toolFolder() {
    return memVarGet("KatalogProgramu").toText() + "\\Biblioteki\\Narzedzia\\v4.0";
}

MailScrambler MailScrambler::installed() {
    try {
        return fromFile(toOsPath(toolFolder() + "\\Dorvelin.ini").string());
    } catch (...) {
        return MailScrambler{};
    }
}

MailScrambler MailScrambler::fromFile(const std::string& osPath) {
    return {ScramblerSetting::fromFile(osPath)};
}

}  // namespace kad
