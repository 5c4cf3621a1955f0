// OknoSledzenia: the window, its list and the polling loop. The dialog and the
// array browse are reached by class name (the scalable dialog, "Przegladarka"),
// so that this folder needs neither.
#include "core/OknoSledzenia.h"

#include <cmath>

#include "outside/sibling/EventLoop.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/XbpDialog.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/Files.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// A line that never ends (a log that is not ours) is shown in pieces of this
// size rather than held back without limit.
constexpr std::size_t kMaxTail = 64 * OknoSledzenia::kReadLimit;
constexpr int kWidth = 350;
constexpr int kHeight = 250;

// DpiScale:Scale of a width, when the display-scale class is there.
int scaled(int logical) {
    // Without the class the width is used unscaled; the same fallback serves when the answer is
    // not a number.
    const Value dpi = ClassObject("DpiScale");
    if (dpi.isNil()) return logical;
    return static_cast<int>(std::lround(send(dpi, "Scale", logical).toNumber(logical)));
}

// An empty line is blank too, as the search finds nothing in it.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

void OknoSledzenia::prepare() {
    // The results are dropped, as the calls matter for what their first use builds. They match the
    // first steps of the constructor, createDialog and createBrowse; a new lookup added there
    // belongs here as well.
    Desktop::instance()->size();
    scaled(kWidth);
    ClassObject("XbpDialogScalable");
    ClassObject("Przegladarka");
    Time();
}

OknoSledzenia::OknoSledzenia(std::string logPath) : path_(std::move(logPath)) {
    // This row stands before any log line. Time() plus ":00" has the same 11 characters that rowOf
    // cuts as the time stamp, so the column lines up.
    rows_ = makeArray({Value(makeArray({Value(" "), Value(Time() + ":00"), Value(Space(5)),
                                        Value("Śledzenie włączone."_cp), Value("")}))});
}

OknoSledzenia::~OknoSledzenia() {
    // The handle is -1 until create, and a failed open leaves nothing to close.
    if (handle_ > 0) FClose(handle_);
}

std::vector<std::string> OknoSledzenia::completeLines(std::string& tail, std::string_view chunk) {
    std::string text = std::move(tail);
    text.append(chunk);
    // A moved-from string has no defined content, so the tail is emptied explicitly.
    tail.clear();
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The search runs over tail and chunk joined, so a CR LF split between two reads is still
    // found: "ab" plus "c\r\nde\r" gives "abc" and keeps "de\r"; the next chunk "\nf" gives "de"
    // and keeps "f".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.emplace_back(text, from, at - from);
        from = at + 2;
    }
    tail.assign(text, from, std::string::npos);
    if (tail.size() > kMaxTail) lines.push_back(std::move(tail)), tail.clear();
    return lines;
}

ArrayRef OknoSledzenia::rowOf(std::string_view line) {
    // Positions count from 1: "12:34:56:78 12345 Start" is cut into "12:34:56:78", "12345" and
    // "Start", the blanks at 12 and 18 being left out.
    return makeArray({Value(" "), Value(SubStr(line, 1, 11)), Value(SubStr(line, 13, 5)), Value(SubStr(line, 19))});
}

void OknoSledzenia::create() {
    // Shared mode lets the log stay open for writing elsewhere. If the open fails the window still
    // appears and poll answers 0.
    handle_ = FOpen(path_, FO_READ | FO_SHARED);
    createDialog();
    createBrowse();
}

void OknoSledzenia::createDialog() {
    // The window touches the desktop's right edge: on a width of 1920 and an unscaled 350 it
    // starts at 1570.
    const Point at{Desktop::instance()->size().w - scaled(kWidth), 0};
    Args a{Value(Desktop::instance()), Value(), pointValue(at), sizeValue({kWidth, kHeight})};
    const Value made = send(ClassObject("XbpDialogScalable"), "new", a);
    // If the answer is no XbpDialog the pointer is null, createBrowse returns at once and the loop
    // in run is not entered.
    dialog_ = made.isObject() ? std::dynamic_pointer_cast<XbpDialog>(made.asObject()) : nullptr;
    if (!dialog_) return;
    dialog_->title = "Okno śledzenia"_cp;
    dialog_->border = 4;
    dialog_->taskList = true;
    dialog_->alwaysOnTop = true;
    dialog_->maxButton = false;
    dialog_->minButton = false;
    dialog_->hideButton = false;
    dialog_->sysMenu = false;
    dialog_->icon = Value(1);
    send(Value(dialog_), "create");
    // Closing the window evaluates AppQuit() instead of merely destroying the dialog.
    dialog_->closeSlot = Value(makeBlock([](Args&) { return evaluate("AppQuit()"); }));
}

void OknoSledzenia::createBrowse() {
    if (!dialog_) return;
    const Value cls = ClassObject("Przegladarka");
    const Value area = dialog_->drawingArea();
    browse_ = send(cls, "new", area, pointValue({0, 0}), send(area, "currentSize"));
    set(browse_, "aArray", Value(rows_));
    // The cells read the browse's current row; the browse is held weakly, as
    // it owns the blocks.
    std::weak_ptr<Object> weak = browse_.asObject();
    // This copies the reference, not the rows, so what poll adds later is visible to the column
    // blocks.
    const ArrayRef rows = rows_;
    const auto column = [weak, rows](std::size_t element) {
        return Value(makeBlock([weak, rows, element](Args&) -> Value {
            const ObjectRef b = weak.lock();
            if (!b) return {};
            const Value row = rows->get(static_cast<std::size_t>(get(Value(b), "nPos").toNumber(0)));
            return row.isArray() ? row.asArray()->get(element) : Value();
        }));
    };
    send(browse_, "addColumn", column(2), 12, "Czas");
    send(browse_, "addColumn", column(3), 8, "d");
    send(browse_, "addColumn", column(4), 400, "Zdarzenie");
    set(browse_, "trace", Value(false));
    send(browse_, "create");
    send(browse_, "refreshAll");
    // Keeps the list as large as the drawing area; after the browse is gone the block does
    // nothing.
    dialog_->resizeSlot = Value(makeBlock([weak, area](Args&) -> Value {
        if (const ObjectRef b = weak.lock()) send(Value(b), "setSize", send(area, "currentSize"));
        return {};
    }));
}

int OknoSledzenia::poll() {
    if (handle_ <= 0) return 0;
    // One call takes at most the read limit, so a longer backlog is worked off over several quiet
    // intervals.
    const std::string chunk = FRead(handle_, kReadLimit);
    if (chunk.empty()) return 0;
    int added = 0;
    for (const std::string& line : completeLines(tail_, chunk)) {
        if (blank(line)) continue;
        rows_->add(Value(rowOf(line)));
        ++added;
    }
    // The list moves to its last row when something was added, and otherwise stays where the user
    // scrolled it.
    if (added > 0) refreshBrowse();
    return added;
}

void OknoSledzenia::refreshBrowse() {
    // Without a browse the rows are still collected.
    if (browse_.isNil()) return;
    send(browse_, "goBottom");
    send(browse_, "refreshAll");
}

void OknoSledzenia::run() {
    StableEvents();
    while (dialog_ && dialog_->status() == 1 && !stopRequested()) {
        const AppEventResult e = AppEvent(kQuietHundredths);
        // The wait is 50 hundredths of a second. Code 0 means that no event came in that time;
        // while events keep arriving they are dispatched first and the log waits.
        if (e.code == 0) {
            poll();
            continue;
        }
        dispatchEvent(e);
    }
    // Asked to stop (the program ends): the window goes with its thread.
    if (dialog_ && dialog_->status() == 1) dialog_->destroy();
}

}  // namespace kad
