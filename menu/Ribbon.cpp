// Ribbon: the timer thread only posts the paint event and holds the strip
// weakly, so a tick never keeps a strip alive and never touches the model off
// the GUI thread; destroy stops the thread and waits for it with the model's
// lock given up, since a tick may be waiting for that lock to post.
#include "menu/Ribbon.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Gra.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/Trace.h"
#include "platform/thread/Thread.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr int kRecessedLine = 17;
constexpr int kLineHeight = 2;
constexpr double kHeight = 100;
constexpr int kBitmapWidth = 800;
constexpr int kBitmapHeight = 100;
constexpr int kOutline = 1;

// A value that is not an array, such as the NIL of an unanswered size, counts as 0. Elements are
// numbered from 1.
double first(const Value& pair) { return pair.isArray() ? pair.asArray()->get(1).toNumber(0) : 0; }

// The list is returned by value, so a loop over it keeps its own items even when a message sent in
// the loop adds to the array.
std::vector<Value> itemsOf(const Value& array) {
    return array.isArray() ? array.asArray()->items() : std::vector<Value>{};
}

}  // namespace

// Covers a strip dropped without destroy. After destroy it does nothing, since stopTimer has
// already cleared oThread.
Ribbon::~Ribbon() { stopTimer(); }

Value Ribbon::init(Args& a) {
    aTabs = Value(makeArray());
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    XbpStatic::init(base);
    auto line = std::make_shared<XbpStatic>();
    Args inStrip{Value(self())};
    line->init(inStrip);
    line->type = kRecessedLine;
    oUpperLine = Value(line);
    return Value(self());
}

Value Ribbon::create(Args&) {
    clipSiblings = true;
    Args none;
    XbpStatic::create(none);
    send(oUpperLine, "create", Value(), Value(), pairOf(0, 0), pairOf(first(currentSize()), kLineHeight));
    // Tabs added before this point get their windows here; AddTab itself only stores the tab.
    for (const Value& tab : itemsOf(aTabs)) send(tab, "Create");
    setColorBG(Colour{clr::SysTransparent});
    // A repeated create would otherwise overwrite oThread while the earlier thread went on
    // ticking.
    stopTimer();
    auto thread = std::make_shared<Thread>();
    thread->setInterval(kTickInterval);
    // The strip owns the thread and the thread owns this block, so a strong reference here would
    // close a cycle and the destructor would never run.
    const std::weak_ptr<Object> strip = self();
    thread->start(makeBlock([strip](Args&) {
        if (auto s = strip.lock()) PostAppEvent(kTick, Value(), Value(), Value(std::move(s)));
        return Value();
    }));
    oThread = Value(ObjectRef(thread));
    return Value(self());
}

// Computed from the parent rather than read from the strip's own window, so layout can use it to
// set that window. The height is 100 scaled, which is 150 at 144 dpi.
Value Ribbon::currentSize() const {
    // Scale answers NIL for 0: a strip without a parent or width wants no width.
    const auto parent = parentPart();
    const Value width(parent ? first(send(objectValue(parent), "currentSize")) : 0.0);
    return pairOf(DpiScale::Scale(width).toNumber(0), DpiScale::Scale(Value(kHeight)).toNumber(0));
}

void Ribbon::layout() {
    const Value me(self());
    const Value width(first(send(me, "currentSize")));
    diag::trace("+Ribbon:layout");
    // Updates are held until the matching call below, so the tabs' separate moves are not painted
    // one by one.
    lockUpdate(Value(true));
    for (const Value& tab : itemsOf(aTabs)) send(tab, "LayOut", width);
    const Value size = send(me, "currentSize");
    XbpWindow::setSize(sizeOf(size));
    send(oUpperLine, "setSize", pairOf(first(size), kLineHeight), Value(false));
    lockUpdate(Value(false));
    diag::trace("-Ribbon:layout");
}

// The strip passes itself as the sender. Receivers further down tell by the sender whether a
// message is on its way down or has to climb first, as RibbonSection does with its tab.
void Ribbon::highlight(const Value& oPart) {
    const Value me(self());
    for (const Value& tab : itemsOf(aTabs)) send(tab, "Highlight", oPart, me);
}

void Ribbon::evaluate() {
    const Value me(self());
    for (const Value& tab : itemsOf(aTabs)) send(tab, "Evaluate", me);
}

void Ribbon::paint(const Value& rect, const Value& mp2) {
    // Buttons swap their images before the strip paints. The timer's event arrives here too, so
    // the canActivate blocks run on the GUI thread at each tick and should be quick.
    send(Value(self()), "evaluate");
    XbpStatic::paint(rect, mp2);
}

void Ribbon::AddTab(const Value& oTab) { aTabs.asArray()->add(oTab); }

Value Ribbon::destroy() {
    stopTimer();
    return XbpStatic::destroy();
}

void Ribbon::stopTimer() {
    auto thread = oThread.isObject() ? std::dynamic_pointer_cast<Thread>(oThread.asObject()) : nullptr;
    if (!thread) return;
    // Cleared before the lock is given up: a second stopTimer entered during the wait finds no
    // thread and returns. The local pointer keeps the thread alive until it has ended.
    oThread = Value();
    thread->quit();
    thread->requestStop();
    // Has to be a named object: it holds the lock released until the function returns, whereas a
    // temporary would take it back before the wait.
    GuiRelease unlocked;
    thread->synchronize();
}

Value Ribbon::createBitmap(const Value& nColor) {
    auto ps = std::make_shared<XbpPresSpace>();
    auto bitmap = std::make_shared<XbpBitmap>();
    Args none;
    ps->create(none);
    bitmap->create(none);
    bitmap->presSpace(Value(ObjectRef(ps)));
    bitmap->make(Value(kBitmapWidth), Value(kBitmapHeight));
    ps->setColor(nColor, nColor);
    GraBox(*ps, {0, 0}, {kBitmapWidth, kBitmapHeight}, kOutline);
    return Value(ObjectRef(bitmap));
}

KAD_REGISTER(Ribbon, "Ribbon") {
    using R = Ribbon;
    // The registered highlight reads one argument, so a sender passed as the second is dropped: at
    // the root there is nowhere further up to go.
    c.parents<XbpStatic>()
        .member("aTabs", &R::aTabs, Vis::Hidden)
        .member("oUpperLine", &R::oUpperLine, Vis::Hidden)
        .member("oThread", &R::oThread, Vis::Hidden)
        .method("init", &R::init)
        .method("currentSize", &R::currentSize)
        .method("layout", &R::layout)
        .method("highlight", [](R& r, Args& a) { r.highlight(arg(a, 0)); })
        .method("evaluate", [](R& r, Args&) { r.evaluate(); })
        .method("AddTab", &R::AddTab)
        .classMethod("createBitmap", [](const ClassInfo&, Args& a) { return Ribbon::createBitmap(arg(a, 0)); });
}

}  // namespace kad
