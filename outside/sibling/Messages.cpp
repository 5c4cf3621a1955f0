// Message functions routed through one handler, and registered by name.
#include "outside/sibling/Messages.h"

#include <iostream>
#include <mutex>

#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/HideableNotice.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/UiHooks.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Turns each message call into a MessageRecord and sends it through deliver, which uses the
// installed handler or falls back to unattended. The handler's answer travels back as a Value, and
// just Pytanie and the hideable notice read it. The handler slot is the state shared between
// threads, guarded by handlerLock. A host installs dialogMessageHandler or its own handler before
// the first question, since a question without one throws.
constexpr int64_t kHelpTipRequest = 134217731;

std::mutex handlerLock;
// A local static is built on first use, so a handler can be installed even while other static
// objects are still being constructed.
MessageHandler& handlerSlot() {
    static MessageHandler h;
    return h;
}

std::string utf8(const std::string& cp852) { return convert(cp852, CodePage::Cp852, CodePage::Utf8); }

// No handler: notices go to stderr; a question has nobody to answer it.
Value unattended(const MessageRecord& m) {
    if (m.kind == MessageKind::Pytanie)
        throw Stalled(std::string("question with no answer: ") + utf8(m.text));
    if (m.kind == MessageKind::ShowHelp) return {};
    std::cerr << messageKindName(m.kind) << ": " << utf8(m.text) << '\n';
    return {};
}

Value deliver(MessageRecord m) {
    // The handler is copied under the lock and called after it is released. It may therefore send
    // another message or replace the handler itself; with the lock still held, this non-recursive
    // mutex would deadlock. A replacement made meanwhile takes effect from the next message.
    MessageHandler h;
    {
        std::lock_guard lk(handlerLock);
        h = handlerSlot();
    }
    return h ? h(m) : unattended(m);
}

std::string defaultTitle(MessageKind kind) {
    switch (kind) {
        case MessageKind::Niepowodzenie: return "Niepowodzenie";
        case MessageKind::Pytanie: return "Pytanie";
        case MessageKind::BladKrytyczny: return "Błąd krytyczny"_cp;
        default: return "Informacja";
    }
}

}  // namespace

const char* messageKindName(MessageKind k) {
    switch (k) {
        case MessageKind::Niepowodzenie: return "Niepowodzenie";
        case MessageKind::Powiadomienie: return "Powiadomienie";
        case MessageKind::Pytanie: return "Pytanie";
        case MessageKind::BladKrytyczny: return "BladKrytyczny";
        case MessageKind::InfoBox: return "InfoBox";
        case MessageKind::PowiadomienieZMozliwosciaUkrycia: return "PowiadomienieZMozliwosciaUkrycia";
        case MessageKind::ShowHelp: return "ShowHelp";
    }
    return "";
}

void setMessageHandler(MessageHandler handler) {
    std::lock_guard lk(handlerLock);
    handlerSlot() = std::move(handler);
}

void setMessageHook(MessageHook hook) {
    // An empty hook has to clear the slot. Wrapped in the lambda below, it would make a handler
    // that tests as set, and deliver would call it instead of unattended.
    if (!hook) return setMessageHandler(nullptr);
    // The title is dropped here, as a hook has no parameter for it.
    setMessageHandler([hook = std::move(hook)](const MessageRecord& m) { return hook(m.kind, m.text); });
}

Value dialogMessageHandler(const MessageRecord& m) {
    if (m.kind == MessageKind::ShowHelp) return {};  // tips belong to the help-tip window, not to a box
    const bool question = m.kind == MessageKind::Pytanie;
    const std::string title = m.title.empty() ? defaultTitle(m.kind) : m.title;
    if (m.kind == MessageKind::PowiadomienieZMozliwosciaUkrycia) return Value(showHideableNotice(m.text, title));
    Value answer = callFunction("ConfirmBox", Value(), m.text, title, question ? 4 : 0, 0);
    // Just a question answered with 6 gives .T.; a box of another kind gives .F. whatever
    // ConfirmBox returned.
    return Value(question && answer.toNumber() == 6);
}

void Niepowodzenie(const std::string& text) { deliver({MessageKind::Niepowodzenie, text, {}}); }
void Powiadomienie(const std::string& text) { deliver({MessageKind::Powiadomienie, text, {}}); }
void InfoBox(const std::string& text) { deliver({MessageKind::InfoBox, text, {}}); }
void BladKrytyczny(const std::string& text) { deliver({MessageKind::BladKrytyczny, text, {}}); }

bool Pytanie(const std::string& text, const std::string& title) {
    return deliver({MessageKind::Pytanie, text, title}).toLogical(false);
}

void PowiadomienieZMozliwosciaUkrycia(const std::string& text) {
    // The message text itself is the key of the stored choice, so it is looked up before anything
    // is shown and stored again under the same text below.
    if (DontShowMeThisDialogAgain::get(text)) return;
    // With no handler the answer is NIL, which falls back to false, so a notice written to stderr
    // is not marked as hidden.
    if (deliver({MessageKind::PowiadomienieZMozliwosciaUkrycia, text, {}}).toLogical(false))
        DontShowMeThisDialogAgain::set(text, true);
}

// The help-tip thread shows the text at the control for its 5 s, as for Ctrl+P.
void ShowHelp(const Value& control, const std::string& text) {
    // Without a control object there is no place for a tip, so no event is posted, but the handler
    // still gets the record.
    if (control.isObject()) PostAppEvent(kHelpTipRequest, Value(text), Value(), control);
    deliver({MessageKind::ShowHelp, text, {}});
}

KAD_FUNCTION(Niepowodzenie) {
    Niepowodzenie(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(Powiadomienie) {
    Powiadomienie(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(InfoBox) {
    InfoBox(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(BladKrytyczny) {
    BladKrytyczny(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(Pytanie) { return Value(Pytanie(arg(a, 0).toText(), arg(a, 1).toText())); }
KAD_FUNCTION(PowiadomienieZMozliwosciaUkrycia) {
    PowiadomienieZMozliwosciaUkrycia(arg(a, 0).toText());
    return {};
}
KAD_FUNCTION(ShowHelp) {
    ShowHelp(arg(a, 0), arg(a, 1).toText());
    return {};
}
KAD_FUNCTION(RaiseError) { RaiseError(arg(a, 0).toText()); }

}  // namespace kad
