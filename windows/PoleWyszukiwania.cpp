// The quick-find bar: building the strip, editing the typed text, and the
// search over a container's children by the names the user sees. The typed
// text keeps its blanks everywhere but against column headings, and a label's
// caption is compared as it stands, so the colon after it is part of the name.
#include "windows/PoleWyszukiwania.h"

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CaseMap.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

constexpr int kHeight = 26;
constexpr int kPicture = 5;

double second(const Value& pair) { return pair.isArray() ? pair.asArray()->get(2).toNumber(0) : 0; }
double first(const Value& pair) { return pair.isArray() ? pair.asArray()->get(1).toNumber(0) : 0; }

bool derived(const Value& v, const char* cls) { return isDerivedFrom(v, Value(cls)); }

std::string textOf(const Value& v) { return v.isText() ? v.asText() : std::string(); }

void focus(const Value& control) { FocusManager::setFocus(windowOf(control)); }

// The window to search: the argument, the dialog of the focused control, the application window.
Value windowFor(const Value& given) {
    if (given.isObject()) return given;
    const Value dialog = XbpClosest(FocusManager::focused(), Value("XbpDialog"));
    return dialog.isObject() ? dialog : FocusManager::appWindow();
}

// Rule 2: a table or array browse's column whose heading is the text; never searched inside.
bool sortsBrowse(const Value& browse, const std::string& text, const std::string& prefix) {
    if (!derived(browse, "ProstaPrzegladarka") && !derived(browse, "Przegladarka")) return false;
    const Value row = send(browse, "getData");
    const Value headings = get(browse, "aNaglowek");
    if (!row.isArray() || !headings.isArray()) return false;
    const std::string wanted = Lower852(AllTrim(text));
    for (std::size_t j = 1; j <= row.asArray()->size(); ++j) {
        const std::string name = Lower852(prefix + AllTrim(textOf(headings.asArray()->get(j))));
        if (name != wanted && "sortuj " + name != wanted) continue;
        if (!IsMethod(browse, "indeksuj")) continue;
        send(browse, "indeksuj", Value(static_cast<double>(j)));
        return true;
    }
    return false;
}

bool isVatItem(const Value& c) { return derived(c, "PozycjaStawkiVAT") || derived(c, "PozycjaStawkiVATBezOdliczen"); }

}  // namespace

Value PoleWyszukiwania::init(Args& a) {
    const Value window = windowFor(arg(a, 0));
    if (!window.isObject() || !IsMemberVar(window, "drawingArea")) return Value(self());
    // A plain dialog has no scaled form of its area's size.
    const Value area = IsMethod(window, "drawingAreaCurrentSize") ? send(window, "drawingAreaCurrentSize")
                                                                  : send(get(window, "drawingArea"), "currentSize");
    Args base{get(window, "drawingArea"), Value(), pairOf(0, second(area) - kHeight), pairOf(first(area), kHeight)};
    XbpStaticScalable::init(base);
    setColorBG(Colour{GraMakeRGBColor(255, 248, 72)});
    setFont(Czcionka::stworz(Value(), Value(16)));
    create();

    const Value me(self());
    const double h = second(currentSize());
    send(ClassObject("Rysunek"), "new", me, DpiScale::Scale(pairOf(2, (h - 20) / 2)), Value(kPicture));
    oSearch = send(ClassObject("Napis"), "new", me, pairOf(0, 0), Value(std::string(400, ' ')));
    const double labelHeight = second(send(oSearch, "currentSize"));
    send(oSearch, "setPos", pairOf(26, (h - labelHeight - 4) / 2));
    send(oSearch, "setSize", pairOf(first(currentSize()) - 36, labelHeight));
    send(oSearch, "setCaption", Value(""));

    makeRoom(get(window, "drawingArea"));
    previousFocus_ = FocusManager::focused();
    focus(me);
    std::weak_ptr<Object> weak = self();
    killInputFocusSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto bar = std::dynamic_pointer_cast<PoleWyszukiwania>(weak.lock())) bar->destroy();
        return {};
    }));
    return me;
}

// A browse whose top reaches into the strip's row is lowered by as much, so
// the strip lies over none of it (nor over the page strip and search bar the
// browse keeps above its grid); a browse too low for that keeps its place.
void PoleWyszukiwania::makeRoom(const Value& area) {
    const double row = second(currentPos());
    const Value children = send(area, "childList");
    if (!children.isArray()) return;
    const auto items = children.asArray()->items();
    for (const Value& c : items) {
        if (!c.isObject() || c.asObject().get() == this || !derived(c, "XbpBrowse")) continue;
        const Value size = send(c, "currentSize");
        const double overlap = second(send(c, "currentPos")) + second(size) - row;
        if (overlap <= 0 || overlap >= second(size)) continue;
        send(c, "setSize", pairOf(first(size), second(size) - overlap));
        shrunk_.emplace_back(c.asObject(), overlap);
    }
}

void PoleWyszukiwania::giveRoomBack() {
    for (const auto& [weak, overlap] : shrunk_) {
        const Value c = Value(weak.lock());
        auto w = windowOf(c);
        if (!w || !w->alive() || w->inDyingTree()) continue;
        const Value size = send(c, "currentSize");
        send(c, "setSize", pairOf(first(size), second(size) + overlap));
    }
    shrunk_.clear();
}

// Given back before the strip goes: a dying strip with the focus would hand
// it to the first control of the window, whose own focus handling may keep
// it, and the keys would go nowhere the user expects.
void PoleWyszukiwania::giveFocusBack() {
    auto before = windowOf(previousFocus_);
    if (before && before.get() != this && before->alive() && before->isEnabled()) FocusManager::setFocus(before);
}

void PoleWyszukiwania::keyboard(const Value& key, const Value&) {
    const auto code = static_cast<int64_t>(key.toNumber(0));
    const Value keep(self());
    if (code == key::Esc) {
        destroy();
        return;
    }
    if (code == key::Enter) {
        search();
        destroy();
        return;
    }
    std::string text = textOf(get(oSearch, "caption"));
    if (code == key::Backspace) {
        if (text.empty()) return;
        text.pop_back();
    } else if (code >= 0 && code <= 255) {  // above 255 Chr gives nothing
        text += static_cast<char>(code);
    } else {
        return;
    }
    send(oSearch, "setCaption", Value(text));
}

Value PoleWyszukiwania::destroy() {
    const Value keep(self());
    if (status() != 1) return keep;
    // Closed by Esc, or by Enter without a match, the bar still has the focus.
    if (hasInputFocus()) giveFocusBack();
    XbpPartHandler::destroy();
    giveRoomBack();
    return keep;
}

bool PoleWyszukiwania::search(const Value& textArg, const Value& containerArg, const Value& prefixArg) {
    const std::string text = textArg.isText() ? textArg.asText() : textOf(get(oSearch, "caption"));
    const Value container = containerArg.isObject() ? containerArg : send(Value(self()), "setParent");
    const std::string prefix = textOf(prefixArg);
    const Value children = send(container, "childList");
    if (!children.isArray()) return false;
    std::string label;
    const auto items = children.asArray()->items();
    for (const Value& c : items) {
        if (!c.isObject() || derived(c, "PoleWyszukiwania")) continue;
        if (derived(c, "XbpBrowse")) {
            if (sortsBrowse(c, text, prefix)) return true;
            continue;
        }
        if (derived(c, "PoleZaznaczenia")) {
            if (text == AllTrim(prefix + textOf(get(c, "caption")))) {
                focus(c);
                return true;
            }
            continue;
        }
        if (isVatItem(c)) {
            if (Lower852(text) == Lower852(prefix + textOf(get(c, "opis")))) {
                focus(c);
                return true;
            }
            continue;
        }
        if (derived(c, "Napis")) {
            const std::string caption = textOf(get(c, "caption"));
            if (caption.size() > 1) label = caption;
            continue;
        }
        if (derived(c, "PrzyciskGraficzny")) continue;
        if (derived(c, "ProstyPrzycisk")) {
            const Value caption = get(c, "caption");
            const bool byName = Lower852(text) == Lower852(prefix + AllTrim(textOf(get(c, "cNazwaWyszukiwania"))));
            const bool byCaption = caption.isText() && text == prefix + AllTrim(caption.asText());
            if (byName || byCaption) {
                focus(c);
                return true;
            }
            continue;
        }
        if (Lower852(prefix + label) == Lower852(text)) {
            focus(c);
            return true;
        }
        if (derived(c, "XbpTabPage")) {
            const std::string page = prefix + textOf(get(c, "caption")) + "\\";
            if (!search(Value(text), c, Value(page))) continue;
            if (get(c, "minimized").toLogical(false)) Eval(get(c, "tabActivate"), Value(), Value(), c);
            return true;
        }
        if (search(Value(text), c, Value(prefix))) return true;
    }
    return false;
}

KAD_REGISTER(PoleWyszukiwania, "PoleWyszukiwania") {
    using P = PoleWyszukiwania;
    c.parents<XbpStaticScalable>()
        .member("oSearch", &P::oSearch, Vis::Hidden)
        .method("init", &P::init)
        .method("keyboard", [](P& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("destroy", &P::destroy)
        .method("search", &P::search, Vis::Hidden);
}

}  // namespace kad
