// The SQL settings window driven the way a user does it: what the first
// opening shows and enables, the registry's instances as server entries, a
// stored driver the list lacks, the authentication and driver rules, and OK
// after "Brak" saving the typed login. KAD_SNAPSHOT_DIR keeps its picture.
#include <cstdlib>

#include "fields/PoleZwijane.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/os/RegistryStore.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/access/OpcjeSqlFixture.h"
#include "tests/support/Snapshots.h"

namespace kad::accesstest {
namespace {

using Strings = std::vector<std::string>;

// The fixture builds the window through the model's "edytuj", sorts the parts of its drawing area
// by class into byClass_, and lets the accessors below pick a control by its position within that
// class. The positions follow the order in which the window creates its parts, so a changed
// creation order silently changes what an accessor returns.
class OpcjeSqlOknoTest : public OpcjeSqlTest {
protected:
    void SetUp() override {
        OpcjeSqlTest::SetUp();
        // Parts of the model outside this window still read it unlocked in
        // debug builds; count instead of stopping, as release builds do.
        guilock::setChecking(true);
        // The store is emptied before and after each test, so that server instances entered by one
        // test cannot show up in the list of another.
        RegistryStore::clear();
    }
    void TearDown() override {
        // The window goes first, while the model and the registry store it was built on still
        // stand. A test that has already closed its window leaves window_ empty, and then nothing
        // is sent.
        if (window_.isObject()) send(window_, "destroy");
        RegistryStore::clear();
        guilock::setChecking(false);
        OpcjeSqlTest::TearDown();
    }
    // Call this once per test, after anything stored or entered in the registry that the window
    // should show. byClass_ is appended to and not cleared, so a second call would find 4 combo
    // boxes where 2 are expected.
    void open() {
        window_ = send(opcje, "edytuj");
        ASSERT_TRUE(window_.isObject());
        const auto area = std::dynamic_pointer_cast<XbpPartHandler>(get(window_, "drawingArea").asObject());
        for (const auto& c : area->children()) {
            const Value part(std::static_pointer_cast<Object>(c));
            // The match is by descent and not by exact class name, so a part of a derived class is
            // listed under its base here.
            for (const char* cls : {"PoleZwijane", "PoleTekstowe", "PoleZaznaczenia", "PoleObrotowe", "PrzyciskZIkona"})
                if (isDerivedFrom(part, Value(cls))) byClass_[cls].push_back(part);
        }
        // These counts guard the fixed indexes of the accessors: with 6 buttons found, for
        // example, button(0) to button(5) exist.
        ASSERT_EQ(byClass_["PoleZwijane"].size(), 2u);
        ASSERT_EQ(byClass_["PoleTekstowe"].size(), 3u);
        ASSERT_EQ(byClass_["PoleZaznaczenia"].size(), 2u);
        ASSERT_EQ(byClass_["PrzyciskZIkona"].size(), 6u);
    }
    Value driver() { return byClass_["PoleZwijane"][0]; }
    Value server() { return byClass_["PoleZwijane"][1]; }
    Value database() { return byClass_["PoleTekstowe"][0]; }
    Value user() { return byClass_["PoleTekstowe"][1]; }
    Value password() { return byClass_["PoleTekstowe"][2]; }
    Value authentication() { return byClass_["PoleZaznaczenia"][0]; }
    Value paging() { return byClass_["PoleZaznaczenia"][1]; }
    Value minimum() { return byClass_["PoleObrotowe"][0]; }
    // Buttons 0 and 1 both carry the caption "Utwórz", the second being the one for the user; 2 is
    // OK, 3 Test, 4 Zapora and 5 Anuluj.
    Value button(int n) { return byClass_["PrzyciskZIkona"][static_cast<std::size_t>(n)]; }  // creation order
    static bool enabled(const Value& p) { return send(p, "isEnabled").toLogical(); }
    static std::string text(const Value& field) { return AllTrim(send(field, "pobierzDana").toText()); }
    // The GUI driver clicks on native window parts, so the dynamic value is turned back into one
    // here; a value that is no XbpWindow would give a null pointer.
    static std::shared_ptr<XbpWindow> part(const Value& v) { return std::dynamic_pointer_cast<XbpWindow>(v.asObject()); }
    // Stores a complete connection through the model's own "zapisz", so it has to run before
    // open(). Database, paging and the minimum are not touched and keep what the model holds.
    void saved(const std::string& driver, const std::string& user) {
        o().Driver = driver;
        o().Server = "SRV1";
        o().User = user;
        o().Password = "tajne";
        send(opcje, "zapisz");
    }

    GuiDriver gui;
    Value window_;
    std::map<std::string, std::vector<Value>> byClass_;
};

TEST_F(OpcjeSqlOknoTest, TheFirstOpeningShowsTheDefaultsWithEverythingButTheDriverOff) {
    const std::string key = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL";
    // The entry is made from the value's name and not its data: MSSQLSERVER appears as the bare
    // computer name, while INST appears as the computer name, a backslash and INST.
    RegistryStore::set("HKEY_LOCAL_MACHINE", key, "MSSQLSERVER", "MSSQL15.MSSQLSERVER");
    RegistryStore::set("HKEY_LOCAL_MACHINE", key, "INST", "MSSQL15.INST");
    open();
    EXPECT_EQ(get(window_, "title").toText(), "Opcje bazy danych SQL");
    EXPECT_EQ(send(driver(), "pobierzZawartosc").toText(), "Brak");
    auto combo = std::dynamic_pointer_cast<PoleZwijane>(server().asObject());
    ASSERT_EQ(combo->numItems(), 2);
    EXPECT_EQ(combo->getItem(Value(1)).toText(), NetName());
    EXPECT_EQ(combo->getItem(Value(2)).toText(), NetName() + "\\INST");
    EXPECT_EQ(send(server(), "pobierzZawartosc").toText(), NetName()) << "the first instance is chosen";
    EXPECT_EQ(text(database()), "qv");
    EXPECT_EQ(text(user()), "") << "the default login does not reach the field";
    EXPECT_EQ(text(password()), "");
    EXPECT_FALSE(send(authentication(), "pobierzDana").toLogical());
    EXPECT_TRUE(send(paging(), "pobierzDana").toLogical());
    EXPECT_EQ(send(minimum(), "pobierzDana").toNumber(), 0);

    EXPECT_TRUE(enabled(driver()));
    for (const Value& p : {server(), database(), user(), password(), authentication(), paging(), minimum()})
        EXPECT_FALSE(enabled(p)) << get(p, "className").toText();
    // Each caption is joined with its state, "+" for enabled and "-" for disabled, so one
    // comparison covers all six buttons and a failure prints the whole row.
    const Strings captions = [&] {
        Strings out;
        for (int n = 0; n < 6; ++n) out.push_back(get(button(n), "caption").toText() + (enabled(button(n)) ? "+" : "-"));
        return out;
    }();
    EXPECT_EQ(captions, (Strings{"Utwórz-"_cp, "Utwórz-"_cp, "OK+", "Test-", "Zapora+", "Anuluj+"}));
    render::snapshot(window_.asObject(), pictures::outDir() / "OpcjeSql.png");
}

TEST_F(OpcjeSqlOknoTest, AStoredDriverTheListLacksLeavesTheFourthChosen) {
    saved("Inny sterownik", "jan");
    open();
    EXPECT_EQ(send(driver(), "pobierzZawartosc").toText(), "ODBC Driver 11 for SQL Server");
    EXPECT_EQ(send(server(), "pobierzZawartosc").toText(), "SRV1");
    EXPECT_EQ(text(user()), "jan");
    // These are the seven parts that the first opening shows disabled. The fallback counts as a
    // chosen driver, so they all come on, the login fields included because the authentication box
    // is not ticked.
    for (const Value& p : {server(), database(), user(), password(), authentication(), paging(), minimum()})
        EXPECT_TRUE(enabled(p));
    render::snapshot(window_.asObject(), pictures::outDir() / "OpcjeSqlSterownik.png");
}

TEST_F(OpcjeSqlOknoTest, TheRulesFollowTheBoxAndTheDriverAndBrakKeepsTheTypedLogin) {
    saved("ODBC Driver 17 for SQL Server", "jan");
    open();
    EXPECT_EQ(send(driver(), "pobierzZawartosc").toText(), "ODBC Driver 17 for SQL Server");
    EXPECT_EQ(text(password()), "tajne");

    gui.click(part(authentication()));
    ASSERT_TRUE(send(authentication(), "pobierzDana").toLogical());
    EXPECT_EQ(text(user()), "");
    EXPECT_EQ(text(password()), "");
    EXPECT_FALSE(enabled(user()));
    EXPECT_FALSE(enabled(password()));
    EXPECT_FALSE(enabled(button(1))) << "the create-user button";
    gui.click(part(database()));  // so the next click is not taken for a double click
    gui.click(part(authentication()));
    ASSERT_FALSE(send(authentication(), "pobierzDana").toLogical());
    EXPECT_TRUE(enabled(user()));
    EXPECT_TRUE(enabled(password()));
    EXPECT_TRUE(enabled(button(1)));
    // Unticking the box enables the fields again but does not bring back "jan": ticking it really
    // emptied them.
    EXPECT_EQ(text(user()), "");

    send(user(), "ustawDana", Value("ala"));
    send(password(), "ustawDana", Value("haslo"));
    // The number is a position in the list, counted from 1, and "Brak" stands first.
    send(driver(), "ustawDana", Value(1));  // the user picks "Brak"
    EXPECT_FALSE(enabled(user()));
    EXPECT_EQ(text(user()), "ala") << "Brak keeps what was typed";
    EXPECT_FALSE(enabled(button(3))) << "Test";

    // Both answers must be queued before the click, because the questions are asked while the
    // click is being handled.
    answers = {true, true};  // save; go on although nothing could move back
    gui.click(part(button(2)));
    // A second object reads the settings file, which shows that the values were stored and not
    // merely left in the model behind the window. "Brak" comes back as an empty driver name.
    const Value back = send(ClassObject("OpcjeSql"), "new");
    send(back, "wczytaj");
    EXPECT_EQ(get(back, "Driver").toText(), "");
    EXPECT_EQ(get(back, "User").toText(), "ala");
    EXPECT_EQ(get(back, "Password").toText(), "haslo");
    EXPECT_FALSE(part(window_)->alive()) << "a save closes the window";
    // Emptied so that TearDown does not send "destroy" to a window that is already closed.
    window_ = Value();
}

TEST_F(OpcjeSqlOknoTest, OpenWindowsAreAskedToCloseFirst) {
    // The double always reports two open windows, and its "ZamknijOkna" does nothing but get
    // counted. The count therefore stays at 2 after a "yes", and the settings window must open all
    // the same.
    ScopedClass mainWindow{HostFake::build({"OknoGlowneDouble", {{"IloscOkien", [](HostFake*, Args&) { return Value(2); }},
                                                                 {"ZamknijOkna", {}}}, {}})};
    // GOkno is public and outlives the test, so the earlier value is kept here and put back at the
    // end.
    const Value kept = Publics::get("GOkno");
    Publics::set("GOkno", send(ClassObject("OknoGlowneDouble"), "new"));
    HostCalls::clear();
    answers = {false};
    EXPECT_TRUE(send(opcje, "edytuj").isNil()) << "no window is built";
    EXPECT_EQ(texts(MessageKind::Pytanie),
              Strings{"Przed edycją opcji bazy danych SQL należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?"_cp});
    EXPECT_EQ(HostCalls::count("OknoGlowneDouble", "ZamknijOkna"), 0u);
    answers = {true};
    open();
    EXPECT_EQ(HostCalls::count("OknoGlowneDouble", "ZamknijOkna"), 1u);
    Publics::set("GOkno", kept);
}

}  // namespace
}  // namespace kad::accesstest
