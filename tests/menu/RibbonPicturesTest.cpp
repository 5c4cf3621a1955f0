// The ribbon as a host builds it, looked at: two tabs, a compacted section and
// a disabled button, painted to PNG at 96 and 144 dpi; and a ribbon built
// wholly by macro text, worked by clicks and a compacted menu.
#include <gtest/gtest.h>

#include "platform/gui/Screen.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/menu/RibbonFixture.h"
#include "tests/support/Snapshots.h"

namespace kad::test {
namespace {

// Paints a two-tab ribbon in a scalable main window and compares it with stored pictures, once for
// each dpi given as the parameter. The base fixture sets the screen first, then real text metrics
// replace the fixed ones, and mainWindow() swaps the plain dialog for a scalable one whose panel
// becomes the ribbon's parent. A test builds the whole tree, creates it, lays it out and runs the
// GUI until idle before anything is painted for comparison. The second fixture drives the same
// classes purely through macro text, with public variables as the link between that text and the
// C++ checks.
class RibbonPicturesTest : public RibbonFixture, public ::testing::WithParamInterface<int> {
protected:
    RibbonPicturesTest() : RibbonFixture(GetParam()) {
        // Labels as wide as they are painted.
        Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    }
    // The metrics belong to the whole screen, so they are put back for the tests that follow.
    ~RibbonPicturesTest() override { Screen::setTextMetrics(fixed); }

    // A scalable main window of 500 x 260 logical pixels with a panel across its top for the ribbon.
    void mainWindow() {
        // The base fixture's dialog does not scale, so it gives way to this one, also under the
        // name GOkno.
        window->destroy();
        main = std::make_shared<XbpDialogScalable>();
        main->border = 9;
        main->title = "Kadmoria";
        // Position, then outer size: the 16 and 39 are what the frame adds to the 500 x 260
        // inside.
        Args a{Value(), Value(), pair(100, 100), pair(500 + 16, 260 + 39)};
        main->init(a);
        main->create();
        Publics::set("GOkno", Value(main));
        auto panel = std::make_shared<XbpStaticScalable>();
        Args in{objectValue(main->area()), Value(), pair(0, 100), pair(500, 110)};
        panel->init(in);
        panel->create();
        holder = Value(panel);
    }

    // Initialised before the constructor's body installs the new metrics, so it holds the ones to
    // restore.
    std::shared_ptr<const TextMetrics> fixed = Screen::textMetrics();
    std::shared_ptr<XbpDialogScalable> main;
    Value holder;
};

TEST_P(RibbonPicturesTest, TwoTabsWithACompactedSectionAndADisabledButton) {
    const int dpi = GetParam();
    mainWindow();
    // The 10 x 10 is deliberately unlike the result: layout must stretch the ribbon to the panel's
    // width and its own height, 500 x 100 at 96 dpi and 750 x 150 at 144.
    const Value ribbon = send(ClassObject("Ribbon"), "new", holder, Value(), pair(0, 0), pair(10, 10));
    const Value start = newTab(ribbon);
    const Value view = newTab(ribbon);

    const Value documents = newSection(start, "Dokumenty");
    const Value add = newButton(documents, "Nowy");
    const Value save = newButton(documents, "Zapisz", Value(ribbon::kOther), Value(ribbon::kDisabled));
    const Value print = newButton(documents, "Drukuj");
    bool saveAllowed = false;
    set(save, "canActivate", answering(saveAllowed));
    Calls ran;
    set(add, "activate", counting(ran));
    send(print, "addOption", Value("Podgląd"_cp), counting(ran));
    send(print, "addOption", Value(""), Value());
    send(print, "addOption", Value("Drukarka"), counting(ran));

    // This section and the next may fold when room runs out; "Dokumenty" is not compactable and
    // must stay open.
    const Value partners = newSection(start, "Kontrahenci", true);
    for (const std::string& name : {std::string("Dodaj"), std::string("Edytuj"), "Usuń"_cp})
        set(newButton(partners, name), "activate", counting(ran));
    const Value reports = newSection(start, "Raporty", true);
    for (const char* name : {"Dzienny", "Roczny"}) set(newButton(reports, name, Value(ribbon::kOther)), "activate", counting(ran));

    const Value look = newSection(view, "Widok");
    set(newButton(look, "Powiększ"_cp), "activate", counting(ran));
    set(look, "bitmap", send(ClassObject("Ribbon"), "createBitmap", Value(GraMakeRGBColor(225, 235, 250))));

    send(ribbon, "create");
    send(ribbon, "layout");
    send(ribbon, "layout");
    send(view, "hide");  // the host shows one tab at a time
    // No evaluate is sent here: the first paint asks canActivate, which is what puts the disabled
    // picture on "Zapisz".
    gui.runUntilIdle();

    EXPECT_FALSE(get(documents, "isCompacted").toLogical(true));
    EXPECT_TRUE(get(reports, "isCompacted").toLogical(false));
    EXPECT_FALSE(win(as<RibbonButton>(save)->oButton)->isVisible());
    EXPECT_TRUE(win(as<RibbonButton>(save)->oButtonDisabled)->isVisible());
    EXPECT_EQ(sizeOfPart(ribbon), (Size{500 * dpi / 96, 100 * dpi / 96}));
    // 32 pixels at 96 dpi become 32 * 144 / 96 = 48 at 144.
    EXPECT_EQ(sizeOfPart(as<RibbonButton>(add)->oButton), (Size{32 * dpi / 96, 32 * dpi / 96}))
        << "the picture at its own device size";
    pictures::expectPainted(main, "ribbon-" + std::to_string(dpi));

    // Both tabs were created and laid out together, so changing tabs takes just hide and show,
    // then a paint before the picture is taken.
    send(start, "hide");
    send(view, "show");
    gui.runUntilIdle();
    pictures::expectPainted(main, "ribbon-second-tab-" + std::to_string(dpi));
}

INSTANTIATE_TEST_SUITE_P(Dpi, RibbonPicturesTest, ::testing::Values(96, 144));

class RibbonByMacroTest : public RibbonFixture {
protected:
    // For statements whose result does not matter; the checks call evaluate directly to read an
    // answer.
    static void run(const std::string& text) { evaluate(text); }
};

TEST_F(RibbonByMacroTest, TheHostBuildsAndWorksARibbonByMacroText) {
    // Macro text finds these objects by their public names. The array collects the name of each
    // action as it runs, so it keeps the order as well as the count.
    Publics::set("oRodzic", area());
    Publics::set("Uruchomione", Value(makeArray()));
    for (const char* name : {"oWstazka", "oKarta", "oSekcja", "oZapisz", "oEksport"}) Publics::set(name, Value());
    run("oWstazka := Ribbon():new(oRodzic, NIL, {0, 150}, {1000, 100})");
    run("oKarta := RibbonTab():new(oWstazka)");
    run("oSekcja := RibbonSection():new(oKarta)");
    run("oSekcja:name := 'Dok'");
    run("oSekcja:compactable := .T.");
    run("oZapisz := RibbonButton():new(oSekcja)");
    run("oZapisz:name := 'Zapisz'");
    run("oZapisz:image := 9");
    run("oZapisz:activate := {|| AAdd(Uruchomione, 'Zapisz')}");
    run("oEksport := RibbonButton():new(oSekcja)");
    run("oEksport:name := 'Eksport'");
    run("oEksport:image := 9");
    // Two options make a click open a menu; a single one would run at once.
    run("oEksport:addOption('CSV', {|| AAdd(Uruchomione, 'CSV')})");
    run("oEksport:addOption('XML', {|| AAdd(Uruchomione, 'XML')})");
    run("oWstazka:create()");
    run("oWstazka:layout()");
    gui.runUntilIdle();

    const Value save = Publics::get("oZapisz");
    gui.click(win(as<RibbonButton>(save)->oButton));
    // Queued ahead of the click that opens the menu; the second entry is "XML".
    gui.answerMenu(2);
    gui.click(win(as<RibbonButton>(Publics::get("oEksport"))->oCaption));
    EXPECT_TRUE(evaluate("ValType(oZapisz:activate) == 'B' .AND. Len(oEksport:options) == 2").toLogical(false));

    // Narrow: the section folds, and its compacted menu offers both buttons.
    run("oRodzic:setSize({100, 300})");
    // The ribbon takes up its parent's new width when it is laid out again, and at 100 the section
    // no longer fits.
    run("oWstazka:layout()");
    EXPECT_TRUE(evaluate("oSekcja:isCompacted").toLogical(false));
    gui.runUntilIdle();
    // Arrays count from 1 here, so this is the section's first compacted part, the button standing
    // in for the folded ones.
    const Value compacted = as<RibbonSection>(Publics::get("oSekcja"))->aCompactedParts.asArray()->get(1);
    gui.answerMenu(1);
    gui.click(win(as<RibbonButton>(compacted)->oButton));
    ASSERT_EQ(gui.script().menus().size(), 2u);
    // The first menu was that of "Eksport" itself. In this one "Zapisz" appears under its own
    // name, while "Eksport" is replaced by its two options.
    EXPECT_EQ(gui.script().menus()[1].items, (std::vector<std::string>{"Zapisz", "CSV", "XML"}));

    std::vector<std::string> ranNames;
    const Value ran = Publics::get("Uruchomione");
    for (const Value& v : ran.asArray()->items()) ranNames.push_back(v.toText());
    // One entry for each click: the open "Zapisz", the second option of "Eksport", then the first
    // line of the compacted menu.
    EXPECT_EQ(ranNames, (std::vector<std::string>{"Zapisz", "XML", "Zapisz"}));
    // Publics outlast the test, so all seven names are given up.
    for (const char* name : {"oRodzic", "Uruchomione", "oWstazka", "oKarta", "oSekcja", "oZapisz", "oEksport"})
        Publics::release(name);
}

}  // namespace
}  // namespace kad::test
