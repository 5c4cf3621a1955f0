// The editable browse's tests start here: a host's subclass of the editable
// browse with three text columns, whose hooks open the editor a test chooses
// on the cell, count a row as full when its first element is set (as the
// demo host does), and note every update the editors cause.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "arraybrowse/KomorkaTekstowa.h"
#include "arraybrowse/PrzegladarkaEdytowalna.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "tests/arraybrowse/ArrayBrowseFixture.h"

namespace kad {

class HostEditable : public PrzegladarkaEdytowalna {
public:
    Value edytuj(const Value& aRowCol) override {
        ++opened;
        return open ? open(aRowCol) : Value();
    }
    Value pustyWiersz() override { return Value(makeArray({Value(), Value(), Value()})); }
    Value pelnyWiersz(const Value& nRow) override {
        const Value r = aArray.asArray()->get(static_cast<std::size_t>(nRow.toNumber(0)));
        return Value(r.isArray() && !r.asArray()->get(1).isEmpty());
    }

    std::function<Value(const Value&)> open;
    int opened = 0;
};

class EditableTest : public ArrayBrowseTest {
protected:
    // A created editable browse of three columns showing elements 1 to 3,
    // whose hook opens a text editor of nDlugosc 5 over each cell.
    std::shared_ptr<HostEditable> editable(const Value& rows = {}, bool variable = true) {
        win = dialog({600, 400});
        auto b = std::make_shared<HostEditable>();
        Args a{objectValue(win->area()), pointValue({10, 45}), sizeValue({580, 300})};
        b->init(a);
        b->lZmiennaIloscWierszy = variable;
        if (!rows.isNil()) b->aArray = rows;
        for (int n = 1; n <= 3; ++n) addColumn(b, {cell(b, n), Value(8), Value(std::string(1, char('A' + n - 1)))});
        std::weak_ptr<HostEditable> w = b;
        b->open = [this, w](const Value& rc) { return textEditor(w.lock(), rc); };
        b->create();
        return b;
    }

    // What a host's hook does: build, create, load the cell, set the target.
    Value textEditor(const std::shared_ptr<HostEditable>& b, const Value& rc, int length = 5) {
        auto e = std::make_shared<KomorkaTekstowa>();
        Args a{Value(b), rc, Value(length)};
        e->init(a);
        e->create();
        const std::size_t r = static_cast<std::size_t>(rc.asArray()->get(1).toNumber(0));
        const std::size_t c = static_cast<std::size_t>(rc.asArray()->get(2).toNumber(0));
        e->ustawDana(b->aArray.asArray()->get(r).asArray()->get(c));
        e->ustawZwrot(Value(static_cast<double>(r)), Value(static_cast<double>(c)));
        editors.push_back(e);
        return Value(e);
    }

    // Rows {"aN", "bN", "cN"} for N from 1 to n.
    static Value grid(int n) {
        const ArrayRef a = makeArray();
        for (int i = 1; i <= n; ++i) {
            const std::string s = std::to_string(i);
            a->add(row({Value("a" + s), Value("b" + s), Value("c" + s)}));
        }
        return Value(a);
    }
    static Value at(const std::shared_ptr<HostEditable>& b, int r, int c) {
        return b->aArray.asArray()->get(static_cast<std::size_t>(r)).asArray()->get(static_cast<std::size_t>(c));
    }
    // The cell the browse's editor is open on: {row index, column}.
    static std::pair<double, int> where(const std::shared_ptr<HostEditable>& b) {
        return {b->nPos.toNumber(0), b->ColPos};
    }
    void focus(const std::shared_ptr<HostEditable>& b) {
        FocusManager::setFocus(b);
        gui.runUntilIdle();
    }

    std::vector<std::shared_ptr<XbpWindow>> editors;
};

}  // namespace kad
