// SystemPomocy: the watcher loop, the tip window, help texts and key names.
// A poll runs under the GUI model lock, which every operation on a part takes
// and the GUI thread holds while it handles an event; the thread's references
// to controls keep them alive after their windows are gone, so a remembered
// control can always be asked for its status. Times are compared in whole
// hundredths, as the clock gives them, so "more than 1 s" never depends on how
// a difference of two doubles rounds.
#include "scaling/SystemPomocy.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Gra.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/ResourceStore.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ThreadState.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

// Shows and removes tooltips from a thread of its own. execute() wakes after each short sleep, and
// poll() takes the GUI thread's last event: a help request goes to onRequest(), a motion to
// onMotion(), and other input hides the tip. Both handlers record control and position, from which
// showTip() has DisplayToolTip() create the window and PaintTheTip() size and draw it. init() must
// run in the GUI thread before the loop starts, because it records whose events are read. The tip
// methods take no lock themselves and rely on the one poll() holds.
constexpr int kPollHundredths = 10;
// Spent in steps of 10 per poll, so a requested tip stays for 50 polls; meanwhile poll() answers
// only a request for another control.
constexpr int kRequestHundredths = 500;
constexpr int kSiblingHundredths = 50;
constexpr int kLineChars = 40;
constexpr int kTipOffset = 15;
constexpr int kTipMargin = 4;
constexpr int64_t kTipBackground = -57;
constexpr int64_t kTipText = -56;

// ---- Key names -------------------------------------------------------------

struct KeyName {
    int64_t code;
    std::string name;
};

std::vector<KeyName> buildKeyNames() {
    std::vector<KeyName> t;
    const auto fKeys = [&](int64_t first, const std::string& prefix) {
        for (int i = 1; i <= 12; ++i) t.push_back({first + i - 1, prefix + "F" + std::to_string(i)});
    };
    t.push_back({27, "ESC"});
    fKeys(65648, "");
    t.push_back({65582, "DEL"});
    t.push_back({65581, "INS"});
    t.push_back({589869, "CTRL + INS"});
    t.push_back({589870, "CTRL + DEL"});
    t.push_back({327725, "ALT + INS"});
    t.push_back({327726, "ALT + DEL"});
    t.push_back({196653, "SHIFT + INS"});
    t.push_back({196654, "SHIFT + DEL"});
    t.push_back({131099, "SHIFT + ESC"});
    // CTRL with a letter is the letter's place in the alphabet, so CTRL + C is 3. ALT adds the
    // character code to 327680, so ALT + A is 327745.
    for (char c = 'A'; c <= 'Z'; ++c) t.push_back({c - 'A' + 1, std::string("CTRL + ") + c});
    for (char c = 'A'; c <= 'Z'; ++c) t.push_back({327680 + c, std::string("ALT + ") + c});
    for (char c = '1'; c <= '9'; ++c) t.push_back({327680 + c, std::string("ALT + ") + c});
    t.push_back({327728, "ALT + 0"});
    fKeys(589936, "CTRL + ");
    fKeys(327792, "ALT + ");
    fKeys(196720, "SHIFT + ");
    return t;
}

const std::vector<KeyName>& keyNames() {
    static const std::vector<KeyName> table = buildKeyNames();
    return table;
}

// ---- Help texts ------------------------------------------------------------

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// True for an empty text too, which keeps helpText() from starting its result with a space.
bool blankText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), isBlank);
}

std::string trimmed(std::string_view s) {
    std::size_t from = 0, to = s.size();
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    return std::string(s.substr(from, to - from));
}

// A text of the help-text library. Only whole numbers name a text; there is no
// library without the program folder.
std::string numberedText(double n) {
    // NaN fails the comparison with its floor, infinity the range test. The range must be tested
    // before the cast to int below, which is undefined for a double that does not fit.
    if (n == 0 || n != std::floor(n) || n < INT_MIN || n > INT_MAX) return {};
    const Value folder = Publics::get("KatalogProgramu");
    if (!folder.isText() || folder.asText().empty()) return {};
    std::string text;
    guarded([&] {
        if (auto s = ResourceStore::string(folder.asText() + "\\Tesmira.dll", static_cast<int>(n))) text = *s;
    });
    return text;
}

// `path` holds the arrays being resolved: an array that holds itself gives no
// text instead of recursing without end.
std::string helpText(const Value& link, std::vector<const Array*>& path) {
    if (link.isNumber()) return numberedText(link.asNumber());
    if (link.isText()) return link.asText();
    if (!link.isArray()) return {};
    const Array* a = link.asArray().get();
    if (std::find(path.begin(), path.end(), a) != path.end()) return {};
    // Popped again after the loop, so the path lists only the enclosing arrays: an array standing
    // twice side by side gives its text twice.
    path.push_back(a);
    std::string result;
    for (const Value& element : a->items()) {
        // The space is added even if the element then gives nothing: {"", "Open"} gives "Open",
        // but {"Open", "", "File"} has two spaces between the words.
        if (!blankText(result)) result += ' ';
        result += helpText(element, path);
    }
    path.pop_back();
    return result;
}

// ---- Controls, read under the model lock -------------------------------------

bool isDead(const Value& control) {
    if (!control.isObject()) return false;
    auto* part = dynamic_cast<XbpPartHandler*>(control.asObject().get());
    return part && part->status() != 1;
}

// Needs an object, which DisplayToolTip() checks first. A window's link is read from its field;
// other objects are asked by name, and only if they have the member.
Value helpLinkOf(const Value& control) {
    if (auto* w = dynamic_cast<XbpWindow*>(control.asObject().get())) return w->helpLink;
    return IsMemberVar(control, "helpLink") ? get(control, "helpLink") : Value();
}

bool sameParent(const Value& a, const Value& b) {
    auto* pa = dynamic_cast<XbpPartHandler*>(a.asObject().get());
    auto* pb = dynamic_cast<XbpPartHandler*>(b.asObject().get());
    return pa && pb && pa->parentPart() == pb->parentPart();
}

bool samePos(const Value& a, const Value& b) {
    if (!a.isArray() || !b.isArray()) return false;
    const Array& x = *a.asArray();
    const Array& y = *b.asArray();
    return x.get(1) == y.get(1) && x.get(2) == y.get(2);
}

Value copyOf(const Value& pos) {
    return pos.isArray() ? Value(std::make_shared<Array>(*pos.asArray())) : pos;
}

int64_t hundredths(double seconds) {
    return std::llround(seconds * 100);
}

Value attrs(std::size_t n, int64_t colour) {
    auto a = makeArrayOfSize(n);
    a->at(1) = Value(static_cast<double>(colour));
    return Value(a);
}

}  // namespace

// ---- The thread ----------------------------------------------------------------

SystemPomocy::~SystemPomocy() {
    // The stop is requested first because execute() leaves its loop on nothing else; the wait then
    // keeps the members alive until the thread has finished with them.
    requestStop();
    synchronize();
}

Value SystemPomocy::init(Args&) {
    nTipSensitivity.store(1);
    producerID = ThreadID();
    // Built here, in the GUI thread, so that the help thread never builds a class
    // (under the class lock) while it holds the model lock.
    DpiScale::staticClass().classObject();
    Czcionka::staticClass().classObject();
    Pomoc::staticClass().classObject();
    return Value(self());
}

void SystemPomocy::atStart() {
    Thread::atStart();
    GuiGuard g;
    lTipIsShown = false;
    oLastMotionXBP = Value();
    aLastMotionPos = Value();
}

void SystemPomocy::execute() {
    while (!stopRequested()) {
        Sleep(kPollHundredths);
        if (stopRequested()) return;
        poll();
    }
}

void SystemPomocy::poll() {
    GuiGuard g;
    if (requestCountdown_ > 0) {
        requestCountdown_ -= kPollHundredths;  // the nominal sleep, not measured time
        if (requestCountdown_ <= 0) {
            hideTip();
            requestCountdown_ = 0;
        }
    }
    const AppEventResult event = LastAppEvent(producerID);
    forgetDeadControls();
    if (!event.target) return;
    Value target(event.target);
    // The free surface of a window counts as the window.
    if (auto* area = dynamic_cast<XbpIWindow*>(event.target.get())) {
        auto window = area->parentPart();
        if (!window) return;
        target = Value(ObjectRef(window));
    }
    // After a key or click the tip's control stays blocked: its events, motion included, are
    // passed over until onMotion() sees another control or a help request shows a tip.
    if (target == oBlockedXBP && event.code != kHelpRequest) return;
    if (event.code == kHelpRequest) {
        // A request may stay the last event for many polls. While the countdown runs, the same
        // control is not served twice, but another control's request is served at once.
        if (!(target == oLastMotionXBP) || requestCountdown_ == 0) onRequest(target, event.mp1);
        return;
    }
    if (requestCountdown_ > 0) return;
    if (event.code == kMotion) return onMotion(target, event.mp1);
    // Passed over, because the code below would take it for input, hide the tip and forget the
    // resting control.
    if (event.code == kRibbonTick) return;
    if (target == oLastTipXBP) oBlockedXBP = target;
    oLastMotionXBP = Value();
    hideTip();
}

void SystemPomocy::forgetDeadControls() {
    if (!isDead(oLastMotionXBP) && !isDead(oLastTipXBP) && !isDead(oBlockedXBP)) return;
    oLastMotionXBP = Value();
    oLastTipXBP = Value();
    aLastMotionPos = Value();
    oBlockedXBP = Value();
}

// A text carried by the request is this tip's only: the control's help link is
// left empty afterwards, whatever it held before.
void SystemPomocy::onRequest(const Value& target, const Value& helpId) {
    // Comes first, because showTip() does nothing while a tip is marked as shown.
    hideTip();
    const bool carriesText = !helpId.isEmpty();
    // showTip() reads the link and builds the whole text before it returns, so the temporary link
    // is needed just around that call.
    if (carriesText) set(target, "helpLink", Value(std::make_shared<Pomoc>(helpId)));
    oLastMotionXBP = target;
    aLastMotionPos = pointValue(SrodekOkna(target, {100, 25}));
    showTip();
    if (carriesText) set(target, "helpLink", Value());
    requestCountdown_ = kRequestHundredths;
}

void SystemPomocy::onMotion(const Value& target, const Value& pos) {
    oBlockedXBP = Value();
    const double now = Seconds();
    // A resting mouse leaves the same motion event as the last one, so poll() comes here with an
    // unchanged position and only the time grows. A move within the control restarts the time but
    // leaves a visible tip standing.
    if (oLastMotionXBP.isObject() && target == oLastMotionXBP) {
        if (!samePos(pos, aLastMotionPos)) {
            aLastMotionPos = copyOf(pos);
            restStart_ = now;
            return;
        }
        // Strictly more: with a sensitivity of 1, a rest of 100 hundredths is too short and 101
        // shows the tip. On later polls showTip() returns at once.
        if (hundredths(now - restStart_) > hundredths(nTipSensitivity.load())) showTip();
        return;
    }
    if (oLastTipXBP.isObject() && !(target == oLastTipXBP) && sameParent(target, oLastTipXBP)) {
        // Must precede the reading of nLastTipTime: hiding a visible tip sets that time to now, so
        // the sibling's tip appears at once. For a tip that went earlier, 0.50 s ago still counts
        // and 0.51 s does not.
        hideTip();
        oLastMotionXBP = target;
        aLastMotionPos = copyOf(pos);
        restStart_ = now;
        const double hidden = nLastTipTime.toNumber(0);
        if (hidden > 0 && hundredths(now - hidden) <= kSiblingHundredths) showTip();
        return;
    }
    oLastMotionXBP = target;
    aLastMotionPos = copyOf(pos);
    restStart_ = now;
    hideTip();
}

void SystemPomocy::showTip() {
    if (lTipIsShown) return;
    DisplayToolTip(oLastMotionXBP);
    if (auto tip = windowOf(oTip)) tip->show();
    // Set even if the control has no help link and no window was made; otherwise each poll over a
    // resting mouse would try again.
    lTipIsShown = true;
    oLastTipXBP = oLastMotionXBP;
    oBlockedXBP = Value();
}

void SystemPomocy::hideTip() {
    // The time is noted only when a shown tip goes. poll() may call this repeatedly for one event,
    // and renewing the time at each call would stretch the half second given to siblings.
    if (lTipIsShown) {
        lTipIsShown = false;
        nLastTipTime = Value(Seconds());
    }
    destroyTip();
}

void SystemPomocy::destroyTip() {
    if (auto tip = partOf(oTip); tip && tip->status() == 1) tip->destroy();
    oTip = Value();
}

void SystemPomocy::DisplayToolTip(const Value& control) {
    destroyTip();
    if (!control.isObject()) return;
    const Value link = helpLinkOf(control);
    if (!isDerivedFrom(link, Value("Pomoc"))) return;
    Point anchor = PrawdziwaPozycja(control);
    if (aLastMotionPos.isArray()) {
        // The mouse position is relative to the control, and y grows upwards, so the tip goes 15
        // right and 15 down: a control at {300, 400} with the mouse at {20, 10} gives {335, 395}.
        const Point at = pointOf(aLastMotionPos);
        anchor.x += at.x + kTipOffset;
        anchor.y += at.y - kTipOffset;
    }
    auto tip = std::make_shared<XbpStatic>();
    tip->options = 8;
    // Made with no size, since PaintTheTip() needs an existing window to measure the text on. It
    // finds that window through oTip, which is therefore set before the call.
    Args where{Value(Desktop::instance()), Value(), pointValue(anchor), sizeValue({0, 0})};
    tip->create(where);
    oTip = Value(tip);
    std::string text = getHelpLink(send(link, "getID"));
    if (IsMemberVar(control, "skrotKlawiszowy")) text += ConvertKey(get(control, "skrotKlawiszowy"));
    PaintTheTip(text);
}

void SystemPomocy::PaintTheTip(const std::string& text) {
    const std::vector<std::string> lines = tipLines(text);
    auto tip = windowOf(oTip);
    if (lines.empty() || !tip) return;
    Value font;
    guarded([&] { font = Czcionka::stworz(Value(), DpiScale::Scale(Value(16))); });
    Args none;
    auto ps = presSpaceOf(tip->lockPS(none));
    if (!ps) return;
    if (font.isObject()) ps->setFontObject(font);
    int widest = 0;
    // Corners 0 and 2 give the width, 0 and 1 the height. After the loop this holds the last
    // line's box, whose height serves for all lines.
    std::array<Point, 4> box{};
    for (const std::string& line : lines) {
        box = GraQueryTextBox(*ps, line);
        widest = std::max(widest, box[2].x - box[0].x);
    }
    tip->unlockPS();
    const int n = static_cast<int>(lines.size());
    const int w = widest + 2 * kTipMargin;
    const int lineHeight = box[0].y - box[1].y;
    // Each line brings one margin with it: two lines of height 20, the wider one 100, give w = 108
    // and h = 48.
    const int h = (lineHeight + kTipMargin) * n;
    // Hangs down from the anchor, pulled left to end at the screen's right edge
    // and lifted to keep its bottom edge its own height above the screen's.
    const Point anchor = tip->pos();
    const Point at{std::min(anchor.x, Desktop::instance()->size().w - w), std::max(anchor.y - h, h)};
    tip->setPosAndSize(at, {w, h}, false);
    ps = presSpaceOf(tip->lockPS(none));
    if (!ps) return;
    if (font.isObject()) ps->setFontObject(font);
    ps->setAttrArea(attrs(5, kTipBackground));
    GraBox(*ps, {0, 0}, {w - 1, h - 1}, 3);
    ps->setAttrString(attrs(12, kTipText));
    // The first line gets the highest y: for two lines of height 20 it is 28, then 4.
    for (int i = 1; i <= n; ++i)
        GraStringAt(*ps, {kTipMargin, kTipMargin + (n - i) * (lineHeight + kTipMargin)}, lines[i - 1]);
    tip->unlockPS();
    if (auto f = fontOf(font)) f->destroy();
}

// ---- Help texts and key names ----------------------------------------------------

std::string SystemPomocy::getHelpLink(const Value& link) {
    std::vector<const Array*> path;
    return helpText(link, path);
}

std::string SystemPomocy::ConvertKey(const Value& keyCode) {
    if (!keyCode.isNumber()) return {};
    const double code = keyCode.asNumber();
    for (const KeyName& k : keyNames())
        if (static_cast<double>(k.code) == code) return " (" + k.name + ")";
    return {};
}

// A carriage return always starts a new line; otherwise a line ends at the first
// space from its 40th character on, so a word is never split.
std::vector<std::string> SystemPomocy::tipLines(std::string_view text) {
    std::vector<std::string> lines;
    const std::size_t length = text.size();
    const auto at = [&](std::size_t pos) { return text[pos - 1]; };  // positions count from 1
    std::size_t b = 0;
    // b counts the characters used up. In a text of 50 characters with spaces at 10 and 45, the
    // first space is passed over, the first line is 1 to 44 and the next starts at 46. An empty
    // text gives no lines.
    while (b < length) {
        std::size_t e = 0;
        for (std::size_t p = b + 1; p <= std::min(b + kLineChars - 1, length) && !e; ++p)
            if (at(p) == '\r') e = p;
        for (std::size_t p = b + kLineChars; !e && p <= length; ++p)
            if (at(p) == ' ' || at(p) == '\r') e = p;
        if (!e) e = length + 1;
        lines.push_back(trimmed(text.substr(b, e - 1 - b)));
        // A carriage return at the very end leaves nothing for the loop to read, so the empty line
        // it starts is added here.
        if (e == length && at(e) == '\r') lines.emplace_back();
        b = e;
    }
    return lines;
}

// ---- By name ---------------------------------------------------------------------

namespace {

// Members the GUI thread may read while the help thread writes them.
template <class M>
void lockedMember(ClassBuilder<SystemPomocy>& c, const char* name, M SystemPomocy::*pm) {
    c.access(name, [pm](SystemPomocy& s, Args&) {
        GuiGuard g;
        return toValue(s.*pm);
    });
    c.assign(name, [pm](SystemPomocy& s, Args& a) {
        GuiGuard g;
        s.*pm = fromValue<M>(arg(a, 0));
        return arg(a, 0);
    });
}

// For calls by name, which come from outside poll() and so must take the lock that the wrapped
// methods expect to be held.
template <class F>
auto locked(F f) {
    return [f](SystemPomocy& s, Args&) {
        GuiGuard g;
        (s.*f)();
    };
}

}  // namespace

KAD_REGISTER(SystemPomocy, "SystemPomocy") {
    c.parents<Thread>();
    lockedMember(c, "producerID", &SystemPomocy::producerID);
    lockedMember(c, "oLastMotionXBP", &SystemPomocy::oLastMotionXBP);
    lockedMember(c, "oLastTipXBP", &SystemPomocy::oLastTipXBP);
    lockedMember(c, "oBlockedXBP", &SystemPomocy::oBlockedXBP);
    lockedMember(c, "nLastTipTime", &SystemPomocy::nLastTipTime);
    lockedMember(c, "aLastMotionPos", &SystemPomocy::aLastMotionPos);
    lockedMember(c, "oTip", &SystemPomocy::oTip);
    lockedMember(c, "lTipIsShown", &SystemPomocy::lTipIsShown);
    // Loaded and stored without the model lock, so setting it does not wait for a poll. A value
    // that is no number leaves the old one in force, though the assignment still yields what was
    // given.
    c.access("nTipSensitivity", [](SystemPomocy& s, Args&) {
         return s.nTipSensitivity.load();
     }).assign("nTipSensitivity", [](SystemPomocy& s, Args& a) {
        if (arg(a, 0).isNumber()) s.nTipSensitivity.store(arg(a, 0).asNumber());
        return arg(a, 0);
    });
    c.classMethod(
         "ConvertKey", [](const ClassInfo&, Args& a) { return SystemPomocy::ConvertKey(arg(a, 0)); }, Vis::Hidden)
        .classMethod(
            "getHelpLink", [](const ClassInfo&, Args& a) { return SystemPomocy::getHelpLink(arg(a, 0)); }, Vis::Hidden)
        .method("init", &SystemPomocy::init)
        .method("execute", [](SystemPomocy& s, Args&) { s.execute(); })
        .method("atStart", [](SystemPomocy& s, Args&) { s.atStart(); })
        .method("showTip", locked(&SystemPomocy::showTip))
        .method("hideTip", locked(&SystemPomocy::hideTip))
        .method("destroyTip", locked(&SystemPomocy::destroyTip));
}

}  // namespace kad
