// The fixture of the browse-base tests: a DBF table of a chosen number of
// records (KOD, NAZWA, OPIS memo) with an order on KOD that runs against the
// record numbers (position 1 is the last record), an options object, and a
// program browse over it with program columns of 16-pixel rows under a
// 20-pixel heading.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browse/XbpCustomBrowse.h"
#include "browse/XbpCustomColumn.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {

inline Value pairOf(int a, int b) { return Value(makeArray({Value(a), Value(b)})); }
inline Value arr(std::vector<Value> items) { return Value(makeArray(std::move(items))); }
inline Value fieldRow(const char* name, const char* type, double len, double dec = 0) {
    return arr({Value(name), Value(type), Value(len), Value(dec)});
}

constexpr double kStripe = 32890569;
constexpr double kRed = 16777216 + 217 + 256 * 83 + 65536 * 79;

class BrowseTest : public GuiFixture {
protected:
    BrowseTest() {
        opcje = send(ClassObject("OpcjeKadmoria"), "new");
        Publics::set("Opcje", opcje);
    }
    ~BrowseTest() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("Opcje");
    }

    // Opens a table of `records` records in a new work area and answers its
    // number; NAZWA of record n is "Pozycja n", `bad` records get a byte the
    // system's UTF-8 table leaves out.
    int table(int records, const std::vector<int>& bad = {}, const std::string& name = "t") {
        const std::string file = (folder.path() / name).string();
        callFunction("DbCreate", Value(file),
                     arr({fieldRow("KOD", "C", 6), fieldRow("NAZWA", "C", 20), fieldRow("OPIS", "M", 10)}));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (int n = 1; n <= records; ++n) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(std::to_string(1000 - n)));
            callFunction("FieldPut", Value(2), Value("Pozycja " + std::to_string(n)));
            const bool isBad = std::find(bad.begin(), bad.end(), n) != bad.end();
            callFunction("FieldPut", Value(3), Value(isBad ? std::string("ramka \xC4") : std::string("opis")));
        }
        callFunction("OrdCreate", Value(file + "_kod"), Value("KOD"));
        callFunction("DbGoTop");
        return static_cast<int>(callFunction("Select").toNumber());
    }

    // The record at a position of the order.
    static void toPosition(int pos) {
        callFunction("DbGoTop");
        callFunction("DbSkip", Value(pos - 1));
    }
    static int position() { return static_cast<int>(callFunction("OrdKeyNo").toNumber()); }

    static Value field(const char* name) {
        const std::string n = name;
        return Value(makeBlock([n](Args&) { return callFunction("FieldGet", callFunction("FieldPos", Value(n))); }));
    }

    // A program column over a data link, with its heading caption.
    static std::shared_ptr<XbpCustomColumn> programColumn(const Value& link, const std::string& caption = "Nazwa",
                                                          int width = 120) {
        const Value pp = arr({pairOf(107, 16), arr({Value(123), Value(caption)}), pairOf(122, 20), pairOf(106, width)});
        const Value c = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
        set(c, "DataLink", link);
        return std::dynamic_pointer_cast<XbpCustomColumn>(c.asObject());
    }

    // A created browse over `area` in a dialog; `before` runs before create.
    std::shared_ptr<XbpCustomBrowse> browse(int area, int rows = 10,
                                           const std::function<void(XbpCustomBrowse&)>& before = {},
                                           Size room = {500, 400}) {
        if (!dlg) dlg = dialog(room);
        const Value b = send(ClassObject("XbpCustomBrowse"), "new", Value(dlg->area()), Value(), pairOf(0, 0),
                             pairOf(room.w - 20, 17 + 20 + rows * 16));
        auto g = std::dynamic_pointer_cast<XbpCustomBrowse>(b.asObject());
        g->WorkSpace = Value(area);
        if (before) before(*g);
        g->create();
        return g;
    }

    static Value bgOf(const std::shared_ptr<XbpCustomColumn>& c, int row) {
        const auto cells = c->DataArea->cells();
        const auto it = cells.find(row);
        return it == cells.end() ? Value() : it->second.bg;
    }

    test::TempFolder folder{"kadbrowse"};
    Value opcje;
    std::shared_ptr<XbpDialog> dlg;
};

}  // namespace kad
