// A dialog: a frame with a title bar and border around its drawing area. Its
// size is the outer frame; the frame insets are a fixed table per border and
// title bar. It handles Tab, Shift+Tab and Enter for its controls (Esc is not
// the dialog's to act on), knows its frame state and modal state, and runs
// showModal.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpIWindow;
class XbpMenuBar;

struct FrameInsets {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
};

class XbpDialog : public XbpWindow {
    KAD_CLASS(XbpDialog)
public:
    XbpDialog() = default;

    static FrameInsets insetsFor(int border, bool titleBar);

    Value drawingArea() const;
    std::shared_ptr<XbpIWindow> area() const { return area_; }

    Value setTitle(const Value& t);
    Value getTitle() const { return Value(title); }
    // Shows the dialog and serves this thread's events until it is closed,
    // destroyed or hidden.
    Value showModal();
    Value setModalState(const Value& n);
    int getModalState() const;
    Value setFrameState(const Value& n);
    int getFrameState() const;
    bool hasDisplayFocus() const;
    // The dialog's menu bar, made on the first call.
    Value MenuBar();
    std::shared_ptr<XbpMenuBar> menuBarPart() const { return menuBar_; }
    // The strip the menu bar shows in, between the title and the drawing area
    // (own coordinates); empty while the bar has no items.
    Rect menuBarStrip() const;
    // The bar's items changed: the drawing area gives the strip its room.
    void menuBarChanged();

    virtual void close(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void setDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void killDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {});

    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;

    std::string title;
    bool titleBar = true;
    int border = 4;
    Value icon;
    bool taskList = true;
    bool alwaysOnTop = false;
    bool maxButton = true;
    bool minButton = true;
    bool hideButton = false;
    bool sysMenu = true;
    Value minSize;  // limits user resizing only
    Value maxSize;

    Value closeSlot;
    Value setDisplayFocusSlot;
    Value killDisplayFocusSlot;

protected:
    std::shared_ptr<XbpPartHandler> defaultParent() const override;
    void onCreate() override;
    bool handleKey(int64_t key) override;
    bool passesKeysOn() const override { return false; }
    void sizeChanged(Size old) override;
    void drawLook(XbpPresSpace& ps) override;

private:
    Size parentAreaSize() const;
    Size areaSize() const;

    std::shared_ptr<XbpIWindow> area_;
    std::shared_ptr<XbpMenuBar> menuBar_;
    int frameState_ = 3;
    Point normalPos_;
    Size normalSize_;
};

}  // namespace kad
