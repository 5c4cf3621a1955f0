// The data object a drag carries: values by clipboard format (15 is the shell's
// list of file names, an array of texts in the Windows code page, as the shell
// gives them). Dropped names are outside input; the
// layer hands them over as data and never to a shell. drop() delivers a drop
// the way the platform does: dragEnter, and when the part accepts (1),
// dragMotion and dragDrop; only to a created, visible, enabled part whose
// `dropZone` is on and that no modal dialog holds off.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/gui/Geometry.h"
#include "platform/runtime/Object.h"
#include "platform/text/AnsiPath.h"

namespace kad {

class XbpWindow;

class DragData : public virtual Object {
    KAD_CLASS(DragData)
public:
    static constexpr int kFileList = 15;

    DragData() = default;

    bool QueryGetFormat(const Value& format) const;
    Value GetData(const Value& format) const;
    Value SetData(const Value& format, const Value& data);

    // The file list (format 15) from C++; empty when the drag carries none.
    void setFiles(const std::vector<AnsiPath>& names);
    std::vector<AnsiPath> files() const;

    // Answers whether the part took the drop (its dragDrop answered 1).
    static bool drop(const std::shared_ptr<XbpWindow>& target, const std::shared_ptr<DragData>& data, Point at);

private:
    std::map<int, Value> formats_;
};

}  // namespace kad
