// The exported functions SENDEMAIL (plain mail straight over SMTP, without the
// mail tool) and GETURL (the content of an http or https address), both under
// the wait window while they block.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kad {

// The direct-mail server: key "Serwer" of section "SENDEMAIL" in "Ustawienia".
std::string directMailServer();
bool SENDEMAIL(const std::string& from, const std::string& to, const std::string& subject, const std::string& body);
// The content, or NIL when the download failed.
Value GETURL(const std::string& url, bool quiet = false);

}  // namespace kad
