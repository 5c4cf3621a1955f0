// The list button: its look and place in the tab order, the definition list
// file read anew at each opening (only "element" rows, in file order, Polish
// names in 852, the code length widening the code column), Down in the field
// opening the list on the field's own row, and choosing, "OK" and "Anuluj"
// writing the code (or not) before the window goes and the focus returns.
#include "controls/PrzyciskListy.h"

#include <fstream>

#include "fields/PoleTekstowe.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/ArrayBrowseDouble.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// A text field that notes whether the list window still stood when it got its value.
class NotingField : public PoleTekstowe {
public:
    Value ustawDana(Args& a) override {
        // Noted before the base method runs, so the entry tells how things stood at the moment of
        // writing. Without a window the entry is false, and an empty list means that no value was
        // written at all.
        windowAlive.push_back(window && window->alive());
        return PoleTekstowe::ustawDana(a);
    }
    std::shared_ptr<XbpWindow> window;
    std::vector<bool> windowAlive;
};

class PrzyciskListyBase : public ControlsTest {
protected:
    PrzyciskListyBase() {
        Publics::set("KatalogKadmoria", Value(fromOsPath(folder_.path()) + "\\"));
        fs::create_directories(folder_ / "Definicje");
        // The picture has to be in the icon library before a button is made, since the button
        // takes it as its caption.
        test::addIconPictures({PrzyciskListy::kPicture});
        // Collects the messages, so a test can demand that there were none. The block holds this
        // object and is therefore removed in the destructor.
        setMessageHandler([this](const MessageRecord& m) {
            messages.push_back(m.text);
            return Value();
        });
    }
    ~PrzyciskListyBase() override {
        setMessageHandler(nullptr);
        Publics::release("KatalogKadmoria");
    }

    void list(const std::string& name, const std::string& utf8) {
        std::ofstream(folder_ / "Definicje" / (name + ".xml"), std::ios::binary) << utf8;
    }
    // The file holds rows with the codes 01, empty and 10. The uwaga entry between them must be
    // skipped, so code 10 is row 3 and not row 4.
    void standard(const char* length = " długośćKodu=\"4\"") {
        list("Podmiot", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista") + length +
                            ">\n"
                            "  <element kod=\"01\">Osoba z Łodzi</element>\n"
                            "  <uwaga kod=\"XX\">pominięta</uwaga>\n"
                            "  <element>bez kodu</element>\n"
                            "  <element kod=\"10\">Spółka żółwia</element>\n"
                            "</lista>\n");
    }
    std::shared_ptr<PrzyciskListy> button(const char* name = "Podmiot") {
        return made<PrzyciskListy>("PrzyciskListy", area, pair(130, 50), Value(name));
    }
    // A text field of that length at x, holding `value`.
    static std::shared_ptr<NotingField> field(const Value& parent, double x, double length, const char* value = "") {
        auto f = std::make_shared<NotingField>();
        Args a{parent, pair(x, 50), pair(100, 20), Value(length)};
        f->init(a);
        send(Value(f), "create");
        send(Value(f), "ustawDana", Value(value));
        // Setting the starting value went through ustawDana too; that entry is dropped so that
        // later ones come from the list window.
        f->windowAlive.clear();
        return f;
    }
    virtual std::shared_ptr<XbpWindow> window() const = 0;
    // Finds a control of that class in the list window, by caption if one is given, otherwise the
    // first. Nil means that there is none.
    Value named(const char* cls, const char* caption = nullptr) const {
        const ArrayRef found = XbpFind(Value(window()), Value(cls));
        for (const Value& v : found->items())
            if (!caption || get(v, "caption") == Value(caption)) return v;
        return {};
    }

    std::vector<std::string> messages;

private:
    test::TempFolder folder_{"lista"};
};

// The list window over the stand-in browse, which keeps what it is given.
class PrzyciskListyTest : public PrzyciskListyBase {
protected:
    std::shared_ptr<later::Przegladarka> browse() const { return browses_.last(); }
    // Null until a list has been opened, which lets a test ask whether a key opened one.
    std::shared_ptr<XbpWindow> window() const override { return browse() ? browse()->topLevel() : nullptr; }

private:
    later::ArrayBrowseDouble browses_;
};

// The list window over the real array browse.
class PrzyciskListyArrayBrowseTest : public PrzyciskListyBase {
protected:
    Value browse() const {
        // Searches from the desktop down, as the list window is not a child of the test's dialog.
        const ArrayRef found = XbpFind(Value(std::static_pointer_cast<Object>(Desktop::instance())), ClassObject("Przegladarka"));
        // Array positions start at 1, so the size is also the position of the last browse found.
        return found->empty() ? Value() : found->get(found->size());
    }
    std::shared_ptr<XbpWindow> window() const override {
        const Value b = browse();
        return b.isObject() ? std::dynamic_pointer_cast<XbpWindow>(b.asObject())->topLevel() : nullptr;
    }
};

TEST_F(PrzyciskListyArrayBrowseTest, ThePickListOpensOnTheCodesRowAndEnterTakesIt) {
    standard();
    auto f = field(area, 10, 2, "10");
    auto b = button();
    b->ustawPole(Value(f));
    b->otworz();
    const Value list = browse();
    ASSERT_TRUE(list.isObject());
    // The field holds 10, which is the third row of the standard file.
    EXPECT_EQ(get(list, "nPos"), Value(3));
    EXPECT_EQ(get(list, "wiersz").asArray()->get(1), Value("10"));
    EXPECT_EQ(get(list, "colCount"), Value(2));
    EXPECT_EQ(get(send(list, "getColumn", Value(1)), "Frozen"), Value(true));
    EXPECT_EQ(send(named("PoleOpisu"), "pobierzDana"), Value("Spółka żółwia"_cp));
    auto w = window();
    // Two steps up lead from row 3 over the row without a code to row 1, whose code 01 Enter then
    // writes into the field.
    gui.press(key::Up);
    gui.press(key::Up);
    gui.press(key::Enter);
    EXPECT_FALSE(w->alive());
    EXPECT_EQ(send(Value(f), "pobierzDana"), Value("01"));
}

TEST_F(PrzyciskListyTest, ASmallPictureButtonThatTabPassesBy) {
    auto f = field(area, 10, 4);
    auto b = button();
    // The controls are made in the order field, button, field, so a plain tab order would stop at
    // the button.
    auto next = field(area, 200, 4);
    b->ustawPole(Value(f));
    EXPECT_EQ(pairOf(b->currentSize()), Pair(20, 20));
    auto picture = std::dynamic_pointer_cast<XbpBitmap>(b->caption.asObject());
    // Compares the pixel in row 1, column 1, counted from 0. In the 3 x 3 square that is 1 * 3 + 1
    // = 4, its centre.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels()[static_cast<std::size_t>(picture->xSize) + 1], square(3, 3, 58).argb[4])
        << "picture 58 of the icon library";
    EXPECT_FALSE(b->tabStop);
    EXPECT_EQ(send(b->helpLink, "getID"), Value("Wybierz pozycję z listy"_cp));
    FocusManager::setFocus(f);
    gui.press(key::Tab);
    EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(next));
}

TEST_F(PrzyciskListyTest, OnlyElementRowsInFileOrderInThe852CodePage) {
    standard();
    auto b = button();
    const Value rows = b->pobierzZPliku();
    ASSERT_EQ(rows.asArray()->size(), 3u);
    // An element without a code is kept with an empty one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"01", "Osoba z Łodzi"_cp}, {"", "bez kodu"}, {"10", "Spółka żółwia"_cp}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Array& row = *rows.asArray()->get(i + 1).asArray();
        EXPECT_EQ(row.get(1).toText(), expected[i].first);
        EXPECT_EQ(row.get(2).toText(), expected[i].second);
    }
    EXPECT_EQ(b->nDlugoscKodu, 4);
}

TEST_F(PrzyciskListyTest, TheCodeLengthOnlyWidensTheCodeColumn) {
    const struct {
        const char* attribute;
        // The column is 10 wide unless the file states more: 4 stays at 10 and 12 gives 12, while
        // a missing or unreadable length counts as none.
        double column;
    } cases[] = {{" długośćKodu=\"4\"", 10}, {" długośćKodu=\"12\"", 12}, {"", 10}, {" długośćKodu=\"x\"", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        standard(c.attribute);
        auto b = button();
        b->otworz();
        ASSERT_TRUE(browse());
        ASSERT_EQ(browse()->columns.size(), 2u);
        EXPECT_EQ(browse()->columns[0].heading, "Kod");
        EXPECT_EQ(browse()->columns[0].width, c.column);
        EXPECT_EQ(browse()->columns[1].heading, "Nazwa");
        EXPECT_EQ(browse()->columns[1].width, 100);
        EXPECT_EQ(browse()->calls, std::vector<std::string>{"przeskaluj 2"});
        // The code column, the first one, is frozen.
        EXPECT_EQ(Var2Char(browse()->frozen), "{1}");
        window()->destroy();
    }
}

TEST_F(PrzyciskListyTest, AMissingOrEmptyFileStillOpensTheWindowEmpty) {
    // The missing file comes first, because the empty one written in the second pass stays in the
    // folder.
    for (const char* content : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(content ? "empty" : "missing");
        if (content) list("Pusta", content);
        auto f = field(area, 10, 4, "AB");
        auto b = button("Pusta");
        b->ustawPole(Value(f));
        b->otworz();
        ASSERT_TRUE(window());
        auto w = std::dynamic_pointer_cast<XbpDialog>(window());
        EXPECT_EQ(w->title, "Wybierz pozycję z listy"_cp);
        EXPECT_EQ(pairOf(send(Value(w), "drawingAreaCurrentSize")), Pair(780, 380));
        EXPECT_EQ(browse()->rowCount(), 0u);
        EXPECT_EQ(b->nDlugoscKodu, 0);
        EXPECT_EQ(send(named("PoleOpisu"), "pobierzDana"), Value(""));
        gui.click(windowOf(named("PrzyciskZIkona", "OK")));
        EXPECT_FALSE(w->alive()) << "OK closes the window like Anuluj";
        // The text is padded to the field's length of 4, and OK without a row leaves it as it was.
        EXPECT_EQ(send(Value(f), "pobierzDana"), Value("AB  "));
        EXPECT_TRUE(f->windowAlive.empty());
        EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(f));
    }
    // Neither a missing nor an empty file is reported to the user.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrzyciskListyTest, OnlyDownInTheFieldOpensTheList) {
    standard();
    auto f = field(area, 10, 2);
    auto b = button();
    b->ustawPole(Value(f));
    FocusManager::setFocus(f);
    for (int64_t k : {key::Up, key::Enter, int64_t('a')}) {
        SCOPED_TRACE(k);
        gui.press(k);
        EXPECT_FALSE(browse());
    }
    // The focus is put back first, as the keys before may have moved it.
    FocusManager::setFocus(f);
    gui.press(key::Down);
    ASSERT_TRUE(browse());
    EXPECT_TRUE(window()->alive());
    EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(browse()));
    EXPECT_EQ(browse()->refreshed, 1);
}

TEST_F(PrzyciskListyTest, TheListOpensOnTheRowOfTheFieldsExactValue) {
    standard();
    const struct {
        double length;
        const char* value;
        // The whole value has to match. In a field of length 4 the code becomes 10 with two
        // blanks, which equals no row, so the list opens on row 1; the same goes for 1 and 99.
        double row;
    } cases[] = {{2, "10", 3}, {2, "01", 1}, {4, "10", 1}, {2, "1", 1}, {2, "99", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.length);
        // Written with the same content in each pass; the check after the loop is the one that
        // opens it.
        list("Wielkie", "<lista><element kod=\"AB\">a</element><element kod=\"ab\">b</element></lista>");
        auto f = field(area, 10, c.length, c.value);
        auto b = button();
        b->ustawPole(Value(f));
        b->otworz();
        EXPECT_EQ(browse()->nPos, Value(c.row));
        EXPECT_EQ(send(named("PoleOpisu"), "pobierzDana"), browse()->aArray.asArray()->get(static_cast<std::size_t>(c.row)).asArray()->get(2))
            << "the name display shows the starting row";
        window()->destroy();
    }
    // The value ab matches the second row, although AB stands before it in the first.
    auto f = field(area, 10, 2, "ab");
    auto b = button("Wielkie");
    b->ustawPole(Value(f));
    b->otworz();
    EXPECT_EQ(browse()->nPos, Value(2)) << "case counts";
}

TEST_F(PrzyciskListyTest, ChoosingWritesTheCodeBeforeTheWindowGoesAndRefocusesTheField) {
    standard();
    const struct {
        const char* how;
        // The field starts with 01, so a value of 10 proves that the choice was written and 01
        // that Anuluj left it alone.
        const char* value;
    } cases[] = {{"Enter", "10"}, {"double click", "10"}, {"OK", "10"}, {"Anuluj", "01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto f = field(area, 10, 2, "01");
        auto b = button();
        b->ustawPole(Value(f));
        b->otworz();
        // Given to the field after opening, so ustawDana can note whether the window still stands
        // when the code arrives.
        f->window = window();
        // Kept because window() looks for the current list and may no longer lead to this one
        // after it closes.
        auto w = window();
        // From row 1 two steps lead to row 3, past the row without a code.
        gui.press(key::Down);
        gui.press(key::Down);
        EXPECT_EQ(send(named("PoleOpisu"), "pobierzDana"), Value("Spółka żółwia"_cp)) << "the name follows the row";
        const std::string how = c.how;
        if (how == "Enter") gui.press(key::Enter);
        if (how == "double click") gui.doubleClick(browse());
        if (how == "OK") gui.click(windowOf(named("PrzyciskZIkona", "OK")));
        if (how == "Anuluj") gui.click(windowOf(named("PrzyciskZIkona", "Anuluj")));
        EXPECT_FALSE(w->alive());
        EXPECT_EQ(send(Value(f), "pobierzDana"), Value(c.value));
        // A single true means one write, made while the window was alive. Closing first would
        // leave false here, and writing twice a second entry.
        EXPECT_EQ(f->windowAlive, how == "Anuluj" ? std::vector<bool>{} : std::vector<bool>{true});
        EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(f));
    }
}

TEST_F(PrzyciskListyTest, TheCommandButtonsCarryTheirShortcutsAndAWindowWithoutFieldOnlyCloses) {
    standard();
    auto b = button();
    // No field was attached with ustawPole, so the later Enter has nowhere to write and must still
    // close the window without failing.
    gui.click(b);
    ASSERT_TRUE(window());
    const Value ok = named("PrzyciskZIkona", "OK"), cancel = named("PrzyciskZIkona", "Anuluj");
    EXPECT_EQ(get(ok, "SkrotKlawiszowy"), Value(key::F2));
    EXPECT_EQ(get(cancel, "SkrotKlawiszowy"), Value(key::Esc));
    // The pair is centred in the width of 780: two buttons of 100 and a gap of 10 take 210, and
    // (780 - 210) / 2 = 285.
    EXPECT_EQ(pairOf(send(ok, "currentPos")), Pair(285, 10));
    EXPECT_EQ(pairOf(send(cancel, "currentPos")), Pair(395, 10));
    EXPECT_EQ(pairOf(send(ok, "currentSize")), Pair(100, 25));
    auto w = window();
    gui.press(key::Enter);
    EXPECT_FALSE(w->alive());
}

}  // namespace
}  // namespace kad
