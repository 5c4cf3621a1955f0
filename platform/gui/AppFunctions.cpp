// The by-name application functions for focus, the application window and the
// desktop, and the runtime's message box ConfirmBox: a modal dialog whose
// answer comes from the installed test hooks when there are any.
#include <algorithm>

#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiFunction.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

struct ButtonDef {
    std::string caption;
    int answer;
};

std::vector<ButtonDef> buttonsFor(int set) {
    switch (set) {
        case 1: return {{"OK", 1}, {"Anuluj", 2}};
        case 3: return {{"Tak", 6}, {"Nie", 7}, {"Anuluj", 2}};
        case 4: return {{"Tak", 6}, {"Nie", 7}};
        default: return {{"OK", 1}};
    }
}

// The message box as a real modal dialog, for a run without test hooks: the
// text in one label as large as it measures, the buttons below it, and every
// distance at the screen's dpi, as the system's own windows scale.
int showConfirmDialog(const Value& owner, const MessageBoxRequest& request) {
    auto buttons = buttonsFor(request.buttons);
    const int dpi = Screen::dpi();
    auto px = [dpi](int logical) { return (logical * dpi + 48) / 96; };
    const int edge = px(10), gap = px(10), buttonH = px(24);
    auto dialog = std::make_shared<XbpDialog>();
    dialog->title = request.title;
    dialog->border = 9;
    const FrameInsets in = XbpDialog::insetsFor(dialog->border, dialog->titleBar);
    // With no owner named the box belongs to the window the user works in, so
    // the desktop keeps it over that window and centres it there.
    Value holder = owner;
    if (holder.isNil())
        if (auto active = FocusManager::activeWindow()) holder = objectValue(active);
    Args a{Value(Desktop::instance()), holder, pointValue({0, 0}), sizeValue({px(300), px(150)}), Value(), Value(false)};
    dialog->create(a);
    int answer = buttons.back().answer;  // closing the box is the last button (Cancel, No or OK)
    dialog->closeSlot = Value(makeBlock([&](Args&) {
        dialog->destroy();
        return Value();
    }));
    auto area = dialog->area();
    auto text = std::make_shared<XbpStatic>();
    text->caption = Value(request.text);
    text->autoSize = true;
    Args ta{Value(area), Value(), pointValue({edge, 0}), sizeValue({1, 1})};
    text->create(ta);
    int x = edge;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto b = std::make_shared<XbpPushButton>();
        b->caption = Value(buttons[i].caption);
        b->isDefault = i == 0;
        const int value = buttons[i].answer;
        b->activateSlot = Value(makeBlock([&, value](Args&) {
            answer = value;
            dialog->destroy();
            return Value();
        }));
        const int w = std::max(px(80), XbpStatic::captionSize(b->caption, dialog->font()).w + px(16));
        Args ba{Value(area), Value(), pointValue({x, edge}), sizeValue({w, buttonH})};
        b->create(ba);
        x += w + gap;
    }
    const Size label = text->size();
    const int buttonsTop = edge + buttonH;
    const Size room{std::max({px(300) - in.left - in.right, x - gap + edge, label.w + 2 * edge}),
                    std::max(px(150) - in.top - in.bottom, buttonsTop + label.h + 4 * edge)};
    text->setPos({edge, buttonsTop + (room.h - buttonsTop - label.h) / 2});
    const Size whole{room.w + in.left + in.right, room.h + in.top + in.bottom};
    const Size desktop = Screen::desktopSize();
    dialog->setPosAndSize({(desktop.w - whole.w) / 2, (desktop.h - whole.h) / 2}, whole);
    dialog->showModal();
    dialog->destroy();
    return answer;
}

}  // namespace

}  // namespace kad

using kad::arg;
using kad::Value;

KAD_GUI_FUNCTION(SetAppFocus) {
    if (a.empty() || arg(a, 0).isNil()) return kad::FocusManager::focused();
    auto w = kad::windowOf(arg(a, 0));
    return w ? kad::FocusManager::setFocus(w) : kad::FocusManager::focused();
}

KAD_GUI_FUNCTION(SetAppWindow) {
    if (a.empty() || arg(a, 0).isNil()) return kad::FocusManager::appWindow();
    return kad::FocusManager::setAppWindow(arg(a, 0));
}

KAD_GUI_FUNCTION(AppDesktop) { return Value(kad::Desktop::instance()); }

KAD_FUNCTION(ConfirmBox) {
    kad::MessageBoxRequest request{arg(a, 1).toText(), arg(a, 2).toText(), static_cast<int>(arg(a, 3).toNumber()),
                                   static_cast<int>(arg(a, 4).toNumber())};
    if (auto hooks = kad::UiHooks::installed()) return Value(hooks->messageBox(request));
    kad::GuiGuard g;
    return Value(kad::showConfirmDialog(arg(a, 0), request));
}
