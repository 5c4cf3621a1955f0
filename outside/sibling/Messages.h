// The sibling library's message functions as the system calls them. Until the GUI
// layer shows them as modal dialogs, each goes through one installable hook: tests
// record and answer them there; without a hook a message is written to stderr and
// a question is answered "no".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

enum class MessageKind { Niepowodzenie, Powiadomienie, Pytanie, BladKrytyczny };

// Receives every message; for a question its logical result is the answer.
using MessageHook = std::function<Value(MessageKind kind, const std::string& text)>;
void setMessageHook(MessageHook hook);

void Niepowodzenie(const std::string& text);
void Powiadomienie(const std::string& text);
void BladKrytyczny(const std::string& text);
bool Pytanie(const std::string& text);

}  // namespace kad
