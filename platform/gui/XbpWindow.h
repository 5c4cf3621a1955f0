// The base of every window part: geometry in the parent's coordinates (origin
// bottom-left), z-order, visibility and enabled state, colours, presentation
// parameters, font, pointer, painting through a recording presentation space,
// and the callbacks. Each callback exists twice: a slot member holding a block
// (`keyboard`, `lbDown` ...) and a virtual method of the same name whose
// default evaluates the slot with (mp1, mp2, self) and then does the built-in
// behaviour; an override that does not call the base suppresses the slot.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gui/Colors.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/XbpPartHandler.h"

namespace kad {

class XbpPresSpace;
struct DrawOp;
struct Ink;

class XbpWindow : public XbpPartHandler {
    KAD_CLASS(XbpWindow)
public:
    XbpWindow();
    ~XbpWindow() override;

    // Geometry. paint false defers the repaint (by name too, where lPaint left out is .T.).
    static constexpr bool kRepaint = true;
    bool setPos(Point pos, bool paint = kRepaint);
    bool setSize(Size size, bool paint = kRepaint);
    bool setPosAndSize(Point pos, Size size, bool paint = kRepaint);
    Value currentPos() const;
    Value currentSize() const;
    Point pos() const;
    virtual Size size() const;
    // The part's lower-left corner in desktop pixels.
    Point screenOrigin() const;
    Rect screenRect() const;

    // Visibility and state.
    virtual Value show();
    virtual Value hide();
    bool isVisible() const;
    Value enable();
    Value disable();
    bool isEnabled() const;
    // Shown (or enabled) together with every ancestor.
    bool effectivelyVisible() const;
    bool effectivelyEnabled() const;
    Value toFront();
    int64_t zOrder() const { return z_; }

    // Look. Each setter answers what it replaced; with none given it only answers.
    std::optional<Colour> setColorFG(std::optional<Colour> colour = {});
    std::optional<Colour> setColorBG(std::optional<Colour> colour = {});
    Value colorFG() const { return fg_; }
    Value colorBG() const;
    Value setFont(const Value& font);
    std::optional<FontDesc> setFontCompoundName(std::optional<FontDesc> font = {});
    FontDesc font() const;
    Value setPresParam(Args& a);
    // The value of one presentation parameter in force, or NIL.
    Value presParam(int id) const;
    Value setName(Args& a);
    Value getHWND() const;
    Value setPointer(const Value& library, const Value& id, const Value& type);
    Value pointer() const { return pointer_; }
    Value setTrackPointer(const Value& on);
    bool tracksPointer() const { return trackPointer_; }
    Value captureMouse(const Value& on);

    // Painting.
    Value lockPS(Args& a);
    Value unlockPS();
    Value invalidateRect(const Value& rect = {});
    Value lockUpdate(const Value& on);
    Value winDevice();
    // Paints now, bypassing the queue (render and tests).
    void paintNow();
    // The paint this part posted was dropped with its queue's events: the
    // next change posts another.
    void paintDropped() { paintPending_ = false; }
    // Whether the record is behind the part's state: never painted, or marked
    // dirty and not locked against updates.
    bool paintDue() const;
    // Whether the children are painted (a tab page at the back shows only its tab).
    virtual bool paintsChildren() const { return true; }
    // What the last paint (and any drawing since) recorded; drawing left out
    // because a whole repaint was coming is made good by that paint first.
    std::vector<DrawOp> drawn() const;
    // Whether drawing now would be drawn over by a paint already on its way:
    // the whole part is marked dirty and its paint is posted. Drawing left
    // out for it is noted, so that a reader of the record gets the paint.
    bool repaintSupersedes();
    std::shared_ptr<XbpPresSpace> windowPS();
    // The same space for a caller under the GUI lock that holds the window:
    // no share of it is taken. Every recorded operation asks for it.
    XbpPresSpace& ownPS();
    // Drawing the part put off, made now: before anything else is recorded
    // into its space, and before its record is read.
    virtual void drawDeferred() {}

    bool hasInputFocus() const;

    // Callback methods.
    virtual void keyboard(const Value& key, const Value& mp2 = {});
    virtual void setInputFocus(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void killInputFocus(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void lbDown(const Value& pos, const Value& mp2 = {});
    virtual void lbUp(const Value& pos, const Value& mp2 = {});
    virtual void lbClick(const Value& pos, const Value& mp2 = {});
    virtual void lbDblClick(const Value& pos, const Value& mp2 = {});
    virtual void rbDown(const Value& pos, const Value& mp2 = {});
    virtual void rbUp(const Value& pos, const Value& mp2 = {});
    virtual void rbClick(const Value& pos, const Value& mp2 = {});
    virtual void motion(const Value& pos, const Value& mp2 = {});
    virtual void enter(const Value& pos = {}, const Value& mp2 = {});
    virtual void leave(const Value& pos = {}, const Value& mp2 = {});
    virtual void wheel(const Value& pos, const Value& mp2 = {});
    virtual void paint(const Value& rect, const Value& mp2 = {});
    virtual void resize(const Value& oldSize, const Value& newSize);
    virtual Value dragEnter(const Value& state, const Value& data);
    virtual Value dragMotion(const Value& state, const Value& data);
    virtual Value dragDrop(const Value& state, const Value& data);

    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;

    // Slots.
    Value keyboardSlot, setInputFocusSlot, killInputFocusSlot;
    Value lbDownSlot, lbUpSlot, lbClickSlot, lbDblClickSlot, rbDownSlot, rbUpSlot, rbClickSlot;
    Value motionSlot, enterSlot, leaveSlot, wheelSlot, paintSlot, resizeSlot;
    Value dragEnterSlot, dragMotionSlot, dragDropSlot;

    // Members.
    bool tabStop = false;
    Value helpLink;
    bool visible = true;  // the creation flag
    bool clipChildren = false;
    bool clipSiblings = false;
    bool dropZone = false;

    // Whether a point inside the part's rectangle (own coordinates) belongs to it:
    // a closed combo box answers only for its entry part.
    virtual bool hits(Point) const { return true; }
    // Whether a click gives this part the input focus (entry controls, buttons).
    virtual bool takesFocusOnClick() const { return false; }
    // The top-level window holding this part (the part itself when its parent is the desktop).
    std::shared_ptr<XbpWindow> topLevel();
    // Remembered by a top-level window: the part of it that last had the focus.
    std::weak_ptr<XbpWindow> rememberedFocus;

protected:
    void takeArgs(const Args& a) override;
    void onCreate() override;
    void onConfigure() override;
    void onDestroy() override;

    // Built-in key handling after the slot; false passes the key to the parent.
    virtual bool handleKey(int64_t key);
    // Dialogs end the key's way up.
    virtual bool passesKeysOn() const { return true; }
    // The colour an entry control reports when it has none of its own.
    virtual Value defaultColorBG() const { return {}; }
    // Records the class's own look into ps (flagged as look, not as user drawing).
    // The base fills the part with its background colour when it has one.
    virtual void drawLook(XbpPresSpace& ps);
    // The second press of a double click comes without a click of its own. A
    // control whose click acts (a button, a check box) runs the double-click
    // slot, takes the focus as the click's press did and answers true when it
    // is still alive and enabled, so it acts again.
    bool takeSecondPress(const Value& pos, const Value& mp2);
    // Look helpers: the part's own rectangle; the ink of its text (its
    // foreground, or the disabled role); an entry field's box (background and a
    // frame that shows the focus).
    Rect bounds() const { return {0, 0, size_.w, size_.h}; }
    Ink textInk() const;
    void drawEntryBox(XbpPresSpace& ps, const Rect& r, bool border);
    // Geometry hook: the size changed from `old` (dialogs resize their drawing area).
    virtual void sizeChanged(Size old);
    // Asks for a repaint of the part (rect in its own coordinates; empty: all of it).
    void markDirty(Rect rect = {});
    void markTreeDirty();
    // Evaluates a slot with (mp1, mp2, self); an error in it is reported, not thrown.
    Value callSlot(const Value& slot, const Value& mp1, const Value& mp2);
    void applyPresParams(const Value& pp);
    void assignHandle();

    Point pos_;
    Size size_;
    Size sizeBeforeArgs_;  // what configure resizes from

private:
    void passKeyOn(const Value& key, const Value& mp2);
    void paintEvent(const Value& rect);
    void runPaint(const Rect& rect);
    void storeGeometry(Point p, Size s, bool paint);
    // The font a part without one of its own takes from its ancestors.
    const FontDesc& inheritedFont() const;
    // Records that some part's own font changed.
    void fontChanged();
    // `parent`, this part's parent, as a window; null when it is none.
    const XbpWindow* windowAbove(const std::shared_ptr<XbpPartHandler>& parent) const;

    bool shown_ = true;
    bool enabled_ = true;
    Value fg_;
    Value bg_;
    Value presParams_;
    bool hasFont_ = false;
    FontDesc font_;
    // The inherited font as last resolved, kept while no part's font and no
    // part's parent has changed since and the parent it came through lives.
    mutable FontDesc inherited_;
    mutable uint64_t inheritedTree_ = ~uint64_t{0};
    mutable uint64_t inheritedFonts_ = ~uint64_t{0};
    mutable std::weak_ptr<XbpPartHandler> inheritedFrom_;
    // The parent last cast to a window and what the cast gave.
    mutable std::weak_ptr<XbpPartHandler> castFrom_;
    mutable const XbpPartHandler* castPart_ = nullptr;
    mutable const XbpWindow* castWindow_ = nullptr;
    Value name_;
    Value pointer_;
    bool trackPointer_ = false;
    int64_t hwnd_ = 0;
    int64_t z_ = 0;
    bool updateLocked_ = false;
    bool paintPending_ = false;
    bool dirty_ = false;
    bool leftOut_ = false;  // drawing was left out for the coming paint
    Rect dirtyRect_;
    Rect postedRect_;  // the dirty rect when the part's paint was posted
    std::shared_ptr<XbpPresSpace> ps_;
};

std::shared_ptr<XbpWindow> windowOf(const Value& v);

}  // namespace kad
