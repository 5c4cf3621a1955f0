// The temporary browse: the placeholder row of an empty list, and where the
// current row is after each insert, replacement and deletion.
#include <string>
#include <vector>

#include "arraybrowse/PrzegladarkaTymczasowa.h"
#include "tests/arraybrowse/ArrayBrowseFixture.h"

namespace kad {
namespace {

// Runs the row operations of the temporary browse from a table of cases. Each case gets a fresh
// browse with its rows and position set by hand, sends one operation by name and compares the
// rows, the position, the count and the empty flag. HostTemporary supplies the two rows a host
// provides: the placeholder and the new row. New rows are numbered per browse, so "nowy 1" is the
// first row that browse asked for.
class HostTemporary : public PrzegladarkaTymczasowa {
public:
    Value pustyWiersz() override { return Value(makeArray({Value(""), Value(0)})); }
    Value utworzWiersz() override {
        ++made;
        return Value(makeArray({Value("nowy " + std::to_string(made)), Value(made)}));
    }
    int made = 0;
};

// Reduces a row to the text of its first element, so the placeholder reads as "".
std::vector<std::string> names(const Value& rows) {
    std::vector<std::string> out;
    for (const Value& r : rows.asArray()->items()) out.push_back(r.asArray()->get(1).toText());
    return out;
}

TEST_F(ArrayBrowseTest, TheTemporaryBrowseKeepsItsPlaceholderAndItsCurrentRowThroughEachChange) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // "" is the placeholder
        double pos;
        const char* op;
        std::vector<std::string> after;
        double posAfter;
        double count;
    };
    // After a deletion the position keeps its number unless that number fell off the end: deleting
    // 2 of three stays at 2, now on "c", while deleting 3 gives 2. Positions 5 and 0 lie outside
    // two rows, and there neither rows nor position change.
    const std::vector<Case> cases{
        {"insert into the empty list", {""}, 1, "wstawWiersz", {"nowy 1"}, 1, 1},
        {"delete the only real row", {"a"}, 1, "usunWiersz", {""}, 1, 0},
        {"delete the placeholder", {""}, 1, "usunWiersz", {""}, 1, 0},
        {"delete the last of three", {"a", "b", "c"}, 3, "usunWiersz", {"a", "b"}, 2, 2},
        {"delete the middle of three", {"a", "b", "c"}, 2, "usunWiersz", {"a", "c"}, 2, 2},
        {"replace the placeholder", {""}, 1, "aktualizujWiersz", {"nowy 1"}, 1, 1},
        {"insert after two", {"a", "b"}, 1, "wstawWiersz", {"a", "b", "nowy 1"}, 3, 3},
        {"replace outside the list", {"a", "b"}, 5, "aktualizujWiersz", {"a", "b"}, 5, 2},
        {"delete outside the list", {"a", "b"}, 0, "usunWiersz", {"a", "b"}, 0, 2},
    };
    win = dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = std::make_shared<HostTemporary>();
        Args a{objectValue(win->area()), pointValue({10, 45}), sizeValue({300, 200})};
        b->init(a);
        const ArrayRef rows = makeArray();
        // An empty name takes the row from the browse's own hook, so the case starts with its real
        // placeholder.
        for (const std::string& r : c.rows) rows->add(r.empty() ? b->pustyWiersz() : Value(makeArray({Value(r), Value(1)})));
        b->aArray = Value(rows);
        b->nPos = Value(c.pos);
        send(Value(b), c.op);
        EXPECT_EQ(names(b->aArray), c.after);
        EXPECT_EQ(b->nPos, Value(c.posAfter));
        // The count leaves the placeholder out: an array of one element can answer 0.
        EXPECT_EQ(get(Value(b), "iloscWierszy"), Value(c.count));
        EXPECT_EQ(get(Value(b), "jestPusta"), Value(c.count == 0));
    }
}

}  // namespace
}  // namespace kad
