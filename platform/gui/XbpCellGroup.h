// A cell group: a column of equal rows (cells), the heading, data area or footing
// of a browse column. Each cell holds a value, a kind, its own colours and a
// highlight. A width or height of -1 is measured: the width from
// `ReferenceString` under the font, the row height from the font (presentation
// parameters 100 and 101 set them outright). Rows count from the top, 1 first;
// `CellFromPos` and `cellRect` agree on where each row lies. Nothing paints
// while a final lPaint argument is false; `DrawCell(aRows)` paints exactly the
// rows listed. A cell asked to be painted outside a paint is drawn later, once,
// however often it was asked: when the record is read or added to, before the
// look changes under it, or when its owner calls `drawPending`. Until then
// the group keeps only which cells wait (and a cell changed quietly after it
// was asked keeps what it was asked to show), never a growing list of
// drawing: a browse moved a thousand times with nothing reading its record
// records nothing. A cell whose drawing would not cover what it drew before
// (a picture, text taller than the row, a fill that lets it show) is drawn at
// once, after those waiting.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpWindow.h"

namespace kad {

class XbpCellGroup : public XbpWindow {
    KAD_CLASS(XbpCellGroup)
public:
    struct Cell {
        Value value;
        int kind = 4;
        Value fg;
        Value bg;
        bool hilite = false;
        bool border = false;
    };

    XbpCellGroup() = default;

    // configure(pos, size[, aPP]) as the columns call it, or the six-argument form.
    Value configure(Args& a) override;
    int RowCount() const;
    int rowHeight() const;
    Value GetCell(const Value& n) const;
    // The value row n holds, without its copy; null for a row never set. Valid
    // until the group next changes.
    const Value* cellValue(int row) const;
    Value SetCell(const Value& n, const Value& value, const Value& kind, const Value& lPaint);
    Value SetCellColor(const Value& n, const Value& fg, const Value& bg, const Value& lPaint);
    Value HiliteCell(const Value& n, const Value& on, const Value& border, const Value& inView);
    Value DrawCell(const Value& rows);
    Value ScrollUp(const Value& n, const Value& inView);
    Value ScrollDown(const Value& n, const Value& inView);
    int CellFromPos(const Value& pos) const;
    Value cellRect(const Value& n) const;
    Value setPresParam(Args& a);

    virtual void ItemMarked(const Value& mp1 = {}, const Value& mp2 = {});
    virtual void ItemSelected(const Value& mp1 = {}, const Value& mp2 = {});
    void lbClick(const Value& pos, const Value& mp2 = {}) override;
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override;
    bool takesFocusOnClick() const override { return true; }

    std::string ReferenceString;
    int MaxRow = -1;
    bool AdjustHeight = false;
    Value itemMarkedSlot;
    Value itemSelectedSlot;

    // For the renderer: the cells held (rows from 1) and the text a value shows as.
    std::map<int, Cell> cells() const;
    Rect rowRect(int row) const;
    int alignment() const;
    static std::string cellText(const Value& v);

    // Draws the cells waiting to be drawn, in the order they were last asked
    // for, and forgets the look resolved for them (the caller may be changing
    // it). `endRun` draws nothing: it ends a move's run of cells and keeps the
    // look, for an owner that changes nothing; the cells stay waiting until the
    // record is read or added to, so that moves nobody looks at draw nothing.
    void drawPending();
    void endRun();
    void drawDeferred() override { drawNow(); }

protected:
    void takeArgs(const Args& a) override;
    void onCreate() override;
    void sizeChanged(Size old) override;
    void drawLook(XbpPresSpace& ps) override;

private:
    // What every cell's drawing takes from the group, resolved once for a run
    // of cells: the look of the group cannot change while cells wait.
    struct Style {
        int rowHeight = 1;
        int pad = 0;
        int align = 0;
        FontDesc font;
        Ink plain;
        Ink hiliteBack;
        Ink hiliteText;
        Ink text;
        bool textFits = false;
        // What the look was resolved under.
        int dpi = 0;
        const XbpPartHandler* parent = nullptr;
        uint64_t tree = 0;  // parts moved anywhere: a window above may have a new font
        Value fgWitness;
        Value bgWitness;
        bool stillFor(const XbpCellGroup& g) const;
    };
    const Style& style();
    void measure();
    void paintCell(int row);
    void paintValidCell(int row);  // a row validRow answered for, the group unchanged since
    bool coversItself(const Cell& c);
    void drawCellInto(XbpPresSpace& ps, int row, const Cell& c, const Style& st);
    void flushRow(int row);
    void drawNow();
    void keepAsAsked(int row);
    void keepAllAsAsked();
    void forgetAsked(int row);
    const Cell* askedFor(int row) const;
    // RowCount and rowHeight for the group's own calls, the lock checked
    // where they came in: a move asks for them many times in every group.
    int heldRowCount() const;
    int heldRowHeight() const;
    bool validRow(int n) const { return n >= 1 && n <= heldRowCount(); }
    void shift(int by, bool inView);
    // Scrolled in view since its last paint, and that paint still to come.
    bool leftToPaint();

    const Cell* findCell(int row) const;
    Cell& cellAt(int row);

    // The rows in display order, as a ring: a scroll moves where the first row
    // lies, not the rows, so a move neither moves cells nor allocates room for
    // them. Slots past the last row are always empty. A text dropped with its
    // row is kept, with its room, for the next row given a text.
    class Rows {
    public:
        std::size_t size() const { return count_; }
        std::optional<Cell>& operator[](std::size_t i) { return slots_[slot(i)]; }
        const std::optional<Cell>& operator[](std::size_t i) const { return slots_[slot(i)]; }
        // Grows with empty rows at the end, or drops rows from it.
        void resize(std::size_t n);
        void dropFront(std::size_t n);
        void addFront(std::size_t n);  // empty rows
        // A text's room from a dropped row, or NIL.
        Value spareText();

    private:
        std::size_t slot(std::size_t i) const {
            const std::size_t at = head_ + i;
            return at >= slots_.size() ? at - slots_.size() : at;
        }
        void drop(std::optional<Cell>& c);
        void reserve(std::size_t n);
        std::vector<std::optional<Cell>> slots_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
        std::vector<Value> spare_;
    };
    Rows cells_;  // row n at n - 1; empty: never set
    bool measureWidth_ = false;
    bool measureHeight_ = false;
    std::vector<int> pending_;  // rows to draw, each once, in the order last asked
    // Waiting rows changed quietly since: what they were asked to show. A few
    // rows at most, scanned; kept with its room, as pending_ is, so a move
    // allocates nothing.
    std::vector<std::pair<int, Cell>> asked_;
    std::vector<bool> keptMarks_;  // keepAllAsAsked's marks, their room kept
    std::optional<Style> style_;
    struct Drawing;
    bool drawing_ = false;  // recording cells: the look stays, nothing else waits
    bool lookChecked_ = false;  // the kept look was checked for this run
    bool scrolled_ = false;  // scrolled in view since the group's last paint
};

}  // namespace kad
