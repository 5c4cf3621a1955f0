// The drop-down choice fields: the display-scale steps that fit each desktop,
// custom and left-out factors, the definition list read from the core folder
// with its codes, and the month chosen by name.
#include <filesystem>
#include <fstream>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// Sets up what the choice fields read from outside themselves: the desktop size, the scale steps
// kept by the PoleDpiScale class and the public that names the core folder. All three outlive a
// single test, so the destructor puts them back.
class ChoiceFieldsTest : public DatesTest {
protected:
    ChoiceFieldsTest() {
        previousDesktop_ = Screen::desktopSize();
        send(ClassObject("PoleDpiScale"), "initClass");  // the standard steps only, whatever ran before
        // The value is a Windows-style path with a closing backslash. PoleDefinicji finds its
        // lists in the Definicje folder below it, so that folder is made here, before a test
        // writes to it.
        Publics::set("KatalogKadmoria", Value(fromOsPath(folder_.path()) + "\\"));
        fs::create_directories(folder_ / "Definicje");
    }
    ~ChoiceFieldsTest() override {
        Publics::release("KatalogKadmoria");
        // A factor such as 175% stays listed in the class after its field is gone; without this
        // reset it would turn up in the lists of later tests.
        send(ClassObject("PoleDpiScale"), "initClass");
        Screen::setDesktopSize(previousDesktop_);
    }
    // The desktop size has to be set before the field is made, because the field picks its steps
    // by it.
    Value scaleField(Size desktop, Value pos = pair(20, 200), Value size = pair(150, 20)) {
        Screen::setDesktopSize(desktop);
        const Value f = send(ClassObject("PoleDpiScale"), "new", area, pos, size);
        send(f, "create");
        return f;
    }
    static Texts items(const Value& f) { return std::dynamic_pointer_cast<XbpComboBox>(win(f))->items(); }
    void definitions(const std::string& name, const std::string& utf8) {
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // flushed and closed by the end of the statement and can be read at once.
        std::ofstream(folder_ / "Definicje" / (name + ".xml"), std::ios::binary) << utf8;
    }
    Value definitionField(const char* name) {
        const Value f = send(ClassObject("PoleDefinicji"), "new", area, pair(20, 100), pair(200, 120));
        send(f, "create", Value(), Value(name));
        return f;
    }

    test::TempFolder folder_{"definicje"};

private:
    Size previousDesktop_;
};

TEST_F(ChoiceFieldsTest, TheScaleStepsThatFitTheDesktop) {
    const Texts all = {"Normalne 100%", "Średnie 125%"_cp, "Większe 150%"_cp, "Duże 200%"_cp, "Bardzo duże 250%"_cp,
                       "Olbrzymie 300%"};
    // The steps that fit are a prefix of the full list, so a count is enough for each case: 1920 x
    // 1080 takes the first three, up to 150%.
    const struct {
        Size desktop;
        std::size_t listed;
    } cases[] = {{{800, 600}, 1}, {{1920, 1080}, 3}, {{2560, 1440}, 4}, {{3840, 2160}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.w) + "x" + std::to_string(c.desktop.h));
        const Value f = scaleField(c.desktop);
        EXPECT_EQ(items(f), Texts(all.begin(), all.begin() + static_cast<long>(c.listed)));
        send(f, "destroy");
    }
    const Value pos = pair(20, 200), size = pair(150, 20);
    const Value f = scaleField({1920, 1080}, pos, size);
    EXPECT_EQ(pairOf(pos), Pair(20, 200)) << "init leaves the caller's arrays alone";
    EXPECT_EQ(pairOf(size), Pair(150, 20));
    EXPECT_EQ(send(f, "pobierzDana"), Value(DpiScale::SystemScale())) << "nothing chosen";
    send(f, "ustawDana", Value(1.25), Value(false));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("Średnie 125%"_cp));
    EXPECT_EQ(send(f, "pobierzDana"), Value(1.25));
    send(f, "ustawDana", Value(0));
    EXPECT_EQ(send(f, "pobierzDana"), Value(1.25)) << "0 changes nothing";
}

TEST_F(ChoiceFieldsTest, CustomAndLeftOutFactorsAreListedAndChosen) {
    const Value f = scaleField({1920, 1080});
    // No standard step matches 1.75, so an entry is made from the factor, 1.75 * 100 = 175%, and
    // added at the end of the list.
    send(f, "ustawDana", Value(1.75));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("Niestandardowe 175%"));
    EXPECT_EQ(send(f, "pobierzDana"), Value(1.75));
    EXPECT_EQ(items(f).back(), "Niestandardowe 175%");

    // A stored step this desktop left out is listed and read back, not replaced by the system scale.
    send(f, "ustawDana", Value(2.0));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("Duże 200%"_cp));
    EXPECT_EQ(send(f, "pobierzDana"), Value(2.0));

    // 1400 x 1050 is just large enough for the 150% step; one pixel less in width gives one entry
    // fewer. Of the two factors set above, 1.75 stays in the class for new fields, while 2.0 does
    // not reach this list.
    const Value later = scaleField({1400, 1050});
    EXPECT_EQ(items(later), (Texts{"Normalne 100%", "Średnie 125%"_cp, "Większe 150%"_cp, "Niestandardowe 175%"}))
        << "the custom entry stays for the run";
    const Value small = scaleField({1399, 1050});
    EXPECT_EQ(items(small).size(), 3u);

    send(later, "ustawDana", Value(1.75));
    EXPECT_EQ(items(later).size(), 4u) << "found, not added again";
    // Disabling makes the field answer with the system scale in place of the 1.75 just chosen, and
    // a 0 set afterwards leaves that as it is.
    send(later, "disable");
    EXPECT_EQ(send(later, "pobierzDana"), Value(DpiScale::SystemScale()));
    send(later, "ustawDana", Value(0));
    EXPECT_EQ(send(later, "pobierzDana"), Value(DpiScale::SystemScale())) << "disabled, it keeps showing it";
}

TEST_F(ChoiceFieldsTest, DefinitionCodesOfTheFilesLength) {
    // The list states a code length of 2. Between the two entries stands an `uwaga` node with a
    // code of its own, to show that just the `element` nodes become items.
    definitions("Rodzaje", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista długośćKodu=\"2\">\n"
                           "  <element kod=\"01\">Sprzedaż</element>\n  <uwaga kod=\"XX\">pominięta</uwaga>\n"
                           "  <element kod=\"02\">Zakup</element>\n</lista>\n");
    const Value f = definitionField("Rodzaje");
    EXPECT_EQ(items(f), (Texts{"01 - Sprzedaż"_cp, "02 - Zakup"}));
    EXPECT_EQ(send(f, "PobierzDana"), Value(""));
    // The counter is shared because the block keeps its own copy of the pointer while the test
    // reads the same number.
    auto selected = std::make_shared<int>(0);
    set(f, "itemSelected", block([selected](Args&) { ++*selected; }));
    // The order matters, as each case starts from the choice the one before left. "02X" is cut to
    // the list's two characters and finds "02"; "2" and the empty code match nothing, so the "02"
    // chosen just before them stays.
    const struct {
        const char* code;
        const char* read;
    } cases[] = {{"02X", "02"}, {"01", "01"}, {"02", "02"}, {"2", "02"}, {"", "02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        send(f, "UstawDana", Value(c.code));
        EXPECT_EQ(get(f, "PobierzDana"), Value(c.read));
    }
    EXPECT_EQ(*selected, 0) << "chosen through the combo box itself";

    // With no length given, codes are compared over zero characters, so "A" matches both items.
    // The last match wins, which selects "B - Drugi", and the code read back is cut to nothing as
    // well.
    definitions("BezDlugosci", "<lista><element kod=\"A\">Pierwszy</element><element kod=\"B\">Drugi</element></lista>");
    const Value bare = definitionField("BezDlugosci");
    send(bare, "UstawDana", Value("A"));
    EXPECT_EQ(send(bare, "pobierzZawartosc"), Value("B - Drugi")) << "the empty code matches every item";
    EXPECT_EQ(send(bare, "PobierzDana"), Value(""));

    // Boxes are counted before and after, so ones shown earlier don't matter. A list whose file
    // does not exist gives an empty field without a message.
    const std::size_t before = boxes().size();
    const Value missing = definitionField("Brak");
    EXPECT_TRUE(items(missing).empty());
    EXPECT_EQ(send(missing, "PobierzDana"), Value(""));
    EXPECT_EQ(boxes().size(), before) << "no message";
}

TEST_F(ChoiceFieldsTest, TheMonthByName) {
    const Value pos = pair(20, 200), size = pair(100, 20);
    const Value f = send(ClassObject("PoleWyboruMiesiaca"), "new", area, pos, size);
    // "new" changes the caller's arrays in place to make room for the list: the height grows by
    // 250 and y drops by 250. The top edge stays at 200 + 20 = -50 + 270 = 220.
    EXPECT_EQ(pairOf(pos), Pair(20, -50));
    EXPECT_EQ(pairOf(size), Pair(100, 270));
    send(f, "create");
    EXPECT_EQ(items(f).size(), 12u);
    EXPECT_EQ(send(f, "pobierzDana"), Value(0));
    send(f, "ustawDana", Value(3));
    EXPECT_EQ(send(f, "pobierzDana"), Value(3));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("Marzec"));
    // A name is accepted as well as a number, and the spaces around it are ignored; October reads
    // back as 10.
    send(f, "ustawDana", Value(" Październik "_cp));
    EXPECT_EQ(send(f, "pobierzDana"), Value(10));

    // A position of three elements is left alone, so its y is still 200 after "new".
    const Value three = Value(makeArray({Value(20), Value(200), Value(0)}));
    send(ClassObject("PoleWyboruMiesiaca"), "new", area, three, pair(100, 20));
    EXPECT_EQ(three.asArray()->get(2), Value(200)) << "only a pair is moved";
}

}  // namespace
}  // namespace kad
