// The mail password scrambler of this installation: the scrambler setting
// (platform/os/ScramblerSetting, which the mail tool builds too) read from the
// file "Dorvelin.ini" beside the mail tool. A missing file still scrambles and
// unscrambles consistently, with the defaults.
#pragma once

#include <string>

#include "platform/os/ScramblerSetting.h"

namespace kad {

struct MailScrambler : ScramblerSetting {
    // The setting of this installation (KatalogProgramu's tools folder).
    static MailScrambler installed();
    // The same read from a given settings file (an OS path); defaults for what is missing.
    static MailScrambler fromFile(const std::string& osPath);
    // The folder of the mail tool: KatalogProgramu + "\Biblioteki\Narzedzia\v4.0".
    static std::string toolFolder();
};

}  // namespace kad
