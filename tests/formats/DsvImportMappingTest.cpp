// The column-mapping dialog "Mapowanie danych" and its helpers: the names
// compared in normalized form, the rows it builds (ignored fields left out),
// the starting choice from the remembered map and the candidates, and what OK
// saves and returns, refuses, or leaves open; Anuluj returns an empty map; a
// resize keeps the margins.

#include <gtest/gtest.h>

#include "controls/Panel.h"
#include "formats/DsvFile.h"
#include "formats/DsvImport.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Block.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"
#include "tests/formats/ImportStandIns.h"
#include "windows/OknoModalne.h"

namespace kad::formatstest {
namespace {

using importtest::lists;
using importtest::text;

// Each case is one rule: an example goes only when a blank stands before its "<", so "Cena<netto>"
// keeps its brackets, while dots, underscores and parentheses stay. In "#Ąę ćŁń-óśżź" the hash,
// the blank and the dash drop out and nine plain capitals remain.
TEST(ImportMapHelpers, NormalizeTakesOffExamplesCaseBlanksDashesHashesAndDiacritics) {
    const struct {
        const char* text;
        const char* form;
    } cases[] = {{"Nr dok. <FV 1/2021>", "NRDOK."}, {"NR-DOK.", "NRDOK."},       {"nr dok.", "NRDOK."},
                 {"Miejscowość", "MIEJSCOWOSC"},   {"#Ąę ćŁń-óśżź", "AECLNOSZZ"}, {"kod_2 (a)", "KOD_2(A)"},
                 {"Cena<netto>", "CENA<NETTO>"}};
    // The literals are UTF-8 but normalize works on CP852 text, so without the conversion the
    // Polish letters would not be recognized.
    for (const auto& c : cases) EXPECT_EQ(DsvImport::normalize(convert(c.text, CodePage::Utf8, CodePage::Cp852)), c.form) << c.text;
}

// RemoveValueFrom cuts at the first "<" and drops the blank before it, so "Cena<netto> <5>" gives
// "Cena" and the entry for no value gives an empty name.
TEST(ImportMapHelpers, ColumnNamesAndExpressionSources) {
    EXPECT_EQ(DsvImport::RemoveValueFrom("<Brak wartości>"_cp), "");
    EXPECT_EQ(DsvImport::RemoveValueFrom("Nr dok. <FV 1/2021>"), "Nr dok.");
    EXPECT_EQ(DsvImport::RemoveValueFrom("Nazwa"), "Nazwa");
    EXPECT_EQ(send(ClassObject("DsvImport"), "RemoveValueFrom", "Cena<netto> <5>").asText(), "Cena");
    EXPECT_TRUE(DsvImport::isExpression("&(\"Kwota * 2\")"));
    // Both the opening &(" and the closing ") are needed; here the parenthesis at the end is
    // missing.
    EXPECT_FALSE(DsvImport::isExpression("&(\"Kwota * 2\""));
    EXPECT_FALSE(DsvImport::isExpression("Kwota"));
    // Only the outer wrapper comes off; quotes inside the expression stay as they are.
    EXPECT_EQ(DsvImport::extractExpression("&(\"a = \"b\"\")"), "a = \"b\"");
}

// Three rules meet here: two leading underscores, the names init puts on the list, compared
// without case, and a block that is given the name. The block sees the name's own case, so
// "POLE_x" passes its "_X" test unharmed, and one underscore as in "_ID" is not enough.
TEST(ImportMapHelpers, IgnoredFields) {
    DsvImport d;
    d.init();
    d.addIgnore(Value(makeBlock([](Args& a) { return Value(arg(a, 0).toText().ends_with("_X")); })));
    for (const char* name : {"__ID", "wst_data", "WST_DATA", "Zmi_Uzytk", "POLE_X"}) EXPECT_TRUE(d.isIgnored(name)) << name;
    for (const char* name : {"_ID", "POLE_x", "NAZWA"}) EXPECT_FALSE(d.isIgnored(name)) << name;
}

// map runs the dialog modally and returns only when it closes. Tests therefore queue their steps
// with gui.onIdle before calling map, one step for each time the GUI comes to rest, and the last
// step must close the dialog.
class MappingDialog : public FormatsTest {
protected:
    // The mapping file lives under the directory named by KatalogKadmoria, so Ustawienia has to
    // exist before a test remembers or saves a map. The table name becomes the section, [FAKTURY].
    void SetUp() override {
        FormatsTest::SetUp();
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        fs::create_directories(path("Kadmor/Ustawienia"));
        imp_ = std::make_shared<DsvImport>();
        imp_->init();
        imp_->toTable("FAKTURY");
    }
    void TearDown() override {
        Publics::set("KatalogKadmoria", Value());
        FormatsTest::TearDown();
    }
    // Sets the structure directly, in the form name, type, length, decimals, so that no table has
    // to be opened.
    void fields(std::initializer_list<const char*> names) {
        auto rows = makeArray();
        for (const char* n : names) rows->add(Value(makeArray({Value(n), Value("C"), Value(10), Value(0)})));
        imp_->aStruct = Value(rows);
    }
    // The separator is set before load, which splits the lines by it. A failed load is reported
    // here but the reader is still returned.
    std::shared_ptr<DsvFile> reader(std::string_view text) {
        auto r = std::make_shared<DsvFile>();
        r->separator = ";";
        EXPECT_TRUE(r->load(file("dane.csv", text)));
        return r;
    }
    std::string maps() const { return readOs(path("Kadmor/Ustawienia/Mapowanie.ini")); }
    // The file is kept in the ANSI code page, so text with Polish letters is converted on writing
    // and expected values need ansi() too.
    void remember(std::string_view utf8) const { writeOs(path("Kadmor/Ustawienia/Mapowanie.ini"), ansi(utf8)); }

    // Null when the current application window is not an OknoModalne.
    static std::shared_ptr<OknoModalne> dialog() {
        return std::dynamic_pointer_cast<OknoModalne>(FocusManager::appWindow().asObject());
    }
    void click(const char* caption) { gui.click(gui.find(dialog(), "PrzyciskZIkona", caption)); }
    // The choice list and the column list of row n.
    static PoleZwijane& choice(std::size_t n) { return *lists().at(2 * n - 2); }
    // Rows count from 1 but lists() from 0: row 3 has its choice list at index 4 and its column
    // list at index 5.
    static PoleZwijane& columns(std::size_t n) { return *lists().at(2 * n - 1); }
    static Value expression(std::size_t n) { return choice(n).cargo.asArray()->get(2); }
    static std::shared_ptr<Panel> panelOf(PoleZwijane& list) {
        return std::dynamic_pointer_cast<Panel>(list.parentPart());
    }
    static double nth(const Value& pair, std::size_t i) { return pair.asArray()->get(i).toNumber(); }
    // Flattens each map entry to "field=source": its first element is the structure row, whose
    // first element is the name, and its second is the source text.
    static std::vector<std::string> sources(const ArrayRef& map) {
        std::vector<std::string> out;
        for (const Value& e : map->items())
            out.push_back(e.asArray()->get(1).asArray()->get(1).asText() + "=" + e.asArray()->get(2).asText());
        return out;
    }

    GuiDriver gui;
    importtest::ImportStandIns standIns;
    std::shared_ptr<DsvImport> imp_;
};

TEST_F(MappingDialog, TheStartingChoiceComesFromTheRememberedMapAndTheCandidates) {
    // Eight fields but five rows: "__ID" falls to the underscores, "wst_data" to the built-in list
    // and "POLE_X" to the block added next.
    fields({"NUMER", "__ID", "KWOTA", "wst_data", "OPIS", "MIASTO", "POLE_X", "BEZ"});
    imp_->addIgnore(Value(makeBlock([](Args& a) { return Value(arg(a, 0).toText().ends_with("_X")); })));
    // An empty candidate list leaves the choice for NUMER and KWOTA to the remembered map alone.
    // BEZ gets no entry at all, which is why its remembered column is not taken up below.
    imp_->addDefault("NUMER", makeArray(), Value());
    imp_->addDefault("KWOTA", makeArray(), Value());
    imp_->addDefault("OPIS", makeArray({Value("opis"), Value("Opis2")}), Value());
    imp_->addDefault("MIASTO", makeArray({Value("miejscowość"_cp)}), Value());
    remember("[FAKTURY]\r\nNUMER=Nr dok.\r\nKWOTA=&(\"Kwota * 2\")\r\nBEZ=Opis\r\n\r\n");
    // The fourth heading is empty and gets no entry in the column lists, so seven columns give six
    // names after "<Brak wartości>".
    const auto dsv = reader(ansi("Nr dok.;NR-DOK.;Kwota;;Opis;Opis2;Miejscowość\nFV 1/2021;x;10;e;o1;o2;Łódź\n"));
    ArrayRef result;
    gui.onIdle([&] {
        ASSERT_EQ(lists().size(), 10u);  // five rows: NUMER, KWOTA, OPIS, MIASTO, BEZ
        EXPECT_EQ(choice(1).items(), (std::vector<std::string>{"Brak", "Kolumna", "Wyrażenie"_cp}));
        EXPECT_EQ(columns(1).items(),
                  (std::vector<std::string>{"<Brak wartości>"_cp, "Nr dok. <FV 1/2021>", "NR-DOK. <x>", "Kwota <10>",
                                            "Opis <o1>", "Opis2 <o2>", "Miejscowość <Łódź>"_cp}));
        EXPECT_EQ(text(choice(1)), "Kolumna");
        EXPECT_EQ(text(columns(1)), "Nr dok. <FV 1/2021>");  // the first of two with the form NRDOK.
        EXPECT_TRUE(columns(1).isVisible());
        EXPECT_EQ(text(choice(2)), "Wyrażenie"_cp);
        EXPECT_EQ(AllTrim(send(expression(2), "PobierzDana").asText()), "Kwota * 2");
        EXPECT_FALSE(columns(2).isVisible());
        EXPECT_EQ(text(columns(3)), "Opis2 <o2>");  // of two matching candidates, the later column
        EXPECT_EQ(text(columns(4)), "Miejscowość <Łódź>"_cp);
        EXPECT_EQ(text(choice(5)), "Brak");  // remembered, but no default entry
        EXPECT_FALSE(columns(5).isVisible());
        // The panel's content reaches to the first row's lists and 10 above them.
        EXPECT_EQ(nth(panelOf(choice(1))->currentSize(), 2), 4 * 30 + 10 + 20 + 10);
        click("OK");
    });
    result = imp_->map(dsv);
    // A field left on "Brak" still has its entry, with an empty source.
    EXPECT_EQ(sources(result), (std::vector<std::string>{"NUMER=Nr dok.", "KWOTA=&(\"Kwota * 2\")", "OPIS=Opis2",
                                                         "MIASTO=Miejscowość"_cp, "BEZ="}));
    EXPECT_EQ(result->get(1).asArray()->get(1), imp_->aStruct.asArray()->get(1));  // the structure row itself
    // OK writes the section anew from the rows on screen, so the remembered BEZ=Opis becomes an
    // empty value.
    EXPECT_EQ(maps(), ansi("[FAKTURY]\r\nNUMER=Nr dok.\r\nKWOTA=&(\"Kwota * 2\")\r\nOPIS=Opis2\r\n"
                           "MIASTO=Miejscowość\r\nBEZ=\r\n\r\n"));
    // The candidates stay normalized in the defaults, the description added.
    EXPECT_EQ(texts(imp_->aDefaults->get(3).asArray()->get(2)), (std::vector<std::string>{"OPIS", "OPIS2", "OPIS"}));
}

TEST_F(MappingDialog, OkRefusesAnEmptyExpressionAndAnulujReturnsNothing) {
    fields({"A", "B", "C"});
    const auto dsv = reader("Kod;Cena<netto>\n1;2\n");
    gui.onIdle([&] {
        choice(1).ustawDana(Value("Wyrażenie"_cp), Value());
        EXPECT_TRUE(send(expression(1), "isVisible").asLogical());
        // Blanks alone count as an empty expression.
        send(expression(1), "UstawDana", "   ");
        click("OK");
    });
    // The refused OK has left map running, so a second step is needed to look at the message and
    // close the dialog.
    gui.onIdle([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Brak wartości dla A"_cp);
        EXPECT_NE(dialog(), nullptr) << "the dialog stays open";
        click("Anuluj");
    });
    EXPECT_TRUE(imp_->map(dsv)->empty());
    EXPECT_FALSE(fs::exists(path("Kadmor/Ustawienia/Mapowanie.ini")));

    gui.onIdle([&] {
        choice(1).ustawDana(Value("Kolumna"), Value());
        // A number selects by position; the first entry stands for no value, so A gets an empty
        // source just like C, which stays on "Brak".
        columns(1).ustawDana(Value(1), Value());  // "<Brak wartości>"
        choice(2).ustawDana(Value("Kolumna"), Value());
        columns(2).ustawDana(Value("Cena<netto> <2>"), Value());
        click("OK");
    });
    EXPECT_EQ(sources(imp_->map(dsv)), (std::vector<std::string>{"A=", "B=Cena", "C="}));
    EXPECT_EQ(maps(), "[FAKTURY]\r\nA=\r\nB=Cena\r\nC=\r\n\r\n");
}

// With no rows to save, OK still rewrites the section and drops the old WST_DATA line. The dialog
// has to be closed by a key afterwards, or map would not return.
TEST_F(MappingDialog, WithEveryFieldIgnoredOkSavesAnEmptyMapAndStaysOpen) {
    fields({"WST_DATA", "__ID"});
    remember("[FAKTURY]\r\nWST_DATA=Data\r\n\r\n");
    const auto dsv = reader("Data\n1\n");
    gui.onIdle([&] {
        EXPECT_TRUE(lists().empty());
        click("OK");
    });
    gui.onIdle([&] {
        EXPECT_NE(dialog(), nullptr);
        EXPECT_EQ(maps(), "[FAKTURY]\r\n\r\n");
        gui.press(27);
    });
    EXPECT_TRUE(imp_->map(dsv)->empty());
}

TEST_F(MappingDialog, AResizeKeepsThePanelsMarginsAndTheButtonsCentred) {
    fields({"A"});
    const auto dsv = reader("Kod\n1\n");
    gui.onIdle([&] {
        const auto okno = dialog();
        send(Value(okno), "setSize", Value(makeArray({Value(1000), Value(700)})));
        // The margins are measured against the drawing area, since the 1000 by 700 set above
        // includes the frame.
        const Value area = send(Value(okno), "drawingAreaCurrentSize");
        const double w = area.asArray()->get(1).toNumber(), h = area.asArray()->get(2).toNumber();
        const Value visible = panelOf(choice(1))->oContainer;  // the panel's visible area
        EXPECT_EQ(nth(send(visible, "currentPos"), 1), 10);
        EXPECT_EQ(nth(send(visible, "currentPos"), 2), 45);
        // 10 on the left and 10 on the right make 20; 45 below for the buttons and 10 above make
        // 55.
        EXPECT_NEAR(nth(send(visible, "currentSize"), 1), w - 20, 1);
        EXPECT_NEAR(nth(send(visible, "currentSize"), 2), h - 55, 1);
        const Value ok = send(Value(gui.find(okno, "PrzyciskZIkona", "OK")), "currentPos");
        const Value cancel = send(Value(gui.find(okno, "PrzyciskZIkona", "Anuluj")), "currentPos");
        // The two buttons together span 210 and the second starts 110 after the first. With w =
        // 990 they stand at 390 and 500; an odd w gives a half, hence the tolerance of 1.
        EXPECT_NEAR(ok.asArray()->get(1).toNumber(), (w - 210) / 2, 1);
        EXPECT_NEAR(cancel.asArray()->get(1).toNumber(), (w - 210) / 2 + 110, 1);
        EXPECT_EQ(ok.asArray()->get(2).toNumber(), 10);
        click("Anuluj");
    });
    EXPECT_TRUE(imp_->map(dsv)->empty());
}

}  // namespace
}  // namespace kad::formatstest
