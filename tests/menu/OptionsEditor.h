// The program's options editor as a menu test sees it: the one window open,
// the menu node of the page it shows, and closing it, so that no test leaves
// an open editor to the next. Its own side menu reads "Opcje" from the core
// folder, which a test writes before the editor opens.
#pragma once

#include <memory>

#include "editors/OknoEdycjiOpcji.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"

namespace kad::test {

struct OptionsEditor {
    // The open window, or null.
    static std::shared_ptr<OknoEdycjiOpcji> open() {
        const Value w = OknoEdycjiOpcji::oInstance();
        return w.isObject() ? std::dynamic_pointer_cast<OknoEdycjiOpcji>(w.asObject()) : nullptr;
    }
    // The page node whose options the window shows: the parent of the option
    // each control of the page holds as its cargo. NIL with no page on show.
    static Value page() {
        const auto w = open();
        if (!w || !w->oStatic.isObject()) return {};
        const Value list = send(w->oStatic, "childList");
        for (const Value& c : list.asArray()->items()) {
            const Value option = get(c, "cargo");
            if (option.isObject()) return get(option, "oParent");
        }
        return {};
    }
    static void close() {
        if (const auto w = open()) w->destroy();
    }
};

}  // namespace kad::test
