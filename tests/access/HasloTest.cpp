// Haslo driven the way a user does it: the entries of pobierzHaslo, the modal
// prompt, the window that takes a new password twice, the prompt inside the
// host's loading window (Esc and Alt+F4 end the program), UNZIP asking the
// real prompt, the level choice with the drive-encryption button and the
// settings flow. KAD_SNAPSHOT_DIR keeps the pictures of the windows.
#include "platform/gui/GuiLock.h"
#include "tests/access/AccessFixture.h"

#include <cstdlib>
#include <fstream>

#include "access/Haslo.h"
#include "access/PoziomZabezpieczen.h"
#include "core/Zip.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/os/ProgramMap.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/Snapshots.h"
#include "platform/gui/Keys.h"

namespace kad::accesstest {
namespace {

using P = PoziomZabezpieczen;

// Plays a user at the password windows of Haslo and checks what the calls return and leave behind.
// A prompt blocks until it is answered, so the steps are queued with gui.onIdle before the call
// and run in that order while the prompt waits for input. What the program says or asks of its
// host is recorded: messages in the base fixture, exit codes in quits, host functions in HostCalls
// and refused programs in ProgramMap. The protection level and password are class variables of
// PoziomZabezpieczen, reset around each test.
std::shared_ptr<XbpWindow> part(const Value& v) { return std::dynamic_pointer_cast<XbpWindow>(v.asObject()); }

class HasloTest : public AccessTest {
protected:
    // As a member it takes the model lock before SetUp and keeps it until after TearDown. Being
    // declared first, it also outlives gui.
    GuiGuard hold;  // the test body is the GUI thread
    // The host calls, the refusals and the class variables of P outlive a single test, so they are
    // emptied here and the counts below start at zero. The quit handler just notes the code, which
    // lets a call that would end the program return to the test.
    void SetUp() override {
        AccessTest::SetUp();
        P::staticClass().runInitClass();
        HostCalls::clear();
        ProgramMap::clearRefusals();
        setQuitHandler([this](int code) { quits.push_back(code); });
    }
    // The handler captures this fixture and must be taken out before the object is gone. Running
    // the class initialiser again keeps a level or password set by one test from reaching the
    // next.
    void TearDown() override {
        setQuitHandler(nullptr);
        P::staticClass().runInitClass();
        AccessTest::TearDown();
    }

    // The window that holds the focus now (the prompt being shown).
    std::shared_ptr<XbpWindow> window(const char* cls = "OknoModalne") const {
        // Finds the window by climbing from the focused part, so it works just while a prompt is
        // on screen, that is, inside a queued step.
        return part(XbpClosest(Value(ObjectRef(gui.focused())), Value(cls)));
    }
    std::shared_ptr<XbpWindow> buttonOf(const std::shared_ptr<XbpWindow>& w, const char* caption) const {
        return gui.find(w, "PrzyciskZIkona", caption);
    }
    void picture(const std::shared_ptr<XbpWindow>& w, const std::string& name) const {
        render::snapshot(w, pictures::outDir() / (name + ".png"));
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages) t.push_back(m.text);
        return t;
    }
    // A text field of a plain dialog, as pobierzHaslo takes it.
    Value field(const Value& area, double y) {
        const Value f = send(ClassObject("PoleTekstowe"), "new", area, pointValue({90, static_cast<int>(y)}),
                             sizeValue({370, 20}), Value(16));
        set(f, "unReadable", Value(true));
        send(f, "create");
        return f;
    }

    GuiDriver gui;
    std::vector<int> quits;
};

// Calls pobierzHaslo directly on hand-made fields, without a prompt. A rejected entry gives an
// empty string and one message, and the focus goes to the first field.
TEST_F(HasloTest, PobierzHasloChecksTheEntries) {
    const Value w = send(ClassObject("OknoModalne"), "new", pointValue({470, 160}), Value("Test"));
    send(w, "create");
    send(w, "show");
    const Value area = get(w, "drawingArea");
    const Value first = field(area, 75), second = field(area, 45);
    const Value both(makeArray({first, second}));
    const auto fieldFocused = [&] { return gui.focused() == part(first); };

    // A number is neither a field nor an array of fields, so it is answered with its own message.
    EXPECT_EQ(Haslo::pobierzHaslo(Value(7)), "");
    EXPECT_EQ(texts().back(), "Nieznane hasło"_cp);
    // The focus is put on the second field first; otherwise the check that it moves to the first
    // would pass without any move.
    callFunction("SetAppFocus", second);
    EXPECT_EQ(Haslo::pobierzHaslo(both), "");
    EXPECT_EQ(texts().back(), "Proszę podać hasło"_cp);
    EXPECT_TRUE(fieldFocused());
    send(first, "ustawDana", Value("abc"));
    send(second, "ustawDana", Value("abd"));
    callFunction("SetAppFocus", second);
    EXPECT_EQ(Haslo::pobierzHaslo(both), "");
    EXPECT_EQ(texts().back(), "Hasła nie są takie same"_cp);
    EXPECT_TRUE(fieldFocused());
    EXPECT_EQ(messages.size(), 3u);

    // Typed: outer spaces are no part of it, and typing stops at 16.
    callFunction("SetAppFocus", first);
    gui.type("  abc");
    callFunction("SetAppFocus", second);
    send(second, "ustawDana", Value(""));
    gui.type("abc  ");
    EXPECT_EQ(Haslo::pobierzHaslo(both), "abc");
    send(first, "ustawDana", Value(""));
    callFunction("SetAppFocus", first);
    // Nineteen characters are typed and sixteen stay, the limit given when the field was made. A
    // single field is passed here instead of an array, so there is no second entry to compare
    // with.
    gui.type("0123456789abcdefXYZ");
    EXPECT_EQ(Haslo::pobierzHaslo(first), "0123456789abcdef");
    // The count is still three: the accepted entries above brought up no message.
    EXPECT_EQ(messages.size(), 3u);
    send(w, "destroy");
}

// An empty Enter shows a message and keeps the window open, so one call of poprosDoOdczytania uses
// up two queued steps. Cancel returns nil even though text was typed, which keeps it apart from an
// entered password.
TEST_F(HasloTest, TheModalPromptGivesTheTrimmedPasswordOrNothing) {
    gui.onIdle([&] {
        picture(window(), "haslo-odczyt");
        gui.press(key::Enter);  // empty: the window stays
    });
    gui.onIdle([&] {
        EXPECT_EQ(texts(), (std::vector<std::string>{"Proszę podać hasło"_cp}));
        gui.type(" tajne ");
        gui.press(key::Enter);
    });
    EXPECT_EQ(Haslo::poprosDoOdczytania(), Value("tajne"));

    gui.onIdle([&] {
        gui.type("nie to");
        gui.click(buttonOf(window(), "Anuluj"));
    });
    EXPECT_TRUE(Haslo::poprosDoOdczytania().isNil());
}

// One call runs through four queued steps: the first entry, a different second entry, then both
// again after the message. The entries "nowe " and " nowe" count as equal because outer spaces are
// dropped before the comparison.
TEST_F(HasloTest, TheNewPasswordWindowTakesItTwiceAndOnlyTheSecondEnterPressesOk) {
    gui.onIdle([&] {
        gui.type("nowe");
        gui.press(key::Enter);  // the first field moves on
    });
    gui.onIdle([&] {
        EXPECT_TRUE(messages.empty());
        gui.type("inne");
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        EXPECT_EQ(texts(), (std::vector<std::string>{"Hasła nie są takie same"_cp}));
        gui.type("nowe ");  // the focus is back on the first field, its text selected
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        picture(window(), "haslo-zapis");
        gui.type(" nowe");
        gui.press(key::Enter);
    });
    EXPECT_EQ(Haslo::poprosDoZapisania(), Value("nowe"));
    gui.onIdle([&] { gui.click(buttonOf(window(), "Anuluj")); });
    EXPECT_TRUE(Haslo::poprosDoZapisania().isNil());
}

class LoadingPromptTest : public HasloTest {
protected:
    // With trwaLadowanie set, poprosDoOdczytania puts its field into the loading window instead of
    // opening a modal one. The flag must therefore be set before the prompt is called.
    void SetUp() override {
        HasloTest::SetUp();
        app = Publics::get("oApp");
        set(app, "trwaLadowanie", Value(true));
        loading = part(get(app, "oknoLadowania"));
        ASSERT_TRUE(loading);
    }
    // The system pointer shown over the loading window's drawing area.
    double pointer() const {
        // Gives element 2 of the pointer array when element 3 is 3, and otherwise 0, which equals
        // neither value the tests expect: 1 while the prompt waits and 3 once it is done.
        const Value p = part(get(Value(ObjectRef(loading)), "drawingArea"))->pointer();
        return p.isArray() && p.asArray()->get(3).toNumber() == 3 ? p.asArray()->get(2).toNumber() : 0;
    }
    Value app;
    std::shared_ptr<XbpWindow> loading;
};

TEST_F(LoadingPromptTest, EnterGivesThePasswordInTheLoadingWindow) {
    gui.onIdle([&] {
        EXPECT_EQ(pointer(), 1);
        EXPECT_EQ(window("XbpDialog"), loading);
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        EXPECT_EQ(texts(), (std::vector<std::string>{"Nie wprowadzono hasła"_cp}));
        // The loading text changes while the prompt is open; the field must keep the focus and
        // accept the typing that follows.
        send(app, "ustawNapisLadowania", Value("Wczytywanie programu"));
        gui.type("tajne");
    });
    gui.onIdle([&] {
        picture(loading, "haslo-ladowanie");
        gui.press(key::Enter);
    });
    EXPECT_EQ(Haslo::poprosDoOdczytania(), Value("tajne"));
    EXPECT_EQ(pointer(), 3);
    // After the answer the loading window must carry no trace of the prompt: no focus callback and
    // no text field.
    EXPECT_TRUE(get(Value(ObjectRef(loading)), "setInputFocus").isNil());  // the hand-over is gone
    EXPECT_TRUE(gui.find(loading, "PoleTekstowe", "") == nullptr);
    EXPECT_TRUE(quits.empty());
}

// The recorded quit does not stop the test, so the prompt has to come back by itself, with an
// empty result. Exactly one code 1 per key shows that the end is not asked for twice.
TEST_F(LoadingPromptTest, EscAndAltF4EndTheProgramWithCodeOne) {
    for (int64_t key : {key::Esc, key::AltF4}) {
        quits.clear();
        gui.onIdle([&] { gui.press(key); });
        EXPECT_TRUE(Haslo::poprosDoOdczytania().isEmpty());
        EXPECT_EQ(quits, std::vector<int>{1}) << key;
    }
}

TEST_F(HasloTest, UnzipAsksTheRealPromptAndTheTypedPasswordOpensTheArchive) {
    test::ProgramFolder program({"Biblioteki/Archiwizacja/aZip32.dll", "Biblioteki/Archiwizacja/aUnZip32.dll"});
    // The archive objects in these publics and the remembered passwords would carry over between
    // tests. They are cleared before, so that UNZIP really has to ask, and again at the end.
    for (const char* v : {"oAddZip", "oAddUnZip"}) Publics::set(v, Value());
    forgetUnzipPasswords();
    const fs::path source = root_ / "zrodlo";
    fs::create_directories(source);
    std::ofstream(source / "Wersja.xml") << "<w/>";
    const std::string archive = fromOsPath(root_ / "Tajne.zip");
    ASSERT_GT(ZIP({Value(archive), Value(fromOsPath(source) + "\\*.*"), Value(), Value(true), Value(), Value(),
                   Value("sekret")}),
              0);
    gui.onIdle([&] {
        gui.type("sekret");
        gui.press(key::Enter);
    });
    // UNZIP gets no password and must ask for it. The archive holds one file, and the result is 1.
    EXPECT_EQ(UNZIP({Value(archive), Value(fromOsPath(root_ / "cel")), Value(), Value(true)}), 1);
    EXPECT_TRUE(fs::exists(root_ / "cel" / "Wersja.xml"));
    EXPECT_EQ(zipLastPassword(), Value("sekret"));
    forgetUnzipPasswords();
    for (const char* v : {"oAddZip", "oAddUnZip"}) Publics::set(v, Value());
}

// GOkno with a number of open windows; ZamknijOkna is recorded.
const ClassInfo& mainWindow() {
    // The static keeps the class description alive for the whole run, so the reference returned
    // stays valid. IloscOkien reports two open windows, which makes the settings flow ask its
    // question first.
    static ClassInfo& info = HostFake::build(
        {"GlownyStandIn", {{"IloscOkien", [](HostFake*, Args&) { return Value(2); }}, {"ZamknijOkna", {}}}, {}});
    return info;
}

// The recorded message handler returns nil, which the flow does not take as a yes. It must then
// stop before closing windows or selecting the company.
TEST_F(HasloTest, SettingsWithWindowsOpenAndTheAnswerNoChangeNothing) {
    const ScopedClass gokno(mainWindow());
    Publics::set("GOkno", Value(mainWindow().create()));
    EXPECT_FALSE(Haslo::ustawienia());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Pytanie);
    EXPECT_EQ(HostCalls::count("GlownyStandIn", "ZamknijOkna"), 0u);
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 0u);
    // The public still refers to the fake main window; without this line the next test would find
    // two open windows.
    Publics::set("GOkno", Value());
}

TEST_F(HasloTest, TheRightOldPasswordSwitchesTheProtectionOff) {
    fs::create_directories(toOsPath(Publics::get("KatalogProgramu").toText()) / "Archiwum");
    const fs::path archive = toOsPath(Publics::get("KatalogProgramu").toText()) / "Archiwum" / "Dane.zip";
    // The archive merely has to exist, because the test looks at its removal and not at its
    // content.
    std::ofstream(archive) << "PK";
    P::setVariable("poziom", "ZIP");
    P::setVariable("haslo", "stare");
    // The wrong password brings a message and the prompt again, so a second step is needed before
    // the flow goes on.
    gui.onIdle([&] {
        gui.type("zle");
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        gui.type("stare");
        gui.press(key::Enter);
    });
    EXPECT_TRUE(Haslo::ustawienia());
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Zostało źle podane stare hasło. Upewnij się, że wpisujesz je prawidłowo."_cp,
                           "Hasło dostępu do systemu zostało wyłączone."_cp}));
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(fs::is_directory(root_ / "Dane" / "2019"));  // the data stay unpacked
    EXPECT_EQ(P::variable("poziom"), "");
    EXPECT_EQ(P::variable("haslo"), "");
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 1u);

    // The level is set again because the successful run above cleared it. Cancel gives false and
    // leaves it at ZIP.
    P::setVariable("poziom", "ZIP");
    gui.onIdle([&] { gui.click(buttonOf(window(), "Anuluj")); });
    EXPECT_FALSE(Haslo::ustawienia());  // a cancelled prompt stops the flow
    EXPECT_EQ(P::variable("poziom"), "ZIP");
}

// SetUp left the level empty, so no old password is asked for and the level window comes first.
// One step ticks the box and presses OK; the two queued after it fill the two password fields.
TEST_F(HasloTest, ANewPasswordIsSetForTheCloseAndTheCompanySelectedAgain) {
    gui.onIdle([&] {
        picture(window(), "haslo-poziom");
        gui.press(' ');  // the check box has the focus
        gui.click(buttonOf(window(), "OK"));
    });
    for (int i = 0; i < 2; ++i)
        gui.onIdle([&] {
            gui.type("nowe");
            gui.press(key::Enter);
        });
    EXPECT_TRUE(Haslo::ustawienia());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Baza danych zostanie zabezpieczona podczas zamykania programu."_cp}));
    EXPECT_EQ(P::variable("poziom"), "ZIP");
    EXPECT_EQ(P::variable("haslo"), "nowe");
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 1u);
}

// Cancelling here is not the same as cancelling the old-password prompt: the flow returns true and
// selects the company again, with the level unchanged.
TEST_F(HasloTest, ACancelledLevelWindowStillSelectsTheCompanyAgain) {
    gui.onIdle([&] { gui.click(buttonOf(window(), "Anuluj")); });
    EXPECT_TRUE(Haslo::ustawienia());
    EXPECT_EQ(P::variable("poziom"), "");
    EXPECT_EQ(HostCalls::count("", "WybierzTaFirme"), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HasloTest, TheDriveEncryptionButtonIsARecordedRefusal) {
    ::setenv("WINDIR", "C:\\Windows", 1);
    // Starts with a value the call does not give here, so the empty string checked below must come
    // from wybierzPoziomZabezpieczen.
    std::string level = "x";
    gui.onIdle([&] {
        // The button would start a system program, which is refused and noted. The window must
        // survive that, because the same step goes on to press OK.
        gui.click(buttonOf(window(), "Ustawienia szyfrowania dysku twardego"));
        EXPECT_TRUE(window());  // the window stays open
        gui.click(buttonOf(window(), "OK"));
    });
    level = Haslo::wybierzPoziomZabezpieczen();
    ::unsetenv("WINDIR");
    EXPECT_EQ(level, "");  // the box was not ticked
    ASSERT_EQ(ProgramMap::refusals().size(), 1u);
    // The path is built from WINDIR, which is why the test sets that variable before the click.
    EXPECT_EQ(ProgramMap::refusals()[0], "C:\\Windows\\System32\\control.exe /name Microsoft.BitLockerDriveEncryption");
}

}  // namespace
}  // namespace kad::accesstest
