// One set per thread (thread_local), created on a thread's first table call.
// The thread's end closes its areas in ascending order through the runtime's
// thread-end hook, which runs while call frames and the macro compiler's
// per-thread state still exist (closing evaluates key expressions). Errors
// there have nowhere to go and are dropped.
#include "platform/table/WorkAreaSet.h"

#include <atomic>

#include "platform/runtime/Block.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ThreadState.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaFields.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Keeps a thread's open tables by number and moves the selection between them. The first call to
// current() builds the set, which puts its field hook in place, and registers the closing of its
// areas for the thread's end. Opening, closing and block evaluation work on one map, and changes
// to that map reset the lookup selected() remembers. The deleted-record flag is the exception to
// per-thread state: all threads share it, hence the atomic.
std::atomic<bool> gHideDeleted{false};

bool sameAlias(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper852(static_cast<uint8_t>(a[i])) != upper852(static_cast<uint8_t>(b[i]))) return false;
    return true;
}

}  // namespace

// The constructor gets a set that is still being built; that works because WorkAreaFields only
// stores the reference.
struct WorkAreaSet::Hook {
    explicit Hook(WorkAreaSet& set) : fields(set) { previous = FieldAccess::install(&fields); }
    ~Hook() {
        // Puts the earlier hook back only while this one is still the current one, so a hook
        // installed later is not thrown out.
        if (FieldAccess::current() == &fields) FieldAccess::install(previous);
    }
    WorkAreaFields fields;
    FieldAccess* previous = nullptr;
};

constinit thread_local WorkAreaSet* WorkAreaSet::tCurrent_ = nullptr;

WorkAreaSet& WorkAreaSet::makeCurrent() {
    thread_local WorkAreaSet set;
    // Must come before the compile below: a call to current() from inside it then gets this set
    // instead of entering makeCurrent() again.
    tCurrent_ = &set;
    // A call with arguments makes the compiler's per-thread state now, so
    // that it is still there when the hook below runs.
    guarded([] { compile("Len(\"\")")->evaluate(); });
    atThreadEnd([] {
        WorkAreaSet& s = current();
        // inUse() returns a copy, so close() may erase from the map during the loop; the guard per
        // area lets the rest close after one fails.
        for (int n : s.inUse()) guarded([&] { s.close(n); });
    });
    return set;
}

WorkAreaSet::WorkAreaSet() : hook_(std::make_unique<Hook>(*this)) {}

WorkAreaSet::~WorkAreaSet() {
    // hook_ is destroyed only after this body, so fields can still be reached by name while the
    // areas close.
    for (auto& [n, a] : areas_) guarded([&] { a->close(); });
    areas_.clear();
    foundFor_ = kNone;
}

WorkArea* WorkAreaSet::area(int n) const {
    auto it = areas_.find(n);
    return it == areas_.end() ? nullptr : it->second.get();
}

WorkArea& WorkAreaSet::selectedInUse() const {
    WorkArea* a = selected();
    if (!a) raiseError(EG_NOALIAS, "work area not in use", "", Value(selected_));
    return *a;
}

int WorkAreaSet::lowestUnused() const {
    int n = 1;
    // The map is ascending and install() admits only positive numbers, so the first mismatch is
    // the gap: with 1, 2 and 4 in use, n stops at 3.
    for (const auto& [k, a] : areas_) {
        if (k != n) break;
        ++n;
    }
    return n;
}

int WorkAreaSet::select(int n) {
    selected_ = n == 0 ? lowestUnused() : n;
    return selected_;
}

int WorkAreaSet::aliasNumber(std::string_view alias) const {
    for (const auto& [n, a] : areas_)
        if (sameAlias(a->alias(), alias)) return n;
    return 0;
}

int WorkAreaSet::numberFor(const Value& x) const {
    if (x.isText()) {
        const int n = aliasNumber(x.asText());
        if (n == 0) raiseError(EG_NOALIAS, "Nieznany alias", "DbSelectArea", x);
        return n;
    }
    const int n = static_cast<int>(x.toNumber(0));
    return n == 0 ? lowestUnused() : n;
}

void WorkAreaSet::install(int n, std::shared_ptr<WorkArea> area, std::string alias) {
    if (n <= 0 || areas_.count(n)) raiseError(EG_ARG, "work area in use", "DbUseArea", Value(n));
    const int holder = aliasNumber(alias);
    // With KLI already open elsewhere, a second KLI at number 3 becomes KLI_3; if that is taken
    // too, the next line raises. Nothing has been changed up to that point.
    if (holder != 0) alias += "_" + std::to_string(n);
    if (aliasNumber(alias) != 0) raiseError(EG_OPEN, "Alias jest już używany: "_cp + alias, "DbUseArea");
    area->setNumber(n);
    area->setAlias(std::move(alias));
    areas_[n] = std::move(area);
    foundFor_ = kNone;
    selected_ = n;
}

void WorkAreaSet::close(int n) {
    auto it = areas_.find(n);
    if (it == areas_.end()) return;
    std::shared_ptr<WorkArea> a = it->second;
    // Destructors run in reverse order: the selection is restored first, then the entry is erased,
    // even when close() raises, and the area itself is released last through the pointer held
    // above.
    struct Remove {
        WorkAreaSet& set;
        int n;
        ~Remove() {
            set.areas_.erase(n);
            set.foundFor_ = kNone;
        }
    } remove{*this, n};
    Selection keep(n);
    a->close();
}

void WorkAreaSet::closeAll() {
    for (int n : inUse()) close(n);
}

std::vector<int> WorkAreaSet::inUse() const {
    std::vector<int> numbers;
    for (const auto& [n, a] : areas_) numbers.push_back(n);
    return numbers;
}

void WorkAreaSet::eval(const Value& block) {
    for (int n : inUse()) {
        // The block may have closed areas listed in the snapshot; areas it opens are not visited.
        if (!area(n)) continue;
        Selection in(n);
        Eval(block);
    }
}

bool WorkAreaSet::hideDeleted() { return gHideDeleted.load(std::memory_order_relaxed); }
bool WorkAreaSet::setHideDeleted(bool on) { return gHideDeleted.exchange(on); }

// Writes selected_ directly, so unlike select() a 0 here is not turned into the lowest unused
// number.
WorkAreaSet::Selection::Selection(int n) : previous_(current().selectedNumber()) { current().selected_ = n; }
WorkAreaSet::Selection::Selection() : previous_(current().selectedNumber()) {}
WorkAreaSet::Selection::Selection(const Value& x) : Selection(current().numberFor(x)) {}
WorkAreaSet::Selection::~Selection() { current().selected_ = previous_; }

}  // namespace kad
