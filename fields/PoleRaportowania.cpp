// PoleRaportowania: the buttons' blocks hold the check box weakly, since the
// check box holds the buttons; the log's path is formed at each press, so a
// program folder changed after `create` counts. The log is shared with the
// program that writes it and is only read and deleted here.
#include "fields/PoleRaportowania.h"

#include <memory>

#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "scaling/XbpCheckBoxScalable.h"

namespace kad {

namespace {

// Adds a log viewer and a delete action to a check box. `create` places two buttons on the check
// box's parent; a press forms the log's path and sends "view" or "delete" by name to the check
// box. `view` fills a modal window before deciding whether to show it, and `delete_` asks before
// erasing. Since the buttons are siblings of the check box, `destroy` has to remove them itself.
constexpr int kViewPicture = 15;
constexpr int kDeletePicture = 12;
constexpr int kOkIcon = 9;
constexpr int kTextColourParam = 10;
constexpr double kReadOnlyColour = -27.0;

std::string logPath(const std::string& name) {
    // The folder is read from the public variable at each call: "C:\App" and "Raport.log" give
    // "C:\App\Raporty\Raport.log".
    return Publics::get("KatalogProgramu").toText() + "\\Raporty\\" + name;
}

}  // namespace

Value PoleRaportowania::create(Args& a) {
    // Only the help id goes to the base; the second argument is the log's name and concerns the
    // buttons alone.
    Args help{arg(a, 0)};
    PoleZaznaczenia::create(help);
    const std::string name = arg(a, 1).isText() ? arg(a, 1).asText() : std::string("Raport.log");
    // The buttons are placed from the position the check box has now, so it must be set before
    // `create`; moving the check box later does not move them here.
    const Value at = currentPos();
    const double x = at.asArray()->get(1).toNumber();
    const double y = at.asArray()->get(2).toNumber();
    // Sent without an argument, `setParent` changes nothing and returns the current parent.
    const Value parent = send(me(), "setParent");
    std::weak_ptr<Object> weak = self();
    const auto button = [&](double dx, int picture, const char* action) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", parent, pairOf(x + dx, y), pairOf(20, 20),
                             Value(picture));
        // The action is copied into a string and the block captures it and the name by value,
        // because the block runs long after `create` has returned.
        const std::string message(action);
        set(b, "activate", Value(makeBlock([weak, name, message](Args&) {
                // Once the check box is gone the lock fails and a press does nothing.
                if (const auto field = weak.lock()) send(Value(field), message, Value(logPath(name)));
                return Value();
            })));
        return b;
    };
    // With the check box at x = 10 the buttons stand at 310 and 340, each 20 wide, which leaves a
    // gap of 10.
    oView = button(300, kViewPicture, "view");
    oDelete = button(330, kDeletePicture, "delete");
    return me();
}

Value PoleRaportowania::destroy() {
    // Each slot is cleared after its button is destroyed, so a repeated call skips it.
    for (Value* b : {&oView, &oDelete}) {
        if (!b->isObject()) continue;
        send(*b, "destroy");
        *b = Value();
    }
    XbpCheckBoxScalable::destroy();
    return me();
}

Value PoleRaportowania::view(const Value& cSciezka) {
    const Value okno = send(ClassObject("OknoModalne"), "new", pairOf(700, 480), Value("Raport"));
    send(okno, "create");
    const Value area = get(okno, "drawingArea");
    const Value edit = send(ClassObject("XbpMleScalable"), "new", area, Value(), pairOf(10, 45), pairOf(680, 420));
    set(edit, "horizScroll", Value(false));
    set(edit, "editable", Value(false));
    send(edit, "setPresParam", Value(makeArray({Value(makeArray({Value(kTextColourParam), Value(kReadOnlyColour)}))})));
    send(edit, "setFontCompoundName", Value("8.Courier"));
    send(edit, "create");
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(300, 10), pairOf(100, 25),
                          Value("OK"), Value(kOkIcon));
    // The block holds the window weakly, since the button lies inside that window and a strong
    // hold could keep the window alive through its own child.
    std::weak_ptr<Object> weakOkno = okno.asObject();
    set(ok, "activate", Value(makeBlock([weakOkno](Args&) {
            if (const auto o = weakOkno.lock()) send(Value(o), "destroy");
            return Value();
        })));
    set(ok, "helpLink", send(ClassObject("Pomoc"), "new"));
    if (const auto w = windowOf(ok)) FocusManager::setFocus(w);

    const std::string path = cSciezka.toText();
    // `MemoRead` gives an empty string for a file it cannot read. Other text is converted to the
    // OEM code page, and "a\nb" becomes "a\r\nb" for the edit.
    const std::string text = StrTran(ConvToOemCP(AllTrim(MemoRead(path))), "\n", "\r\n");
    send(edit, "setData", Value(text));
    // With nothing to read the window is destroyed without having been shown, so the press has no
    // visible effect.
    if (text.empty())
        send(okno, "destroy");
    else
        send(okno, "show");
    return me();
}

// The trailing underscore avoids the C++ keyword; the registration below uses the plain "delete"
// that the button sends.
Value PoleRaportowania::delete_(const Value& cSciezka) {
    const std::string path = cSciezka.toText();
    // A missing log returns before the question is asked.
    if (!FExists(path)) return me();
    // The path is converted for the message alone; `FErase` gets it unconverted.
    if (Pytanie("Czy na pewno chcesz usunąć plik \""_cp + ConvToOemCP(path) + "\"?")) FErase(path);
    return me();
}

KAD_REGISTER(PoleRaportowania, "PoleRaportowania") {
    c.parents<PoleZaznaczenia>()
        .member("oView", &PoleRaportowania::oView, Vis::Hidden)
        .member("oDelete", &PoleRaportowania::oDelete, Vis::Hidden)
        .method("create", &PoleRaportowania::create)
        .method("destroy", &PoleRaportowania::destroy)
        .method("view", &PoleRaportowania::view)
        .method("delete", &PoleRaportowania::delete_);
}

}  // namespace kad
