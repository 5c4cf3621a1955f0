// DsvFileSettings: building the dialog from the options as a modal window, the
// separator list's handler that enables the custom entry
// exactly while "inny" is chosen, OK's check and store (options first, then
// members), and the modal display. The controls stand at their places in 96-dpi
// units; the fields scale them to the screen themselves.
#include "formats/DsvFileSettings.h"

#include "formats/DsvFileSettingsPredefined.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// These captions are both the list's items and the texts the shown choice is compared with, so
// changing a constant keeps the two in step.
const char* const kOther = "inny";
const char* const kTab = "TAB";

// Gives null for a value that is no object or is of another class, so an empty place in aPole
// reads as no control.
template <class T>
std::shared_ptr<T> as(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<T>(v.asObject()) : nullptr;
}

std::string shownText(const Value& list) { return send(list, "pobierzZawartosc").toText(); }

// The first item whose trimmed text equals the trimmed text; 0 when none does.
int itemFor(const std::shared_ptr<XbpComboBox>& box, const std::string& text) {
    const std::string wanted = AllTrim(text);
    for (int i = 1; i <= box->numItems(); ++i)
        if (AllTrim(box->getItem(Value(i)).toText()) == wanted) return i;
    return 0;
}

// A block that calls back into the dialog while it lives.
template <class F>
Value callback(const std::shared_ptr<DsvFileSettings>& dialog, F f) {
    // The dialog holds its fields through aPole, and a field holds this block; a strong pointer
    // here would close that ring and keep the dialog alive. Once the dialog is gone the block does
    // nothing.
    std::weak_ptr<DsvFileSettings> weak = dialog;
    return Value(makeBlock([weak, f](Args&) {
        if (auto d = weak.lock()) f(*d);
        return Value();
    }));
}

Value make(const char* cls, const Value& area, double x, double y, double w, double h) {
    return send(ClassObject(cls), "new", area, pairOf(x, y), pairOf(w, h));
}

// The height covers the drop-down part as well as the visible field, hence the negative y: -75 +
// 200 = 125 is the same top edge as the separator entry's 105 + 20.
Value list(const Value& area, double x, double y, double w, double h, std::initializer_list<const char*> items) {
    const Value box = make("PoleZwijane", area, x, y, w, h);
    send(box, "create");
    for (const char* item : items) send(box, "addItem", Value(std::string(item)));
    return box;
}

Value checkBox(const Value& area, double x, double y, const std::string& text) {
    const Value box = send(ClassObject("PoleZaznaczenia"), "new", area, pairOf(x, y), Value(text));
    send(box, "create");
    return box;
}

// The buttons share one row and one size, so only x varies: 35 + 100 + 10 + 100 + 35 fills the
// dialog's width of 280.
Value button(const Value& area, double x, const char* caption, double icon, const Value& action) {
    const Value b = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(x, 10), pairOf(100, 25),
                         Value(std::string(caption)), Value(icon));
    set(b, "activate", action);
    return b;
}

void setOption(const char* name, const Value& v) { set(Publics::get("Opcje"), name, v); }

}  // namespace

// Null once the window is destroyed, while the members can still be read.
std::shared_ptr<XbpDialog> DsvFileSettings::window() { return alive() ? selfAs<XbpDialog>() : nullptr; }
std::shared_ptr<XbpComboBox> DsvFileSettings::encodingList() const { return as<XbpComboBox>(field(1)); }
std::shared_ptr<XbpComboBox> DsvFileSettings::separatorList() const { return as<XbpComboBox>(field(2)); }
std::shared_ptr<XbpCheckBox> DsvFileSettings::headerBox() const { return as<XbpCheckBox>(field(3)); }
std::shared_ptr<XbpSLE> DsvFileSettings::separatorEntry() const { return as<XbpSLE>(field(4)); }
std::shared_ptr<XbpCheckBox> DsvFileSettings::qualifierBox() const { return as<XbpCheckBox>(field(5)); }

void DsvFileSettings::init() {
    // Only ok() turns this true, so every other way out of the dialog makes select() return false.
    result = false;
    encoding = dsvOption("DsvEncoding").toText();
    separator = dsvOption("DsvSeparator").toText();
    hasHeader = dsvOption("DsvHasHeader").toLogical(false);
    forceQualifier = dsvOption("DsvForceQualifier").toLogical(false);

    Args base{pairOf(280, 165), Value("Wybierz ustawienia")};
    // The members are filled before this point because buildControls() shows them, and the window
    // is created before its drawing area is asked for.
    OknoModalne::init(base);
    create();
    buildControls();
}

void DsvFileSettings::buildControls() {
    const Value area = drawingArea();
    auto me = selfAs<DsvFileSettings>();
    send(ClassObject("Napis"), "new", area, pairOf(10, 135), Value("Kodowanie"));
    const Value encodings = list(area, 100, -35, 170, 190, {"Windows-1250", "OEM 852", "UTF-8"});
    // All five places exist from the start because they are filled out of order: the entry (4)
    // comes before the header box (3), as chooseSeparator() needs it.
    aPole = makeArray({encodings, Value(), Value(), Value(), Value()});
    // An encoding that matches no item gives 0 and leaves the list as it was made.
    if (const int n = itemFor(encodingList(), encoding)) encodingList()->setData(Value(n));

    send(ClassObject("Napis"), "new", area, pairOf(10, 105), Value("Separator"));
    aPole->at(2) = list(area, 100, -75, 100, 200, {";", ",", kTab, kOther});
    // Set before the handler is attached, as the entry that the handler changes does not exist
    // yet.
    separatorList()->setData(Value(1));
    set(field(2), "itemSelected", callback(me, [](DsvFileSettings& d) { d.zmianaTypuSeparatora(); }));

    aPole->at(4) = send(ClassObject("PoleTekstowe"), "new", area, pairOf(210, 105), pairOf(60, 20), Value(1));
    send(field(4), "create");
    separatorEntry()->setData(Value(separator));
    // Needs both the list and the entry in aPole.
    chooseSeparator();

    aPole->at(3) = checkBox(area, 100, 75, "Plik posiada nagłówek"_cp);
    headerBox()->setData(Value(hasHeader));
    aPole->at(5) = checkBox(area, 100, 45, "Wymuś kwalifikator pola"_cp);
    qualifierBox()->setData(Value(forceQualifier));

    // The OK button's F2 is otherwise served by the shortcut handler of the
    // main event loop, which the modal display does not run.
    std::weak_ptr<DsvFileSettings> weak = me;
    set(Value(self()), "keyboard", Value(makeBlock([weak](Args& a) {
            // The dialog itself holds this block, so the pointer is weak here too. Keys other than
            // F2 are ignored.
            if (auto d = weak.lock(); d && arg(a, 0).toNumber(0) == key::F2) d->ok();
            return Value();
        })));
    button(area, 35, "OK", 9, callback(me, [](DsvFileSettings& d) { d.ok(); }));
    button(area, 145, "Anuluj", 24, callback(me, [](DsvFileSettings& d) { d.anuluj(); }));
    FocusManager::setFocus(encodingList());
}

void DsvFileSettings::chooseSeparator() {
    // The numbers follow the order in which buildControls() adds the items. Whatever is not one of
    // the first three, an empty separator included, falls to "inny": "|" selects item 4 and is
    // then put into the entry.
    int item = 4;
    if (separator == ";") item = 1;
    if (separator == ",") item = 2;
    if (separator == "\t") item = 3;
    separatorList()->setData(Value(item));
    // Called directly, so the entry's state does not depend on the list reporting a selection made
    // from code.
    zmianaTypuSeparatora();
    if (item == 4) separatorEntry()->setData(Value(separator));
}

void DsvFileSettings::zmianaTypuSeparatora() {
    const auto entry = separatorEntry();
    if (!entry) return;
    if (shownText(field(2)) == kOther) {
        entry->enable();
        entry->tabStop = true;
        return;
    }
    // A character typed earlier is dropped, so returning to "inny" starts with an empty entry,
    // which ok() refuses.
    entry->setData(Value(std::string()));
    entry->disable();
    entry->tabStop = false;
}

// Turns the shown choice into the separator itself: "TAB" becomes the tab character, "inny" the
// first character of the entry, and ";" or "," stands for itself. An empty entry gives an empty
// string.
std::string DsvFileSettings::chosenSeparator() const {
    const std::string shown = shownText(field(2));
    if (shown == kTab) return "\t";
    if (shown == kOther) return separatorEntry()->getData().toText().substr(0, 1);
    return shown;
}

void DsvFileSettings::ok() {
    // Refused before anything is stored: options and members keep their values and the window
    // stays open.
    if (shownText(field(2)) == kOther && Value(separatorEntry()->getData().toText()).isEmpty()) {
        Niepowodzenie("Proszę podać separator pól"_cp);
        FocusManager::setFocus(separatorList());
        return;
    }
    // The controls are read while the window still exists; destroying it has to remain the last
    // step.
    const std::string chosenEncoding = shownText(field(1));
    const std::string chosen = chosenSeparator();
    setOption("DsvEncoding", Value(chosenEncoding));
    encoding = chosenEncoding;
    setOption("DsvSeparator", Value(chosen));
    separator = chosen;
    setOption("DsvHasHeader", Value(headerBox()->getData()));
    hasHeader = headerBox()->getData();
    setOption("DsvForceQualifier", Value(qualifierBox()->getData()));
    forceQualifier = qualifierBox()->getData();
    // Set before the window goes, since select() returns this value once the modal display ends.
    result = true;
    send(Value(self()), "destroy");
}

void DsvFileSettings::anuluj() {
    // select() calls this after every modal display, also when ok() has already destroyed the
    // window, hence the test.
    if (alive()) send(Value(self()), "destroy");
}

bool DsvFileSettings::select() {
    // With no live window nothing is shown and the result already held is returned.
    if (alive()) showModal();
    anuluj();
    return result;
}

KAD_REGISTER(DsvFileSettings, "DsvFileSettings") {
    using D = DsvFileSettings;
    // The dialog works its window and fields directly, so every entry by name
    // holds the GUI model's lock, as the window classes' entries do.
    c.parents<OknoModalne>()
        .entryLock(guiEntryLock())
        .member("aPole", &D::aPole, Vis::Hidden)
        .member("result", &D::result)
        .member("encoding", &D::encoding)
        .member("separator", &D::separator)
        .member("hasHeader", &D::hasHeader)
        .member("forceQualifier", &D::forceQualifier)
        .method("init",
                [](D& d, Args&) {
                    // The methods without a result return the object when called by name, while
                    // select gives its logical value.
                    d.init();
                    return d.self();
                })
        .method("ok",
                [](D& d, Args&) {
                    d.ok();
                    return d.self();
                })
        .method("select", &D::select)
        .method("zmianaTypuSeparatora", [](D& d, Args&) {
            d.zmianaTypuSeparatora();
            return d.self();
        });
}

}  // namespace kad
