// The array browse's keys and quick search: Ins and Del pressing the buttons
// beside it, Space marking in a marking browse, the keys that search and
// those that go to the grid, the jump and the filter over aArray, and paging:
// the page size, the strip's layout and the page keys.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "arraybrowse/KomorkaTabeli.h"
#include "browse/Pager.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

class SearchTest : public ArrayBrowseTest {
protected:
    // A created browse of text rows {name, city} sorted by the name.
    std::shared_ptr<Przegladarka> cities(std::vector<std::pair<std::string, std::string>> rows) {
        auto b = browse();
        b->create();
        const ArrayRef a = makeArray();
        for (auto& [name, city] : rows) a->add(row({Value(name), Value(city)}));
        set(Value(b), "aArray", Value(a));
        addColumn(b, {cell(b, 1), Value(10), Value("Nazwa"), Value(), Value(), Value(1)});
        addColumn(b, {cell(b, 2), Value(10), Value("Miasto"), Value(), Value(), Value(2)});
        b->indeksuj(Value(1));
        return b;
    }
    void typeInto(const std::shared_ptr<Przegladarka>& b, std::string_view text) {
        FocusManager::setFocus(b);
        gui.type(text);
        gui.runUntilIdle();
    }
    std::shared_ptr<XbpWindow> button(const std::string& caption, int& pressed, int x = 10) {
        const Value v = send(ClassObject("ProstyPrzycisk"), "new", Value(win->area()), Value(makeArray({Value(x), Value(360)})),
                             Value(makeArray({Value(60), Value(25)})), Value(caption));
        set(v, "activate", Value(makeBlock([&pressed](Args&) {
                ++pressed;
                return Value();
            })));
        return std::dynamic_pointer_cast<XbpWindow>(v.asObject());
    }
    static std::vector<std::string> names(const Value& rows) {
        std::vector<std::string> out;
        for (const Value& r : rows.asArray()->items()) out.push_back(r.asArray()->get(1).toText());
        return out;
    }
};

TEST_F(SearchTest, InsAndDelPressTheButtonWhoseTrimmedCaptionIsExactlyTheirs) {
    auto b = cities({{"a", "b"}});
    int longer = 0, add = 0, other = 0, remove = 0;
    button("Dodaj nowy", longer, 10);
    button(" Dodaj ", add, 80);
    auto picture = button("x", other, 150);
    send(Value(std::static_pointer_cast<Object>(picture)), "setCaption", Value(3));
    FocusManager::setFocus(b);
    gui.press(key::Ins);
    gui.runUntilIdle();
    EXPECT_EQ(add, 1);
    EXPECT_EQ(longer, 0);
    EXPECT_EQ(other, 0);
    gui.press(key::Del);  // no "Usuń" yet: nothing happens
    gui.runUntilIdle();
    auto del = button("Usuń"_cp, remove, 220);
    del->disable();
    FocusManager::setFocus(b);
    gui.press(key::Del);
    gui.runUntilIdle();
    EXPECT_EQ(remove, 0) << "a disabled button runs nothing";
    del->enable();
    FocusManager::setFocus(b);
    gui.press(key::Del);
    gui.runUntilIdle();
    EXPECT_EQ(remove, 1);
}

// A browse that is also a marking plan; its marking plan part is a member.
class MarkingBrowse : public Przegladarka {
public:
    static const ClassInfo& later() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("MarkingArrayBrowse",
                                     [] { return std::static_pointer_cast<Object>(std::make_shared<MarkingBrowse>()); });
            ClassBuilder<MarkingBrowse> b(*ci);
            b.parents<Przegladarka>();
            ci->addParent(later::PlanZaznaczanie::later(),
                          [](void* p) -> void* { return &static_cast<MarkingBrowse*>(p)->plan; });
            b.method("zaznacz", [](MarkingBrowse& m, Args&) {
                ++m.marked;
                return Value();
            });
            return ci;
        }();
        return *info;
    }
    KAD_LATER_VIEW(MarkingBrowse)
    later::PlanZaznaczanie plan;
    int marked = 0;
};

TEST_F(SearchTest, SpaceMarksInAMarkingBrowseAndSearchesElsewhere) {
    const ScopedClass plan(later::PlanZaznaczanie::later());
    const ScopedClass marking(MarkingBrowse::later());
    win = dialog();
    auto m = std::make_shared<MarkingBrowse>();
    Args a{objectValue(win->area()), pointValue({10, 45}), sizeValue({500, 300})};
    m->init(a);
    m->create();
    set(Value(m), "aArray", rowsOf({row({Value("a b")}), row({Value("x")})}));
    addColumn(m, {cell(m, 1), Value(10), Value("Nazwa"), Value(), Value(), Value(1)});
    EXPECT_EQ(send(Value(m), "keyboard", Value(32)).asObject(), m);
    EXPECT_EQ(m->marked, 1);
    EXPECT_TRUE(m->cScan.isEmpty());

    auto b = cities({{"b", "1"}, {"a b", "2"}});
    typeInto(b, "a ");
    EXPECT_EQ(b->cScan, Value("a "));
    b->zniszczOknoWyszukiwania();
}

TEST_F(SearchTest, NoSearchWithoutATextSortColumnAndTheKeyGoesToTheGrid) {
    for (const char* type : {"N", "D", ""}) {
        auto b = browse();
        b->create();
        set(Value(b), "aArray", numbered(30));
        addColumn(b, {cell(b, 1), Value(10), Value("Nr"), Value(), Value(), Value(*type ? 1 : 0), Value(type)});
        typeInto(b, "1");
        EXPECT_TRUE(b->cScan.isEmpty()) << type;
        b->destroy();
    }
}

TEST_F(SearchTest, TypedTextJumpsToTheFirstRowStartingWithItInAnyCase) {
    auto b = cities({{"Adam", "x"}, {"Łódź"_cp, "y"}, {"Sokol", "z"}, {"Kowal", "w"}, {"KOS", "v"}});
    int marked = 0;
    b->ItemMarkedSlot = Value(makeBlock([&marked](Args&) {
        ++marked;
        return Value();
    }));
    EXPECT_EQ(names(b->aArray)[1], "KOS");
    typeInto(b, "ko");
    EXPECT_EQ(b->nPos, Value(2)) << "KOS before Kowal in Polish order, Sokol not found";
    EXPECT_EQ(marked, 1);
    b->zniszczOknoWyszukiwania();
    b->cScan = Value("łÓ"_cp);
    b->scan();
    EXPECT_EQ(b->aArray.asArray()->get(b->nPos.asNumber()).asArray()->get(1), Value("Łódź"_cp));
    // Finding the row already current repaints nothing and marks nothing.
    marked = 0;
    b->scan();
    EXPECT_EQ(marked, 0);
    b->cScan = Value("");
    b->scan();
    EXPECT_EQ(b->nPos, Value(1));
    b->cScan = Value("zzz");
    b->scan();
    EXPECT_EQ(b->nPos, Value(1)) << "no match leaves the cursor";
}

TEST_F(SearchTest, AValueThatIsNotTextNeverMatchesTheJump) {
    auto b = browse();
    b->create();
    set(Value(b), "aArray", rowsOf({row({Value(12)}), row({Value()}), row({Value("12")})}));
    addColumn(b, {cell(b, 1), Value(10), Value("Nr"), Value(), Value(), Value(1)});
    b->cScan = Value("1");
    b->scan();
    EXPECT_EQ(b->aArray.asArray()->get(b->nPos.asNumber()).asArray()->get(1), Value("12"));
}

TEST_F(SearchTest, TheFilterKeepsTheVeryRowsHoldingTheTextAnywhereAndBackspaceBringsAllBack) {
    auto b = cities({{"Adam", "Kalisz"}, {"Bolek", "Tczew"}, {"Celina", "Kielce"}, {"Darek", "Malbork"}});
    b->lFiltering = true;
    const Value all = b->aArray;
    b->nPos = Value(3);
    typeInto(b, "eK");
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Bolek", "Darek"}));
    EXPECT_EQ(b->nPos, Value(1));
    const ArrayRef snapshot = b->aArrayNotFiltered.asArray();
    EXPECT_EQ(b->aArray.asArray()->get(1).asArray(), snapshot->get(2).asArray()) << "the very row of the snapshot";
    EXPECT_NE(snapshot->get(1).asArray(), all.asArray()->get(1).asArray()) << "the snapshot copies array rows";
    gui.press(key::Backspace);
    gui.press(key::Backspace);
    gui.runUntilIdle();
    EXPECT_EQ(b->aArray.asArray(), snapshot) << "the complete list itself";
    EXPECT_EQ(names(b->aArray).size(), 4u);

    b->cScan = Value("qq");
    b->scan();
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Adam"})) << "no match shows the first row";
    set(Value(b), "aPustyWiersz", row({Value("-"), Value("-")}));
    b->scan();
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"-"}));
    b->zniszczOknoWyszukiwania();
}

TEST_F(SearchTest, RowsGivenFromOutsideAreTheOnesTheNextFilterSearches) {
    auto b = cities({{"Adam", "Kalisz"}});
    b->lFiltering = true;
    b->cScan = Value("a");
    b->scan();
    set(Value(b), "aArray", rowsOf({row({Value("Zenon"), Value("Radom")}), row({Value("Ola"), Value("Ełk"_cp)})}));
    EXPECT_TRUE(b->aArrayNotFiltered.isNil());
    b->cScan = Value("ra");
    b->scan();
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Zenon"}));

    // An empty snapshot and no placeholder leave nothing to show.
    set(Value(b), "aArray", rowsOf({}));
    b->cScan = Value("x");
    b->scan();
    EXPECT_EQ(get(Value(b), "rows"), Value(0));
    b->RefreshAll();
}

// An object row of the filter tests: its cells are members read by name.
class Osoba : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Osoba>("TestOsoba", [](ClassBuilder<Osoba>& c) {
            c.member("cNazwa", &Osoba::cNazwa).member("nWiek", &Osoba::nWiek);
        });
    }
    KAD_LATER_VIEW(Osoba)
    Value cNazwa, nWiek;
};

TEST_F(SearchTest, TheFilterOverObjectRowsFoldsTheirMembersAndFollowsNewRowsAndKeys) {
    const ScopedClass scoped(Osoba::later());
    auto b = browse();
    b->create();
    const auto person = [](const std::string& name, double age) {
        const Value o = send(ClassObject("TestOsoba"), "new");
        set(o, "cNazwa", Value(name));
        set(o, "nWiek", Value(age));
        return o;
    };
    // "ab" and "cd" lie side by side in the folded text: "bc" must match neither.
    set(Value(b), "aArray",
        rowsOf({person("ab", 31), person("cd", 45), person("ŁÓDŹ"_cp, 131), person("Żaneta"_cp, 7)}));
    addColumn(b, {cell(b, 1), Value(10), Value("Nazwa"), Value(), Value(), Value("cNazwa")});
    b->lFiltering = true;
    // The names shown, in byte order: the rows keep the order of the list.
    const auto shown = [&] {
        std::vector<std::string> out;
        for (const Value& r : b->aArray.asArray()->items()) out.push_back(get(r, "cNazwa").asText());
        std::sort(out.begin(), out.end());
        return out;
    };
    b->cScan = Value("bc");
    b->scan();
    ASSERT_EQ(b->aArray.asArray()->size(), 1u);
    EXPECT_EQ(b->aArray.asArray()->get(1), b->aArrayNotFiltered.asArray()->get(1)) << "nothing: the first row stands in";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ŁóDź"_cp, {"ŁÓDŹ"_cp}},
        {"żA"_cp, {"Żaneta"_cp}},
        {"d", {"cd", "ŁÓDŹ"_cp}},  // 852 puts Ł above the ASCII letters
        {"b", {"ab"}},
    };
    for (const auto& [typed, expected] : cases) {
        b->cScan = Value(typed);
        b->scan();
        EXPECT_EQ(shown(), expected) << typed;
    }
    // Another key: the numbers' text is searched.
    addColumn(b, {cell(b, 2), Value(10), Value("Wiek"), Value(), Value(), Value("nWiek")});
    b->cScan = Value("31");
    b->scan();
    EXPECT_EQ(shown(), (std::vector<std::string>{"ab", "ŁÓDŹ"_cp}));
    // Rows given anew are the ones searched.
    set(Value(b), "aArray", rowsOf({person("xbcx", 1), person("ab", 2)}));
    b->cScan = Value("bc");
    b->scan();
    EXPECT_EQ(shown(), (std::vector<std::string>{"xbcx"}));
    b->zniszczOknoWyszukiwania();
}

// Cells changed between two keystrokes, once the filter has folded them: an
// element of a row the grid shows written back by a cell editor, an element
// the owner changed before the refresh the browse documents (refreshAll sent
// by name, or odswiez), and a member of an object row before odswiez. Each
// next keystroke searches the new text, and nothing holds the old one.
TEST_F(SearchTest, TheFilterSearchesCellsAsTheyStandAfterAnEditAndItsRefresh) {
    auto b = cities({{"Adam", "Kalisz"}, {"Bolek", "Tarnów"_cp}, {"Celina", "Radom"}});
    b->lFiltering = true;
    const auto type = [&](const std::string& text) {
        b->cScan = Value(text);
        b->scan();
        return names(b->aArray);
    };
    ASSERT_EQ(type(""), (std::vector<std::string>{"Adam", "Bolek", "Celina"}));
    struct Change {
        const char* how;
        std::string was, now;
        std::function<void(std::size_t row, const std::string& text)> write;
    };
    const std::vector<Change> changes = {
        {"a cell editor's write-back", "Bolek", "Żaneta"_cp,
         [&](std::size_t row, const std::string& text) {
             auto e = std::make_shared<KomorkaTabeli>();
             Args a{Value(b), Value(makeArray({Value(static_cast<double>(row)), Value(1)}))};
             e->init(a);
             e->create();
             e->ustawZwrot(Value(static_cast<double>(row)), Value(1));
             e->setData(Value(text));
             e->destroy();
         }},
        {"refreshAll by name", "Adam", "Łucja"_cp,
         [&](std::size_t row, const std::string& text) {
             b->aArray.asArray()->get(row).asArray()->at(1) = Value(text);
             send(Value(b), "refreshAll");
         }},
        {"odswiez", "Celina", "Olga",
         [&](std::size_t row, const std::string& text) {
             b->aArray.asArray()->get(row).asArray()->at(1) = Value(text);
             b->odswiez();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.how);
        // The search runs over the folded text: the row is found by its name as it was.
        ASSERT_EQ(type(Lower852(c.was)), (std::vector<std::string>{c.was}));
        c.write(1, c.now);
        EXPECT_EQ(type(Upper852(c.now.substr(0, 3))), (std::vector<std::string>{c.now}));
        EXPECT_EQ(type(c.was).size(), 1u);
        EXPECT_NE(names(b->aArray), (std::vector<std::string>{c.was})) << "nothing holds the old text";
        type("");
    }
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Łucja"_cp, "Żaneta"_cp, "Olga"}));

    const ScopedClass scoped(Osoba::later());
    auto o = browse();
    o->create();
    const auto person = [](const std::string& name) {
        const Value p = send(ClassObject("TestOsoba"), "new");
        set(p, "cNazwa", Value(name));
        return p;
    };
    const Value ala = person("Ala"), ola = person("Ola");
    set(Value(o), "aArray", rowsOf({ala, ola}));
    addColumn(o, {cell(o, 1), Value(10), Value("Nazwa"), Value(), Value(), Value("cNazwa")});
    o->lFiltering = true;
    o->cScan = Value("la");
    o->scan();
    ASSERT_EQ(o->aArray.asArray()->size(), 2u);
    set(ola, "cNazwa", Value("Łucja"_cp));
    o->odswiez();
    o->cScan = Value("ŁUC"_cp);
    o->scan();
    ASSERT_EQ(o->aArray.asArray()->size(), 1u);
    EXPECT_EQ(o->aArray.asArray()->get(1), ola);
    o->cScan = Value("ola");
    o->scan();
    ASSERT_EQ(o->aArray.asArray()->size(), 1u);
    EXPECT_EQ(o->aArray.asArray()->get(1), ala) << "nothing matches: the first row stands in";
    o->zniszczOknoWyszukiwania();
    b->zniszczOknoWyszukiwania();
}

// Rows put in the complete list since its snapshot was taken, in place of a
// row and after the last, are found and kept; and the rows a result shows
// stay whole after the list and its snapshot have dropped them all.
TEST_F(SearchTest, TheFilterKeepsRowsPutInTheListSinceAndItsResultOutlivesTheList) {
    auto b = cities({{"Adam", "Kalisz"}, {"Bolek", "Tczew"}, {"Celina", "Kielce"}});
    b->lFiltering = true;
    b->cScan = Value("e");
    b->scan();
    ASSERT_EQ(names(b->aArray), (std::vector<std::string>{"Bolek", "Celina"}));
    const ArrayRef all = b->aArrayNotFiltered.asArray();
    all->items()[0] = row({Value("Edek"), Value("Radom")});
    all->add(row({Value("Zenek"), Value("Elbląg"_cp)}));
    b->cScan = Value("E");
    b->scan();
    const Value shown = b->aArray;
    const std::vector<std::string> expected = {"Edek", "Bolek", "Celina", "Zenek"};
    ASSERT_EQ(names(shown), expected);
    EXPECT_EQ(shown.asArray()->get(1).asArray(), all->get(1).asArray()) << "the very row put in the list";
    set(Value(b), "aArray", rowsOf({row({Value("Ola"), Value("Ełk"_cp)})}));
    all->items().clear();
    b->cScan = Value("o");
    b->scan();
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Ola"}));
    EXPECT_EQ(names(shown), expected);
    EXPECT_EQ(shown.asArray()->get(4).asArray()->get(2), Value("Elbląg"_cp));
    b->zniszczOknoWyszukiwania();
}

// A row put in the list after the snapshot and folded with it, then put out
// of the list: it lives while the folded text does, so no row made later
// takes its address; and the rows that came at its place since are searched
// as they are (three rows in turn at one place, the folded one matching).
TEST_F(SearchTest, ARowTheFilterFoldedOutlivesItsPlaceInTheList) {
    auto b = cities({{"Adam", "Kalisz"}, {"Bolek", "Tczew"}, {"Celina", "Kielce"}});
    b->lFiltering = true;
    b->cScan = Value("e");
    b->scan();
    const ArrayRef all = b->aArrayNotFiltered.asArray();
    all->items()[0] = row({Value("Edek"), Value("Radom")});
    std::weak_ptr<Array> folded = all->get(1).asArray();
    b->RefreshAll();
    b->cScan = Value("");
    b->scan();  // the folded text made anew, of the rows as they now stand
    all->items()[0] = row({Value("Ignacy"), Value("Opole")});
    EXPECT_FALSE(folded.expired()) << "a row the folded text stands for is kept with it";
    folded.reset();
    all->items()[0] = row({Value("Olaf"), Value("Gdańsk"_cp)});
    b->cScan = Value("e");
    b->scan();
    EXPECT_EQ(names(b->aArray), (std::vector<std::string>{"Bolek", "Celina"}));
    b->zniszczOknoWyszukiwania();
}

// Many rows of longer names, array rows and object rows alike, against each
// cell folded and searched on its own: a match may stand anywhere in a cell,
// and text running over from one row's cell into the next matches neither.
TEST_F(SearchTest, TheFilterOverManyRowsKeepsExactlyTheRowsACellByCellSearchKeeps) {
    const ScopedClass scoped(Osoba::later());
    std::mt19937 rng(5);
    const std::vector<std::string> pieces = {"Kow", "ALS", "ki", "łó"_cp, "DŹ"_cp, "ż"_cp, "o", "wi", " "};
    std::vector<std::string> named;
    for (int i = 0; i < 400; ++i) {
        std::string n;
        for (std::size_t k = rng() % 12; k > 0; --k) n += pieces[rng() % pieces.size()];
        named.push_back(n);
    }
    for (const bool objects : {false, true}) {
        auto b = browse();
        b->create();
        std::vector<Value> rows;
        for (const std::string& n : named) {
            if (!objects) {
                rows.push_back(row({Value(n)}));
                continue;
            }
            const Value o = send(ClassObject("TestOsoba"), "new");
            set(o, "cNazwa", Value(n));
            rows.push_back(o);
        }
        set(Value(b), "aArray", rowsOf(rows));
        addColumn(b, {cell(b, 1), Value(10), Value("Nazwa"), Value(), Value(), objects ? Value("cNazwa") : Value(1)});
        b->lFiltering = true;
        const std::vector<std::string> typedTexts = {"kowal", "IKO", "ó"_cp, "łódź"_cp, "o", "skik", "wiwi", "ż ż"_cp};
        for (const std::string& typed : typedTexts) {
            b->cScan = Value(typed);
            b->scan();
            // The complete list may stand sorted by the column: it is read as it stands.
            const ArrayRef all = b->aArrayNotFiltered.asArray();
            std::vector<std::size_t> want, got;
            for (std::size_t i = 1; i <= all->size(); ++i) {
                const Value r = all->get(i);
                const std::string name = objects ? get(r, "cNazwa").asText() : r.asArray()->get(1).asText();
                if (Lower852(name).find(Lower852(typed)) != std::string::npos) want.push_back(i - 1);
            }
            for (const Value& r : b->aArray.asArray()->items())
                for (std::size_t i = 1; i <= all->size(); ++i)
                    if (objects ? all->get(i).asObject() == r.asObject() : all->get(i).asArray() == r.asArray()) {
                        got.push_back(i - 1);
                        break;
                    }
            if (want.empty()) want = {0};  // the first row stands in for none
            EXPECT_EQ(got, want) << typed << (objects ? " over objects" : " over arrays");
        }
        b->destroy();
    }
}

// A keyed element that is not text is searched as the text the runtime makes
// of it, and a row too short for a key as holding no value there.
TEST_F(SearchTest, TheFilterSearchesNumbersAsTheirTextAndShortRowsAsHoldingNothing) {
    auto b = browse();
    b->create();
    set(Value(b), "aArray",
        rowsOf({row({Value("Ala"), Value(2026)}), row({Value("Ola")}), row({Value("Ewa"), Value(126.5)}), row({})}));
    addColumn(b, {cell(b, 1), Value(10), Value("Nazwa"), Value(), Value(), Value(1)});
    addColumn(b, {cell(b, 2), Value(10), Value("Rok"), Value(), Value(), Value(2)});
    b->lFiltering = true;
    const auto shown = [&](const char* typed) {
        b->cScan = Value(typed);
        b->scan();
        std::vector<std::size_t> out;
        const ArrayRef all = b->aArrayNotFiltered.asArray();
        for (const Value& r : b->aArray.asArray()->items())
            for (std::size_t i = 1; i <= all->size(); ++i)
                if (all->get(i).asArray() == r.asArray()) out.push_back(i);
        return out;
    };
    shown("");
    for (const char* typed : {"26", "6.5", "la", "a2", "il"}) {
        std::vector<std::size_t> want;
        // The complete list may stand sorted by a column: it is read as it stands.
        const ArrayRef all = b->aArrayNotFiltered.asArray();
        for (std::size_t i = 1; i <= all->size(); ++i) {
            const ArrayRef r = all->get(i).asArray();
            for (std::size_t k = 1; k <= 2; ++k)
                if (Lower852(Var2Char(r->get(k))).find(typed) != std::string::npos) {
                    want.push_back(i);
                    break;
                }
        }
        if (want.empty()) want = {1};
        EXPECT_EQ(shown(typed), want) << typed;
        shown("");
    }
}

TEST_F(SearchTest, AScanCallbackReplacesTheSearch) {
    auto b = cities({{"Adam", "Kalisz"}, {"Bolek", "Tczew"}});
    b->lFiltering = true;
    std::vector<Value> given;
    b->bScan = Value(makeBlock([&given](Args& a) {
        given.push_back(arg(a, 0));
        return Value();
    }));
    const Value before = b->aArray;
    b->nPos = Value(2);
    b->cScan = Value("bo");
    b->scan();
    EXPECT_EQ(given, std::vector<Value>{Value("bo")});
    EXPECT_EQ(b->aArray.asArray(), before.asArray());
    EXPECT_EQ(b->nPos, Value(2));
}

TEST_F(SearchTest, LosingFocusClosesTheSearchOnlyWithoutPaging) {
    auto b = cities({{"Adam", "x"}});
    typeInto(b, "a");
    ASSERT_TRUE(b->oknoWyszukiwaniaValue.isObject());
    b->killInputFocus();
    EXPECT_FALSE(b->oknoWyszukiwaniaValue.isObject());
    EXPECT_TRUE(b->cScan.isEmpty());

    auto p = cities({{"Adam", "x"}});
    p->withPaging(Value());
    typeInto(p, "a");
    ASSERT_TRUE(p->oknoWyszukiwaniaValue.isObject());
    p->killInputFocus();
    EXPECT_TRUE(p->oknoWyszukiwaniaValue.isObject());
    p->zniszczOknoWyszukiwania(Value(false));
}

// Paging --------------------------------------------------------------------------------

class PagingTest : public ArrayBrowseTest {
protected:
    static std::string text(const Value& v) { return Var2Char(v); }
};

TEST_F(PagingTest, ThePageSizeCountsTheRowsOfTheReportedHeight) {
    auto b = browse({700, 500}, {600, 400});
    b->create();
    EXPECT_EQ(b->PageSize(), Value(0)) << "paging off";
    b->withPaging(Value());
    EXPECT_EQ(b->PageSize(), Value(0)) << "no columns";
    addColumn(b, {cell(b, 1), Value(10), Value("A")});
    send(Value(b), "setSize", sizeValue({600, 400}));
    const Value rect = send(get(b->GetColumn(1), "DataArea"), "cellRect", Value(1));
    ASSERT_TRUE(rect.isArray());
    const double row = rect.asArray()->get(4).toNumber(0) - rect.asArray()->get(2).toNumber(0);
    EXPECT_EQ(b->PageSize(), Value(std::floor(400 / row)));
}

TEST_F(PagingTest, TheStripStandsAboveTheGridInTheAreaTheBrowseIsGiven) {
    auto b = browse({700, 500}, {600, 400});
    b->create();
    b->withPaging(Value());
    const Value me(b);
    send(me, "setSize", sizeValue({600, 400}));
    EXPECT_EQ(text(b->XbpBrowseScalable::currentSize()), "{600, 365}");
    EXPECT_EQ(text(send(me, "currentSize")), "{600, 400}");
    EXPECT_EQ(text(send(b->oPager, "currentSize")), "{600, 25}");
    const double gridY = b->XbpBrowseScalable::currentPos().asArray()->get(2).toNumber(0);
    EXPECT_EQ(y(b->oPager) - gridY, 375);
    send(me, "setPos", pointValue({10, 45}));
    EXPECT_EQ(text(send(b->oPager, "currentPos")), "{10, 430}");
    send(me, "wylaczPaging");
    EXPECT_EQ(text(send(me, "currentSize")), "{600, 365}");
    send(me, "wlaczPaging");
    EXPECT_EQ(text(send(me, "currentSize")), "{600, 400}");
}

TEST_F(PagingTest, UstawPagerAndPageSetTheStripWithoutLoading) {
    auto b = browse();
    int loads = 0;
    b->withPaging(Value(makeBlock([&loads](Args&) {
        ++loads;
        return Value(100);
    })));
    EXPECT_EQ(loads, 0) << "withPaging loads no page";
    b->create();
    EXPECT_EQ(loads, 1) << "create loads the first page";
    const Value me(b);
    struct Case {
        double page, size, total, pages, shown;
    };
    for (const Case& c : {Case{9, 20, 100, 5, 5}, Case{3, 20, 101, 6, 3}, Case{2, 20, 0, 1, 1}}) {
        b->ustawPager(Value(c.page), Value(c.size), Value(c.total));
        EXPECT_EQ(get(b->oPager, "nMaxStrona"), Value(c.pages)) << c.page << " " << c.total;
        EXPECT_EQ(get(me, "Page"), Value(c.shown)) << c.page << " " << c.total;
    }
    set(me, "Page", Value(0));
    EXPECT_EQ(get(me, "Page"), Value(1));
    set(me, "Page", Value(4));
    EXPECT_EQ(get(me, "Page"), Value(4));
    EXPECT_EQ(loads, 1);
}

TEST_F(PagingTest, ThePageKeysTurnPagesOnlyWhilePaging) {
    auto b = browse();
    std::vector<Value> pages;
    b->withPaging(Value(makeBlock([&pages](Args& a) {
        pages.push_back(arg(a, 0));
        return Value(100);
    })));
    set(Value(b), "aArray", numbered(5));
    addColumn(b, {cell(b, 1), Value(10), Value("A")});
    b->create();
    pages.clear();
    const Value me(b);
    send(me, "keyboard", Value(key::PgDn));
    send(me, "keyboard", Value(key::End));
    send(me, "keyboard", Value(key::PgUp));
    send(me, "keyboard", Value(key::Home));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], Value(2));
    EXPECT_EQ(pages[3], Value(1));
    send(me, "wylaczPaging");
    send(me, "keyboard", Value(key::PgDn));
    EXPECT_EQ(pages.size(), 4u);
    // odswiez while paging loads the page again.
    send(me, "wlaczPaging");
    send(me, "odswiez");
    EXPECT_EQ(pages.size(), 5u);
}

}  // namespace
}  // namespace kad
