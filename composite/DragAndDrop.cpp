// DragAndDrop: the move state is the class's hidden class variables, read
// through references kept once, so handle costs a comparison while nothing is
// moved. After the pickup the control is moved in device pixels, the unit its
// screen place was set in, so it keeps pace with the pointer at any display
// scale. A dropped name goes ANSI -> OEM, 0xB8 -> "ż", "|" -> "Ę", and back,
// as the program always did; the extension test is exact equality with a
// listed (upper-case) text, so neither a prefix nor an empty extension passes.
#include "composite/DragAndDrop.h"

#include <memory>
#include <string>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Events.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"

namespace kad {

namespace {

// The format allowDrop assumes when given none, and the only one the enter and drop callbacks
// accept.
constexpr int kFileList = 15;

// The members are references, so assigning to one writes the class variable itself. A nil oXbp
// means no move is in progress; a nil aLastPos means the pointer has not been seen since start.
struct Move {
    Value& oXbp;
    Value& oMaster;
    Value& oParent;
    Value& aLastPos;
    Value& lReadyForPickup;
};

// The references are bound on the first call and kept for the rest of the run, so the class
// variables must stay at the same place in memory.
Move& move() {
    static Move m{DragAndDrop::staticClass().classVar("oXbp"), DragAndDrop::staticClass().classVar("oMaster"),
                  DragAndDrop::staticClass().classVar("oParent"), DragAndDrop::staticClass().classVar("aLastPos"),
                  DragAndDrop::staticClass().classVar("lReadyForPickup")};
    return m;
}

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber() : 0; }

// Compares identity, not content. Two nils count as the same, so a control that had no parent and
// still has none is not taken for lifted.
bool sameObject(const Value& a, const Value& b) {
    if (a.isNil() && b.isNil()) return true;
    return a.isObject() && b.isObject() && a.asObject() == b.asObject();
}

// The drop zone's own values, shared by the three callbacks of one allowDrop.
struct Zone {
    Value nDropType;
    Value xDropAllowed;
    Value bDropAction;
    // Written by dragEnter and read by dragMotion and dragDrop, which do not test the names again.
    bool lValidDrag = false;
};

// Both replacements work on OEM byte values, so they must stay between the two conversions; the
// same bytes mean other letters in ANSI.
std::string mended(const std::string& ansi) {
    std::string oem = ConvToOemCP(ansi);
    oem = StrTran(oem, "\xB8", "\xBE");
    oem = StrTran(oem, "|", "\xA8");
    return ConvToAnsiCP(oem);
}

// `allowed` must be an array, which the caller checks first. Entries that are not text are
// skipped.
bool allowedName(const Value& name, const Value& allowed) {
    const std::string ext = Extension(name.toText());
    for (const Value& v : allowed.asArray()->items())
        if (v.isText() && v.asText() == ext) return true;
    return false;
}

}  // namespace

// A second start during a move is ignored, so the first control keeps its master. Nothing is moved
// here: the parent is only remembered, to tell at release whether the control was lifted.
void DragAndDrop::start(const Value& control, const Value& master) {
    Move& m = move();
    if (!m.oXbp.isNil()) return;
    m.oXbp = control;
    m.oMaster = master;
    m.oParent = send(control, "setParent");
    m.aLastPos = Value();
    m.lReadyForPickup = Value(true);
}

// Both screen positions are read before the parent changes, since that changes what the control's
// own position is relative to. A control at 500, 400 in an area at 300, 250 is placed at 200, 150.
// Updates are locked so that the control is not painted between getting its new parent and its new
// place.
void DragAndDrop::pickup() {
    Move& m = move();
    const Value window = XbpClosest(m.oXbp, Value("XbpIWindow"));
    const Point control = PrawdziwaPozycja(m.oXbp);
    const Point area = PrawdziwaPozycja(window);
    send(m.oXbp, "lockUpdate", Value(true));
    send(m.oXbp, "setParent", window);
    if (auto part = std::dynamic_pointer_cast<XbpWindow>(partOf(m.oXbp)))
        part->XbpWindow::setPos({control.x - area.x, control.y - area.y});
    send(m.oXbp, "lockUpdate", Value(false));
}

// The release ends the move and motion carries it on; other events are turned away before the move
// state is touched.
bool DragAndDrop::handle(int64_t event, const Value& mp1, const Value&, const Value& target) {
    if (event != ev::Motion && event != ev::LbUp) return false;
    Move& m = move();
    if (event == ev::LbUp) {
        m.lReadyForPickup = Value(false);
        if (m.oXbp.isNil()) return false;
        // These must be copies: the members are cleared just below, before the master hears
        // endDrag. An endDrag that starts another move or handles further events therefore finds
        // no move in progress.
        const Value control = m.oXbp, master = m.oMaster, last = m.aLastPos;
        // The parent differs from the remembered one only after pickup, so a press and release
        // without movement leaves the control alone and sends no endDrag.
        const bool lifted = !sameObject(send(control, "setParent"), m.oParent);
        m.oXbp = m.oMaster = m.aLastPos = m.oParent = Value();
        if (lifted) {
            send(control, "setParent", master);
            send(master, "endDrag", control, last);
        }
        return true;
    }
    if (m.oXbp.isNil()) return false;
    // The event's position is relative to its target window, which may itself be travelling with
    // the pointer. Adding the window's screen origin makes successive positions comparable.
    const Point origin = PrawdziwaPozycja(target);
    const double x = origin.x + at(mp1, 1), y = origin.y + at(mp1, 2);
    // The first motion after start only records a position, as there is nothing yet to measure
    // from.
    if (!m.aLastPos.isNil()) {
        // The difference is old minus new and is subtracted later: going from 100 to 108 gives -8,
        // which takes a control at 50 to 58.
        const double dx = at(m.aLastPos, 1) - x, dy = at(m.aLastPos, 2) - y;
        if (dx != 0 || dy != 0) {
            // Only a real change of position lifts the control, and only once per move, because a
            // motion event can arrive with the pointer standing still.
            if (m.lReadyForPickup.toLogical(false)) {
                pickup();
                m.lReadyForPickup = Value(false);
            }
            if (auto part = std::dynamic_pointer_cast<XbpWindow>(partOf(m.oXbp))) {
                const Point p = part->pos();
                part->XbpWindow::setPos({p.x - static_cast<int>(dx), p.y - static_cast<int>(dy)});
            } else {
                // Parts that are not an XbpWindow are moved through their own messages, in
                // whatever unit those use.
                const Value pos = send(m.oXbp, "currentPos");
                send(m.oXbp, "setPos", pairOf(at(pos, 1) - dx, at(pos, 2) - dy));
            }
        }
    }
    m.aLastPos = pairOf(x, y);
    return true;
}

void DragAndDrop::allowDrop(const Value& control, const Value& format, const Value& allowed, const Value& action) {
    // Each call makes its own zone, held jointly by the three blocks, so it lives as long as the
    // control keeps one of them.
    auto zone = std::make_shared<Zone>();
    zone->nDropType = format.isNil() ? Value(static_cast<double>(kFileList)) : format;
    zone->xDropAllowed = allowed;
    zone->bDropAction = action;
    set(control, "dropZone", Value(true));
    set(control, "dragEnter", Value(makeBlock([zone](Args& a) {
            return Value(static_cast<double>(onDragEnter(zone->nDropType, arg(a, 1), zone->xDropAllowed, zone->lValidDrag)));
        })));
    set(control, "dragMotion", Value(makeBlock([zone](Args&) {
            return Value(static_cast<double>(onDragMotion(zone->nDropType, zone->lValidDrag)));
        })));
    set(control, "dragDrop", Value(makeBlock([zone](Args& a) {
            return Value(static_cast<double>(onDragDrop(zone->nDropType, arg(a, 1), zone->bDropAction, zone->lValidDrag)));
        })));
}

int DragAndDrop::onDragEnter(const Value& format, const Value& data, const Value& allowed, bool& valid) {
    // Cleared first, so that each refusal below also makes the later motion and drop answer 0.
    valid = false;
    if (!send(data, "QueryGetFormat", format).toLogical(false)) return 0;
    if (format.toNumber() != kFileList) return 0;
    const Value names = send(data, "GetData", format);
    // A nil or empty list of extensions lets every name through. Otherwise one unlisted name
    // refuses the whole drag, not just that file.
    if (allowed.isArray() && !allowed.asArray()->empty() && names.isArray())
        for (const Value& name : names.asArray()->items())
            if (!allowedName(name, allowed)) return 0;
    valid = true;
    return 1;
}

int DragAndDrop::onDragMotion(const Value&, bool valid) { return valid ? 1 : 0; }

// The names are fetched again from the data object given with the drop, as nothing is kept from
// dragEnter except the verdict.
int DragAndDrop::onDragDrop(const Value& format, const Value& data, const Value& action, bool valid) {
    if (!valid) return 0;
    if (format.toNumber() != kFileList) return 0;
    const Value names = send(data, "GetData", format);
    auto out = makeArray();
    if (names.isArray())
        for (const Value& name : names.asArray()->items()) out->add(Value(mended(name.toText())));
    // With no names the action is not run, though the drop still answers 1. Otherwise it runs once
    // with the whole array.
    if (action.isBlock() && !out->empty()) (*action.asBlock())(Value(out));
    return 1;
}

KAD_REGISTER(DragAndDrop, "DragAndDrop") {
    using D = DragAndDrop;
    c.classVar("oXbp", {}, ClassVarScope::Shared, Vis::Hidden)
        .classVar("oMaster", {}, ClassVarScope::Shared, Vis::Hidden)
        .classVar("oParent", {}, ClassVarScope::Shared, Vis::Hidden)
        .classVar("aLastPos", {}, ClassVarScope::Shared, Vis::Hidden)
        .classVar("lReadyForPickup", Value(false), ClassVarScope::Shared, Vis::Hidden)
        .classMethod("pickup", [](const ClassInfo&, Args&) { D::pickup(); }, Vis::Hidden)
        .initClass([](const ClassInfo& k) { k.classVar("lReadyForPickup") = Value(false); })
        .classMethod("start", [](const ClassInfo&, Args& a) { D::start(arg(a, 0), arg(a, 1)); })
        .classMethod("handle",
                     [](const ClassInfo&, Args& a) {
                         return D::handle(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 2), arg(a, 3));
                     })
        .classMethod("allowDrop", [](const ClassInfo&, Args& a) { D::allowDrop(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .classMethod("onDragEnter",
                     [](const ClassInfo&, Args& a) {
                         bool valid = false;
                         const int answer = D::onDragEnter(arg(a, 0), arg(a, 1), arg(a, 2), valid);
                         // The verdict goes back through the fourth argument, standing in for the
                         // C++ reference parameter; a caller passing fewer arguments gets just the
                         // answer.
                         if (a.size() > 3) a[3] = Value(valid);
                         return answer;
                     })
        .classMethod("onDragMotion", [](const ClassInfo&, Args& a) { return D::onDragMotion(arg(a, 0), arg(a, 1).toLogical(false)); })
        .classMethod("onDragDrop",
                     [](const ClassInfo&, Args& a) {
                         return D::onDragDrop(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3).toLogical(false));
                     })
        .method("init", [](D& d, Args&) { return Value(d.self()); });
}

}  // namespace kad
