// The grid's invariants as a model: random sequences of moves and refreshes,
// several between stabilisations, over sources smaller than, equal to and much
// larger than the display. After every stabilisation the data source stands on
// the cursor's record, the rows name consecutive records, rows past the end are
// blank, nothing is pending, and the cursor's record is the one the moves ask
// for. A failing sequence is shrunk and printed as its list of calls.
#include <gmock/gmock.h>

#include <random>
#include <sstream>

#include "tests/grid/GridFixture.h"

namespace kad {
namespace {

// The order matters: show() uses the value as an index into its names, and randomCalls() casts the
// numbers 0 to 9 to it. A new operation needs a change in both places.
enum class Op { Down, Up, PageDown, PageUp, GoTop, GoBottom, Skip, RefreshAll, RefreshCurrent, Stabilise };

struct Call {
    Op op;
    // Counts rows for Down, Up and Skip. The other operations ignore it, and show() leaves it out
    // for them.
    int n = 0;
};

std::string show(const std::vector<Call>& calls) {
    static const char* names[] = {"Down", "Up", "PageDown", "PageUp", "GoTop", "GoBottom", "RowSkip", "RefreshAll",
                                  "RefreshCurrent", "ForceStable"};
    std::ostringstream out;
    for (const Call& c : calls) {
        out << names[static_cast<int>(c.op)] << "(";
        if (c.op == Op::Down || c.op == Op::Up || c.op == Op::Skip) out << c.n;
        out << "); ";
    }
    return out.str();
}

class ModelTest : public GridTest {
protected:
    static constexpr int kRows = 10;

    // Runs the calls on a fresh grid; answers the first broken invariant, or "".
    std::string run(long records, const std::vector<Call>& calls) {
        // Grid, source and columns are new for each run, and stableGrid empties the queue, so
        // events left by an earlier failed run are not counted here.
        auto g = stableGrid(kRows, 3, records);
        const long last = records;
        long base = 1;        // record the pending moves start from
        long pending = 0;     // relative rows asked for since then
        bool bottom = false;  // GoBottom asked for the last record
        if (std::string f = check(*g, records, 1); !f.empty()) return "after the first stabilisation: " + f;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Call& c = calls[i];
            // Taken before the call, because ForceStable changes nState, and the number of events
            // expected below depends on the state it found.
            const bool wasStable = g->nState == 1;
            bool stabilised = false;
            switch (c.op) {
                case Op::Down: g->Down(c.n); pending += c.n; break;
                case Op::Up: g->Up(c.n); pending -= c.n; break;
                case Op::PageDown: g->PageDown(); pending += kRows; break;
                case Op::PageUp: g->PageUp(); pending -= kRows; break;
                case Op::Skip: g->RowSkip(c.n); pending += c.n; break;
                case Op::GoTop: g->GoTop(); base = 1; pending = 0; bottom = false; break;
                case Op::GoBottom:
                    g->GoBottom();
                    // Moves made after GoBottom count from the record on row 1, not from the last
                    // one. With 10000 records and LastScroll 0 that is 9991, so GoBottom and Up(2)
                    // lead to 9989. A source shorter than the display gives 1.
                    base = std::max(1L, last - (kRows - 1 - g->LastScroll));  // the record on row 1
                    pending = 0;
                    bottom = true;
                    break;
                case Op::RefreshAll: g->RefreshAll(); stabilised = true; break;
                case Op::RefreshCurrent: g->RefreshCurrent(); stabilised = true; break;
                case Op::Stabilise:
                    g->ForceStable();
                    stabilised = true;
                    break;
            }
            // Moves just add up until something stabilises, since the grid promises nothing about
            // its rows while work is pending.
            if (!stabilised) continue;
            // Moves past either end stop there: with 3 records, base 1 and pending 10 the result
            // is 3. The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp does not allow.
            const long expected = bottom && pending == 0 ? last : std::clamp(base + pending, 1L, std::max(1L, last));
            std::ostringstream where;
            where << "after call " << i + 1 << ": ";
            if (std::string f = check(*g, records, expected); !f.empty()) return where.str() + f;
            const long posts = static_cast<long>(posted().size());
            // Just a ForceStable that found work pending announces the cursor, and it does so
            // once. A refresh, or a ForceStable on a stable grid, must post nothing.
            if (posts != (c.op == Op::Stabilise && !wasStable ? 1 : 0))
                return where.str() + "posted " + std::to_string(posts) + " item-marked events";
            // The next moves start from the record reached here, so the model does not carry steps
            // cut off at an end into the next stretch.
            base = source->pos;
            pending = 0;
            bottom = false;
        }
        return {};
    }

    std::string check(XbpBrowse& g, long records, long expected) {
        std::ostringstream f;
        if (g.nState != 1 || g.nToSkip != 0 || g.aInvalidRange[0] != 0 || g.aInvalidRange[1] != 0)
            return "work still pending";
        if (g.RowPos < 1 || g.RowPos > g.RowCount) return "RowPos outside the rows";
        if (source->pos != expected) {
            f << "source on record " << source->pos << ", the moves ask for " << expected;
            return f.str();
        }
        // A value that is no number becomes -1 and is reported on the next line, before top is
        // used to work out the other rows.
        const long top = static_cast<long>(g.aRecNo->get(1).toNumber(-1));
        if (top < 1) return "row 1 names no record";
        // Rows that hold a record: with 3 records and top 1 it is 3 of the 10, with 10000 records
        // and top 9991 all 10.
        const int shown = static_cast<int>(std::min<long>(g.RowCount, records - top + 1));
        if (top + g.RowPos - 1 != source->pos) return "the source is not on the cursor row's record";
        if (g.RowPos > shown) return "the cursor stands past the last record";
        for (int r = 1; r <= g.RowCount; ++r) {
            // Rows past the end expect nil. This is compared for the cells alone; aRecNo is not
            // looked at there.
            const Value want = r <= shown ? Value(top + r - 1) : Value();
            if (r <= shown && !(g.aRecNo->get(static_cast<std::size_t>(r)) == want)) {
                f << "aRecNo row " << r << " is not record " << top + r - 1;
                return f.str();
            }
            for (auto& c : columns)
                if (!(c->cell(r) == want)) {
                    f << "a cell of row " << r << (r <= shown ? " does not name its record" : " is not blank");
                    return f.str();
                }
        }
        return {};
    }

    std::vector<Call> randomCalls(std::mt19937& rng, std::size_t count, long records) {
        std::vector<Call> calls;
        std::uniform_int_distribution<int> pick(0, 9);
        std::uniform_int_distribution<int> small(1, 4);
        const int far = static_cast<int>(std::min<long>(records * 2, 40000));
        std::uniform_int_distribution<int> big(-far, far);
        for (std::size_t i = 0; i < count; ++i) {
            Op op = static_cast<Op>(pick(rng));
            // About one Skip in four is a long jump, up to twice the number of records either way,
            // to run past both ends. The others are -1 to 2, so a skip of 0 occurs too.
            int n = op == Op::Skip ? (small(rng) == 1 ? big(rng) : small(rng) - 2) : small(rng);
            calls.push_back({op, n});
        }
        // Closes the sequence with a stabilisation, as run() would otherwise leave the moves after
        // the last one unchecked.
        calls.push_back({Op::Stabilise});
        return calls;
    }

    // Drops calls one at a time while the sequence still fails.
    std::vector<Call> shrink(long records, std::vector<Call> calls) {
        // Starts over after each call that could be dropped, and ends when no single call can go
        // without the failure vanishing. Any broken invariant counts, so the short sequence may
        // fail with another message than the long one.
        for (bool smaller = true; smaller;) {
            smaller = false;
            for (std::size_t i = 0; i < calls.size(); ++i) {
                auto fewer = calls;
                fewer.erase(fewer.begin() + static_cast<long>(i));
                if (!run(records, fewer).empty()) {
                    calls = std::move(fewer);
                    smaller = true;
                    break;
                }
            }
        }
        return calls;
    }
};

TEST_F(ModelTest, InvariantsHoldAfterEveryStabilisation) {
    for (long records : {3L, 10L, 10000L}) {
        // The seed depends on the record count alone, so a failing sequence comes up again on the
        // next run.
        std::mt19937 rng(static_cast<unsigned>(records) * 7919u);
        for (int round = 0; round < 60; ++round) {
            const auto calls = randomCalls(rng, 40, records);
            const std::string fault = run(records, calls);
            if (fault.empty()) continue;
            const auto small = shrink(records, calls);
            // The short sequence is run once more to get its own message, which belongs to the
            // calls printed beside it.
            FAIL() << records << " records: " << run(records, small) << "\n  calls: " << show(small);
        }
    }
}

}  // namespace
}  // namespace kad
