// One open pull-down on the desktop: a top-level window part over the window
// the menu opened from, so the renderer paints it and a screen shows it as a
// surface of its own. It draws its menu's look with one item highlighted and
// hands pointer input to the menu tracker. Made and destroyed only by the
// tracker; the system never sees it by name.
#pragma once

#include <memory>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpMenuBar;

class MenuWindow : public XbpWindow {
public:
    MenuWindow(std::shared_ptr<XbpMenuBar> menu, std::weak_ptr<XbpWindow> over);

    std::shared_ptr<XbpMenuBar> menu() const { return menu_; }
    // The top-level window the menu opened over.
    std::shared_ptr<XbpWindow> over() const { return over_.lock(); }
    int highlight() const { return highlight_; }
    void setHighlight(int n);
    // The item under a point in own coordinates, 0 for none (separators count as none).
    int itemAt(Point p) const;
    Rect itemRect(int n) const;

    void lbDown(const Value& pos, const Value& mp2 = {}) override;
    void lbUp(const Value& pos, const Value& mp2 = {}) override;
    void rbDown(const Value& pos, const Value& mp2 = {}) override;
    void rbUp(const Value& pos, const Value& mp2 = {}) override;
    void motion(const Value& pos, const Value& mp2 = {}) override;

protected:
    void drawLook(XbpPresSpace& ps) override;

private:
    std::shared_ptr<XbpMenuBar> menu_;
    std::weak_ptr<XbpWindow> over_;
    int highlight_ = 0;
};

}  // namespace kad
