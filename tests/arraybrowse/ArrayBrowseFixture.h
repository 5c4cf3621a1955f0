// The array browse's tests start here: a dialog with a browse in its drawing
// area, rows made from numbers and texts, and the sizes parts report.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arraybrowse/Przegladarka.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"

namespace kad {

class ArrayBrowseTest : public GuiFixture {
protected:
    // A browse at {10, 45} in a dialog, constructed, not yet created.
    std::shared_ptr<Przegladarka> browse(Size area = {600, 400}, Size size = {580, 300}) {
        win = dialog(area);
        auto b = std::make_shared<Przegladarka>();
        Args a{objectValue(win->area()), pointValue({10, 45}), sizeValue(size)};
        b->init(a);
        return b;
    }

    static Value row(std::vector<Value> cells) { return Value(makeArray(std::move(cells))); }
    static Value rowsOf(std::vector<Value> rows) { return Value(makeArray(std::move(rows))); }
    // n rows {i, "row i"}.
    static Value numbered(int n) {
        const ArrayRef a = makeArray();
        for (int i = 1; i <= n; ++i) a->add(row({Value(i), Value("row " + std::to_string(i))}));
        return Value(a);
    }
    // The column's cell: element n of the current row.
    static Value cell(const std::shared_ptr<Przegladarka>& b, int n) {
        std::weak_ptr<Przegladarka> w = b;
        return Value(makeBlock([w, n](Args&) -> Value {
            auto me = w.lock();
            if (!me) return {};
            const Value r = me->wiersz();
            return r.isArray() ? r.asArray()->get(static_cast<std::size_t>(n)) : Value();
        }));
    }
    static void addColumn(const std::shared_ptr<Przegladarka>& b, std::vector<Value> args) {
        Args a(args.begin(), args.end());
        b->addColumn(a);
    }
    static double width(const Value& part) { return send(part, "currentSize").asArray()->get(1).toNumber(0); }
    static double height(const Value& part) { return send(part, "currentSize").asArray()->get(2).toNumber(0); }
    static double x(const Value& part) { return send(part, "currentPos").asArray()->get(1).toNumber(0); }
    static double y(const Value& part) { return send(part, "currentPos").asArray()->get(2).toNumber(0); }
    static std::vector<double> widths(const std::shared_ptr<Przegladarka>& b) {
        std::vector<double> w;
        for (int i = 1; i <= b->ColCount; ++i) w.push_back(width(b->GetColumn(i)));
        return w;
    }
    static Value headingOf(const std::shared_ptr<Przegladarka>& b, int n) { return get(b->GetColumn(n), "Heading"); }
    // The first elements of the rows, in order.
    static std::vector<Value> firsts(const Value& rows, std::size_t n = 1) {
        std::vector<Value> out;
        for (const Value& r : rows.asArray()->items()) out.push_back(r.asArray()->get(n));
        return out;
    }

    std::shared_ptr<XbpDialog> win;
};

}  // namespace kad
