// The number editor's tests start here: an editable browse of number cells
// whose hook opens a number editor (a test may set its format and callback
// before the cell is loaded), a second entry to click away to, separators set
// for the test and put back, and the caret notation of the field tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "arraybrowse/KomorkaLiczby.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Settings.h"
#include "tests/arraybrowse/EditableFixture.h"
#include "tests/support/Caret.h"

namespace kad {

class NumberEditorTest : public EditableTest {
protected:
    void SetUp() override {
        EditableTest::SetUp();
        decimal_ = Settings::decimalSeparator();
        thousands_ = Settings::thousandsSeparator();
        separators(",", " ");
        XbpClipboard::setText(std::nullopt);
    }
    void TearDown() override {
        separators(decimal_, thousands_);
        XbpClipboard::resetForTests();
        EditableTest::TearDown();
    }
    static void separators(const std::string& decimal, const std::string& thousands) {
        Settings::setSeparators(decimal, thousands);
        KomorkaLiczby::staticClass().classObject();
        KomorkaLiczby::staticClass().runInitClass();
    }

    // An editable browse over `rows` (three number cells a row) whose hook opens a
    // number editor: built, created, set up, loaded with the cell, given the target.
    std::shared_ptr<HostEditable> numbers(const Value& rows, std::function<void(KomorkaLiczby&)> setup = {}) {
        auto b = editable(rows, false);
        other = part<XbpSLE>(win, {10, 10}, {100, 24});
        std::weak_ptr<HostEditable> w = b;
        b->open = [this, w, setup](const Value& rc) {
            auto host = w.lock();
            auto e = std::make_shared<KomorkaLiczby>();
            Args a{Value(host), rc};
            e->init(a);
            e->create();
            if (setup) setup(*e);
            const std::size_t r = static_cast<std::size_t>(rc.asArray()->get(1).toNumber(0));
            const std::size_t c = static_cast<std::size_t>(rc.asArray()->get(2).toNumber(0));
            e->UstawDana(host->aArray.asArray()->get(r).asArray()->get(c));
            e->ustawZwrot(Value(static_cast<double>(r)), Value(static_cast<double>(c)));
            editors.push_back(e);
            return Value(e);
        };
        focus(b);
        return b;
    }
    static std::shared_ptr<KomorkaLiczby> editor(const std::shared_ptr<HostEditable>& b) {
        return std::dynamic_pointer_cast<KomorkaLiczby>(b->oXbp.asObject());
    }
    static void put(KomorkaLiczby& e, const std::string& notation) {
        const test::Caret c = test::caret(notation);
        e.setData(Value(c.text));
        e.setMarked(Value(makeArray({Value(static_cast<double>(c.start)), Value(static_cast<double>(c.end))})));
    }
    static std::string state(const KomorkaLiczby& e) {
        const Value m = e.queryMarked();
        return test::marked(e.getData().toText(), static_cast<long>(m.asArray()->get(1).toNumber(0)),
                            static_cast<long>(m.asArray()->get(2).toNumber(0)));
    }
    static Value numberRows(std::initializer_list<double> firsts) {
        const ArrayRef a = makeArray();
        for (double n : firsts) a->add(row({Value(n), Value(2), Value(3)}));
        return Value(a);
    }

    std::shared_ptr<XbpSLE> other;

private:
    std::string decimal_;
    std::string thousands_;
};

}  // namespace kad
