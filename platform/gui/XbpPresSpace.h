// A presentation space: the current colours, attribute arrays, font and
// position, and the list of drawing operations made on it. A window's own PS
// (lockPS) records per paint; a PS created on a window's device draws into that
// window's record; a PS bound to a bitmap keeps its own record for the bitmap.
// Every attribute setter answers the previous setting, so callers can restore.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Object.h"

namespace kad {

class XbpWindow;

class XbpPresSpace : public virtual Object {
    KAD_CLASS(XbpPresSpace)
public:
    XbpPresSpace();

    // create() makes a memory PS; create(oWin:winDevice()) draws into that window.
    Value create(Args& a);
    void destroy();
    int status() const;
    void bindWindow(const std::shared_ptr<XbpWindow>& w);

    // Attribute setters; each answers what it replaced.
    Value setColor(const Value& fg, const Value& bg);
    Value setAttrLine(const Value& attrs);
    Value setAttrArea(const Value& attrs);
    Value setAttrString(const Value& attrs);
    Value setFontObject(const Value& font);
    void setFont(const FontDesc& f);
    const FontDesc& font() const { return font_; }
    Point position() const { return pos_; }
    void setPosition(Point p) { pos_ = p; }

    // Appends an operation with the current attributes; while the PS draws a
    // look (setDrawingLook) every operation is flagged as look. What the
    // window put off drawing (a cell group's cells asked for during a move) is
    // drawn first, and before its own record is read.
    void record(DrawOp op);
    std::vector<DrawOp> ops() const;
    std::size_t opCount() const { return ops_.size(); }
    void clearOps();
    void setDrawingLook(bool on) { look_ = on; }

private:
    const std::shared_ptr<const DrawAttrs>& attrs() const;

    int status_ = 0;
    std::weak_ptr<XbpWindow> window_;  // set for a device PS: the record lives there
    Value fg_ = Value(1);
    Value bg_ = Value(0);
    std::vector<Value> line_;
    std::vector<Value> area_;
    std::vector<Value> string_;
    FontDesc font_;
    std::string fontName_ = FontDesc{}.compoundName();  // font_ as every recorded operation names it
    mutable std::shared_ptr<const DrawAttrs> attrs_;  // built on the next record after a change
    Point pos_;
    bool look_ = false;
    std::vector<DrawOp> ops_;
};

std::shared_ptr<XbpPresSpace> presSpaceOf(const Value& v);

}  // namespace kad
