// PolePrzegladarki's record actions: the host's blocks add, edit, delete and
// clone rows of the source through its own edit windows while the pop-up
// stays open behind them. An SQL add or edit gets a work area of its own,
// closed when the window ends, or at once when the block opens no window, so
// that no call leaves a work area behind.
#include <memory>
#include <string>

#include "platform/table/SelectedArea.h"
#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiWspolne.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/Xql.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

using namespace przegladarki;

namespace {

// The pop-up browse re-read with its query (true as the third argument).
Value odswiez(const Value& browse) {
    std::weak_ptr<Object> weak = browse.isObject() ? browse.asObject() : nullptr;
    return Value(makeBlock([weak](Args&) {
        if (const auto b = weak.lock()) send(Value(b), "RefreshAll", Value(), Value(), Value(true));
        return Value();
    }));
}

}  // namespace

void PolePrzegladarki::otworzOkno(const Value& block, const std::string& sql) {
    if (!block.isBlock()) return;
    areas::select(Workspace());
    const bool naSql = IsSql();
    int own = 0;
    if (naSql) {
        own = OtworzZbior(sql.empty() ? Plik : Value(sql), Value(), Value(), Value());
        if (own <= 0) {
            areas::select(Workspace());
            return;
        }
    }
    Zablokowane = Value(true);
    const Value window = Eval(block, me());
    if (Empty(window)) {
        if (own > 0) {
            areas::select(Value(own));
            ZamknijZbior(false);
            areas::select(Workspace());
        }
        return;
    }
    if (naSql) {
        std::weak_ptr<Object> weak = Przegladarka.isObject() ? Przegladarka.asObject() : nullptr;
        set(window, "bNaKoniec", Value(makeBlock([weak, own](Args&) {
                areas::select(Value(own));
                ZamknijZbior(false);
                if (const auto b = weak.lock()) {
                    areas::select(get(Value(b), "WorkSpace"));
                    send(Value(b), "RefreshAll", Value(), Value(), Value(true));
                }
                return Value();
            })));
    } else {
        set(window, "bNaOK", odswiez(Przegladarka));
    }
}

Value PolePrzegladarki::dodaj() {
    otworzOkno(bNowy, "");
    return me();
}

Value PolePrzegladarki::popraw() {
    if (!bEdytuj.isBlock()) return me();
    std::string sql;
    areas::select(Workspace());
    if (IsSql())
        sql = "SELECT * FROM " + Plik.toText() + " WHERE ID=" +
              StrTrim(areas::fieldValue("ID"));
    otworzOkno(bEdytuj, sql);
    return me();
}

Value PolePrzegladarki::usun() {
    if (!bUsun.isBlock()) return me();
    areas::select(Workspace());
    Zablokowane = Value(true);
    Eval(bUsun, me());
    if (const auto w = windowOf(Przegladarka)) FocusManager::setFocus(w);
    if (bPoUsunieciu.isBlock()) Eval(bPoUsunieciu);
    return me();
}

Value PolePrzegladarki::klonuj() {
    if (!bKlonuj.isBlock()) return me();
    areas::select(Workspace());
    // A source without the short-name column offers nothing to clone.
    const int column = areas::inUse().fieldPos("NAZWA_SKR");
    if (column <= 0 || areas::eof()) return me();
    const Value skrot = areas::inUse().fieldGet(column);
    if (!Xql("FROM " + Plik.toText() + " WHERE NAZWA_SKR={1}", {skrot}).toLogical(false)) return me();
    const int query = areas::all().selectedNumber();
    const Value window = Eval(bKlonuj, me());
    if (!window.isObject()) return me();
    set(window, "bNaKoniec", Value(makeBlock([query](Args&) {
            areas::select(Value(query));
            XqlClose();
            return Value();
        })));
    {
        const WorkAreaSet::Selection in(Workspace());
        set(window, "Rekord", Value(1));
        send(window, "WypelnijPola");
        set(window, "Rekord", Value(0));
    }
    set(window, "bNaOK", odswiez(Przegladarka));
    return me();
}

}  // namespace kad
