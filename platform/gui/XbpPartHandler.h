// The base of every GUI part: the tree (children owned, parent and owner held
// weakly), the life cycle new/init/create/configure/destroy with its status,
// the owning thread, and handleEvent. `isDerivedFrom("XbpPartHandler")` is how
// the system tells a GUI part from any other object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

// While one stands, the calling thread does model work on behalf of the parts'
// own threads and reads no event queue of its own (the live display does, for
// a person's resize or close box): a part made meanwhile belongs to its
// parent's thread, or to its owner's when its parent is the desktop.
class ForeignModelWork {
public:
    ForeignModelWork();
    ~ForeignModelWork();
    ForeignModelWork(const ForeignModelWork&) = delete;
    ForeignModelWork& operator=(const ForeignModelWork&) = delete;
    static bool active();

private:
    bool outer_;
};

class XbpPartHandler : public virtual Object {
    KAD_CLASS(XbpPartHandler)
public:
    XbpPartHandler() = default;
    XbpPartHandler(const XbpPartHandler&) = delete;
    XbpPartHandler& operator=(const XbpPartHandler&) = delete;

    // init, create and configure take (parent, owner, pos, size, presParams,
    // visible); a NIL argument keeps what init was given. create, configure and
    // destroy are virtual, so a call by name, from C++ through any base, or from a
    // parent destroying its children reaches the most-derived class's own. An
    // override that calls its base's implementation names it with its arguments
    // (`Base::create(a)`): the argument-less form dispatches again.
    Value init(Args& a);
    virtual Value create(Args& a);
    Value create() { Args none; return create(none); }
    virtual Value configure(Args& a);
    // Destroys the children first (each through its own destroy), drops the
    // part's pending events and hands the focus on. Safe to call twice and from
    // inside the part's own callbacks. Answers the part.
    virtual Value destroy();
    // 0 not created or destroyed, 1 created, 2 create failed.
    int status() const;

    // setParent() answers the parent; setParent(o) moves the part to the end of o's children.
    Value setParent(Args& a);
    // setOwner() answers the owner, or the parent when none was given.
    Value setOwner(Args& a);
    Value childList() const;
    Value delChild(const Value& child);

    virtual Value handleEvent(int64_t code, const Value& mp1, const Value& mp2);

    Value cargo;

    // For the layer's C++ side.
    std::shared_ptr<XbpPartHandler> parentPart() const { return parent_.lock(); }
    std::shared_ptr<XbpPartHandler> ownerPart() const;
    std::vector<std::shared_ptr<XbpPartHandler>> children() const;
    int ownerThread() const { return thread_; }
    // A part made on another's behalf (a drawing area's scroll bars) gets its
    // events where that part does, whichever thread happened to make it.
    void serveThreadOf(const XbpPartHandler& part) { thread_ = part.thread_; }
    bool dying() const { return dying_; }
    // Created and not on its way out: the state that may get events.
    bool alive() const { return status_ == 1 && !dying_; }
    // True when this part, or one of its ancestors, is being destroyed.
    bool inDyingTree() const;
    bool isAncestorOf(const XbpPartHandler& other) const;
    // Counts every change of any part's parent: what a part inherits from its
    // ancestors may be kept while the count stands still.
    static uint64_t treeChanges();

protected:
    // Each level takes the creation arguments it knows (this one: parent, owner).
    virtual void takeArgs(const Args& a);
    // The parent when none was given.
    virtual std::shared_ptr<XbpPartHandler> defaultParent() const;
    // Runs once status is 1 and the part is in its parent's child list.
    virtual void onCreate() {}
    // configure on a created part: re-applies the settings.
    virtual void onConfigure() {}
    // Releases what create made (the part's children are gone by then).
    virtual void onDestroy() {}

    // The desktop is created from the start and never has a parent.
    void markCreatedRoot();

private:
    void attachTo(const std::shared_ptr<XbpPartHandler>& parent);
    void detach();

    std::weak_ptr<XbpPartHandler> parent_;
    std::weak_ptr<XbpPartHandler> owner_;
    std::vector<std::shared_ptr<XbpPartHandler>> children_;
    int status_ = 0;
    bool dying_ = false;
    int thread_ = 0;
};

// An object as a value (NIL for null). Out of line on purpose: GCC 12 reports a
// false "maybe uninitialized" on the inline template constructor at -O2.
Value objectValue(const ObjectRef& o);

// The part behind a value, or null.
std::shared_ptr<XbpPartHandler> partOf(const Value& v);

}  // namespace kad
