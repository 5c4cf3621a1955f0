// The quick-find bar over a dialog: the strip it puts up, editing what is
// typed, and finding controls by the names the user sees (labels, captions,
// search names, VAT items, browse headings, tab pages), inside frames but
// never inside a browse. The fields, check box, browses and VAT item are
// stand-ins of their later classes.
#include <gtest/gtest.h>

#include "controls/Rysunek.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/PoleWyszukiwania.h"

namespace kad {
namespace {

class CheckBoxDouble : public XbpStatic {
public:
    static const ClassInfo& later() { return later::standIn<CheckBoxDouble, XbpStatic>("PoleZaznaczenia"); }
    KAD_LATER_VIEW(CheckBoxDouble)
};

class VatItemDouble : public XbpSLE {
public:
    static const ClassInfo& later() {
        return later::standIn<VatItemDouble, XbpSLE>("PozycjaStawkiVAT", [](ClassBuilder<VatItemDouble>& c) {
            c.member("opis", &VatItemDouble::opis);
        });
    }
    KAD_LATER_VIEW(VatItemDouble)
    Value opis = Value("23%");
};

class GridDouble : public XbpStatic {
public:
    static const ClassInfo& later() { return later::standIn<GridDouble, XbpStatic>("XbpBrowse"); }
    KAD_LATER_VIEW(GridDouble)
};

// A table browse: two columns, and the column it was last ordered by.
class TableBrowseDouble : public GridDouble {
public:
    static const ClassInfo& later() {
        return later::standIn<TableBrowseDouble, GridDouble>("ProstaPrzegladarka", [](ClassBuilder<TableBrowseDouble>& c) {
            c.computed("aNaglowek", [](TableBrowseDouble&) { return Value(makeArray({" Nazwa ", "Miasto żółć"_cp})); })
                .method("getData", [](TableBrowseDouble&, Args&) { return Value(makeArray({"A", "B"})); })
                .method("indeksuj", [](TableBrowseDouble& b, Args& a) { b.ordered = arg(a, 0).toNumber(0); });
        });
    }
    KAD_LATER_VIEW(TableBrowseDouble)
    double ordered = 0;
};

class PoleWyszukiwaniaTest : public WindowsFixture {
protected:
    PoleWyszukiwaniaTest() {
        window = dialog({400, 300});
        area = objectValue(window->area());
    }
    std::shared_ptr<XbpWindow> label(const Value& parent, const std::string& caption, int y) {
        return windowOf(send(ClassObject("Napis"), "new", parent, pair(10, y), Value(caption)));
    }
    template <class T = XbpSLE>
    std::shared_ptr<T> field(const Value& parent, int y) {
        auto f = std::make_shared<T>();
        Args a{parent, Value(), pair(150, y), pair(100, 20)};
        f->init(a);
        f->create();
        return f;
    }
    std::shared_ptr<PoleWyszukiwania> bar() {
        const Value v = send(ClassObject("PoleWyszukiwania"), "new", objectValue(window));
        return std::dynamic_pointer_cast<PoleWyszukiwania>(v.asObject());
    }
    static std::string typed(const std::shared_ptr<PoleWyszukiwania>& b) { return get(b->oSearch, "caption").toText(); }

    std::shared_ptr<XbpDialog> window;
    Value area;
    ScopedClass checkBox_{CheckBoxDouble::later()};
    ScopedClass vat_{VatItemDouble::later()};
    ScopedClass grid_{GridDouble::later()};
    ScopedClass browse_{TableBrowseDouble::later()};
};

TEST_F(PoleWyszukiwaniaTest, TheStripLiesAcrossTheTopAndEditsTheText) {
    auto b = bar();
    ASSERT_EQ(b->status(), 1);
    EXPECT_EQ(pairOf(b->currentPos()), Pair(0, 300 - 26));
    EXPECT_EQ(pairOf(b->currentSize()), Pair(400, 26));
    EXPECT_EQ(b->setColorBG(), Colour{GraMakeRGBColor(255, 248, 72)});
    EXPECT_EQ(gui.focused(), b);
    bool picture = false;
    for (auto& child : b->children())
        if (auto r = std::dynamic_pointer_cast<Rysunek>(child)) picture = r->nResource == Value(5);
    EXPECT_TRUE(picture);

    gui.press(key::Backspace);
    EXPECT_EQ(typed(b), "");
    gui.type("ab");
    gui.press(key::F5);  // a key above 255 adds nothing
    EXPECT_EQ(typed(b), "ab");
    gui.press(key::Backspace);
    EXPECT_EQ(typed(b), "a");
    gui.press(key::Esc);
    EXPECT_EQ(b->status(), 0);
    b->destroy();  // a second destroy does nothing
}

TEST_F(PoleWyszukiwaniaTest, NamesAreWhatTheUserSees) {
    auto first = field(area, 280);  // before any label: named ""
    label(area, "Nazwa:", 250);
    auto nazwa = field(area, 250);
    auto nazwa2 = field(area, 230);
    label(area, "Miasto", 210);
    auto miasto = field(area, 210);
    auto box = field<CheckBoxDouble>(area, 190);
    box->setCaption(Value("Aktywny"));
    const Value zapisz = send(ClassObject("ProstyPrzycisk"), "new", area, pair(10, 160), pair(80, 25), Value("Zapisz"));
    set(zapisz, "cNazwaWyszukiwania", Value(" zapis "));
    const Value graphic = send(ClassObject("PrzyciskGraficzny"), "new", area, pair(100, 160), pair(80, 25), Value("Grafika"));
    auto vat = field<VatItemDouble>(area, 130);
    const Value frame = send(ClassObject("Ramka"), "new", area, pair(10, 10), pair(300, 100));
    label(frame, "Kod", 50);
    auto kod = field(frame, 50);

    struct Case {
        const char* text;
        std::shared_ptr<XbpWindow> found;
    };
    const Case cases[] = {
        {"Nazwa:", nazwa},  {"NAZWA:", nazwa},   {"Nazwa", nullptr},        {" Nazwa:", nullptr},
        {"Miasto", miasto}, {"Aktywny", box},    {"aktywny", nullptr},      {"Zapisz", windowOf(zapisz)},
        {"zapisz", nullptr}, {"ZAPIS", windowOf(zapisz)}, {"Grafika", nullptr}, {"23%", vat},
        {"Kod", kod},       {"", first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto b = bar();
        FocusManager::setFocus(window->area());
        EXPECT_EQ(b->search(Value(c.text)), c.found != nullptr);
        EXPECT_EQ(FocusManager::focusedWindow(), c.found ? c.found : window->area());
        b->destroy();
    }
    (void)nazwa2;
    (void)graphic;
}

TEST_F(PoleWyszukiwaniaTest, EnterFocusesTheMatchAndClosesOnceOrGoesBackAsEscDoes) {
    label(area, "Miasto", 210);
    auto miasto = field(area, 210);
    auto start = field(area, 100);
    FocusManager::setFocus(start);
    gui.runUntilIdle();
    auto b = bar();
    gui.type("miasto");
    gui.press(key::Enter);  // the focus loss and Enter both end the bar
    EXPECT_EQ(b->status(), 0);
    EXPECT_EQ(gui.focused(), miasto);

    auto again = bar();
    gui.type("nic takiego");
    gui.press(key::Enter);
    EXPECT_EQ(again->status(), 0);
    EXPECT_EQ(gui.focused(), miasto);  // back where Ctrl+F found it

    // Esc gives the focus back too: the next key reaches the control that had it.
    FocusManager::setFocus(start);
    gui.runUntilIdle();
    auto closed = bar();
    gui.type("mia");
    gui.press(key::Esc);
    EXPECT_EQ(closed->status(), 0);
    EXPECT_EQ(gui.focused(), start);
}

// Esc with a control before the one that had the focus: the focus goes
// straight back, so no other control hears of it on the way (a control whose
// own focus handling keeps the focus would leave the keys going nowhere).
TEST_F(PoleWyszukiwaniaTest, EscGivesTheFocusStraightBackWithoutPassingTheFirstControl) {
    auto first = field(area, 250);
    first->tabStop = true;
    auto start = field(area, 100);
    start->tabStop = true;
    FocusManager::setFocus(start);
    gui.runUntilIdle();
    int firstFocused = 0;
    first->setInputFocusSlot = GuiFixture::block([&](Args&) { ++firstFocused; });
    for (const int64_t closing : {key::Esc, key::Enter}) {  // Enter finding nothing
        SCOPED_TRACE(closing);
        auto b = bar();
        gui.type("nic");
        gui.press(closing);
        EXPECT_EQ(b->status(), 0);
        EXPECT_EQ(gui.focused(), start);
        EXPECT_EQ(firstFocused, 0);
        gui.type("x");
    }
    EXPECT_EQ(start->getData(), Value("xx"));
}

// The strip takes a row of its own: a browse reaching into it is lowered
// while the strip shows and gets its height back when it goes; a browse below
// the row keeps its size.
TEST_F(PoleWyszukiwaniaTest, ABrowseUnderTheStripGivesWayWhileTheStripShows) {
    auto whole = field<TableBrowseDouble>(area, 0);
    whole->setSize(Size{200, 300});
    auto low = field<TableBrowseDouble>(area, 10);
    low->setSize(Size{150, 100});
    auto start = field(area, 150);
    FocusManager::setFocus(start);
    gui.runUntilIdle();
    auto b = bar();
    const Pair row = pairOf(b->currentPos());
    EXPECT_EQ(pairOf(whole->currentPos()), Pair(150, 0));
    EXPECT_EQ(pairOf(whole->currentSize()), Pair(200, row.second));
    EXPECT_EQ(pairOf(low->currentSize()), Pair(150, 100));
    gui.press(key::Esc);
    EXPECT_EQ(b->status(), 0);
    EXPECT_EQ(pairOf(whole->currentSize()), Pair(200, 300));
    EXPECT_EQ(pairOf(low->currentSize()), Pair(150, 100));
}

TEST_F(PoleWyszukiwaniaTest, BrowseColumnsOrderTheBrowseAndItsInsideIsNotSearched) {
    auto browse = field<TableBrowseDouble>(area, 100);
    browse->setSize(Size{300, 150});
    label(objectValue(browse), "Wewnątrz"_cp, 10);
    field(objectValue(browse), 10);
    struct Case {
        std::string text;
        double column;
    };
    for (const Case& c : {Case{"nazwa", 1}, Case{"  MIASTO ŻÓŁĆ "_cp, 2}, Case{"sortuj miasto żółć"_cp, 2},
                          Case{"Wewnątrz"_cp, 0}, Case{"sortuj  nazwa", 0}}) {
        SCOPED_TRACE(c.text);
        browse->ordered = 0;
        auto b = bar();
        EXPECT_EQ(b->search(Value(c.text)), c.column != 0);
        EXPECT_EQ(browse->ordered, c.column);
        b->destroy();
    }
}

TEST_F(PoleWyszukiwaniaTest, AControlOnAPageBehindIsNamedWithThePageCaption) {
    auto page = std::make_shared<XbpTabPage>();
    Args a{area, Value(), pair(10, 10), pair(300, 200)};
    page->init(a);
    page->caption = Value("Strona");
    page->create();
    page->minimize();
    int activated = 0;
    set(objectValue(page), "tabActivate", GuiFixture::block([&](Args& x) {
            EXPECT_EQ(arg(x, 2), objectValue(page));
            ++activated;
        }));
    label(objectValue(page), "Nazwa", 100);
    auto nazwa = field(objectValue(page), 100);

    auto b = bar();
    EXPECT_FALSE(b->search(Value("Nazwa")));
    EXPECT_EQ(activated, 0);
    EXPECT_TRUE(b->search(Value("strona\\nazwa")));
    EXPECT_EQ(FocusManager::focusedWindow(), nazwa);
    EXPECT_EQ(activated, 1);
}

TEST_F(PoleWyszukiwaniaTest, AWindowWithoutADrawingAreaGetsNoBar) {
    auto plain = std::make_shared<later::Kolory>();
    const Value v = send(ClassObject("PoleWyszukiwania"), "new", Value(std::static_pointer_cast<Object>(plain)));
    EXPECT_EQ(windowOf(v)->status(), 0);
    EXPECT_EQ(window->area()->children().size(), 0u);
}

}  // namespace
}  // namespace kad
