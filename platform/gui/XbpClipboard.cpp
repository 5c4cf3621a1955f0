// The process-wide clipboard store.
#include "platform/gui/XbpClipboard.h"

#include <mutex>

#include "platform/gui/DisplayObserver.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Keeps one optional text for the whole process, together with a mark for the object that has the
// clipboard open. Opening, closing and destroying move only that mark, while the buffer calls work
// on the text and do not consult it. Both are guarded by one mutex, taken briefly inside each
// access. A change made through setBuffer or clear is announced to the display observer after the
// text is stored; setText alone announces nothing.
constexpr int kTextFormat = 1;

struct Store {
    std::mutex lock;
    std::optional<std::string> text;
    // Compared by address only, never followed. The destructor closes, so the mark does not
    // outlive its object.
    const XbpClipboard* holder = nullptr;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

XbpClipboard::~XbpClipboard() { close(); }

Value XbpClipboard::create() {
    status_ = 1;
    return Value(self());
}

bool XbpClipboard::open() {
    Store& s = store();
    std::lock_guard g(s.lock);
    // The holder may open again, but opens are not counted: after two of them a single close frees
    // the clipboard.
    if (s.holder && s.holder != this) return false;
    s.holder = this;
    return true;
}

bool XbpClipboard::close() {
    Store& s = store();
    std::lock_guard g(s.lock);
    // Also the answer for a second close or one without an open, so another holder's mark stays
    // untouched.
    if (s.holder != this) return false;
    s.holder = nullptr;
    return true;
}

void XbpClipboard::destroy() {
    close();
    status_ = 0;
}

Value XbpClipboard::getBuffer(const Value& format) const {
    // Only a number other than 1 is refused; a format that is no number, such as NIL, means text.
    if (format.isNumber() && format.asNumber() != kTextFormat) return {};
    auto t = text();
    return t ? Value(*t) : Value();
}

bool XbpClipboard::setBuffer(const Value& t, const Value& format) {
    if (format.isNumber() && format.asNumber() != kTextFormat) return false;
    if (!t.isText()) return false;
    setText(t.asText());
    // setText has released the mutex by now. An observer may therefore read the text, which would
    // deadlock if the lock were still held.
    DisplayObserver::notifyClipboard();
    return true;
}

bool XbpClipboard::clear() {
    setText(std::nullopt);
    DisplayObserver::notifyClipboard();
    return true;
}

std::optional<std::string> XbpClipboard::text() {
    Store& s = store();
    std::lock_guard g(s.lock);
    // The copy is made before the guard unlocks, so the caller's text is independent of later
    // changes.
    return s.text;
}

void XbpClipboard::setText(std::optional<std::string> t) {
    Store& s = store();
    std::lock_guard g(s.lock);
    s.text = std::move(t);
}

void XbpClipboard::resetForTests() {
    Store& s = store();
    std::lock_guard g(s.lock);
    s.text.reset();
    s.holder = nullptr;
}

KAD_REGISTER(XbpClipboard, "XbpClipboard") {
    c.entryLock(guiEntryLock())
        .method("create", &XbpClipboard::create)
        .method("open", &XbpClipboard::open)
        .method("close", &XbpClipboard::close)
        .method("destroy", &XbpClipboard::destroy)
        .method("status", &XbpClipboard::status)
        .method("getBuffer", &XbpClipboard::getBuffer)
        .method("setBuffer", &XbpClipboard::setBuffer)
        .method("clear", &XbpClipboard::clear);
}

}  // namespace kad
