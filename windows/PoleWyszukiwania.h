// PoleWyszukiwania: the quick-find bar of a window, a yellow strip across the
// top of its drawing area. The user types what he sees in the window (a
// label before a field, a button's caption or search name, a check box's
// caption, a browse's column heading, a page's caption and a backslash in
// front of what lies on it) and Enter moves the focus there, or orders the
// browse by that column. Enter, Esc and the loss of the focus close it.
// The strip takes a row of its own: a browse reaching into it gives way while
// the strip shows.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PoleWyszukiwania : public XbpStaticScalable {
    KAD_CLASS(PoleWyszukiwania)
public:
    PoleWyszukiwania() = default;

    // (window to search; none: the dialog of the focused control, else the application window)
    Value init(Args& a);
    void keyboard(const Value& key, const Value& mp2 = {}) override;
    // Focus loss and Enter can both end the bar: a second destroy does nothing.
    // Closed while it has the focus, the bar gives it back where Ctrl+F found it.
    Value destroy() override;
    // (text, container, prefix) -> a control was found and acted on
    bool search(const Value& text = {}, const Value& container = {}, const Value& prefix = {});

    Value oSearch;

private:
    void makeRoom(const Value& area);
    void giveRoomBack();
    void giveFocusBack();

    Value previousFocus_;
    // The browses that gave way to the strip, with the height each gave.
    std::vector<std::pair<std::weak_ptr<Object>, double>> shrunk_;
};

}  // namespace kad
