// Presentation spaces: attributes with defaults per element, and the record.
#include "platform/gui/XbpPresSpace.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Records drawing operations together with the attributes in force when each was made. The setters
// change the current values and drop a shared snapshot, which the next record builds again. That
// record goes to this space's own list or, when a window is bound, to the list of the window's own
// space. A setter therefore affects later operations only.
constexpr std::size_t kAreaAttrs = 5;
constexpr std::size_t kStringAttrs = 12;
// A window that draws outside its paints must not grow its record without end.
constexpr std::size_t kMaxOps = 100000;

std::vector<Value> lineDefaults() { return {Value(), Value(0), Value(1), Value(1)}; }

// Elements left NIL take their default, not the previous value.
Value replaceAttrs(std::vector<Value>& current, const Value& given, const std::vector<Value>& defaults) {
    // Taken before the loop overwrites anything, so handing the answer back to the same setter
    // restores the old state. A value that is no array makes the call a plain query.
    Value previous(makeArray(current));
    if (!given.isArray()) return previous;
    const Array& a = *given.asArray();
    // The stored length rules, so surplus elements are ignored. For lines, {5, NIL, 3, NIL}
    // becomes {5, 0, 3, 1}.
    for (std::size_t i = 0; i < current.size(); ++i) {
        const Value v = a.get(i + 1);
        current[i] = v.isNil() ? defaults[i] : v;
    }
    return previous;
}

}  // namespace

std::shared_ptr<XbpPresSpace> presSpaceOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpPresSpace>(v.asObject());
}

// Area and string attributes start as NIL throughout; their lengths are fixed here and
// replaceAttrs keeps them.
XbpPresSpace::XbpPresSpace() : line_(lineDefaults()), area_(kAreaAttrs), string_(kStringAttrs) {}

Value XbpPresSpace::create(Args& a) {
    requireGuiLock();
    status_ = 1;
    // Without a window the space still counts as created and, if none was bound before, records
    // into its own list.
    if (auto w = windowOf(arg(a, 0))) bindWindow(w);
    return Value(self());
}

// Copies the window's font at this moment; colours and attribute arrays stay as they were.
void XbpPresSpace::bindWindow(const std::shared_ptr<XbpWindow>& w) {
    window_ = w;
    setFont(w->font());
    status_ = 1;
}

// Drops the window link but leaves recorded operations and attributes in place.
void XbpPresSpace::destroy() {
    requireGuiLock();
    status_ = 0;
    window_.reset();
}

int XbpPresSpace::status() const {
    requireGuiLock();
    return status_;
}

Value XbpPresSpace::setColor(const Value& fg, const Value& bg) {
    requireGuiLock();
    Value previous(makeArray({fg_, bg_}));
    // Each colour changes only for a number: from {1, 0}, setColor(3, NIL) answers {1, 0} and
    // leaves {3, 0}.
    if (fg.isNumber()) fg_ = fg;
    if (bg.isNumber()) bg_ = bg;
    attrs_.reset();
    return previous;
}

Value XbpPresSpace::setAttrLine(const Value& attrs) {
    requireGuiLock();
    attrs_.reset();
    return replaceAttrs(line_, attrs, lineDefaults());
}

Value XbpPresSpace::setAttrArea(const Value& attrs) {
    requireGuiLock();
    attrs_.reset();
    return replaceAttrs(area_, attrs, std::vector<Value>(kAreaAttrs));
}

Value XbpPresSpace::setAttrString(const Value& attrs) {
    requireGuiLock();
    attrs_.reset();
    return replaceAttrs(string_, attrs, std::vector<Value>(kStringAttrs));
}

Value XbpPresSpace::setFontObject(const Value& font) {
    requireGuiLock();
    auto f = fontOf(font);
    if (!f) return Value(false);
    setFont(f->desc());
    return Value(true);
}

// The name is kept beside the font: a grid row records dozens of operations,
// and writing the name for each was a large part of drawing one.
void XbpPresSpace::setFont(const FontDesc& f) {
    font_ = f;
    fontName_ = f.compoundName();
    attrs_.reset();
}

// Operations between two changes share one constant snapshot. A setter for any of these six fields
// must reset attrs_, or later operations would carry the old values.
const std::shared_ptr<const DrawAttrs>& XbpPresSpace::attrs() const {
    if (!attrs_) attrs_ = std::make_shared<const DrawAttrs>(DrawAttrs{fg_, bg_, line_, area_, string_, fontName_});
    return attrs_;
}

void XbpPresSpace::record(DrawOp op) {
    requireGuiLock();
    op.attrs = attrs();
    // A flag already set on the operation survives; look_ can only add it.
    op.look = op.look || look_;
    std::vector<DrawOp>* into = &ops_;
    if (const auto w = window_.lock()) {
        // What the window put off drawing comes first, as it was asked first.
        w->drawDeferred();
        XbpPresSpace& own = w->ownPS();
        // Only the destination changes: the attributes still come from this space. If the window
        // is gone, the operation stays in this list.
        if (&own != this) into = &own.ops_;
    }
    // At 100000 entries the oldest 50000 go and the new one becomes number 50001, so the costly
    // erase comes once in 50000 records.
    if (into->size() >= kMaxOps) into->erase(into->begin(), into->begin() + kMaxOps / 2);
    into->push_back(std::move(op));
}

std::vector<DrawOp> XbpPresSpace::ops() const {
    requireGuiLock();
    // Only the window's own space triggers the deferred drawing, because that is where its result
    // is recorded.
    if (const auto w = window_.lock(); w && &w->ownPS() == this) w->drawDeferred();
    return ops_;
}

void XbpPresSpace::clearOps() {
    requireGuiLock();
    ops_.clear();
}

// Here setFont means setFontObject, which takes a font object; the C++ setFont takes a
// description.
KAD_REGISTER(XbpPresSpace, "XbpPresSpace") {
    c.entryLock(guiEntryLock())
        .method("create", &XbpPresSpace::create)
        .method("destroy", &XbpPresSpace::destroy)
        .method("status", &XbpPresSpace::status)
        .method("setColor", &XbpPresSpace::setColor)
        .method("setAttrLine", &XbpPresSpace::setAttrLine)
        .method("setAttrArea", &XbpPresSpace::setAttrArea)
        .method("setAttrString", &XbpPresSpace::setAttrString)
        .method("setFont", &XbpPresSpace::setFontObject);
}

}  // namespace kad
