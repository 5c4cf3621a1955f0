// The wizard grid: its fixed row count, its value (a deep copy in, its own
// array out), and the one editor over the marked cell that a host's hook
// builds, closed before the next one is asked for.
#include "arraybrowse/PrzegladarkaKreator.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "tests/arraybrowse/ArrayBrowseFixture.h"

namespace kad {
namespace {

// A host's grid: every cell gets a text entry as its editor.
class SiatkaHosta : public PrzegladarkaKreator {
public:
    bool StworzKomorke(const Value& aRowCol) override {
        // A copy is kept because the grid writes into the array it is given, and the caller may go
        // on using it.
        asked.push_back(Value(makeArray(aRowCol.asArray()->items())));
        // Must be noted before last is replaced below, since it tells whether the editor of the
        // previous call was still open when the hook was asked again.
        previousAlive.push_back(last && last->status() == 1);
        if (!makeEditors) return PrzegladarkaKreator::StworzKomorke(aRowCol);
        auto editor = std::make_shared<XbpSLE>();
        Args a{Value(std::static_pointer_cast<Object>(self())), Value(), pointValue({0, 0}), sizeValue({50, 18})};
        editor->create(a);
        last = editor;
        // Through oXbp the grid knows the editor and can close it when the next cell is marked.
        oXbp = Value(editor);
        return true;
    }
    bool makeEditors = false;
    std::vector<Value> asked;
    std::vector<bool> previousAlive;
    // This reference keeps the editor object after the grid has closed it, so that its status can
    // still be read.
    std::shared_ptr<XbpSLE> last;
};

class PrzegladarkaKreatorTest : public ArrayBrowseTest {
protected:
    // The single column counts its reads, which lets the tests notice a repaint without looking at
    // any pixels. Its block holds the grid weakly, as the grid itself owns the column.
    std::shared_ptr<SiatkaHosta> grid() {
        win = dialog({600, 400});
        auto g = std::make_shared<SiatkaHosta>();
        Args a{objectValue(win->area()), pointValue({10, 45}), sizeValue({400, 200})};
        g->init(a);
        std::weak_ptr<SiatkaHosta> w = g;
        Args column{Value(makeBlock([this, w](Args&) -> Value {
                        ++reads;
                        auto me = w.lock();
                        const Value r = me ? me->wiersz() : Value();
                        // Without a current row the cell is empty instead of failing.
                        return r.isArray() ? r.asArray()->get(1) : Value();
                    })),
                    Value(10), Value("Kolumna")};
        g->addColumn(column);
        g->create();
        return g;
    }
    static std::vector<std::string> texts(const Value& rows) {
        std::vector<std::string> out;
        for (const Value& r : rows.asArray()->items()) out.push_back(r.asArray()->get(1).toText("?"));
        return out;
    }
    int reads = 0;
};

TEST_F(PrzegladarkaKreatorTest, StartsWithOneEmptyRowInCellCursorMode) {
    auto g = grid();
    EXPECT_EQ(g->CursorMode, 2);
    EXPECT_EQ(texts(g->pobierzDana()), std::vector<std::string>{""});
}

TEST_F(PrzegladarkaKreatorTest, TheRowCountIsFixedAndSurvivesNewValues) {
    auto g = grid();
    const int before = reads;
    g->ustawIlosc(Value(3));
    EXPECT_EQ(texts(g->pobierzDana()), (std::vector<std::string>{"", "", ""}));
    EXPECT_GT(reads, before);  // repainted

    const Value five = rowsOf({row({Value("a")}), row({Value("b")}), row({Value("c")}), row({Value("d")}),
                               row({Value("e")})});
    g->ustawDana(five);
    // Five rows are cut to the fixed count of three; the single row given next is filled up to
    // three with empty ones.
    EXPECT_EQ(texts(g->pobierzDana()), (std::vector<std::string>{"a", "b", "c"}));
    g->ustawDana(rowsOf({row({Value("x")})}));
    EXPECT_EQ(texts(g->pobierzDana()), (std::vector<std::string>{"x", "", ""}));

    g->ustawIlosc(Value(0));
    // A count of 0 gives an empty array, not nil.
    EXPECT_TRUE(g->pobierzDana().asArray()->empty());
}

TEST_F(PrzegladarkaKreatorTest, ValuesGoInAsACopyAndComeOutAsTheGridsOwnRows) {
    auto g = grid();
    g->ustawIlosc(Value(2));
    const Value given = rowsOf({row({Value("a")}), row({Value("b")})});
    g->ustawDana(given);
    // Both levels are changed, a cell inside a row and the list itself. A copy of the outer array
    // alone would still share its rows and show the changed cell.
    given.asArray()->at(1).asArray()->at(1) = Value("zmienione");
    given.asArray()->add(row({Value("c")}));
    EXPECT_EQ(texts(g->pobierzDana()), (std::vector<std::string>{"a", "b"}));
    // On the way out there is no copy: writing to the returned rows changes aArray itself.
    g->pobierzDana().asArray()->at(2).asArray()->at(1) = Value("nowe");
    EXPECT_EQ(texts(g->aArray), (std::vector<std::string>{"a", "nowe"}));
}

TEST_F(PrzegladarkaKreatorTest, AMarkedCellAsksTheHookWithTheArrayRow) {
    auto g = grid();
    g->ustawIlosc(Value(15));
    g->nPos = Value(12);
    const Value rc(makeArray({Value(5), Value(2)}));
    const int before = reads;
    // The fallback is the opposite of the expected result, here and in the later checks, so a
    // missing answer could not pass for the right one.
    EXPECT_FALSE(g->ItemMarked(rc).toLogical(true));  // the default hook makes nothing
    EXPECT_GT(reads, before);                         // and the grid is refreshed
    ASSERT_EQ(g->asked.size(), 1u);
    // The visible row 5 is replaced by the array row 12 from nPos, while the column stays 2.
    EXPECT_EQ(g->asked[0].asArray()->get(1).toNumber(0), 12);
    EXPECT_EQ(g->asked[0].asArray()->get(2).toNumber(0), 2);
    EXPECT_EQ(rc.asArray()->get(1).toNumber(0), 12);  // the caller's array too

    // A row beyond the array gets no editor and the hook is not asked.
    g->nPos = Value(16);
    EXPECT_TRUE(g->ItemMarked(Value(makeArray({Value(1), Value(1)}))).toLogical(false));
    EXPECT_EQ(g->asked.size(), 1u);
}

TEST_F(PrzegladarkaKreatorTest, MarkingASecondCellClosesTheFirstEditorBeforeAskingTheHook) {
    auto g = grid();
    g->makeEditors = true;
    g->ustawIlosc(Value(3));
    EXPECT_TRUE(g->ItemMarked(Value(makeArray({Value(1), Value(1)}))).toLogical(false));
    const auto first = g->last;
    EXPECT_EQ(first->status(), 1);
    g->nPos = Value(2);
    g->ItemMarked(Value(makeArray({Value(2), Value(1)})));
    ASSERT_EQ(g->previousAlive.size(), 2u);
    // False for the second call means that the first editor was already closed when the hook was
    // asked, and not merely afterwards.
    EXPECT_FALSE(g->previousAlive[1]);
    EXPECT_NE(first->status(), 1);
    EXPECT_EQ(g->oXbp.asObject().get(), g->last.get());

    // The focus gives the marked cell its editor at once.
    g->nPos = Value(3);
    // ItemMarked is not called here; the grid asks the hook by itself once the focus change has
    // been handled.
    FocusManager::setFocus(g);
    gui.runUntilIdle();
    EXPECT_EQ(g->asked.back().asArray()->get(1).toNumber(0), 3);
}

}  // namespace
}  // namespace kad
