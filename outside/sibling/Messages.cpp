// Message functions routed through one hook, and registered by name.
#include "outside/sibling/Messages.h"

#include <iostream>
#include <mutex>

#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

std::mutex hookLock;
MessageHook& hookSlot() {
    static MessageHook h;
    return h;
}

const char* kindName(MessageKind k) {
    switch (k) {
        case MessageKind::Niepowodzenie: return "Niepowodzenie";
        case MessageKind::Powiadomienie: return "Powiadomienie";
        case MessageKind::Pytanie: return "Pytanie";
        case MessageKind::BladKrytyczny: return "BladKrytyczny";
    }
    return "";
}

Value deliver(MessageKind kind, const std::string& text) {
    MessageHook h;
    {
        std::lock_guard lk(hookLock);
        h = hookSlot();
    }
    if (h) return h(kind, text);
    std::cerr << kindName(kind) << ": " << convert(text, CodePage::Cp852, CodePage::Utf8) << '\n';
    return Value(false);
}

}  // namespace

void setMessageHook(MessageHook hook) {
    std::lock_guard lk(hookLock);
    hookSlot() = std::move(hook);
}

void Niepowodzenie(const std::string& text) { deliver(MessageKind::Niepowodzenie, text); }
void Powiadomienie(const std::string& text) { deliver(MessageKind::Powiadomienie, text); }
void BladKrytyczny(const std::string& text) { deliver(MessageKind::BladKrytyczny, text); }
bool Pytanie(const std::string& text) { return deliver(MessageKind::Pytanie, text).toLogical(false); }

KAD_FUNCTION(Niepowodzenie) {
    Niepowodzenie(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(Powiadomienie) {
    Powiadomienie(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(BladKrytyczny) {
    BladKrytyczny(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(Pytanie) { return Value(Pytanie(arg(a, 0).toText())); }

}  // namespace kad
