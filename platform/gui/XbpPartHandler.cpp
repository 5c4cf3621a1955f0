// Life cycle and tree of every part. The model lock is taken by every public
// operation; callbacks never run from here, so destroy cannot re-enter itself
// through a focus notification.
#include "platform/gui/XbpPartHandler.h"

#include <algorithm>
#include <atomic>

#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ThreadState.h"

namespace kad {

// Keeps the part tree and the status of its parts in step. Creation settles a parent and a thread,
// links the part and then runs onCreate; destruction goes the other way, children before the part
// itself. A parent holds its children strongly and the links upward are weak, so each walk towards
// the root locks one link at a time. Changes to a parent link also raise one process-wide counter,
// against which inherited values can be checked.
Value objectValue(const ObjectRef& o) { return o ? Value(o) : Value(); }

// Null covers both a value that is no object and an object of another class, so one test serves
// callers.
std::shared_ptr<XbpPartHandler> partOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpPartHandler>(v.asObject());
}

// Stores the arguments through the virtual takeArgs; the part enters no child list before create.
Value XbpPartHandler::init(Args& a) {
    requireGuiLock();
    takeArgs(a);
    return Value(self());
}

namespace {
std::atomic<uint64_t> parentChanges{0};
// Per thread, so a guard on one thread does not change which thread owns parts made on another.
thread_local bool foreignWork = false;
}  // namespace

// Guards nest: an inner one saves true and puts true back, so active() turns false only when the
// outermost ends.
ForeignModelWork::ForeignModelWork() : outer_(foreignWork) { foreignWork = true; }
ForeignModelWork::~ForeignModelWork() { foreignWork = outer_; }
bool ForeignModelWork::active() { return foreignWork; }

// Relaxed order is enough for a number that is only compared with an earlier reading; it publishes
// no other data.
uint64_t XbpPartHandler::treeChanges() { return parentChanges.load(std::memory_order_relaxed); }

// An argument that is no part leaves the stored link alone. Naming the same parent again still
// raises the count.
void XbpPartHandler::takeArgs(const Args& a) {
    if (auto p = partOf(arg(a, 0))) {
        parent_ = p;
        ++parentChanges;
    }
    if (auto o = partOf(arg(a, 1))) owner_ = o;
}

std::shared_ptr<XbpPartHandler> XbpPartHandler::defaultParent() const {
    // An application window that is not yet created or is being destroyed is passed over for the
    // desktop.
    if (auto w = partOf(FocusManager::appWindow()); w && w->alive()) return w;
    return Desktop::instance();
}

Value XbpPartHandler::create(Args& a) {
    requireGuiLock();
    // A live part returns before its arguments are read, so a second create changes nothing.
    if (alive()) return Value(self());
    takeArgs(a);
    auto parent = parent_.lock();
    if (!parent) parent = defaultParent();
    // A refused create touches no child list. It may be tried again, since only status 1 counts as
    // alive.
    if (!parent || !parent->alive() || parent.get() == this || isAncestorOf(*parent)) {
        status_ = 2;
        return Value(self());
    }
    if (ForeignModelWork::active()) {
        // This thread reads no queue: the part's events go where its family's do.
        auto owner = owner_.lock();
        // With the desktop as parent and an owner on thread 3, the part gets thread 3; without an
        // owner it gets the desktop's thread.
        const bool onDesktop = dynamic_cast<Desktop*>(parent.get()) != nullptr;
        thread_ = (onDesktop && owner ? owner : parent)->thread_;
    } else {
        thread_ = ThreadID();
        ThreadQueue::current();  // the thread that creates a part must be able to get its events
    }
    // Also writes parent_, so a parent found by defaultParent becomes the recorded one before
    // onCreate runs.
    attachTo(parent);
    status_ = 1;
    onCreate();
    return Value(self());
}

Value XbpPartHandler::configure(Args& a) {
    requireGuiLock();
    takeArgs(a);
    // Before create the arguments are only stored, and create uses them later.
    if (alive()) onConfigure();
    return Value(self());
}

Value XbpPartHandler::destroy() {
    requireGuiLock();
    // Not self(): a part may be destroyed from its owner's destructor.
    ObjectRef keep = weak_from_this().lock();
    // A failed create linked nothing, so resetting the status is all there is to undo.
    if (status_ == 2) status_ = 0;
    if (status_ != 1 || dying_) return objectValue(keep);
    // From here alive() is false and a nested destroy returns at the test above.
    dying_ = true;
    FocusManager::partDying(*this);
    InputRouter::forget(*this);
    // Iterates over a copy, because each child's destroy erases it from children_.
    for (auto& child : children()) child->destroy();
    // Goes through the queues of all threads, not just the one that owns the part.
    for (auto& q : ThreadQueue::all()) q->purge(this);
    onDestroy();
    detach();
    status_ = 0;
    dying_ = false;
    return objectValue(keep);
}

int XbpPartHandler::status() const {
    requireGuiLock();
    return status_;
}

// Needs neither attachTo nor onCreate, as the root enters no child list.
void XbpPartHandler::markCreatedRoot() {
    status_ = 1;
    thread_ = ThreadID();
}

void XbpPartHandler::attachTo(const std::shared_ptr<XbpPartHandler>& parent) {
    auto me = std::static_pointer_cast<XbpPartHandler>(selfAs<XbpPartHandler>());
    auto& list = parent->children_;
    // The search keeps a part from being listed twice; a new entry goes last.
    if (std::find(list.begin(), list.end(), me) == list.end()) list.push_back(me);
    parent_ = parent;
    ++parentChanges;
}

// Removes only the list entry. parent_ keeps its value, so a later create without a parent
// argument returns to the same one if it still lives.
void XbpPartHandler::detach() {
    auto parent = parent_.lock();
    if (!parent) return;
    std::erase_if(parent->children_, [this](const auto& c) { return c.get() == this; });
    ++parentChanges;
}

Value XbpPartHandler::setParent(Args& a) {
    requireGuiLock();
    auto current = parent_.lock();
    auto next = partOf(arg(a, 0));
    if (!next) return current ? Value(ObjectRef(current)) : Value();
    // If A is the parent of B, A:setParent(B) changes nothing: the loop would leave upward walks
    // without an end.
    if (next.get() == this || isAncestorOf(*next)) return current ? Value(ObjectRef(current)) : Value();
    if (alive()) {
        detach();
        attachTo(next);
    } else {
        parent_ = next;
        ++parentChanges;
    }
    return current ? Value(ObjectRef(current)) : Value();
}

std::shared_ptr<XbpPartHandler> XbpPartHandler::ownerPart() const {
    if (auto o = owner_.lock()) return o;
    return parent_.lock();
}

Value XbpPartHandler::setOwner(Args& a) {
    requireGuiLock();
    // Read before the change, so the answer is the previous owner or, lacking one, the parent.
    auto current = ownerPart();
    if (auto next = partOf(arg(a, 0))) owner_ = next;
    return current ? Value(ObjectRef(current)) : Value();
}

std::vector<std::shared_ptr<XbpPartHandler>> XbpPartHandler::children() const {
    requireGuiLock();
    return children_;
}

Value XbpPartHandler::childList() const {
    requireGuiLock();
    auto list = makeArray();
    for (const auto& c : children_) list->add(Value(ObjectRef(c)));
    return Value(list);
}

Value XbpPartHandler::delChild(const Value& child) {
    requireGuiLock();
    auto c = partOf(child);
    // Only a direct child qualifies; a grandchild gives false and is not destroyed.
    if (!c || c->parent_.lock().get() != this) return Value(false);
    c->destroy();
    std::erase_if(children_, [&](const auto& x) { return x == c; });
    return Value(true);
}

bool XbpPartHandler::inDyingTree() const {
    for (const XbpPartHandler* p = this; p;) {
        if (p->dying_) return true;
        auto parent = p->parent_.lock();
        p = parent.get();
    }
    return false;
}

// Starts at the other's parent, so a part is not its own ancestor and callers test that case
// themselves.
bool XbpPartHandler::isAncestorOf(const XbpPartHandler& other) const {
    for (auto p = other.parent_.lock(); p; p = p->parent_.lock())
        if (p.get() == this) return true;
    return false;
}

Value XbpPartHandler::handleEvent(int64_t, const Value&, const Value&) { return {}; }

// create is overloaded, so a lambda selects the form with arguments; the call still dispatches
// virtually.
KAD_REGISTER(XbpPartHandler, "XbpPartHandler") {
    c.entryLock(guiEntryLock())
        .member("cargo", &XbpPartHandler::cargo)
        .method("init", &XbpPartHandler::init)
        .method("create", [](XbpPartHandler& p, Args& a) { return p.create(a); })
        .method("configure", &XbpPartHandler::configure)
        .method("destroy", &XbpPartHandler::destroy)
        .method("status", &XbpPartHandler::status)
        .method("setParent", &XbpPartHandler::setParent)
        .method("setOwner", &XbpPartHandler::setOwner)
        .method("childList", &XbpPartHandler::childList)
        .method("delChild", &XbpPartHandler::delChild)
        .method("handleEvent", [](XbpPartHandler& p, Args& a) {
            return p.handleEvent(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2));
        });
}

}  // namespace kad
