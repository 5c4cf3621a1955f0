// The sibling library's message functions as the system calls them. Every
// message goes to one installable handler: the GUI-backed one shows the box as a
// modal dialog (the runtime's ConfirmBox, and for the hideable notice a dialog
// with a check box), tests record and answer it. Without
// a handler a message is written to stderr, and a question raises Stalled: a
// question nobody scripted must fail loudly, never be answered "no" in secret.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Value.h"

namespace kad {

enum class MessageKind {
    Niepowodzenie,
    Powiadomienie,
    Pytanie,
    BladKrytyczny,
    InfoBox,
    PowiadomienieZMozliwosciaUkrycia,
    ShowHelp,
};

struct MessageRecord {
    MessageKind kind;
    std::string text;   // code page 852
    std::string title;  // "" unless the caller gave one
};

// Receives every message. The answer counts for a question (.T. is yes) and for
// the hideable notice (.T.: the user chose not to see it again); otherwise it is
// ignored.
using MessageHandler = std::function<Value(const MessageRecord&)>;
void setMessageHandler(MessageHandler handler);

// The older two-argument form of the same slot.
using MessageHook = std::function<Value(MessageKind kind, const std::string& text)>;
void setMessageHook(MessageHook hook);

// The handler that shows real dialogs through the GUI layer; a host installs it
// with setMessageHandler(dialogMessageHandler).
Value dialogMessageHandler(const MessageRecord& message);

const char* messageKindName(MessageKind kind);

void Niepowodzenie(const std::string& text);
void Powiadomienie(const std::string& text);
void InfoBox(const std::string& text);
void BladKrytyczny(const std::string& text);
bool Pytanie(const std::string& text, const std::string& title = {});
// Shows nothing once the user has hidden this text for good.
void PowiadomienieZMozliwosciaUkrycia(const std::string& text);
// A help tip at a control; the GUI layer records it.
void ShowHelp(const Value& control, const std::string& text);

}  // namespace kad
