// Visible-record navigation. Skipping back from the first visible record sets
// Bof() and stays on it; skipping past the last gives the phantom record at
// LastRec() + 1 with Eof(). Notifications 8 and 9 frame every pointer move,
// with 10 or 11 when it lands on end or beginning of file.
#include "platform/table/WorkArea.h"

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Object.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"

namespace kad {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Texts name fields mostly as the table spells them: the byte compare
    // spares the case mapping, which a filter pays per record and field.
    if (a == b) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper852(static_cast<uint8_t>(a[i])) != upper852(static_cast<uint8_t>(b[i]))) return false;
    return true;
}

// Frames one pointer move with 8 and 9 (and 10/11 at the ends).
class MoveNotice {
public:
    explicit MoveNotice(WorkArea& a) : area_(a) { area_.notify(kNotifyMoveStart); }
    ~MoveNotice() noexcept(false) {
        if (std::uncaught_exceptions()) return;
        area_.notify(kNotifyMoveEnd);
        if (area_.eof()) area_.notify(kNotifyAtEof);
        else if (area_.bof()) area_.notify(kNotifyAtBof);
    }

private:
    WorkArea& area_;
};

}  // namespace

WorkArea::~WorkArea() = default;

int WorkArea::fieldPos(std::string_view name) const {
    const int n = fieldCount();
    for (int i = 1; i <= n; ++i)
        if (sameName(field(i).name, name)) return i;
    return 0;
}

ArrayRef WorkArea::structure() const {
    ArrayRef rows = makeArray();
    for (int i = 1; i <= fieldCount(); ++i) {
        const FieldInfo& f = field(i);
        rows->add(Value(makeArray({Value(f.name), Value(std::string(1, f.type == 'F' ? 'N' : f.type)),
                                   Value(static_cast<double>(f.length)), Value(static_cast<double>(f.decimals))})));
    }
    return rows;
}

bool WorkArea::visible() {
    if (eof_) return false;
    if (WorkAreaSet::hideDeleted() && deleted()) return false;
    if (filter_.isNil()) return true;
    WorkAreaSet::Selection in(number_);
    const Value v = Eval(filter_);
    return v.isLogical() && v.asLogical();
}

void WorkArea::landOnPhantom() {
    rawPhantom();
    eof_ = true;
}

bool WorkArea::settleForward() {
    while (!eof_ && !visible())
        if (!rawNext()) {
            landOnPhantom();
            return false;
        }
    return !eof_;
}

bool WorkArea::settleBackward() {
    while (!visible())
        if (!rawPrev()) return false;
    return true;
}

void WorkArea::goTop() {
    flush();
    MoveNotice notice(*this);
    bof_ = false;
    found_ = false;
    eof_ = false;
    if (!rawTop() || !settleForward()) {
        landOnPhantom();
        bof_ = true;
    }
}

void WorkArea::goBottom() {
    flush();
    MoveNotice notice(*this);
    bof_ = false;
    found_ = false;
    eof_ = false;
    if (!rawBottom() || !settleBackward()) {
        landOnPhantom();
        bof_ = true;
    }
}

void WorkArea::goTo(uint32_t recno) {
    flush();
    MoveNotice notice(*this);
    bof_ = false;
    found_ = false;
    eof_ = false;
    if (recno == 0 || !rawGoto(recno)) landOnPhantom();
}

// One step in a direction; at the start of the visible records it sets Bof()
// and stays on the first one.
void WorkArea::skipOnce(bool forward) {
    if (forward) {
        if (eof_) return;
        if (!rawNext()) return landOnPhantom();
        eof_ = false;
        settleForward();
        return;
    }
    if (eof_) {
        eof_ = false;
        if (!rawBottom() || !settleBackward()) {
            landOnPhantom();
            bof_ = true;
        }
        return;
    }
    const uint32_t here = recno_;
    if (rawPrev() && settleBackward()) return;
    bof_ = true;
    if (!rawGoto(here) || !visible()) {
        // The record we stood on went away; the first visible one is the start.
        if (!rawTop() || !settleForward()) landOnPhantom();
    }
}

void WorkArea::skip(long n) {
    flush();
    if (n == 0) {
        const bool wasBof = bof_;
        if (!eof_ && !rawGoto(recno_)) landOnPhantom();
        bof_ = wasBof;
        return;
    }
    MoveNotice notice(*this);
    bof_ = false;
    found_ = false;
    for (long i = 0; i < (n > 0 ? n : -n); ++i) {
        skipOnce(n > 0);
        if ((n > 0 && eof_) || (n < 0 && bof_)) break;
    }
    if (eof_ && lastRec() == 0) bof_ = true;
}

long WorkArea::skipper(long n) {
    long moved = 0;
    if (n == 0) {
        skip(0);
        return 0;
    }
    if (n > 0) {
        if (eof_) return 0;
        while (moved < n) {
            const uint32_t here = recno_;
            skip(1);
            if (eof_) {
                // The step found nothing visible after `here`, so `here` is the
                // last visible record: go back to it, as a step back from the
                // phantom would, without reading the table again from its end.
                flush();
                MoveNotice notice(*this);
                eof_ = false;
                if (!rawGoto(here) || !visible()) {
                    landOnPhantom();
                    skipOnce(false);
                    if (eof_ && lastRec() == 0) bof_ = true;
                }
                break;
            }
            ++moved;
        }
        return moved;
    }
    if (eof_) {
        skip(-1);
        if (eof_ || bof_) return 0;
        --moved;
    }
    while (moved > n) {
        skip(-1);
        if (bof_) break;
        --moved;
    }
    return moved;
}

void WorkArea::evalAll(const Value& block, const Value& forBlock, const Value& whileBlock) {
    goTop();
    WorkAreaSet::Selection in(number_);
    while (!eof_) {
        if (!whileBlock.isNil() && !Eval(whileBlock).toLogical()) break;
        if (forBlock.isNil() || Eval(forBlock).toLogical()) Eval(block);
        skip(1);
    }
}

bool WorkArea::locate(const Value& forBlock) {
    goTop();
    WorkAreaSet::Selection in(number_);
    while (!eof_) {
        if (Eval(forBlock).toLogical()) {
            found_ = true;
            return true;
        }
        skip(1);
    }
    found_ = false;
    return false;
}

void WorkArea::setFilter(const Value& block, const std::string& text) {
    if (block.isBlock()) {
        filter_ = block;
    } else if (!text.empty()) {
        filter_ = Value(compileBlock(text));
    } else {
        raiseError(EG_ARG, "Brak warunku filtru", "DbSetFilter");
    }
    filterText_ = text;
    notify(kNotifyFilter);
}

void WorkArea::clearFilter() {
    filter_ = Value();
    filterText_.clear();
    notify(kNotifyFilter);
}

void WorkArea::registerClient(const ObjectRef& client) {
    if (!client) return;
    for (const auto& w : clients_)
        if (w.lock() == client) return;
    clients_.push_back(client);
}

void WorkArea::deregisterClient(const ObjectRef& client) {
    std::erase_if(clients_, [&](const std::weak_ptr<Object>& w) {
        const ObjectRef o = w.lock();
        return !o || o == client;
    });
}

void WorkArea::notify(int code) {
    if (clients_.empty()) return;
    std::vector<ObjectRef> live;
    std::erase_if(clients_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    for (const auto& w : clients_)
        if (ObjectRef o = w.lock()) live.push_back(std::move(o));
    WorkAreaSet::Selection in(number_);
    for (const ObjectRef& o : live) send(Value(o), "notify", kNotifyEvent, code);
}

}  // namespace kad
