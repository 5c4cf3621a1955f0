// PoleEAN13: the label printer lies above this folder and is reached by name.
// The table ZPL is open only inside menu and inside drukuj, and both put the
// caller's work area back; drukuj finds the script anew by counting records,
// so it needs nothing that the menu left behind. The button and the menu
// refer to the field weakly: the field holds the button.
#include "fields/identifiers/PoleEAN13.h"

#include <memory>

#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int kBufferLength = 13;
constexpr double kButtonWidth = 20;
constexpr int kPrintPicture = 168;

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Looks the column up by name and reads it from the record the area stands on now, so the caller
// must position the area first.
Value fieldOf(WorkArea& area, const char* name) { return area.fieldGet(area.fieldPos(name)); }

// The table ZPL opened and selected for the length of one call; the caller's
// work area is selected again when it ends.
class ScriptTable {
public:
    // The number is saved in the initialiser, before the body opens the table, because opening
    // changes the selected area.
    ScriptTable() : keep_(WorkAreaSet::current().selectedNumber()) {
        opened_ = OtworzZbior(Value("ZPL"), Value(), Value(), Value()) > 0;
    }
    // When the opening failed there is nothing to close and only the selection is put back. The
    // closing comes first, while the table's own area is still the one selected.
    ~ScriptTable() {
        if (opened_) ZamknijZbior(false);
        WorkAreaSet::current().select(keep_);
    }
    // A copy would close the table and switch the area a second time.
    ScriptTable(const ScriptTable&) = delete;
    ScriptTable& operator=(const ScriptTable&) = delete;

    // Gives whatever area is selected at the moment of the call, so take the pointer right after
    // construction, before anything selects another. It is null when the table did not open, and
    // must not be used once this object has ended.
    WorkArea* area() const { return opened_ ? WorkAreaSet::current().selected() : nullptr; }

private:
    int keep_;
    bool opened_ = false;
};

}  // namespace

Value PoleEAN13::init(Args& a) {
    const Value parent = arg(a, 0), pos = arg(a, 1), size = arg(a, 2);
    // Field and button share the given width with no gap: at 10 with width 200 the field takes 10
    // to 190 and the button 190 to 210. The button is as tall as the field.
    Args base{parent, pos, pairOf(at(size, 1) - kButtonWidth, at(size, 2)), Value(kBufferLength)};
    PoleTekstowe::init(base);
    oPrzycisk = send(callFunction("PrzyciskPola"), "new", parent,
                     pairOf(at(pos, 1) + at(size, 1) - kButtonWidth, at(pos, 2)), pairOf(kButtonWidth, at(size, 2)),
                     Value(kPrintPicture));
    set(oPrzycisk, "helpLink",
        Value(std::static_pointer_cast<Object>(
            std::make_shared<Pomoc>(Value("Naciśnij jeśli chcesz wydrukować kod kreskowy."_cp)))));
    set(oPrzycisk, "tabStop", Value(false));
    const std::weak_ptr<Object> weak = self();
    set(oPrzycisk, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = std::dynamic_pointer_cast<PoleEAN13>(weak.lock())) f->menu();
            return Value();
        })));
    return Value(self());
}

// The button is asked to destroy itself only while it reports status 1, but the reference is
// dropped in either case, so a second call skips this step.
Value PoleEAN13::destroy() {
    if (!oPrzycisk.isNil()) {
        if (send(oPrzycisk, "status").toNumber(0) == 1) send(oPrzycisk, "destroy");
        oPrzycisk = Value();
    }
    return PoleTekstowe::destroy();
}

// Returns false after each refusal, always with a message, and true once the menu has been shown;
// true does not mean that anything was printed.
bool PoleEAN13::menu() {
    if (Empty(context)) {
        Niepowodzenie("Brak kontekstu wydruku."_cp);
        return false;
    }
    if (!get(ClassObject("ZplPrinter"), "skonfigurowana").toLogical(false)) {
        Niepowodzenie(
            "Nie skonfigurowano drukarki kodów kreskowych, można to zrobić w opcji \"Administracja\\Drukarka kodów kreskowych\"."_cp);
        return false;
    }
    const Value popup = send(ClassObject("XbpMenu"), "new");
    send(popup, "create");
    bool any = false;
    {
        // The inner braces end the table's use before any message or the menu appears, so the
        // caller's work area is already back by then.
        const ScriptTable zpl;
        if (WorkArea* scripts = zpl.area())
            for (scripts->goTop(); !scripts->eof(); scripts->skip(1)) {
                // Every record becomes one item, in table order and with none left out, because
                // drukuj turns the item's number back into a record by counting. Skipping or
                // sorting records here would make it print a different script unless drukuj did
                // the same.
                send(popup, "addItem", Value(makeArray({Value(AllTrim(fieldOf(*scripts, "NAZWA").toText()))})));
                any = true;
            }
    }
    const std::weak_ptr<Object> weak = self();
    set(popup, "itemSelected", Value(makeBlock([weak](Args& a) {
            if (const auto f = std::dynamic_pointer_cast<PoleEAN13>(weak.lock())) f->drukuj(arg(a, 0));
            return Value();
        })));
    // A table that did not open and an empty one both end here, as neither adds an item.
    if (!any) {
        Niepowodzenie(
            "Nie skonfigurowano skryptów ZPL dla drukarki kodów kreskowych, można to zrobić w opcji \"Administracja\\Drukarka kodów kreskowych\"."_cp);
        return false;
    }
    send(popup, "popUp", oPrzycisk, pairOf(0, 0));
    return true;
}

// `itemIndex` counts from 1. The result is true on every path, also when the table could not be
// opened and nothing was printed.
bool PoleEAN13::drukuj(const Value& itemIndex) {
    const ScriptTable zpl;
    WorkArea* scripts = zpl.area();
    if (!scripts) return true;
    scripts->goTop();
    // The count is lowered before it is tested, so item 3 makes two skips and lands on record 3,
    // while item 1 makes none. The end of the table stops the walk early.
    for (double n = itemIndex.toNumber(0); !scripts->eof() && --n > 0;) scripts->skip(1);
    const Value printer = send(ClassObject("ZplPrinter"), "new");
    set(printer, "context", context);
    // The script text is read before the call starts, and the table stays open until the dialog
    // returns, since `zpl` lives to the end of the method.
    send(printer, "printWithDialog", fieldOf(*scripts, "ZPL"));
    return true;
}

KAD_REGISTER(PoleEAN13, "PoleEAN13") {
    using P = PoleEAN13;
    c.parents<PoleTekstowe>()
        .member("oPrzycisk", &P::oPrzycisk, Vis::Hidden)
        .member("context", &P::context)
        .method("init", &P::init)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("menu", [](P& p, Args&) { return p.menu(); })
        .method("drukuj", [](P& p, Args& a) { return p.drukuj(arg(a, 0)); });
}

}  // namespace kad
