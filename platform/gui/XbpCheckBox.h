// A check box. Space on the focused box and a click toggle it and call the
// `selected` method with the new state; the default method runs the slot, so
// a subclass that overrides it without calling the base keeps the slot quiet.
// setData from code changes the state without calling selected.
#pragma once

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpCheckBox : public XbpWindow {
    KAD_CLASS(XbpCheckBox)
public:
    XbpCheckBox();

    bool getData() const;
    Value setData(const Value& checked);
    Value setCaption(const Value& caption);
    virtual void selected(const Value& mp1 = {}, const Value& mp2 = {});

    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    Value caption;
    bool autoSize = false;
    Value selectedSlot;

protected:
    void onCreate() override;
    bool handleKey(int64_t key) override;
    Value defaultColorBG() const override;
    void drawLook(XbpPresSpace& ps) override;

private:
    void toggle();
    void fitCaption();

    bool checked_ = false;
};

}  // namespace kad
