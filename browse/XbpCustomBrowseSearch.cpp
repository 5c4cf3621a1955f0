// XbpCustomBrowse, type-to-search: the key handler szukaj, the yellow search
// window over the sort column's heading, and its countdown. The countdown
// thread touches no GUI object: its end posts kSearchEnded to the browse's
// own thread, which closes the window there. Each search has a number, so an
// end that arrives after a newer search began closes nothing.
#include <string>

#include "browse/ExtendedThread.h"
#include "browse/XbpCustomBrowse.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr double kDefaultPeriod = 1.5;
constexpr double kPagedPeriod = 100000;
constexpr int kSearchPicture = 5;
constexpr int kFilterPicture = 16;
constexpr int kPresBackground = 4;

bool isPaste(int64_t k) { return k == key::ctrl('V') || k == key::ShiftIns; }

// The characters a queued key may bring into a running search.
const std::string& searchSet() {
    static const std::string set = "1234567890qwertyuioplkjhgfdsazxcvbnm ęóąśńćżźł"_cp + std::string(1, '"') +
                                   "'/.,';][=-\\?><:}{|+_!@#$%^&*()_+";
    return set;
}

// A key code of a character is its code page 852 byte.
bool isCharacter(const Value& k) { return k.isNumber() && k.asNumber() >= 0 && k.asNumber() < 256; }
char characterOf(const Value& k) { return static_cast<char>(static_cast<unsigned char>(k.asNumber())); }

double first(const Value& v) { return v.isArray() ? v.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& v) { return v.isArray() ? v.asArray()->get(2).toNumber(0) : 0; }

std::vector<Value> childrenOf(const Value& part) {
    std::vector<Value> out;
    if (auto p = std::dynamic_pointer_cast<XbpPartHandler>(part.asObject()))
        for (const auto& child : p->children()) out.emplace_back(std::static_pointer_cast<Object>(child));
    return out;
}

bool isLive(const Value& part) {
    auto p = part.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(part.asObject()) : nullptr;
    return p && p->alive();
}

}  // namespace

bool XbpCustomBrowse::inSearchSet(char c) {
    return searchSet().find(static_cast<char>(lower852(static_cast<std::uint8_t>(c)))) != std::string::npos;
}

std::shared_ptr<ExtendedThread> XbpCustomBrowse::countdown() const {
    return oThread.isObject() ? std::dynamic_pointer_cast<ExtendedThread>(oThread.asObject()) : nullptr;
}

// The first search key: the countdown and its end action, chosen now for good.
void XbpCustomBrowse::makeCountdown() {
    const Value me(self());
    const bool paged = send(me, "IsPaging").toLogical(false);
    double period = kDefaultPeriod;
    if (const Value opcje = Publics::get("Opcje"); opcje.isObject()) {
        const Value v = get(opcje, "czasPokazywaniaOknaWyszukiwania");
        if (v.isNumber()) period = v.asNumber();
    }
    oThread = send(ClassObject("ExtendedThread"), "new", Value(paged ? kPagedPeriod : period));
    // The end runs in the countdown thread: it only posts, holding nothing of
    // the browse but a weak reference, so it needs no model lock and can never
    // be the browse's last owner.
    std::weak_ptr<Object> target = self();
    const int thread = ThreadID();
    std::shared_ptr<std::atomic<int64_t>> run = searchRun_;
    countdown()->setAtEndBlock(makeBlock([target, thread, run, paged](Args&) -> Value {
        if (auto q = ThreadQueue::of(thread))
            q->post(Event{kSearchEnded, Value(static_cast<double>(run->load())), Value(paged), target, false}, false);
        return {};
    }));
    cScan = Value("");
}

Value XbpCustomBrowse::szukaj(Args& a) {
    const Value key = arg(a, 0);
    if (key.isNil() || (key.isText() && key.asText().empty())) return {};
    if (!countdown()) makeCountdown();
    const auto thread = countdown();
    const bool running = thread->active();
    const int64_t k = key.isNumber() ? static_cast<int64_t>(key.asNumber()) : -1;
    if (running && key.isNumber()) {
        if (sendFrom(XbpCustomBrowse::staticClass(), Value(self()), "handleSzukaj", key).toLogical(false)) return {};
        if (isPaste(k)) {
            const Value text = pastedText();
            if (text.isNil()) return {};
            cScan = Value(cScan.toText() + text.asText());
        } else if (k == key::Esc) {
            zniszczOknoWyszukiwania();
        } else if (k == key::Backspace) {
            std::string text = cScan.toText();
            if (!text.empty()) text.pop_back();
            cScan = Value(text);
        } else if (k != key::Enter) {
            cScan = Value(cScan.toText() + characterOf(key));
            takeKeysAhead();
        }
    } else if (!running && k != key::Esc && k != key::Backspace) {
        Value typed = key;
        if (isPaste(k)) {
            typed = pastedText();
            if (typed.isNil()) return {};
        }
        if (typed.isText() || k != key::Enter) {
            // A window whose countdown ended but whose close has not arrived
            // yet goes first, so closing it never stops the countdown begun here.
            if (oknoWyszukiwaniaValue.isObject()) zniszczOknoWyszukiwania(Value(false));
            cScan = Value("");
            ++*searchRun_;
            thread->start();
            oknoWyszukiwania();
            cScan = typed.isText() ? typed : Value(std::string(1, characterOf(typed)));
        }
    }
    const Value me(self());
    if (!lScanOnEnterOnly || k == key::Enter || k == key::Esc) send(me, "scan");
    // The label goes with its window; a closed window leaves none to write to.
    if (isLive(szukajValue)) send(szukajValue, "setCaption", cScan);
    return {};
}

Value XbpCustomBrowse::pastedText() {
    const Value clip = send(ClassObject("XbpClipboard"), "new");
    send(clip, "create");
    send(clip, "open");
    const Value text = send(clip, "getBuffer", Value(1));
    send(clip, "close");
    send(clip, "destroy");
    if (!text.isText() || text.asText().empty()) return {};
    std::string s;
    for (char c : text.asText())
        if (c != '\r' && c != '\n') s += c;
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return Value(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Every character already queued for the browse joins the text before the
// one scan, so a burst of typing costs one query.
void XbpCustomBrowse::takeKeysAhead() {
    {
        GuiRelease unlocked;
        waitRealTime(1);
    }
    const auto queue = ThreadQueue::current();
    for (;;) {
        const auto next = NextAppEvent();
        if (!next || next->code != ev::Keyboard || next->target.get() != this || !isCharacter(next->mp1)) return;
        const char c = characterOf(next->mp1);
        if (searchSet().find(static_cast<char>(lower852(static_cast<std::uint8_t>(c)))) == std::string::npos) return;
        if (const Value diagnostics = ClassObject("Diagnostyka"); !diagnostics.isNil())
            send(diagnostics, "trace", Value("quick keyboard handing search"));
        const auto taken = queue->pop();
        if (!taken) return;
        // Another thread may have put an urgent event in front meanwhile: it
        // is handled now, in its turn, and the key stays for the grid.
        if (taken->code != ev::Keyboard || taken->target.lock().get() != this || !(taken->mp1 == next->mp1)) {
            dispatchEvent(AppEventResult{taken->code, taken->mp1, taken->mp2, taken->target.lock()});
            return;
        }
        cScan = Value(cScan.toText() + c);
    }
}

Value XbpCustomBrowse::przedluzOknoWyszukiwania() {
    if (auto t = countdown(); t && t->active() && oknoWyszukiwaniaValue.isObject()) t->cargo = true;
    return Value(self());
}

Value XbpCustomBrowse::handleSzukaj(const Value&) { return Value(false); }

Value XbpCustomBrowse::oknoWyszukiwania() {
    const Value me(self());
    if (nIndeks == 0) return me;
    zniszczOknoWyszukiwania();
    if (!(colType->get(static_cast<std::size_t>(nIndeks)) == Value("C"))) return me;
    const Value heading = get(send(me, "getColumn", Value(nIndeks)), "Heading");
    auto cells = std::dynamic_pointer_cast<XbpWindow>(heading.asObject());
    if (!cells) return me;
    for (const Value& child : childrenOf(heading)) send(child, "hide");
    const Value pp = Value(makeArray({pairOf(kPresBackground, GraMakeRGBColor(255, 248, 72))}));
    const Value window = send(ClassObject("XbpStaticScalable"), "new", heading, Value(), Value(), Value(), pp);
    // A margin of 2 screen pixels: the window's own factor takes the logical
    // values back to exactly these.
    const Value factor = get(window, "nScale");
    const Size inside{cells->size().w - 4, cells->size().h - 4};
    set(window, "clipSiblings", Value(false));
    send(window, "create", Value(), Value(), DpiScale::Descale(pairOf(2, 2), factor),
         DpiScale::Descale(pairOf(inside.w, inside.h), factor));
    // Logical pixels that round on the way back would cost the margin a pixel.
    if (auto part = std::dynamic_pointer_cast<XbpWindow>(window.asObject()))
        part->XbpWindow::setPosAndSize(Point{2, 2}, inside, false);
    send(window, "setFont", Czcionka::stworz(Value(), Value(16)));
    layOutSearchWindow(window);
    oknoWyszukiwaniaValue = window;
    return me;
}

void XbpCustomBrowse::layOutSearchWindow(const Value& window) {
    const Value size = send(window, "currentSize");
    const double w = first(size), h = second(size);
    const bool tall = h > 38;
    double labelX = 2;
    const double labelY = tall ? (h - 38) / 2 : (h - 16) / 2;
    if (w > 90) {
        const Value at = tall ? pairOf(2, (h - 38) / 2 + 20) : pairOf(2, (h - 16) / 2);
        const Value picture =
            send(ClassObject("Rysunek"), "new", window, at, Value(lFiltering ? kFilterPicture : kSearchPicture));
        if (!tall) labelX = first(send(picture, "currentSize")) + 4;
    }
    szukajValue = send(ClassObject("Napis"), "new", window, pairOf(labelX, labelY), Value(std::string(200, ' ')));
}

Value XbpCustomBrowse::zniszczOknoWyszukiwania(const Value& lRefresh) {
    const Value me(self());
    const Value window = oknoWyszukiwaniaValue;
    if (!window.isObject()) return me;
    // Each step goes on whatever the one before it met, so a second close
    // (Esc and the countdown's end) is harmless.
    guarded([&] {
        for (const Value& child : childrenOf(send(window, "setOwner"))) send(child, "show");
    });
    guarded([&] {
        cScan = Value("");
        if (auto t = countdown(); t && t->active()) t->terminate();
    });
    guarded([&] { send(window, "destroy"); });
    oknoWyszukiwaniaValue = Value();
    szukajValue = Value();
    if (lRefresh.toLogical(true) && send(me, "IsPaging").toLogical(false)) send(me, "RefreshAll");
    return me;
}

Value XbpCustomBrowse::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    if (code != kSearchEnded) return XbpBrowseScalable::handleEvent(code, mp1, mp2);
    const Value me(self());
    if (!(mp1 == Value(static_cast<double>(searchRun_->load())))) return me;
    send(me, "zniszczOknoWyszukiwania", Value(false));
    if (mp2.toLogical(false) && hasInputFocus()) PostAppEvent(ev::Keyboard, Value(key::Backspace), Value(), me);
    return me;
}

}  // namespace kad
