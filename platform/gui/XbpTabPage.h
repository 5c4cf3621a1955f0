// A tab page: a tab at the top edge and the page body below it. The tab spans
// from `preOffset` to 100 - `postOffset` percent of the page width and is
// `tabHeight` pixels high. A click on the tab runs `tabActivate`, whose usual
// handler maximizes this page and minimizes the others. A minimized page shows
// only its tab: clicks on its body and children go to whatever lies below.
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpTabPage : public XbpWindow {
    KAD_CLASS(XbpTabPage)
public:
    XbpTabPage();

    Value maximize();
    Value minimize();
    Value setCaption(const Value& caption);
    virtual void tabActivate(const Value& mp1 = {}, const Value& mp2 = {});

    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    bool hits(Point local) const override;

    Value caption;
    bool minimized = true;
    // Percent of the page width, fractions kept: three tabs stand at 33.33 % steps.
    double preOffset = 0;
    double postOffset = 80;
    int tabHeight = 20;
    Value tabActivateSlot;

    Rect tabRect() const;
    // A tab at the back shows only its tab.
    bool paintsChildren() const override { return !minimized; }
    Rect bodyRect() const;

protected:
    void drawLook(XbpPresSpace& ps) override;
};

}  // namespace kad
