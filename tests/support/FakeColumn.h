// FakeColumn: a grid column that answers the column protocol as XbpColumn does,
// with rows of a fixed height (so the row count follows from its size alone),
// a heading of 20 pixels and no footing unless a test sets them, and counters:
// DrawRow calls and the rows they named, data-link reads, highlights. It is a
// column the grid tests can count through; the grid reaches it by name only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grid/XbpColumn.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"

namespace kad {

class FakeColumn : public XbpColumn {
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kHeading = 20;

    // A column of `width` pixels whose cells show what `dataLink` answers.
    static std::shared_ptr<FakeColumn> make(const Value& dataLink, int width = 60, const Value& heading = Value(kHeading),
                                            const Value& caption = Value()) {
        auto c = std::make_shared<FakeColumn>();
        Args none;
        c->init(none);
        c->DataLink = dataLink;
        c->width_ = width;
        c->HeaderLayout.asArray()->at(6) = heading;
        c->HeaderLayout.asArray()->at(7) = caption;
        return c;
    }

    FakeColumn() {
        DataAreaLayout.asArray()->at(7) = Value(kRowHeight);  // row height, id 101 of the cell group
        FooterLayout.asArray()->at(6) = Value(0);
    }

    // Its heading stands whenever it has a height, caption or not.
    bool hasHeading() const override {
        return XbpColumn::hasHeading() || HeaderLayout.asArray()->get(6).toNumber(-1) != 0;
    }

    // A column that reports this row count whatever its size (-1: not known).
    std::optional<int> forcedRows;
    int RowCount() const override { return forcedRows ? *forcedRows : XbpColumn::RowCount(); }

    bool DrawRow(int nRow, bool lRedraw) override {
        ++drawCalls;
        drawnRows.push_back(nRow);
        if (onDraw) onDraw(nRow);
        return XbpColumn::DrawRow(nRow, lRedraw && paints);
    }
    Value HiliteRow(const Value& nRow, bool lHilite, bool lBorder, bool lPaint) override {
        hilites.push_back({static_cast<int>(nRow.toNumber()), lHilite, lPaint});
        return XbpColumn::HiliteRow(nRow, lHilite, lBorder, lPaint && paints);
    }
    Value ScrollUp(int nRows, bool lRedraw) override {
        scrolls.push_back(nRows);
        return XbpColumn::ScrollUp(nRows, lRedraw && paints);
    }
    Value ScrollDown(int nRows, bool lRedraw) override {
        scrolls.push_back(-nRows);
        return XbpColumn::ScrollDown(nRows, lRedraw && paints);
    }

    // The cell of display row n as the data area holds it.
    Value cell(int nRow) const { return DataArea ? DataArea->GetCell(Value(nRow)) : Value(); }
    void forget() {
        drawCalls = reads = 0;
        drawnRows.clear();
        hilites.clear();
        scrolls.clear();
    }

    struct Hilite {
        int row;
        bool on;
        bool paint;
    };
    std::function<void(int)> onDraw;  // runs before each DrawRow
    bool paints = true;               // false: cells change without painting
    int drawCalls = 0;
    int reads = 0;
    std::vector<int> drawnRows;
    std::vector<Hilite> hilites;
    std::vector<int> scrolls;  // positive up, negative down

protected:
    Value readDataLink() override {
        ++reads;
        return XbpColumn::readDataLink();
    }
    int naturalWidth() const override { return width_; }

private:
    int width_ = 60;
};

}  // namespace kad
