// A scalable grid as a user sees it, for the pictures: a scalable dialog,
// FakeColumns with captions whose widths, headings and rows follow the
// screen's dpi, cells that show a text and the record number; and the folder
// the pictures go to (KAD_SNAPSHOT_DIR keeps them to look at).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/XbpBrowseScalable.h"
#include "scaling/ScalableControls.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"

namespace kad {

struct Captioned {
    std::optional<std::string> prefix;  // none: the record number itself
    int width;                          // at 96 dpi
    std::string caption;
};

struct CaptionedGrid {
    std::shared_ptr<XbpDialogScalable> dialog;
    std::shared_ptr<XbpBrowseScalable> grid;
};

// Sets the screen to `dpi`, and builds and creates the grid at `at` in a new
// dialog; the columns and the source land in the fixture's members.
inline CaptionedGrid captionedGrid(int dpi, Size dialog, Point at, Size size, long records,
                                   const std::vector<Captioned>& cols, std::shared_ptr<ArraySource>& source,
                                   std::vector<std::shared_ptr<FakeColumn>>& columns) {
    screenAt(dpi);
    const auto px = [dpi](int n) { return n * dpi / 96; };
    Screen::setSystemMetric(3, px(17));
    CaptionedGrid out;
    out.dialog = std::make_shared<XbpDialogScalable>();
    Args da{Value(), Value(), pairOf(100, 100), pairOf(dialog.w, dialog.h)};
    out.dialog->init(da);
    out.dialog->create();
    source = ArraySource::make(records);
    out.grid = std::make_shared<XbpBrowseScalable>();
    Args a{Value(out.dialog->area()), Value(), pairOf(at.x, at.y), pairOf(size.w, size.h)};
    out.grid->init(a);
    source->install(Value(out.grid));
    std::weak_ptr<ArraySource> src = source;
    columns.clear();
    for (const Captioned& c : cols) {
        const Value link = !c.prefix ? source->link() : Value(makeBlock([src, prefix = *c.prefix](Args&) {
            auto s = src.lock();
            return s ? Value(prefix + std::to_string(s->pos)) : Value();
        }));
        auto col = FakeColumn::make(link, px(c.width), Value(px(20)), Value(c.caption));
        col->DataAreaLayout.asArray()->at(7) = Value(px(FakeColumn::kRowHeight));
        columns.push_back(col);
        send(Value(out.grid), "AddColumn", Value(col));
    }
    out.grid->create();
    return out;
}

}  // namespace kad
