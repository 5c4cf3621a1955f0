// MenuCompanySection: the header reads the host's company variables on every
// update and tolerates their absence, because the menu refreshes it on each
// reload, also before a company has been chosen: no name gives an empty line,
// no company object the missing-number text, and no company window class
// makes a click do nothing.
#include "menu/MenuCompanySection.h"

#include "controls/Rysunek.h"
#include "menu/MenuSection.h"
#include "outside/sibling/ArrayFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr double kPicture = 32;
// With a header height of 54 this gives (54 - 32) / 2 = 11, so the picture has equal space above
// and below. setSize uses the same 11 as the gap at the right edge.
constexpr double kMargin = (MenuCompanySection::kHeaderHeight - kPicture) / 2;
constexpr int kCentred = 5;  // centred across and down
constexpr int kSettingsIcon = 157;
constexpr int kHandPointer = 1;
constexpr int kResourcePointer = 1;

// Elements count from 1, so 1 is the width or x and 2 the height or y. Anything that is not an
// array reads as 0 instead of raising.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// The program folder is read from the public variable on each call, so it has to be set before the
// header is created.
void pointAtItself(XbpWindow& w) {
    const Value folder = Publics::get("KatalogProgramu");
    w.setPointer(Value(folder.toText() + "\\Biblioteki\\Grafika\\Pointavo.dll"), Value(kHandPointer),
                 Value(kResourcePointer));
}

// The block holds the section weakly: the section owns its children and they own their click
// blocks, so a strong pointer would form a cycle that keeps the section alive. A click after the
// section is gone does nothing. The method name is kept as a bare pointer, so pass a string
// literal, and one that is registered below, since it is looked up by name.
Value calling(const std::weak_ptr<Object>& weak, const char* method) {
    return Value(makeBlock([weak, method](Args&) {
        if (auto s = weak.lock()) send(Value(s), method);
        return Value();
    }));
}

}  // namespace

Value MenuCompanySection::init(Args& a) {
    oMenu = arg(a, 0);
    Title = Value("Company");
    Expanded = false;
    HeaderHeight = kHeaderHeight;
    // The section asks the menu for its Parent and becomes a child of that window, so oMenu has to
    // be stored first.
    Args base{get(oMenu.get(), "Parent")};
    XbpStaticScalable::init(base);
    MenuSection::setColors(Value(self()));
    return Value(self());
}

Value MenuCompanySection::create(Args& a) {
    const Value item = arg(a, 0);
    if (item.isObject()) Title = get(item, "cName");
    Args none;
    // The base window is created before any child, because the title bar and everything on it hang
    // below it.
    XbpStaticScalable::create(none);
    const std::weak_ptr<Object> weak = self();
    oTitle = Value(MenuSection::titleBar(Value(self())));
    const Value font = Czcionka::stworz(Value(), DpiScale::Scale(Value(22)), Value(true));
    const Value edits = calling(weak, "edit");
    // Builds one centred text line on the title bar. The options, pointer and font are set between
    // init and create. Both lines share one click block, so a click on either calls edit.
    auto line = [&] {
        auto text = std::make_shared<XbpStaticScalable>();
        Args inTitle{oTitle};
        text->init(inTitle);
        text->options = kCentred;
        pointAtItself(*text);
        text->setFont(font);
        text->create(none);
        text->lbClickSlot = edits;
        return Value(text);
    };
    oCompany = line();
    oNip = line();
    auto picture = std::make_shared<Rysunek>();
    Args inPicture{oTitle, Value(), Value(kSettingsIcon), Value(2)};
    picture->init(inPicture);
    pointAtItself(*picture);
    picture->lbClickSlot = calling(weak, "settings");
    oSettings = Value(picture);
    // This comes last because update sends captions to both lines, which must exist by then.
    update();
    return {};
}

void MenuCompanySection::update() {
    const Value name = Publics::get("FirmaPelna");
    const std::string company = name.isText() ? AllTrim(name.asText()) : std::string();
    std::string nip;
    const Value firm = Publics::get("oFirma");
    if (firm.isObject()) {
        const Value number = get(firm, "nip");
        // Only a text value is taken; a number stored as numeric leaves nip empty and shows the
        // placeholder, as does a text of blanks after trimming.
        if (number.isText()) nip = AllTrim(number.asText());
    }
    if (nip.empty()) nip = "<Brak NIP>";
    send(oCompany, "setCaption", Value(company));
    send(oNip, "setCaption", Value(nip));
}

void MenuCompanySection::edit() {
    // The expression below is resolved by name at run time, so the class is looked up first and
    // its absence ends the call quietly.
    if (!ClassInfo::find("EdycjaFirmy")) return;
    send(evaluate("EdycjaFirmy()"), "new");
}

void MenuCompanySection::settings() { send(ClassObject("OknoEdycjiOpcji"), "Stworz"); }

Value MenuCompanySection::setSize(const Value& size, const Value& lPaint) {
    (void)lPaint;
    if (ACompare(currentSize(), size)) return Value(false);
    const double w = nth(size, 1);
    // For a width of 300 the text lines get 300 - 32 - 22 = 246 and the picture starts at 300 - 32
    // - 11 = 257, which leaves 11 between text and picture.
    const double line = w - kPicture - 2 * kMargin;
    // Painting is locked while the children move and each is told not to repaint. The single
    // invalidateRect after the unlock draws the finished layout once; an exit added in between
    // would have to unlock first.
    lockUpdate(Value(true));
    send(oTitle, "setPosAndSize", pairOf(0, 0), size, Value(false));
    send(oCompany, "setPosAndSize", pairOf(0, 28), pairOf(line, 18), Value(false));
    send(oNip, "setPosAndSize", pairOf(0, 4), pairOf(line, 18), Value(false));
    send(oSettings, "setPosAndSize", pairOf(w - kPicture - kMargin, kMargin), pairOf(kPicture, kPicture), Value(false));
    const Value answer = XbpStaticScalable::setSize(size, Value(false));
    lockUpdate(Value(false));
    invalidateRect();
    return answer;
}

Value MenuCompanySection::setPos(const Value& pos, const Value& lPaint) {
    if (ACompare(currentPos(), pos)) return Value(false);
    return XbpStaticScalable::setPos(pos, lPaint);
}

void MenuCompanySection::Open() { send(oMenu.get(), "open", Value(self())); }
void MenuCompanySection::OpenNext() { send(oMenu.get(), "openNext", Value(self())); }
void MenuCompanySection::OpenPrevious() { send(oMenu.get(), "openPrevious", Value(self())); }

// The menu reaches a section by these names. MarkItem, SelectFirstItem and Select are present as
// empty answers, so the menu can send them here as to a section with a tree.
KAD_REGISTER(MenuCompanySection, "MenuCompanySection") {
    using S = MenuCompanySection;
    c.parents<XbpStaticScalable>()
        .member("oTitle", &S::oTitle, Vis::Hidden)
        .member("oMenu", &S::oMenu)
        .member("oCompany", &S::oCompany)
        .member("oNip", &S::oNip)
        .member("oSettings", &S::oSettings)
        .member("Title", &S::Title)
        .member("Expanded", &S::Expanded)
        .member("HeaderHeight", &S::HeaderHeight, Vis::ReadOnly)
        .method("init", &S::init)
        .method("create", [](S& s, Args& a) { return s.create(a); })
        .method("setSize", [](S& s, Args& a) { return s.setSize(arg(a, 0), arg(a, 1)); })
        .method("setPos", [](S& s, Args& a) { return s.setPos(arg(a, 0), arg(a, 1)); })
        .method("Open", &S::Open)
        .method("OpenNext", &S::OpenNext)
        .method("OpenPrevious", &S::OpenPrevious)
        .method("MarkItem", [](S&, Args&) {})
        .method("SelectFirstItem", [](S&, Args&) { return Value(); })
        .method("Select", [](S&, Args&) { return Value(); })
        .method("update", &S::update)
        .method("edit", &S::edit)
        .method("settings", &S::settings);
}

}  // namespace kad
