// The numbered work areas of one thread and the one it has selected. Every
// thread has its own set (area 1 of one thread is not area 1 of another); the
// set also installs, for its thread, the field hook through which macro
// expressions reach FIELD->NAME, alias->NAME and bare field names. Selecting a
// number that is not in use is allowed and leaves an unused area selected, on
// which every table operation raises "work area not in use".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class WorkArea;

class WorkAreaSet {
public:
    // Every table call by name asks for the set: after the thread's first
    // call one load of a thread-local pointer in the static TLS block.
    static WorkAreaSet& current() {
        if (WorkAreaSet* set = tCurrent_) return *set;
        return makeCurrent();
    }

    WorkAreaSet();
    ~WorkAreaSet();
    WorkAreaSet(const WorkAreaSet&) = delete;
    WorkAreaSet& operator=(const WorkAreaSet&) = delete;

    int selectedNumber() const { return selected_; }
    // Called at every table call by name: the area found for the selected
    // number is kept until the selection or the set of areas changes.
    WorkArea* selected() const {
        if (foundFor_ != selected_) {
            foundArea_ = area(selected_);
            foundFor_ = selected_;
        }
        return foundArea_;
    }
    WorkArea& selectedInUse() const;  // raises when the selected area is unused
    WorkArea* area(int n) const;      // null when unused

    // Selects n (0: the lowest unused number); gives the number now selected.
    int select(int n);
    // 0 when no area of this thread has that alias (case-insensitive).
    int aliasNumber(std::string_view alias) const;
    int lowestUnused() const;
    // The number DbSelectArea selects for x: an alias (an unknown one raises
    // "Nieznany alias"), or a number, 0 standing for the lowest unused one.
    int numberFor(const Value& x) const;

    // Puts an opened area at number n, which must be unused, and selects it.
    // The alias is the given one, else the base name, else base + "_" + n.
    void install(int n, std::shared_ptr<WorkArea> area, std::string alias);
    // Closes the area (it stays selected when it was, now unused).
    void close(int n);
    void closeAll();
    std::vector<int> inUse() const;
    // WorkSpaceEval: the block in each area in use, ascending, that area selected.
    void eval(const Value& block);

    // The process-wide deleted-record setting: when on, deleted records are
    // skipped like filtered ones. Off by default.
    static bool hideDeleted();
    static bool setHideDeleted(bool on);  // gives the previous setting

    // Selects an area for one scope and restores the previous selection on
    // every way out, an error included.
    class Selection {
    public:
        // Keeps the selection as it is now, whatever the scope selects.
        Selection();
        explicit Selection(int n);
        // The area numberFor names; an unknown alias raises before anything
        // is selected.
        explicit Selection(const Value& x);
        ~Selection();
        Selection(const Selection&) = delete;
        Selection& operator=(const Selection&) = delete;

    private:
        int previous_;
    };

private:
    static WorkAreaSet& makeCurrent();
    // Constant-initialised, so reaching it from another file needs no call to
    // a wrapper that checks it was made.
    [[gnu::tls_model("initial-exec")]] static constinit thread_local WorkAreaSet* tCurrent_;

    std::map<int, std::shared_ptr<WorkArea>> areas_;
    int selected_ = 1;
    // What selected() found last, and for which number; kNone after any change of areas_.
    static constexpr int kNone = -1;
    mutable int foundFor_ = kNone;
    mutable WorkArea* foundArea_ = nullptr;
    struct Hook;
    std::unique_ptr<Hook> hook_;
};

}  // namespace kad
