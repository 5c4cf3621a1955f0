// The modal window: owner and dialog settings at init, size limits, modality,
// widening and the help button at create, the close action taken from a
// visible "Anuluj" button and the remembered placement at show, the first
// focus, the small buttons, and handing the application window on at destroy.
// Blocks the window keeps hold it weakly, so a window never keeps itself alive.
#include "windows/OknoModalne.h"

#include <string>

#include "core/UstawieniaOkna.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "scaling/XbpDialogScalable.h"

namespace kad {

namespace {

// The small buttons are squares of this side, set in a row without gaps; the row keeps kEdge from
// the right end of the drawing area.
constexpr int kSmallButton = 25;
constexpr int kEdge = 10;

// Anything but an object in `GOkno` comes back as NIL, so callers need a single isObject test.
Value mainWindow() {
    const Value main = Publics::get("GOkno");
    return main.isObject() ? main : Value();
}

bool isShown(const Value& window) { return window.isObject() && send(window, "isVisible").toLogical(false); }

// Identity, not equality of contents. Two NILs are not the same object, so a missing owner never
// matches a missing main window.
bool sameObject(const Value& a, const Value& b) {
    return a.isObject() && b.isObject() && a.asObject().get() == b.asObject().get();
}

// A logical option of the options object in `Opcje`; false without one.
bool option(const char* name) {
    const Value opcje = Publics::get("Opcje");
    if (!opcje.isObject()) return false;
    bool on = false;
    // guarded answers true when the read fails, so an options object without this member counts as
    // the option being off.
    if (guarded([&] { on = get(opcje, name).toLogical(false); })) return false;
    return on;
}

// Strips spaces only, not tabs. For "  Anuluj " the first letter is at 2 and the last at 7, so 7 -
// 2 + 1 = 6 characters stay. A text of spaces alone leaves early, before npos could enter that
// sum.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The activate block of a visible button captioned "Anuluj", or NIL.
Value anulujAction(const Value& button) {
    const Value caption = get(button, "caption");
    if (!caption.isText() || trimmed(caption.asText()) != "Anuluj") return {};
    if (!isShown(button)) return {};
    const Value action = get(button, "activate");
    return action.isBlock() ? action : Value();
}

// The owner rule: the application window, but the main window for a dialog
// opened from it or from a normal window inside it, and none while the main
// window is still hidden.
Value chooseOwner(const Value& main) {
    Value owner = FocusManager::appWindow();
    if (main.isObject() && isShown(main) && owner.isObject()) {
        // The desktop is recognised by its type first, so getModalState and setOwner are not sent
        // to it.
        const bool desktop = dynamic_cast<Desktop*>(owner.asObject().get()) != nullptr;
        // Modal state 1 is modeless, and an answer that is no number counts as that too. A modal
        // window (state 2, set in create) stays the owner, so dialogs opened from dialogs form a
        // chain.
        const bool modeless = desktop || send(owner, "getModalState").toNumber(1) == 1;
        if (modeless && (desktop || sameObject(send(owner, "setOwner"), main))) owner = main;
    }
    // Runs after the choice above, because the application window itself may be the main window
    // while that is still hidden.
    if (sameObject(owner, main) && !isShown(main)) owner = Value();
    return owner;
}

}  // namespace

// Takes the size and the title. The window is only described here: subclasses may still change
// fields such as maxButton or lPokazPomoc before create reads them.
Value OknoModalne::init(Args& a) {
    const Value size = arg(a, 0);
    const Value main = mainWindow();
    const Value owner = chooseOwner(main);
    // The centre is reckoned in device pixels, so the logical size is scaled for it; the base gets
    // the size unscaled.
    const Point centre = SrodekOkna(Value(), sizeOf(DpiScale::Scale(size)));
    // The order is parent, owner, position, size, presentation parameters, visible. The size must
    // stay fourth, where OknoBazowe::init reads the normal size, and the false keeps the window
    // hidden until show.
    Args base{Value(Desktop::instance()), owner, pointValue(centre), size, Value(), Value(false)};
    OknoBazowe::init(base);

    std::weak_ptr<Object> me = self();
    // The default close action only posts Esc to the window, so closing takes the same road as the
    // key. It is kept in bClose as well, since keyboard tells by identity whether closeSlot still
    // holds it.
    bClose = Value(makeBlock([me](Args&) -> Value {
        if (auto window = me.lock()) PostAppEvent(ev::Keyboard, Value(key::Esc), Value(), Value(window));
        return {};
    }));
    aMalePrzyciski = Value(makeArray());
    // The class name is the group under which the placement is stored. A plain OknoModalne has
    // none, as unrelated dialogs would share it, so show and destroy skip the settings for it.
    cUstawienia = className() == "OknoModalne" ? Value() : Value(className());
    // The main window may be of a class without this method; nCount then keeps its initial value.
    if (main.isObject() && IsMethod(main, "iloscOkien")) nCount = send(main, "iloscOkien").toNumber(0);

    border = 9;
    title = arg(a, 1).isText() ? arg(a, 1).asText() : std::string();
    closeSlot = bClose;
    clipChildren = true;
    taskList = true;
    minButton = false;
    maxButton = false;
    icon = Value(main.isObject() && isShown(main) ? -1 : 1);
    if (const Value opcje = Publics::get("Opcje"); opcje.isObject()) {
        Value chosen;
        // When the options object cannot give a font, the window goes on with the one it has.
        if (!guarded([&] { chosen = send(opcje, "font"); }) && chosen.isObject()) setFont(chosen);
    }
    return Value(self());
}

Value OknoModalne::deviceSize() { return DpiScale::Scale(currentSize()); }

void OknoModalne::keyboard(const Value& key, const Value& mp2) {
    const auto code = static_cast<int64_t>(key.toNumber(0));
    // With the default block still in place Esc must go to the base: evaluating that block here
    // would post another Esc, which would come back here again, without end.
    const bool replaced = !(closeSlot.isBlock() && bClose.isBlock() && closeSlot.asBlock() == bClose.asBlock());
    if ((code == key::Esc || code == key::F10) && replaced) {
        // The close action may destroy the window and drop the last other reference to it; this
        // one keeps the object valid for the alive test below.
        const Value keep(self());
        Eval(closeSlot);
        // A destroyed window must not pass the key on. If the action left the window open, the
        // base still gets the key.
        if (!alive()) return;
    }
    OknoBazowe::keyboard(key, mp2);
}

Value OknoModalne::create(Args& a) {
    // Measured before the base creates the window and before poszerz widens it.
    const Value limits = deviceSize();
    if (maxButton) {
        border = 5;
        icon = Value(1);
    }
    const Size s = sizeOf(limits);
    // A size with a zero side gives no usable limits. They stay empty here, and show fills in the
    // empty ones from the size the window has by then.
    if (s.w != 0 && s.h != 0) {
        if (!maxButton) maxSize = limits;
        if (!minButton) minSize = limits;
    }
    OknoBazowe::create(a);
    if (auto area = XbpDialog::area()) {
        std::weak_ptr<Object> me = self();
        area->resizeSlot = Value(makeBlock([me](Args& a) -> Value {
            // Sent by name rather than called, so a subclass that declares its own
            // drawingAreaResize gets the call.
            if (auto window = me.lock()) send(Value(window), "drawingAreaResize", arg(a, 0), arg(a, 1));
            return {};
        }));
    }
    setModalState(Value(2));
    // Turns the requested size into that of the drawing area. If 570 x 320 was asked for and the
    // frame takes 10 x 30, the area is 560 x 290 and the window grows to 580 x 350. It must come
    // before the help button, whose place depends on the area's width.
    poszerz();
    if (lPokazPomoc) makeHelpButton();
    return Value(self());
}

void OknoModalne::makeHelpButton() {
    const double width = drawingAreaCurrentSize().asArray()->get(1).toNumber(0);
    // In an area 570 wide, x is 570 - 25 - 10 = 535.
    const Value pos(makeArray({Value(width - kSmallButton - kEdge), Value(kEdge)}));
    const Value size(makeArray({Value(kSmallButton), Value(kSmallButton)}));
    oPomoc = send(ClassObject("ProstyPrzycisk"), "new", XbpDialog::drawingArea(), pos, size, Value(49));
    set(oPomoc, "tabStop", Value(false));
    std::weak_ptr<Object> me = self();
    set(oPomoc, "activate", Value(makeBlock([me](Args&) -> Value {
            // The button posts F1 to the window, so help opened by mouse and by key runs through
            // the same handling.
            if (auto window = me.lock()) PostAppEvent(ev::Keyboard, Value(key::F1), Value(), Value(window));
            return {};
        })));
    set(oPomoc, "helpLink",
        send(ClassObject("Pomoc"), "New", Value("Naciśnij jeśli chcesz uzyskać pomoc dotyczącą obecnego okna"_cp)));
    // Put first in the list, so organizujMalePrzyciski keeps it rightmost even when a subclass
    // added its buttons before create.
    aMalePrzyciski.asArray()->items().insert(aMalePrzyciski.asArray()->items().begin(), oPomoc);
}

Value OknoModalne::destroy() {
    // Holds the object to the end, since it is still used and returned after the base has
    // destroyed the window.
    const Value me(self());
    Eval(destroyBlock);
    // The placement is read from the window itself, so it is saved while the window still exists.
    if (!cUstawienia.isEmpty() && option("zapamietujPolozenieOkienModalnych")) zapiszUstawienia(cUstawienia);
    // Modality ends before the window goes, so that the windows it held back can take over the
    // focus below.
    setModalState(Value(1));
    if (status() == 1) OknoBazowe::destroy();
    // Looked up after the base destroy. The window found becomes the application window, which
    // chooseOwner reads for the next dialog, and only then gets the focus.
    const Value top = getTopVisibleWindow(me);
    if (top.isObject()) {
        FocusManager::setAppWindow(top);
        FocusManager::setFocus(windowOf(top));
    }
    return me;
}

// Looks at the direct children of the drawing area and at the buttons inside a RamkaPrzyciskow.
// Without a match closeSlot stays as it was; with one, a block assigned earlier is replaced.
void OknoModalne::takeCloseFromAnuluj() {
    auto area = XbpDialog::area();
    if (!area) return;
    for (const auto& child : area->children()) {
        const Value c(child);
        if (isDerivedFrom(c, Value("RamkaPrzyciskow"))) {
            const Value buttons = get(c, "Przycisk");
            if (!buttons.isArray()) continue;
            for (const Value& button : buttons.asArray()->items()) {
                if (const Value action = anulujAction(button); action.isBlock()) {
                    closeSlot = action;
                    // Ends the search in this frame only: its first match counts, but a later
                    // child of the area can still replace it.
                    break;
                }
            }
        } else if (isDerivedFrom(c, Value("XbpPushButton"))) {
            if (const Value action = anulujAction(c); action.isBlock()) closeSlot = action;
        }
    }
}

Value OknoModalne::show() {
    // Done at show because the buttons are added after create.
    takeCloseFromAnuluj();
    // Read before the base shows the window, so it appears at its remembered place instead of
    // jumping there.
    if (!cUstawienia.isEmpty() && option("zapamietujPolozenieOkienModalnych")) odczytajUstawienia(cUstawienia);
    OknoBazowe::show();
    if (!minButton && minSize.isEmpty()) minSize = deviceSize();
    if (!maxButton && maxSize.isEmpty()) maxSize = deviceSize();
    // From here on a dialog opened next finds this window as its owner.
    FocusManager::setAppWindow(Value(self()));
    return Value(self());
}

Value OknoModalne::centruj(const Value& size) {
    // Without a size the window keeps its own and is only moved.
    const Value wanted = size.isArray() ? size : currentSize();
    const Point centre = SrodekOkna(Value(), sizeOf(ScaleSize(wanted)));
    return XbpDialogScalable::setPosAndSize(pointValue(centre), wanted, Value());
}

Value OknoModalne::organizujMalePrzyciski() {
    const Value area = drawingAreaCurrentSize();
    // With an area 570 wide the buttons stand at 535, 510, 485 and so on, from right to left in
    // list order.
    double x = (area.isArray() ? area.asArray()->get(1).toNumber(0) : 0) - kSmallButton - kEdge;
    if (!aMalePrzyciski.isArray()) return Value(self());
    for (const Value& button : aMalePrzyciski.asArray()->items()) {
        send(button, "setPos", Value(makeArray({Value(x), Value(kEdge)})));
        x -= kSmallButton;
    }
    return Value(self());
}

Value OknoModalne::zapiszUstawienia(const Value& group, const Value& browse, const Value& extras) {
    return Value(UstawieniaOkna::zapisz(Value(self()), group, browse, extras));
}

Value OknoModalne::odczytajUstawienia(const Value& group, const Value& browse) {
    return UstawieniaOkna::odczytaj(Value(self()), group, browse);
}

// Takes the first suitable child in the order of the children; when none suits, the focus stays
// where it is.
void OknoModalne::chooseFirstFocus() {
    auto area = XbpDialog::area();
    if (!area) return;
    for (const auto& child : area->children()) {
        const Value c(child);
        if (isDerivedFrom(c, Value("RamkaPrzyciskow"))) {
            const Value buttons = get(c, "Przycisk");
            if (!buttons.isArray() || buttons.asArray()->empty()) continue;
            // Arrays count from 1, so this is the frame's first button. A frame standing before
            // the fields therefore wins over them.
            FocusManager::setFocus(windowOf(buttons.asArray()->get(1)));
            return;
        }
        // A loose push button is passed over, so one created before the entry fields does not take
        // the focus from them.
        if (isDerivedFrom(c, Value("XbpPushButton"))) continue;
        const bool enabled = send(c, "isEnabled").toLogical(false);
        // A date field needs only to be enabled; its tabStop is not asked.
        if (isDerivedFrom(c, Value("PoleDaty")) && enabled) {
            FocusManager::setFocus(windowOf(c));
            return;
        }
        const bool entry = !isDerivedFrom(c, Value("XbpStatic")) && get(c, "tabStop").toLogical(false) && enabled;
        // A browse qualifies even without tabStop or while disabled.
        if (!entry && !isDerivedFrom(c, Value("XbpBrowse"))) continue;
        // A control that has an editable member must have it on; one without the member is
        // accepted.
        if (IsMemberVar(c, "editable") && !get(c, "editable").toLogical(false)) continue;
        FocusManager::setFocus(windowOf(c));
        return;
    }
}

void OknoModalne::setDisplayFocus(const Value& mp1, const Value& mp2) {
    lHasDisplayFocus = true;
    // Goes past OknoBazowe, whose version would restore and clear oFocus by itself, leaving the
    // test below unable to tell a restored focus from none.
    XbpDialogCommon::setDisplayFocus(mp1, mp2);
    auto remembered = windowOf(oFocus);
    if (remembered && remembered->isEnabled()) {
        FocusManager::setFocus(remembered);
    } else if (lFirstDisplay) {
        chooseFirstFocus();
    }
    lFirstDisplay = false;
    // The memory serves once; killDisplayFocus fills it again when the window loses the display
    // focus.
    oFocus = Value();
}

Value OknoModalne::drawingAreaResize(const Value&, const Value&) {
    // Both size arguments are ignored, as the layout reads the current size. The buttons move
    // first, so the host's block finds them in place.
    organizujMalePrzyciski();
    Eval(drawingAreaResizeBlock);
    return Value(self());
}

Value OknoModalne::setSize(const Value& size, const Value& lPaint) { return OknoBazowe::setSize(size, lPaint); }

Value OknoModalne::dodajMalyPrzycisk(const Value& button) {
    // Only lists the button, at the left end of the row; it gets its place when
    // organizujMalePrzyciski next runs, for example on a resize.
    aMalePrzyciski.asArray()->add(button);
    return Value(self());
}

void OknoModalne::nieprawidlowePole(const Value& message, const Value& field) {
    Niepowodzenie(message.toText());
    if (!field.isObject()) return;
    // The message box took the display focus while the pressed button had the
    // input focus; given the display focus back, the window puts back what it
    // remembered then. The faulty field is what it must put back.
    if (rememberFocus) oFocus = field;
    // With rememberFocus off, this call alone brings the focus to the field.
    FocusManager::setFocus(windowOf(field));
}

KAD_REGISTER(OknoModalne, "OknoModalne") {
    using W = OknoModalne;
    // `destroy` and `drawingAreaResize` each stand for a member and a method: the member holds the
    // host's block, and the method evaluates it along with the window's own work.
    c.parents<OknoBazowe>()
        .member("bClose", &W::bClose, Vis::Hidden)
        .member("oPomoc", &W::oPomoc, Vis::Hidden)
        .member("aMalePrzyciski", &W::aMalePrzyciski, Vis::Hidden)
        .member("lFirstDisplay", &W::lFirstDisplay, Vis::Protected)
        .member("lPokazPomoc", &W::lPokazPomoc)
        .member("cUstawienia", &W::cUstawienia)
        .member("destroy", &W::destroyBlock)
        .member("nCount", &W::nCount)
        .member("drawingAreaResize", &W::drawingAreaResizeBlock)
        .method("init", &W::init)
        .method("keyboard", &W::keyboard)
        // Declared beside the member `destroy`, which holds the block run first:
        // the class's own declaration of the name answers a send, so without the
        // method a send of destroy would only read the block.
        .method("destroy", &W::destroy)
        .method("show", &W::show)
        .method("centruj", &W::centruj)
        .method("organizujMalePrzyciski", &W::organizujMalePrzyciski)
        .method("zapiszUstawienia", &W::zapiszUstawienia)
        .method("odczytajUstawienia", &W::odczytajUstawienia)
        .method("setDisplayFocus", &W::setDisplayFocus)
        .method("drawingAreaResize", &W::drawingAreaResize)
        .method("setSize", &W::setSize)
        .method("dodajMalyPrzycisk", &W::dodajMalyPrzycisk)
        .method("nieprawidlowePole", &W::nieprawidlowePole);
}

}  // namespace kad
