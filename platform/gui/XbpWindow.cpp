// Window parts: geometry, state, look, painting and the callback protocol.
// Painting is coalesced: a part asks once for a paint event and gathers the
// dirty area until the event arrives; a locked or hidden part keeps its dirty
// area for later.
#include "platform/gui/XbpWindow.h"

#include <atomic>

#include "platform/gui/Desktop.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/MenuTracker.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/ReportingErrors.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace kad {

namespace {

// Runs a window part through its life: setters for geometry, look and state change its fields and
// mark it dirty, and markDirty posts a paint event to the queue of the owner thread. The event
// comes back through handleEvent to paintEvent, and runPaint clears the recorded drawing and makes
// it again. Input events take the same way in and end in methods that run the program's blocks
// through callSlot. Visibility, enabling, an inherited font and the place on the screen depend on
// the parents and are found by walking up them. Handles, stacking numbers and the count of font
// changes are shared by all parts. A callback may destroy the part, so code that goes on after one
// asks alive() again.
std::atomic<int64_t> nextHandle{1000};
std::atomic<int64_t> nextZ{1};

// The value of pair `id` in a presentation-parameter array, or NIL.
// Read in place: a cell asks for its colours and font on every draw.
Value presParamValue(const Value& pp, int id) {
    if (!pp.isArray()) return {};
    for (const Value& pair : pp.asArray()->items()) {
        if (!pair.isArray()) continue;
        const auto& items = pair.asArray()->items();
        // The first pair with the id wins. An id that is no number reads as -1 and so matches none
        // of the ids 2, 4 and 15 asked for below; a pair without a second element gives NIL.
        if (!items.empty() && items.front().toNumber(-1) == id) return items.size() >= 2 ? items[1] : Value();
    }
    return {};
}

// Counts every change of any part's own font.
std::atomic<uint64_t> fontChanges{0};

// pp with every pair of `changes` put in place of the pair with the same id.
Value mergePresParams(const Value& pp, const Value& changes) {
    // The result is a new array and pp keeps its own list, so setPresParam can hand out the old
    // array as the previous setting. Pairs (2,a), (4,b) changed by (4,c), (15,f) give (2,a),
    // (4,c), (15,f).
    auto out = makeArray();
    if (pp.isArray())
        for (const Value& pair : pp.asArray()->items()) out->add(pair);
    if (!changes.isArray()) return Value(out);
    for (const Value& pair : changes.asArray()->items()) {
        if (!pair.isArray()) continue;
        const Value id = pair.asArray()->get(1);
        bool replaced = false;
        // The search does not stop at the first match: if pp holds an id twice, both pairs get the
        // new value, and whichever is read first is right.
        for (Value& mine : out->items()) {
            if (mine.isArray() && mine.asArray()->get(1) == id) {
                mine = Value(makeArray({id, pair.asArray()->get(2)}));
                replaced = true;
            }
        }
        if (!replaced) out->add(Value(makeArray({id, pair.asArray()->get(2)})));
    }
    return Value(out);
}

}  // namespace

std::shared_ptr<XbpWindow> windowOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpWindow>(v.asObject());
}

XbpWindow::XbpWindow() = default;
XbpWindow::~XbpWindow() = default;

// An argument of the wrong type, or one left out, keeps the value the part already has. The size
// is written without storeGeometry, so the size before is kept for onConfigure to compare.
void XbpWindow::takeArgs(const Args& a) {
    XbpPartHandler::takeArgs(a);
    sizeBeforeArgs_ = size_;
    if (isPointValue(arg(a, 2))) pos_ = pointOf(arg(a, 2));
    if (isPointValue(arg(a, 3))) size_ = sizeOf(arg(a, 3));
    // Merging into NIL replaces earlier parameters rather than adding to them, and drops entries
    // that are not arrays.
    if (arg(a, 4).isArray()) presParams_ = mergePresParams(Value(), arg(a, 4));
    if (arg(a, 5).isLogical()) visible = arg(a, 5).asLogical();
}

void XbpWindow::assignHandle() {
    // A handle once given is kept; the counter hands out 1000, 1001 and so on.
    if (!hwnd_) hwnd_ = nextHandle++;
}

namespace {
// A drawing area with scroll bars fits them to its children whenever one moves,
// comes, goes or is shown.
void tellArea(XbpWindow& part) {
    auto area = std::dynamic_pointer_cast<XbpIWindow>(part.parentPart());
    // The area's own bars are left out: fitting them moves them, and each move would ask for
    // another fitting.
    if (area && area->scrollBars != 0 && !area->ownsBar(part)) area->childrenChanged();
}
}  // namespace

void XbpWindow::onCreate() {
    hwnd_ = nextHandle++;
    z_ = nextZ++;
    // Must come before markDirty below, which posts no paint for a part that is not shown.
    shown_ = visible;
    enabled_ = true;
    applyPresParams(presParams_);
    windowPS();
    markDirty();
    tellArea(*this);
}

// Unlike onCreate, this keeps the handle, the stacking number and the shown state.
void XbpWindow::onConfigure() {
    enabled_ = true;
    applyPresParams(presParams_);
    // takeArgs has already stored the new size, so the resize handling that storeGeometry would
    // have run is made up for here.
    if (size_ != sizeBeforeArgs_) sizeChanged(sizeBeforeArgs_);
    markTreeDirty();
}

void XbpWindow::onDestroy() {
    // A flag left set would keep markDirty from posting a paint if the part were created again.
    paintPending_ = false;
    DisplayObserver::notify(*this, DisplayObserver::Destroyed);
    tellArea(*this);
}

// Only pairs that are present and of the right type have an effect: 2 is the text colour, 4 the
// background and 15 a font given as text. A font text that does not parse leaves the font as it
// was.
void XbpWindow::applyPresParams(const Value& pp) {
    if (Value fg = presParamValue(pp, 2); fg.isNumber()) fg_ = fg;
    if (Value bg = presParamValue(pp, 4); bg.isNumber()) bg_ = bg;
    if (Value f = presParamValue(pp, 15); f.isText()) {
        FontDesc parsed;
        if (parsed.parse(f.asText())) {
            font_ = parsed;
            hasFont_ = true;
            fontChanged();
            if (ps_) ps_->setFont(font_);
        }
    }
}

// Geometry ---------------------------------------------------------------

Point XbpWindow::pos() const {
    requireGuiLock();
    return pos_;
}

Size XbpWindow::size() const {
    requireGuiLock();
    return size_;
}

Value XbpWindow::currentPos() const { return pointValue(pos()); }
Value XbpWindow::currentSize() const { return sizeValue(size()); }

// The one place where position and size change together with their consequences. A part that is
// not alive only stores them. When the height changes, child dialogs are moved directly: if the
// parent grows from 300 to 340, a dialog of height 100 at y 50 goes to y 90, and its top edge
// stays 150 below the parent's top.
void XbpWindow::storeGeometry(Point p, Size s, bool paint) {
    // Drawing that was put off belongs to the old size, so it is done before size_ changes. A mere
    // move does not need this.
    if (s != size_ && ps_) drawDeferred();
    const Size old = size_;
    pos_ = p;
    size_ = s;
    if (!alive()) return;
    if (paint) markDirty();
    // On the system's desktop a child window keeps its place from its
    // parent's top-left corner when the parent is resized; the model counts
    // from the bottom, so a change of height moves the child windows by as
    // much. It comes before the part's own resize handling, which may place
    // them anew. Controls are the parts' own layouts' business.
    if (s.h != old.h && !dynamic_cast<Desktop*>(this))
        for (auto& c : children())
            if (auto w = std::dynamic_pointer_cast<XbpDialog>(c)) w->pos_.y += s.h - old.h;
    // Runs whether or not a repaint was asked for: `paint` governs only the dirty mark.
    if (s != old) sizeChanged(old);
    tellArea(*this);
}

void XbpWindow::sizeChanged(Size old) { resize(sizeValue(old), sizeValue(size_)); }

bool XbpWindow::setPos(Point p, bool paint) {
    requireGuiLock();
    storeGeometry(p, size_, paint);
    return true;
}

bool XbpWindow::setSize(Size s, bool paint) {
    requireGuiLock();
    storeGeometry(pos_, s, paint);
    return true;
}

bool XbpWindow::setPosAndSize(Point p, Size s, bool paint) {
    requireGuiLock();
    storeGeometry(p, s, paint);
    return true;
}

// Adds up the positions of the parents, stopping before the desktop. A control at (10, 20) in a
// dialog at (100, 50) is at (110, 70).
Point XbpWindow::screenOrigin() const {
    requireGuiLock();
    Point at = pos_;
    for (auto p = std::dynamic_pointer_cast<XbpWindow>(parentPart()); p && !dynamic_cast<Desktop*>(p.get()); p = std::dynamic_pointer_cast<XbpWindow>(p->parentPart())) {
        at.x += p->pos_.x;
        at.y += p->pos_.y;
    }
    return at;
}

Rect XbpWindow::screenRect() const {
    const Point o = screenOrigin();
    const Size s = size();
    // The order is left, bottom, right, top: at (110, 70) a size of 80 by 20 gives 110, 70, 190,
    // 90.
    return {o.x, o.y, o.x + s.w, o.y + s.h};
}

std::shared_ptr<XbpWindow> XbpWindow::topLevel() {
    requireGuiLock();
    auto cur = selfAs<XbpWindow>();
    for (;;) {
        auto parent = std::dynamic_pointer_cast<XbpWindow>(cur->parentPart());
        // Answers the part standing directly on the desktop, or the last one reached if the chain
        // ends earlier; that may be this part itself.
        if (!parent || dynamic_cast<Desktop*>(parent.get())) return cur;
        cur = parent;
    }
}

// Visibility and state -----------------------------------------------------

Value XbpWindow::show() {
    requireGuiLock();
    shown_ = true;
    // The children are marked as well, because while this part was hidden their own marks posted
    // no paint.
    markTreeDirty();
    tellArea(*this);
    return Value(true);
}

Value XbpWindow::hide() {
    requireGuiLock();
    shown_ = false;
    DisplayObserver::notify(*this, DisplayObserver::Hidden);
    tellArea(*this);
    return Value(true);
}

// Tells only about the part's own flag: it stays true under a hidden parent, where
// effectivelyVisible answers false.
bool XbpWindow::isVisible() const {
    requireGuiLock();
    return alive() && shown_;
}

Value XbpWindow::enable() {
    requireGuiLock();
    enabled_ = true;
    markDirty();
    return Value(true);
}

Value XbpWindow::disable() {
    requireGuiLock();
    enabled_ = false;
    markDirty();
    return Value(true);
}

bool XbpWindow::isEnabled() const {
    requireGuiLock();
    return enabled_;
}

// A move marks every cell group it draws in, and each mark walks up to the
// top window: the cast at each step was a share of the move, so each part
// keeps the one it made for its parent. The parent is known again by the
// object it is, not by its address: the weak reference kept holds on to that
// object's control block, so no later part can share it.
const XbpWindow* XbpWindow::windowAbove(const std::shared_ptr<XbpPartHandler>& parent) const {
    // When neither owner sorts before the other, both references share one control block.
    const bool same = parent.get() == castPart_ && !castFrom_.owner_before(parent) && !parent.owner_before(castFrom_);
    if (!same) {
        castFrom_ = parent;
        castPart_ = parent.get();
        castWindow_ = dynamic_cast<const XbpWindow*>(parent.get());
    }
    return castWindow_;
}

bool XbpWindow::effectivelyVisible() const {
    requireGuiLock();
    for (const XbpWindow* w = this; w;) {
        // One hidden or dead part anywhere up the chain is enough; the walk ends at the first
        // parent that is no window.
        if (!w->alive() || !w->shown_) return false;
        w = w->windowAbove(w->parentPart());
    }
    return true;
}

bool XbpWindow::effectivelyEnabled() const {
    requireGuiLock();
    for (const XbpWindow* w = this; w;) {
        if (!w->enabled_) return false;
        auto parent = w->parentPart();
        w = dynamic_cast<const XbpWindow*>(parent.get());
    }
    return true;
}

Value XbpWindow::toFront() {
    requireGuiLock();
    // The counter only grows, so the part gets a higher number than any handed out before, and no
    // other part needs renumbering.
    z_ = nextZ++;
    markDirty();
    tellArea(*this);
    return Value(true);
}

// Look ---------------------------------------------------------------------

namespace {
std::optional<Colour> colourIn(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    return Colour{static_cast<int64_t>(v.asNumber())};
}

// What the part and its children put off drawing is drawn before their look
// changes: children take their font from the parent.
void drawDeferredIn(XbpWindow& part) {
    // Goes through the whole branch, parent before children, since a font change here can reach
    // parts several levels down.
    if (auto cells = dynamic_cast<XbpCellGroup*>(&part)) cells->drawPending();
    for (const auto& child : part.children())
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(child)) drawDeferredIn(*w);
}

}  // namespace

std::optional<Colour> XbpWindow::setColorFG(std::optional<Colour> colour) {
    requireGuiLock();
    const std::optional<Colour> previous = colourIn(fg_);
    // Calling without a colour only asks. The answer is empty while no numeric colour is set.
    if (!colour) return previous;
    // Put-off drawing has to come out in the old colour, so it is done before the colour changes.
    if (ps_) drawDeferred();
    fg_ = Value(colour->number);
    markDirty();
    return previous;
}

Value XbpWindow::colorBG() const {
    requireGuiLock();
    return bg_.isNil() ? defaultColorBG() : bg_;
}

std::optional<Colour> XbpWindow::setColorBG(std::optional<Colour> colour) {
    requireGuiLock();
    // Asks colorBG() rather than the field, so a part without a background of its own answers its
    // default colour. setColorFG reads the bare field and has no such fallback.
    const std::optional<Colour> previous = colourIn(colorBG());
    if (!colour) return previous;
    if (ps_) drawDeferred();
    bg_ = Value(colour->number);
    markDirty();
    return previous;
}

FontDesc XbpWindow::font() const {
    requireGuiLock();
    if (hasFont_) return font_;
    return inheritedFont();
}

// One counter serves all parts: a font change anywhere makes each inherited font kept by
// inheritedFont out of date.
void XbpWindow::fontChanged() { ++fontChanges; }

// Every cell draw asks for the font: the walk up the parents is made again
// only after a font or a parent changed somewhere, or the parent went away.
const FontDesc& XbpWindow::inheritedFont() const {
    const uint64_t tree = treeChanges();
    const uint64_t fonts = fontChanges.load(std::memory_order_relaxed);
    // Both counters must match and the parent must still exist. A part without a parent keeps an
    // empty reference, which counts as expired, so its default font is set anew on each call.
    if (inheritedTree_ == tree && inheritedFonts_ == fonts && !inheritedFrom_.expired()) return inherited_;
    const auto parent = parentPart();
    const auto window = std::dynamic_pointer_cast<XbpWindow>(parent);
    // Asking the parent's font() may go on up to its own parent, and fills the kept fonts on the
    // way.
    inherited_ = window ? window->font() : FontDesc{};
    inheritedFrom_ = parent;
    // The numbers stored are those read before the walk, so a change made during it leaves this
    // entry out of date instead of wrongly current.
    inheritedTree_ = tree;
    inheritedFonts_ = fonts;
    return inherited_;
}

Value XbpWindow::setFont(const Value& f) {
    requireGuiLock();
    auto fo = fontOf(f);
    // A value that is no font changes nothing and answers NIL. NIL is also the answer when the
    // part had no font of its own, even if it inherits one.
    if (!fo) return Value();
    Value previous;
    if (hasFont_) {
        auto old = std::make_shared<XbpFont>();
        old->setDesc(font_);
        previous = Value(ObjectRef(old));
    }
    // Has to come before font_ changes, or cells waiting to be drawn in this branch would come out
    // in the new font.
    drawDeferredIn(*this);
    font_ = fo->desc();
    hasFont_ = true;
    fontChanged();
    if (ps_) ps_->setFont(font_);
    markDirty();
    return previous;
}

std::optional<FontDesc> XbpWindow::setFontCompoundName(std::optional<FontDesc> desc) {
    requireGuiLock();
    const std::optional<FontDesc> previous = hasFont_ ? std::optional<FontDesc>(font_) : std::nullopt;
    // Without a description the call only asks for the part's own font; an inherited one is not
    // reported.
    if (!desc) return previous;
    drawDeferredIn(*this);
    font_ = *desc;
    hasFont_ = true;
    fontChanged();
    if (ps_) ps_->setFont(font_);
    markDirty();
    return previous;
}

Value XbpWindow::setPresParam(Args& a) {
    requireGuiLock();
    const Value previous = presParams_.isArray() ? presParams_ : Value(makeArray());
    if (!arg(a, 0).isArray()) return previous;
    drawDeferredIn(*this);
    presParams_ = mergePresParams(presParams_, arg(a, 0));
    // Only the pairs just given are applied. Applying the merged array would bring back old
    // parameters over a colour or font set since through setColorFG, setColorBG or setFont.
    applyPresParams(arg(a, 0));
    markDirty();
    return previous;
}

Value XbpWindow::presParam(int id) const {
    requireGuiLock();
    return presParamValue(presParams_, id);
}

Value XbpWindow::setName(Args& a) {
    requireGuiLock();
    const Value previous = name_;
    // NIL leaves the name alone, so a name cannot be cleared this way.
    if (!a.empty() && !arg(a, 0).isNil()) name_ = arg(a, 0);
    return previous;
}

Value XbpWindow::getHWND() const {
    requireGuiLock();
    return Value(hwnd_);
}

Value XbpWindow::setPointer(const Value& library, const Value& id, const Value& type) {
    requireGuiLock();
    pointer_ = Value(makeArray({library, id, type}));
    DisplayObserver::notify(*this, DisplayObserver::Pointer);
    return Value(true);
}

Value XbpWindow::setTrackPointer(const Value& on) {
    requireGuiLock();
    trackPointer_ = on.toLogical(true);
    return Value(true);
}

Value XbpWindow::captureMouse(const Value& on) {
    requireGuiLock();
    if (!on.toLogical(true)) {
        InputRouter::releaseCapture(*this);
        return Value(true);
    }
    // A part that cannot be seen does not get the mouse; the false answer tells the caller so.
    // Releasing above has no such condition.
    if (!alive() || !effectivelyVisible()) return Value(false);
    InputRouter::capture(selfAs<XbpWindow>());
    return Value(true);
}

// Painting -----------------------------------------------------------------

std::shared_ptr<XbpPresSpace> XbpWindow::windowPS() {
    requireGuiLock();
    ownPS();
    return ps_;
}

// The presentation space is made at first use and then kept, so code that must not create one
// tests ps_ instead of calling this.
XbpPresSpace& XbpWindow::ownPS() {
    if (!ps_) {
        ps_ = std::make_shared<XbpPresSpace>();
        ps_->bindWindow(selfAs<XbpWindow>());
    }
    return *ps_;
}

Value XbpWindow::lockPS(Args&) {
    requireGuiLock();
    if (!alive()) return {};
    return Value(windowPS());
}

// lockPS hands out the part's one lasting space, so there is nothing to give back here.
Value XbpWindow::unlockPS() { return Value(true); }

Value XbpWindow::winDevice() {
    requireGuiLock();
    return alive() ? Value(self()) : Value();
}

Value XbpWindow::invalidateRect(const Value& rect) {
    requireGuiLock();
    // An empty rectangle does not mean nothing: markDirty takes it as the whole part.
    markDirty(rectOf(rect));
    return Value(true);
}

Value XbpWindow::lockUpdate(const Value& on) {
    requireGuiLock();
    updateLocked_ = on.toLogical(true);
    // Marks made while locked were gathered but posted no paint. Unlocking marks the whole part,
    // and that posts one.
    if (!updateLocked_) markDirty();
    return Value(true);
}

// Adds to the dirty area and sees to it that a paint is on its way. An empty rect stands for the
// whole part, so for a size of 200 by 100 it becomes 0, 0, 200, 100.
void XbpWindow::markDirty(Rect rect) {
    if (!alive()) return;
    const Rect full{0, 0, size_.w, size_.h};
    dirtyRect_ = unite(dirtyRect_, rect.empty() ? full : rect);
    // A part marked again before its posted paint ran was noted with the
    // first mark, and the paint tells again when it has drawn: a move marks
    // the same parts many times, and noting each was a share of it.
    const bool noted = dirty_ && paintPending_;
    dirty_ = true;
    if (!noted) DisplayObserver::notify(*this, DisplayObserver::Invalidated);
    // The dirty state is already stored here, so a locked or hidden part loses nothing by
    // returning; lockUpdate and show mark it again later.
    if (paintPending_ || updateLocked_ || !effectivelyVisible()) return;
    auto q = ThreadQueue::of(ownerThread());
    // paintPending_ stays false without a queue, so the next mark tries again.
    if (!q) return;
    // The rect is kept here rather than made into the event's array: every
    // cell group a move scrolls posts its paint, and the array was a share of
    // the move. Only the paint reads it, and only when the part was drawn
    // meanwhile (the dirty rect then empty).
    postedRect_ = dirtyRect_;
    Event e{ev::Paint, Value(), Value(), self(), false};
    // The flag follows the result of the post: if the queue did not take the event, a later mark
    // may post another.
    paintPending_ = q->post(std::move(e), false);
}

void XbpWindow::markTreeDirty() {
    markDirty();
    for (const auto& child : children())
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(child)) w->markTreeDirty();
}

void XbpWindow::paintEvent(const Value& rect) {
    // The part's own posted paint carries no rect: it is the one kept when posted.
    const bool own = paintPending_ && rect.isNil();
    // Cleared ahead of the checks below: if the part is locked or hidden now, the dirty area
    // stays, and the next mark must be able to post again.
    paintPending_ = false;
    if (!alive() || updateLocked_ || !effectivelyVisible()) return;
    // The area gathered up to now comes first, as it may have grown since posting. If it is empty,
    // the part's own paint uses the rect kept at posting, and a paint from elsewhere uses the rect
    // it brought, or the whole part.
    const Rect r = !dirtyRect_.empty() ? dirtyRect_ : own ? postedRect_ : rectOf(rect, {0, 0, size_.w, size_.h});
    // Cleared before painting, so a mark made by the paint callback counts as new and posts
    // another paint instead of being wiped out.
    dirty_ = false;
    dirtyRect_ = {};
    runPaint(r);
}

// Paints the whole part at once, without asking whether it is visible or locked. A paint already
// posted stays pending and still runs when it arrives.
void XbpWindow::paintNow() {
    requireGuiLock();
    if (!alive()) return;
    dirty_ = false;
    dirtyRect_ = {};
    runPaint({0, 0, size_.w, size_.h});
}

void XbpWindow::runPaint(const Rect& r) {
    leftOut_ = false;
    // The whole recording is dropped even when r is small. That works because drawLook gets no
    // rectangle and draws the full look; r goes only to the paint callback.
    windowPS()->clearOps();
    paint(rectValue(r), Value());
    DisplayObserver::notify(*this, DisplayObserver::Painted);
}

std::vector<DrawOp> XbpWindow::drawn() const {
    requireGuiLock();
    // Something was left out of the recording because a full repaint was due (see
    // repaintSupersedes). That repaint is made now, so the caller does not get a stale picture.
    if (leftOut_ && dirty_) const_cast<XbpWindow*>(this)->paintNow();
    return ps_ ? ps_->ops() : std::vector<DrawOp>{};
}

bool XbpWindow::repaintSupersedes() {
    if (!dirty_ || !paintPending_ || updateLocked_) return false;
    const Rect& d = dirtyRect_;
    // The dirty area must cover the whole part. For 200 by 100, the area 0, 0, 200, 100 passes,
    // while 0, 0, 200, 60 does not, since the strip above 60 would not be asked for again.
    if (d.left > 0 || d.bottom > 0 || d.right < size_.w || d.top < size_.h) return false;
    // Answering true is a promise that the caller may skip its drawing, so the gap is noted for
    // drawn() until runPaint fills it.
    leftOut_ = true;
    return true;
}

bool XbpWindow::paintDue() const {
    requireGuiLock();
    // Put-off drawing is done first, so that it counts in the test for an empty recording below.
    if (ps_) const_cast<XbpWindow*>(this)->drawDeferred();
    // A part with nothing recorded is due even while updates are locked; the lock holds back only
    // the repaint of an existing picture.
    if (!ps_ || ps_->opCount() == 0) return true;
    return dirty_ && !updateLocked_;
}

void XbpWindow::drawLook(XbpPresSpace& ps) {
    const Value bg = colorBG();
    if (bg.isNumber() && !look::transparent(bg)) look::fill(ps, bounds(), Ink::of(bg, StyleRole::Face));
}

Ink XbpWindow::textInk() const {
    // The disabled look wins over a text colour set by the program, and a disabled parent is
    // enough to bring it about.
    if (!effectivelyEnabled()) return StyleRole::Disabled;
    return Ink::of(colorFG(), StyleRole::Text);
}

void XbpWindow::drawEntryBox(XbpPresSpace& ps, const Rect& r, bool border) {
    const Value bg = colorBG();
    if (!look::transparent(bg)) look::fill(ps, r, Ink::of(bg, StyleRole::Window));
    if (border) look::frame(ps, r, hasInputFocus() ? StyleRole::Focus : StyleRole::ControlBorder);
}

bool XbpWindow::hasInputFocus() const { return FocusManager::hasFocus(*this); }

// Callbacks ----------------------------------------------------------------

Value XbpWindow::callSlot(const Value& slot, const Value& mp1, const Value& mp2) {
    // A slot without a block answers NIL. So does a block that fails: the error is reported and
    // `result` keeps its starting value. The block gets the part itself as third argument.
    if (!slot.isBlock()) return {};
    Value result;
    reportingErrors([&] { result = Eval(slot, mp1, mp2, Value(self())); });
    return result;
}

bool XbpWindow::handleKey(int64_t) { return false; }

void XbpWindow::passKeyOn(const Value& key, const Value& mp2) {
    if (!passesKeysOn()) return;
    auto parent = std::dynamic_pointer_cast<XbpWindow>(parentPart());
    if (!parent || dynamic_cast<Desktop*>(parent.get()) || !parent->alive()) return;
    // Goes through the parent's keyboard(), so at each level the program's block runs before the
    // part's own handling, and the key climbs until a part takes it or the chain ends below the
    // desktop.
    parent->keyboard(key, mp2);
}

void XbpWindow::keyboard(const Value& key, const Value& mp2) {
    requireGuiLock();
    callSlot(keyboardSlot, key, mp2);
    // The block may have destroyed the part; the key is then neither handled nor passed on.
    if (!alive()) return;
    if (!handleKey(static_cast<int64_t>(key.toNumber()))) passKeyOn(key, mp2);
}

// Only reports the change to the program; moving the focus is FocusManager's work.
void XbpWindow::setInputFocus(const Value& mp1, const Value& mp2) { callSlot(setInputFocusSlot, mp1, mp2); }
void XbpWindow::killInputFocus(const Value& mp1, const Value& mp2) { callSlot(killInputFocusSlot, mp1, mp2); }

void XbpWindow::lbDown(const Value& p, const Value& mp2) {
    requireGuiLock();
    // The block runs even for a disabled part; being disabled stops only the change of focus
    // below.
    callSlot(lbDownSlot, p, mp2);
    if (!alive() || !effectivelyEnabled()) return;
    if (takesFocusOnClick())
        FocusManager::setFocus(selfAs<XbpWindow>());
    else
        FocusManager::activate(topLevel());
}

void XbpWindow::lbUp(const Value& p, const Value& mp2) { callSlot(lbUpSlot, p, mp2); }
void XbpWindow::lbClick(const Value& p, const Value& mp2) { callSlot(lbClickSlot, p, mp2); }
void XbpWindow::lbDblClick(const Value& p, const Value& mp2) { callSlot(lbDblClickSlot, p, mp2); }

bool XbpWindow::takeSecondPress(const Value& pos, const Value& mp2) {
    requireGuiLock();
    // The class name is written out so that just the program's block runs. A plain call would
    // enter the override of a derived class, which may itself be the caller.
    XbpWindow::lbDblClick(pos, mp2);
    // False tells the caller to stop, because the part is gone or disabled.
    if (!alive() || !effectivelyEnabled()) return false;
    FocusManager::setFocus(selfAs<XbpWindow>());
    return true;
}
void XbpWindow::rbDown(const Value& p, const Value& mp2) { callSlot(rbDownSlot, p, mp2); }
void XbpWindow::rbUp(const Value& p, const Value& mp2) { callSlot(rbUpSlot, p, mp2); }
void XbpWindow::rbClick(const Value& p, const Value& mp2) { callSlot(rbClickSlot, p, mp2); }
void XbpWindow::motion(const Value& p, const Value& mp2) { callSlot(motionSlot, p, mp2); }
void XbpWindow::enter(const Value& p, const Value& mp2) { callSlot(enterSlot, p, mp2); }
void XbpWindow::leave(const Value& p, const Value& mp2) { callSlot(leaveSlot, p, mp2); }
// As on the system's desktop, a wheel turn that the part under the pointer
// does not take goes up to its parent, in the parent's coordinates.
void XbpWindow::wheel(const Value& p, const Value& mp2) {
    // A block takes the turn completely, and its answer is not looked at. Without one the turn
    // climbs through handleEvent, so the parent's own wheel method decides next.
    if (wheelSlot.isBlock()) {
        callSlot(wheelSlot, p, mp2);
        return;
    }
    auto parent = std::dynamic_pointer_cast<XbpWindow>(parentPart());
    if (!parent || dynamic_cast<Desktop*>(parent.get()) || !parent->alive()) return;
    const Point at = pointOf(p);
    // A child's position is counted in its parent, so adding it converts the point: (5, 7) in a
    // part at (10, 20) becomes (15, 27).
    parent->handleEvent(ev::Wheel, pointValue({at.x + pos_.x, at.y + pos_.y}), mp2);
}

void XbpWindow::paint(const Value& rect, const Value& mp2) {
    requireGuiLock();
    auto ps = windowPS();
    // The flag covers the part's own look alone and is off again before the program's block runs,
    // which therefore draws after the look and on top of it.
    ps->setDrawingLook(true);
    drawLook(*ps);
    ps->setDrawingLook(false);
    callSlot(paintSlot, rect, mp2);
}

void XbpWindow::resize(const Value& oldSize, const Value& newSize) { callSlot(resizeSlot, oldSize, newSize); }

namespace {
// Only the number 1 accepts. NIL from a missing or failed block, a logical true or a 2 all become
// 0, so a part without drag blocks refuses.
Value acceptance(const Value& v) { return Value(v.isNumber() && v.asNumber() == 1 ? 1 : 0); }
}  // namespace

Value XbpWindow::dragEnter(const Value& state, const Value& data) { return acceptance(callSlot(dragEnterSlot, state, data)); }
Value XbpWindow::dragMotion(const Value& state, const Value& data) { return acceptance(callSlot(dragMotionSlot, state, data)); }
Value XbpWindow::dragDrop(const Value& state, const Value& data) { return acceptance(callSlot(dragDropSlot, state, data)); }

Value XbpWindow::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    requireGuiLock();
    // Events can still be queued when a part is destroyed; they are dropped here.
    if (!alive()) return {};
    // The look shows the focus.
    if (code == ev::SetInputFocus || code == ev::KillInputFocus) markDirty();
    switch (code) {
        case ev::Keyboard:
            // Typed ahead before a menu opened: the key is the menu's once it is open.
            if (MenuTracker::active())
                MenuTracker::input(*this, static_cast<int64_t>(mp1.toNumber()));
            else
                keyboard(mp1, mp2);
            break;
        // Sent to the menu without asking whether one is active, unlike a key above. The event is
        // not turned into a keyboard callback.
        case MenuTracker::kInputEvent: MenuTracker::input(*this, static_cast<int64_t>(mp1.toNumber())); break;
        case ev::LbDown: lbDown(mp1, mp2); break;
        case ev::LbUp: lbUp(mp1, mp2); break;
        case ev::LbClick: lbClick(mp1, mp2); break;
        case ev::LbDblClick: lbDblClick(mp1, mp2); break;
        case ev::RbDown: rbDown(mp1, mp2); break;
        case ev::RbUp: rbUp(mp1, mp2); break;
        case ev::RbClick: rbClick(mp1, mp2); break;
        case ev::Motion: motion(mp1, mp2); break;
        case ev::Enter: enter(mp1, mp2); break;
        case ev::Leave: leave(mp1, mp2); break;
        case ev::Wheel: wheel(mp1, mp2); break;
        case ev::Paint: paintEvent(mp1); break;
        case ev::SetInputFocus: setInputFocus(mp1, mp2); break;
        case ev::KillInputFocus: killInputFocus(mp1, mp2); break;
        // Other codes are ignored. The drag methods have no case here, as their callers need the
        // answer and this method gives back NIL.
        default: break;
    }
    return {};
}

KAD_REGISTER(XbpWindow, "XbpWindow") {
    // Most callback names appear twice: as a member, which holds the block the program assigns,
    // and as a method, which is what an event runs and a derived class overrides. The two must
    // point to the slot and the method of the same callback. setPos, setSize and setPosAndSize are
    // registered with a default for the repaint argument, so a program may leave it out.
    c.parents<XbpPartHandler>()
        .member("keyboard", &XbpWindow::keyboardSlot)
        .member("setInputFocus", &XbpWindow::setInputFocusSlot)
        .member("killInputFocus", &XbpWindow::killInputFocusSlot)
        .member("lbDown", &XbpWindow::lbDownSlot)
        .member("lbUp", &XbpWindow::lbUpSlot)
        .member("lbClick", &XbpWindow::lbClickSlot)
        .member("lbDblClick", &XbpWindow::lbDblClickSlot)
        .member("rbDown", &XbpWindow::rbDownSlot)
        .member("rbUp", &XbpWindow::rbUpSlot)
        .member("rbClick", &XbpWindow::rbClickSlot)
        .member("motion", &XbpWindow::motionSlot)
        .member("enter", &XbpWindow::enterSlot)
        .member("leave", &XbpWindow::leaveSlot)
        .member("wheel", &XbpWindow::wheelSlot)
        .member("paint", &XbpWindow::paintSlot)
        .member("resize", &XbpWindow::resizeSlot)
        .member("dragEnter", &XbpWindow::dragEnterSlot)
        .member("dragMotion", &XbpWindow::dragMotionSlot)
        .member("dragDrop", &XbpWindow::dragDropSlot)
        .member("tabStop", &XbpWindow::tabStop)
        .member("helpLink", &XbpWindow::helpLink)
        .member("visible", &XbpWindow::visible)
        .member("clipChildren", &XbpWindow::clipChildren)
        .member("clipSiblings", &XbpWindow::clipSiblings)
        .member("dropZone", &XbpWindow::dropZone)
        .method("setPos", &XbpWindow::setPos, defaults(XbpWindow::kRepaint))
        .method("setSize", &XbpWindow::setSize, defaults(XbpWindow::kRepaint))
        .method("setPosAndSize", &XbpWindow::setPosAndSize, defaults(XbpWindow::kRepaint))
        .method("currentPos", &XbpWindow::currentPos)
        .method("currentSize", &XbpWindow::currentSize)
        .method("show", &XbpWindow::show)
        .method("hide", &XbpWindow::hide)
        .method("isVisible", &XbpWindow::isVisible)
        .method("enable", &XbpWindow::enable)
        .method("disable", &XbpWindow::disable)
        .method("isEnabled", &XbpWindow::isEnabled)
        .method("toFront", &XbpWindow::toFront)
        .method("setColorFG", &XbpWindow::setColorFG)
        .method("setColorBG", &XbpWindow::setColorBG)
        .method("colorFG", &XbpWindow::colorFG)
        .method("colorBG", &XbpWindow::colorBG)
        .method("setFont", &XbpWindow::setFont)
        .method("setFontCompoundName", &XbpWindow::setFontCompoundName)
        .method("setPresParam", &XbpWindow::setPresParam)
        .method("setName", &XbpWindow::setName)
        .method("getHWND", &XbpWindow::getHWND)
        .method("setPointer", &XbpWindow::setPointer)
        .method("setTrackPointer", &XbpWindow::setTrackPointer)
        .method("captureMouse", &XbpWindow::captureMouse)
        .method("lockPS", &XbpWindow::lockPS)
        .method("unlockPS", &XbpWindow::unlockPS)
        .method("invalidateRect", &XbpWindow::invalidateRect)
        .method("lockUpdate", &XbpWindow::lockUpdate)
        .method("winDevice", &XbpWindow::winDevice)
        .method("hasInputFocus", &XbpWindow::hasInputFocus)
        .method("keyboard", &XbpWindow::keyboard)
        .method("setInputFocus", &XbpWindow::setInputFocus)
        .method("killInputFocus", &XbpWindow::killInputFocus)
        .method("lbDown", &XbpWindow::lbDown)
        .method("lbUp", &XbpWindow::lbUp)
        .method("lbClick", &XbpWindow::lbClick)
        .method("lbDblClick", &XbpWindow::lbDblClick)
        .method("rbDown", &XbpWindow::rbDown)
        .method("rbUp", &XbpWindow::rbUp)
        .method("rbClick", &XbpWindow::rbClick)
        .method("motion", &XbpWindow::motion)
        .method("enter", &XbpWindow::enter)
        .method("leave", &XbpWindow::leave)
        .method("wheel", &XbpWindow::wheel)
        .method("paint", &XbpWindow::paint)
        .method("resize", &XbpWindow::resize)
        .method("dragEnter", &XbpWindow::dragEnter)
        .method("dragMotion", &XbpWindow::dragMotion)
        .method("dragDrop", &XbpWindow::dragDrop);
}

}  // namespace kad
