// The hideable notice's dialog, made of the GUI layer's plain parts like the
// runtime's message box. Hiding stays the user's explicit choice: only "OK"
// with the box checked counts, never the close box.
#include "outside/sibling/HideableNotice.h"

#include <algorithm>
#include <memory>

#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/text/Literal.h"

namespace kad {

// Builds a small modal dialog from plain parts, runs it, and reports whether the user asked to
// hide the notice. The blocks in the slots do the work while showModal runs: the button's block
// copies the check box into a local flag and destroys the dialog, the close block only destroys
// it. The flag therefore stays false unless the button was used.
bool showHideableNotice(const std::string& text, const std::string& title) {
    GuiGuard g;
    constexpr int kWidth = 420, kHeight = 190;
    const Size desktop = Screen::desktopSize();
    auto dialog = std::make_shared<XbpDialog>();
    dialog->title = title;
    dialog->border = 9;
    Args a{Value(Desktop::instance()), Value(), pointValue({(desktop.w - kWidth) / 2, desktop.h / 2}),
           sizeValue({kWidth, kHeight}), Value(), Value(false)};
    dialog->create(a);
    // The blocks are stored in the dialog and its parts; a shared pointer in them would make a
    // cycle that keeps the dialog alive.
    std::weak_ptr<XbpDialog> weak = dialog;
    dialog->closeSlot = Value(makeBlock([weak](Args&) {
        if (auto d = weak.lock()) d->destroy();
        return Value();
    }));
    auto area = dialog->area();
    const Size inner = area->size();

    auto notice = std::make_shared<XbpStatic>();
    notice->caption = Value(text);
    notice->options = look::kWordBreak;
    // The rows do not overlap: button 10 to 34, box 42 to 62, notice from 70. The height never
    // falls below 20.
    Args ta{Value(area), Value(), pointValue({10, 70}), sizeValue({inner.w - 20, std::max(20, inner.h - 80)})};
    notice->create(ta);

    auto box = std::make_shared<XbpCheckBox>();
    box->caption = Value("Nie pokazuj więcej tego komunikatu"_cp);
    box->tabStop = true;
    Args ca{Value(area), Value(), pointValue({10, 42}), sizeValue({inner.w - 20, 20})};
    box->create(ca);

    bool hide = false;
    auto ok = std::make_shared<XbpPushButton>();
    ok->caption = Value("OK");
    ok->isDefault = true;
    ok->tabStop = true;
    std::weak_ptr<XbpCheckBox> weakBox = box;
    ok->activateSlot = Value(makeBlock([weak, weakBox, &hide](Args&) {
        // Read before the destroy, which takes the box down with the dialog. The flag is captured
        // by reference, so this block must not run after the function returns.
        if (auto b = weakBox.lock()) hide = b->getData();
        if (auto d = weak.lock()) d->destroy();
        return Value();
    }));
    Args oa{Value(area), Value(), pointValue({(inner.w - 80) / 2, 10}), sizeValue({80, 24})};
    ok->create(oa);

    dialog->showModal();
    // Covers a showModal that returns with the dialog still up.
    dialog->destroy();
    return hide;
}

}  // namespace kad
