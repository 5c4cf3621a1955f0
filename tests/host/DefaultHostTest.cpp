// The default host: its boot sets every variable in its stated form under a
// temporary root, its fakes answer by name and record, and its main loop hands
// events on as the library expects and closes down on event 134217732.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "outside/host/DefaultHost.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/host/HostInterface.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// These tests boot the default host under a temporary root and check it in three ways: by
// evaluating expressions, by reading the public variables, and by counting the calls its fakes
// leave in HostCalls. The fixture boots first and clears that record afterwards, so the counts
// start at zero for each test body. The loop tests post their events before calling run(), with
// the one that ends the loop last, since run() works in the test's own thread. The main window
// test stands outside the fixture because it needs its driver before the boot and the boot's own
// calls in the record.
class Host : public ::testing::Test {
protected:
    void SetUp() override {
        DefaultHostOptions o;
        o.root = root_;
        o.dialogMessages = false;
        DefaultHost::boot(o);
        HostCalls::clear();
    }
    void TearDown() override {
        // A handler set during a test or its boot must not stay in force for the next test.
        setMessageHandler(nullptr);
    }
    test::TempFolder folder_{"host"};
    // Initialised from folder_, so it has to stay declared below it: members are initialised in
    // the order of their declaration.
    const fs::path root_ = folder_.path();
};

TEST_F(Host, BootSetsEveryVariableInItsStatedForm) {
    for (const char* name : host::kPublicNames) EXPECT_TRUE(Publics::exists(name)) << name;
    const std::string program = Publics::get("KatalogProgramu").asText();
    // KatalogProgramu has no backslash at its end, while the three folders below do. Paths are
    // joined accordingly: "\\Biblioteki" brings its own backslash further down, "2024\\" is
    // appended to KatalogKorzenia without one.
    EXPECT_NE(program.back(), '\\');
    EXPECT_EQ(toOsPath(program), root_ / "Program");
    for (const char* name : {"KatalogKadmoria", "KatalogKorzenia", "KatalogDanych"}) {
        const std::string folder = Publics::get(name).asText();
        EXPECT_EQ(folder.back(), '\\') << name;
        EXPECT_TRUE(fs::is_directory(toOsPath(folder))) << name;
        EXPECT_TRUE(toOsPath(folder).string().starts_with(root_.string())) << name;
    }
    EXPECT_TRUE(fs::is_directory(toOsPath(program + "\\Biblioteki\\Narzedzia\\v4.0")));
    EXPECT_TRUE(fs::is_directory(toOsPath(Publics::get("KatalogKorzenia").asText() + "2024\\")));
    EXPECT_EQ(Publics::get("MiesiacE").asArray()->size(), 12u);
    EXPECT_EQ(Publics::get("Kwartaly").asArray()->size(), 4u);
    EXPECT_EQ(Publics::get("POLOWY_ROKU").asArray()->size(), 2u);
    EXPECT_EQ(Publics::get("RokKsiegowy").asNumber(), 2024);
    EXPECT_TRUE(evaluate("oFirma:CzyWVAT()").asLogical());
    EXPECT_EQ(evaluate("oUzytkownik:Rola").asText(), "Administrator");
    EXPECT_FALSE(evaluate("oApp:tallivo").asLogical());
    EXPECT_TRUE(Publics::get("XbpBitmapCross").isNumber());
}

TEST_F(Host, TheHostsNamesResolveAndRecordTheirCalls) {
    for (const char* cls : {"Wydruk", "ParametryWydruku", "DrukarkaTabela", "StawkiVAT", "FunkcjeKsiegowe", "EwidencjaVat",
                            "FunkcjeMagazynu", "DochodRocznyObliczenia", "IBAN", "Mikrorachunek", "DaneRoczne",
                            "RejestrKontrahentow", "Kursy", "WyslijMail", "DrukarkaExt", "PlanSkryptowZpl", "Aplikacja",
                            "AktualizatorInternetowy", "EdycjaFirmy", "PoleKEDU", "Kontrahent", "ZmienMiesiac",
                            "PoleKlienta", "OknoEdycjiPaskaNarzedzi", "PlanKlientow", "PlanTowarow",
                            "RaportObrotowSkrocony", "PozycjaStawkiVAT", "PozycjaStawkiVATBezOdliczen"})
        EXPECT_NE(ClassInfo::find(cls), nullptr) << cls;
    // The absence is checked too: a class registered under this name would fail the test.
    EXPECT_EQ(ClassInfo::find("PomocZdalna"), nullptr);
    // An empty list of rows still moves the position once: 500 - 12 = 488. This call is also the
    // one that the DrukujWiersz count below expects.
    EXPECT_EQ(evaluate("DrukarkaTabela():new():DrukujWiersz({}, 0, 500, 12)").asNumber(), 488);
    EXPECT_EQ(evaluate("Kursy():pobierz('EUR', SToD('20240105'))[2]").asText(), "002/A/NBP/2024");
    // A day without a rate gives NIL, not an empty array, so callers have to test the result
    // before indexing it as the line above does.
    EXPECT_TRUE(evaluate("Kursy():pobierz('EUR', SToD('20231231'))").isNil());
    EXPECT_EQ(evaluate("Len(DaneRoczne():dostepneLata())").asNumber(), 2);
    // The third argument is the number of parts wanted: "2.1" has two, so a zero is added to make
    // "2.1.0".
    EXPECT_EQ(evaluate("Aplikacja():normalizujNumerWersji('2.1', NIL, 3)").asText(), "2.1.0");
    EXPECT_EQ(evaluate("Len(Mikrorachunek():generuj('1'))").asNumber(), 26);
    EXPECT_EQ(evaluate("Len(DrukarkaExt():ListPrinters())").asNumber(), 2);
    // The results of these two calls are dropped; they are made for the record that the counts
    // below read.
    evaluate("WybierzTaFirme()");
    evaluate("Wydruk():new('Lista'):Rozpocznij(1, 210, 297, .F.)");
    EXPECT_EQ(HostCalls::count("DrukarkaTabela", "DrukujWiersz"), 1u);
    // A plain function is recorded under an empty owner, a method under its class name. A
    // constructor called through new() appears as "init".
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 1u);
    // Has to be read before the next Wydruk():new(), which would raise the count to 2.
    EXPECT_EQ(HostCalls::count("Wydruk", "init"), 1u);
    EXPECT_EQ(HostCalls::count("Wydruk", "Rozpocznij"), 1u);
    // A printout walks the job while it is active; one pass ends it.
    evaluate("oDruk := Wydruk():new('Lista')");
    EXPECT_TRUE(evaluate("oDruk:Aktywny").toLogical(false));
    evaluate("oDruk:Koniec()");
    EXPECT_FALSE(evaluate("oDruk:Aktywny").toLogical(true));
    // A method the fake does not define is no error: the call goes through and is recorded under
    // the name used.
    evaluate("PlanTowarow():new():nieznanaMetoda(1)");
    EXPECT_EQ(HostCalls::count("PlanTowarow", "nieznanaMetoda"), 1u);
}

// The label printer counts as configured while a printer is saved: the host
// reads it at start-up and again at every WybierzTaFirme, which the printer's
// settings window runs after saving.
TEST_F(Host, TheLabelPrinterFollowsTheSavedPrinterAtEveryCompanyChoice) {
    // The flag is held by the class object, not by an instance, so it would outlive this test; the
    // last line sets it back to false.
    const Value printer = ClassObject("ZplPrinter");
    EXPECT_EQ(get(printer, "skonfigurowana"), Value(false)) << "nothing saved at start-up";
    const fs::path settings = toOsPath(Publics::get("KatalogKadmoria").asText() + "Ustawienia\\Ustawienia.ini");
    // An ofstream creates the file but not its folder.
    fs::create_directories(settings.parent_path());
    // The order matters. The flag starts as false, so the filled entry has to turn it on before
    // the empty one can show that it is turned off again.
    for (const auto& [text, configured] : {std::pair{"[ZPL]\r\nDrukarka=Zebra ZD420\r\n", true},
                                           std::pair{"[ZPL]\r\nDrukarka=\r\n", false}}) {
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before WybierzTaFirme reads it.
        std::ofstream(settings, std::ios::binary) << text;
        evaluate("WybierzTaFirme()");
        EXPECT_EQ(get(printer, "skonfigurowana"), Value(configured)) << text;
    }
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 2u);
    set(printer, "skonfigurowana", Value(false));
}

TEST_F(Host, WyslijMailConfirmsOrCancelsAsScripted) {
    // Scripts a single answer: the first show takes it and confirms, the second finds none and
    // returns false.
    DefaultHost::scriptWyslijMail(true);
    const Value mail = evaluate("WyslijMail():new()");
    // The code block assigns lWyslano by name when it runs, so the variable has to exist until
    // memVarGet has read it.
    PrivateScope scope{{"lWyslano", Value(false)}};
    set(mail, "bOk", evaluate("{|| lWyslano := .T. }"));
    EXPECT_TRUE(send(mail, "show").asLogical());
    EXPECT_TRUE(memVarGet("lWyslano").asLogical());
    EXPECT_FALSE(send(mail, "show").asLogical());  // nothing scripted: cancelled
}

// The main window of a loop test, in GOkno; the keys that reach it go to `keys`.
std::shared_ptr<XbpDialog> loopWindow(std::vector<double>& keys) {
    auto window = std::make_shared<XbpDialog>();
    Args a{Value(Desktop::instance()), Value(), pointValue({0, 0}), sizeValue({640, 480})};
    window->create(a);
    // The block holds a reference to keys, so the caller's vector must live as long as the window
    // can still receive keys.
    window->keyboardSlot = Value(makeBlock([&keys](Args& k) {
        keys.push_back(arg(k, 0).toNumber());
        return Value();
    }));
    Publics::set("GOkno", Value(window));
    return window;
}

TEST_F(Host, TheLoopHandsEventsOnAndCloseDownFollowsTheExitEvent) {
    const GuiGuard hold;  // the test body is the GUI thread
    // Recorders in place of the shortcut, drag-and-drop and window-settings classes.
    const ScopedClass shortcuts(HostFake::build(
        {"SkrotyKlawiszowe", {{"obsluz", [](HostFake*, Args& a) { return Value(arg(a, 0).toNumber() == 27); }}}, {}}));
    // False leaves the event to the rest of the loop. With obsluz answering true for 27 alone, 65
    // is the one key that gets to the window.
    const ScopedClass dragAndDrop(
        HostFake::build({"DragAndDrop", {{"handle", [](HostFake*, Args&) { return Value(false); }}}, {}}));
    const ScopedClass windowSettings(HostFake::build({"UstawieniaOkna", {{"zakoncz", {}}}, {}}));
    GuiDriver driver;
    std::vector<double> keys;
    const auto window = loopWindow(keys);
    PostAppEvent(ev::Keyboard, Value(27), Value(), Value(window));  // taken by a shortcut
    PostAppEvent(ev::Keyboard, Value(65), Value(), Value(window));
    PostAppEvent(host::kExit, Value(), Value(), Value(window));
    DefaultHost::run();
    EXPECT_EQ(keys, std::vector<double>{65});
    EXPECT_EQ(HostCalls::count("SkrotyKlawiszowe", "obsluz"), 2u);
    int keyEvents = 0;  // every event reaches DragAndDrop first, the two keys among them
    // Other events pass through handle as well, so the count picks out keyboard events by the
    // first argument.
    for (const HostCall& c : HostCalls::all())
        if (c.owner == "DragAndDrop" && arg(c.args, 0).toNumber() == ev::Keyboard) ++keyEvents;
    EXPECT_EQ(keyEvents, 2);
    EXPECT_EQ(HostCalls::count("UstawieniaOkna", "zakoncz"), 1u);
    // The local pointer keeps the object alive, so its status can still be read after the loop has
    // closed the window down.
    EXPECT_EQ(window->status(), 0);
}

TEST_F(Host, TheLoopOffersKeysToTheRealShortcutHandler) {
    const GuiGuard hold;  // the test body is the GUI thread
    // No recorder takes this name here, so the test depends on the registered class being found.
    ASSERT_NE(ClassInfo::find("SkrotyKlawiszowe"), nullptr);
    const ScopedClass dragAndDrop(
        HostFake::build({"DragAndDrop", {{"handle", [](HostFake*, Args&) { return Value(false); }}}, {}}));
    const ScopedClass windowSettings(HostFake::build({"UstawieniaOkna", {{"zakoncz", {}}}, {}}));
    GuiDriver driver;
    std::vector<double> keys;
    const auto window = loopWindow(keys);
    PostAppEvent(ev::Keyboard, Value(65648), Value(), Value(window));  // F1: the user manual
    PostAppEvent(ev::Keyboard, Value(97), Value(), Value(window));
    PostAppEvent(host::kExit, Value(), Value(), Value(window));
    DefaultHost::run();
    // 65648 is missing because the shortcut handler took it and opened the manual; 97 means
    // nothing to it and goes on to the window.
    EXPECT_EQ(keys, std::vector<double>{97});
    EXPECT_EQ(HostCalls::count("HostInstrukcja", "show"), 1u);
}

// Boot with the host's main window: created and shown, its menus built once
// while hidden, the help tips started from the GUI thread, and the close box
// with "Yes" ending the loop, destroying the window and writing the layout.
TEST(HostMainWindow, TheHostsMainWindowRunsTheLoopUntilTheExitQuestionIsAnswered) {
    // Declared first and so destroyed last, after the driver and the replaced class.
    test::TempFolder folder("host-main");
    GuiDriver driver;  // before boot: the driver's reset destroys every window
    const ScopedClass windowSettings(HostFake::build({"UstawieniaOkna", {{"zakoncz", {}}}, {}}));
    DefaultHostOptions o;
    o.root = folder.path();
    o.mainWindow = true;
    // Cleared before the boot, unlike in the fixture, because the StworzMenu count below is about
    // a call made during the boot.
    HostCalls::clear();
    DefaultHost::boot(o);
    setMessageHandler(dialogMessageHandler);
    const Value main = Publics::get("GOkno");
    ASSERT_TRUE(isDerivedFrom(main, Value("GlowneOkno")));
    // The window's own class is HostGlowneOkno, derived from GlowneOkno, and its calls are
    // recorded under the derived name.
    EXPECT_EQ(classDescribe(main, 1).toText(), "HostGlowneOkno");
    EXPECT_EQ(send(main, "status"), Value(1));
    EXPECT_TRUE(send(main, "isVisible").toLogical(false));
    EXPECT_EQ(HostCalls::count("HostGlowneOkno", "StworzMenu"), 1u);
    EXPECT_EQ(send(main, "Przelacz"), Value(true));
    EXPECT_TRUE(XbpIsThemeActive()) << "the host switches the theme on";

    const Value tips = DefaultHost::helpTips();
    ASSERT_TRUE(tips.isObject());
    EXPECT_EQ(get(tips, "producerID"), Value(ThreadID()));

    for (const char* title : {"Kontrahenci", "Faktury[1]"}) {
        const Value w = send(ClassObject("OknoNormalne"), "new", get(main, "drawingArea"), main, pointValue({10, 10}),
                             sizeValue({300, 200}), Value(), Value(true), Value(title));
        send(w, "create");
    }
    const Value menu = get(main, "MenuOkno");
    ASSERT_TRUE(menu.isObject());
    // Four items of the host, one separator and the two windows just created: 4 + 1 + 2 = 7. The
    // lookups below rely on these positions.
    ASSERT_EQ(send(menu, "numItems"), Value(7));
    EXPECT_EQ(send(menu, "getItem", Value(5)).asArray()->get(3), Value(4)) << "the separator after the host's items";
    EXPECT_EQ(send(menu, "getItem", Value(6)).asArray()->get(1), Value("Kontrahenci"));
    // The window's title is "Faktury[1]"; the menu shows it without the bracketed part.
    EXPECT_EQ(send(menu, "getItem", Value(7)).asArray()->get(1), Value("Faktury"));

    // Given in advance, because the question comes up inside run(), where the test can no longer
    // step in. 6 is the "Yes" button.
    driver.answerMessageBox(6);
    // No exit event is posted here: closing the window and the answer "Yes" must be enough to make
    // run() return.
    PostAppEvent(ev::Close, Value(), Value(), main);
    DefaultHost::run();
    EXPECT_EQ(send(main, "status"), Value(0));
    EXPECT_EQ(HostCalls::count("UstawieniaOkna", "zakoncz"), 1u);
    EXPECT_TRUE(DefaultHost::helpTips().isNil());
    // There is no fixture to tidy up, so the handler and the variable holding the destroyed window
    // are reset by hand.
    setMessageHandler(nullptr);
    Publics::release("GOkno");
}

}  // namespace
}  // namespace kad
