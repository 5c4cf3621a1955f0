// A stand-in for the array browse `Przegladarka` of a later layer, for the
// controls and windows that place one: rows in `aArray` with the row pointer
// `nPos`, columns kept as added (data block, width, heading, further
// arguments), the marked- and selected-row callbacks, Up and Down, Enter and
// a double click, sorting by a column in the runtime's text order, and a look
// that draws the headings and rows, so a window holding it can be looked at.
// A test holds an ArrayBrowseDouble; the stand-in answers the name meanwhile.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/Var2Char.h"
#include "scaling/ScalableControls.h"
#include "tests/support/LaterClasses.h"

namespace kad::later {

// Keeps rows, columns and callbacks of an array browse in plain members that a test can read and
// set. Column blocks take no row argument: they read the current row through nPos, so whatever
// shows or sorts cells moves nPos for a moment and puts it back. Keys and double clicks end in
// itemMarked or itemSelected, while scaling and sorting leave an entry in calls. Every instance is
// also held in made(), from which ArrayBrowseDouble hands out the newest and which it empties at
// both ends of its life.
class Przegladarka : public XbpStaticScalable {
public:
    struct Column {
        Value block;
        double width = 0;
        std::string heading;
        std::vector<Value> rest;  // the fourth argument on
    };

    static const ClassInfo& later() {
        return standIn<Przegladarka, XbpStaticScalable>("Przegladarka", [](ClassBuilder<Przegladarka>& c) {
            c.member("aArray", &Przegladarka::aArray)
                .member("nPos", &Przegladarka::nPos)
                .member("nWiersze", &Przegladarka::nWiersze)
                .member("itemMarked", &Przegladarka::itemMarked)
                .member("itemSelected", &Przegladarka::itemSelected)
                .method("init",
                        [](Przegladarka& p, Args& a) {
                            // The caller's second and third arguments move up one place, because
                            // the base class gets an empty value as its second.
                            Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
                            p.XbpStaticScalable::init(base);
                            p.tabStop = true;
                            // This list shares ownership, so a browse outlives its window until
                            // the list is cleared and can still be examined.
                            made().push_back(std::dynamic_pointer_cast<Przegladarka>(p.self()));
                            return Value(p.self());
                        })
                .method("addColumn",
                        [](Przegladarka& p, Args& a) {
                            // A missing width counts as 0. Arguments from the fourth on are kept
                            // unread in rest, so a test can check what was passed.
                            Column col{arg(a, 0), arg(a, 1).toNumber(0), arg(a, 2).toText(), {}};
                            for (std::size_t i = 3; i < a.size(); ++i) col.rest.push_back(a[i]);
                            p.columns.push_back(std::move(col));
                            return Value(p.self());
                        })
                .method("przeskaluj",
                        [](Przegladarka& p, Args& a) {
                            // Nothing is scaled here; the entry only shows that the call came and
                            // with which first argument.
                            p.calls.push_back("przeskaluj " + Var2Char(arg(a, 0)));
                            return Value(p.self());
                        })
                .method("setLeftFrozen",
                        [](Przegladarka& p, Args& a) {
                            p.frozen = arg(a, 0);
                            return Value(p.self());
                        })
                .method("przeskalujProporcjonalnie",
                        [](Przegladarka& p, Args& a) {
                            p.calls.push_back("przeskalujProporcjonalnie " + Var2Char(arg(a, 0)));
                            return Value(p.self());
                        })
                .method("indeksuj",
                        [](Przegladarka& p, Args& a) {
                            // Without an argument the first column is sorted.
                            p.sortBy(static_cast<std::size_t>(arg(a, 0).toNumber(1)));
                            return Value(p.self());
                        })
                .access("wiersz", [](Przegladarka& p, Args&) { return p.wiersz(); })
                .method("refreshAll", [](Przegladarka& p, Args&) {
                    ++p.refreshed;
                    p.invalidateRect();
                    return Value(p.self());
                });
        });
    }
    KAD_LATER_VIEW(Przegladarka)

    std::size_t rowCount() const { return aArray.isArray() ? aArray.asArray()->size() : 0; }

    // The current row as the array browse gives it.
    Value wiersz() {
        // An nPos out of range is corrected in the member itself, not just for this answer: with 3
        // rows, 7 becomes 3, and 0 or an unset value becomes 1. With no rows the answer is empty
        // and nPos stays as it is.
        const std::size_t n = rowCount();
        if (n == 0) return {};
        if (nPos.toNumber(0) < 1) nPos = Value(1);
        if (nPos.toNumber(0) > static_cast<double>(n)) nPos = Value(static_cast<double>(n));
        return aArray.asArray()->get(static_cast<std::size_t>(nPos.toNumber(1)));
    }

    // What column `c` (from 1) shows for row `r` (from 1).
    Value cell(std::size_t r, std::size_t c) {
        // The column's block finds its row through nPos, so that is set to r for the evaluation
        // and then put back. itemMarked does not run, since this is no move by the user.
        const Value keep = nPos;
        nPos = Value(static_cast<double>(r));
        const Value shown = Eval(columns.at(c - 1).block);
        nPos = keep;
        return shown;
    }

    // Does not check the row; handleKey does so before calling. nPos is set before the callback
    // runs, so a block that asks for the current row gets the new one. The browse itself is the
    // third argument.
    void moveTo(double row) {
        nPos = Value(row);
        if (itemMarked.isBlock()) Eval(itemMarked, Value(), Value(), Value(self()));
    }

    bool takesFocusOnClick() const override { return true; }
    // The position is not turned into a row: the double click selects whichever row nPos names.
    void lbDblClick(const Value& pos, const Value& mp2 = {}) override {
        XbpStaticScalable::lbDblClick(pos, mp2);
        select();
    }

    Value aArray;
    Value nPos;
    // The number of text lines the heading takes up in drawLook, not the number of data rows.
    Value nWiersze = Value(1);
    Value itemMarked;
    Value itemSelected;
    Value frozen;
    std::vector<Column> columns;
    // Entries in the order of the calls, such as "indeksuj 2". A sort refused for a bad column
    // leaves none.
    std::vector<std::string> calls;
    int refreshed = 0;

    static std::vector<std::shared_ptr<Przegladarka>>& made() {
        static std::vector<std::shared_ptr<Przegladarka>> m;
        return m;
    }

protected:
    bool handleKey(int64_t key) override {
        // Enter is taken even when there are no rows. Down on the last row and Up on the first go
        // on to the base class, so its handling of those keys still applies. An unset nPos counts
        // as 1, so the first Down leads to row 2.
        const double n = static_cast<double>(rowCount());
        const double at = nPos.toNumber(1);
        if (key == key::Enter) {
            select();
            return true;
        }
        if (key == key::Down && at < n) {
            moveTo(at + 1);
            return true;
        }
        if (key == key::Up && at > 1) {
            moveTo(at - 1);
            return true;
        }
        return XbpStaticScalable::handleKey(key);
    }

    void drawLook(XbpPresSpace& ps) override {
        const Rect r = bounds();
        look::fill(ps, r, StyleRole::Window);
        look::frame(ps, r, StyleRole::ControlBorder);
        double total = 0;
        for (const Column& c : columns) total += c.width;
        // The widths are shares of their sum, so a sum of 0 would mean dividing by zero below.
        if (total <= 0) return;
        const int line = look::scaled(18);
        const int lines = static_cast<int>(nWiersze.toNumber(1));
        int top = r.top - 1;
        // Draws one line of cells and lowers top for the next, as y grows upwards here. It reads
        // one text per column, so texts must have at least as many entries as columns.
        const auto row = [&](const std::vector<std::string>& texts, const Ink& ink, bool marked) {
            const Rect band{1, top - line, r.right - 1, top};
            if (marked) look::fill(ps, band, StyleRole::Selection);
            int x = 1;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // With r.right at 202 and widths 30 and 10, the 200 pixels inside the frame split
                // into 150 and 50. Fractions are cut off, so a few pixels may stay free at the
                // right.
                const int w = static_cast<int>((r.right - 2) * columns[i].width / total);
                look::text(ps, {x + 3, band.bottom, x + w - 3, band.top}, texts[i], font(), ink, look::kMiddle);
                look::line(ps, {x + w - 1, band.bottom}, {x + w - 1, band.top}, StyleRole::Grid);
                x += w;
            }
            look::line(ps, {1, band.bottom}, {r.right - 1, band.bottom}, StyleRole::Grid);
            top -= line;
        };
        std::vector<std::string> headings;
        for (const Column& c : columns) headings.push_back(c.heading);
        // Only the first heading line carries text; the others get empty strings, one for each
        // column.
        for (int i = 0; i < lines; ++i) row(i == 0 ? headings : std::vector<std::string>(columns.size()), Ink(StyleRole::Text), false);
        // Drawing starts at row 1 and stops when the next line would reach the bottom edge. There
        // is no scrolling, so a current row further down is not shown.
        for (std::size_t n = 1; n <= rowCount() && top - line > 0; ++n) {
            std::vector<std::string> texts;
            for (std::size_t c = 1; c <= columns.size(); ++c) texts.push_back(Var2Char(cell(n, c)));
            // This comparison relies on cell having put nPos back after the texts were read.
            const bool marked = static_cast<double>(n) == nPos.toNumber(1);
            row(texts, marked ? Ink(StyleRole::SelectionText) : Ink(StyleRole::Text), marked);
        }
    }

private:
    void select() {
        if (itemSelected.isBlock()) Eval(itemSelected, Value(), Value(), Value(self()));
    }

    void sortBy(std::size_t column) {
        if (!aArray.isArray() || column < 1 || column > columns.size()) return;
        std::vector<std::pair<Value, Value>> keyed;
        // All keys are read before any row moves, because cell reads the array that is about to be
        // rewritten.
        for (std::size_t r = 1; r <= rowCount(); ++r) keyed.emplace_back(cell(r, column), aArray.asArray()->get(r));
        // A stable sort keeps rows with equal keys in their former order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return compareForSort(a.first, b.first) < 0; });
        auto& rows = aArray.asArray()->items();
        // The rows are replaced inside the same array, so whoever shares it sees the new order
        // too. nPos keeps its number: if it was 2, it now names whichever row came second.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
        calls.push_back("indeksuj " + std::to_string(column));
    }
};

// The stand-in answers "Przegladarka" while this lives.
class ArrayBrowseDouble {
public:
    // Clearing here makes last() answer only for browses created since, and null until there is
    // one.
    ArrayBrowseDouble() { Przegladarka::made().clear(); }
    ~ArrayBrowseDouble() { Przegladarka::made().clear(); }
    std::shared_ptr<Przegladarka> last() const {
        return Przegladarka::made().empty() ? nullptr : Przegladarka::made().back();
    }

private:
    // Members are destroyed after the destructor's body, so the list is emptied while this
    // registration still stands.
    ScopedClass browse_{Przegladarka::later()};
};

}  // namespace kad::later
