// The fixture of the footer and column-moving tests: a browse base that walks
// its work area from the first record to the last (as the table browse walks
// its rows), with columns added after creation and the per-column arrays kept
// as a concrete browse keeps them, over a small sales table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

#include "browse/ProstaPrzegladarka.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Var2Char.h"
#include "tests/browse/BrowseFixture.h"

namespace kad {

// Values in failure messages as readable text.
inline void PrintTo(const Value& v, std::ostream* os) { *os << Var2Char(v); }

class SummingBrowse : public XbpCustomBrowse {
public:
    // Restores the record and the selected area however the walk ends.
    Value iterateRows(const Value& block) override {
        ++walks;
        const Value before = callFunction("Select");
        callFunction("DbSelectArea", WorkSpace);
        const Value record = callFunction("RecNo");
        struct Back {
            Value area, record, before;
            ~Back() {
                callFunction("DbSelectArea", area);
                callFunction("DbGoto", record);
                callFunction("DbSelectArea", before);
            }
        } back{WorkSpace, record, before};
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip", Value(1)))
            Eval(block);
        return {};
    }
    int walks = 0;
};

struct Sale {
    std::string nazwa;
    double netto;
    double brutto;
    std::string kwota;
};

class SummingTest : public BrowseTest {
protected:
    // A sales table (NAZWA, NETTO, BRUTTO, KWOTA as text) in a new work area.
    int sales(const std::vector<Sale>& rows, const std::string& name = "sprzedaz") {
        const std::string file = (folder.path() / name).string();
        callFunction("DbCreate", Value(file),
                     arr({fieldRow("NAZWA", "C", 20), fieldRow("NETTO", "N", 12, 2), fieldRow("BRUTTO", "N", 12, 2),
                          fieldRow("KWOTA", "C", 12)}));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (const Sale& s : rows) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(s.nazwa));
            callFunction("FieldPut", Value(2), Value(s.netto));
            callFunction("FieldPut", Value(3), Value(s.brutto));
            callFunction("FieldPut", Value(4), Value(s.kwota));
        }
        callFunction("DbGoTop");
        return static_cast<int>(callFunction("Select").toNumber());
    }

    // A created table browse over a closed table, with its columns added by
    // AddColumn: {data block, width in characters, heading, type letter}.
    std::shared_ptr<ProstaPrzegladarka> tableBrowse(const std::string& name, const std::vector<std::vector<Value>>& cols) {
        if (!dlg) dlg = dialog({620, 300});
        const Value b = send(ClassObject("ProstaPrzegladarka"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                             pairOf(600, 280), Value((folder.path() / name).string()));
        send(b, "create");
        auto browse = std::dynamic_pointer_cast<ProstaPrzegladarka>(b.asObject());
        for (std::vector<Value> args : cols) {
            args.resize(8);
            Args a(args.begin(), args.end());
            browse->AddColumn(a);
        }
        return browse;
    }

    // A created summing browse over `area` in the test's dialog.
    std::shared_ptr<SummingBrowse> summing(int area, Size room = {620, 300}) {
        if (!dlg) dlg = dialog(room);
        auto g = std::make_shared<SummingBrowse>();
        Args a{Value(dlg->area()), Value(), pairOf(0, 0), pairOf(room.w - 20, room.h - 20)};
        g->init(a);
        g->WorkSpace = Value(area);
        g->create();
        return g;
    }

    // Adds a program column as a concrete browse does: the column, then one
    // element in each per-column array.
    static Value add(const std::shared_ptr<XbpCustomBrowse>& g, const Value& link, const std::string& heading,
                     const char* type = "C", int width = 100) {
        auto col = programColumn(link, heading, width);
        send(Value(g), "addColumn", Value(col));
        g->aNaglowek->add(Value(heading));
        g->aOryginalnaSzerokosc->add(Value(width));
        g->colType->add(Value(type));
        g->aIndeks->add(Value());
        g->aKolumnaSumowana->add(Value(false));
        g->aKolumnaSumowanaNazwa->add(Value());
        g->aKolumnaWyliczeniowa->add(Value());
        g->lLastColumnAdded = true;
        return Value(col);
    }

    // A click a second after the last, so two never make a double click.
    void press(const std::shared_ptr<XbpWindow>& part, std::optional<Point> at = std::nullopt) {
        Screen::advanceClockMs(1000);
        gui.click(part, at);
    }

    static Value footer(const Value& col) { return get(col, "FooterLayout").asArray()->get(7); }

    // The display order of the scrolling columns.
    static std::vector<int> order(const std::shared_ptr<XbpCustomBrowse>& g) {
        std::vector<int> out;
        for (const Value& n : g->Scrollable->items()) out.push_back(static_cast<int>(n.toNumber()));
        return out;
    }
};

}  // namespace kad
