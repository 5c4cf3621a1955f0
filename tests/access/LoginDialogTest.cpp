// The start-up login dialog driven as a user: the local-only form, where the
// focus starts, which servers and users are offered, a failed login that
// keeps the password, Enter as OK, cancelling and closing as the program's
// end, the table contexts closed before it shows, and the printout's
// signature after a login.
#include "access/KontekstZbioru.h"
#include "outside/sibling/SystemFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/access/DialogFixture.h"

namespace kad::accesstest {
namespace {

using L = Logowanie;

class LoginDialogTest : public DialogTest {
protected:
    // A known signature goes in before the dialog runs, so a test can tell whether a login
    // replaced it: a local login leaves "poprzedni", a server login of jan turns it into "Jan
    // Kowalski".
    void SetUp() override {
        DialogTest::SetUp();
        Publics::set("cDrukarkaPodpis", Value("poprzedni"));
    }
    struct Fields {
        Value server, user, password;
    };
    // The fields are told apart by class and position: the first PoleZwijane is the server, the
    // second the user, and the one PoleTekstowe the password. They are looked up from the current
    // window, so call this from a step that runs while the dialog is open.
    Fields fields() const {
        const Value w = window();
        const auto combos = parts(w, "PoleZwijane");
        const auto texts = parts(w, "PoleTekstowe");
        EXPECT_EQ(combos.size(), 2u);
        EXPECT_EQ(texts.size(), 1u);
        return {combos.at(0), combos.at(1), texts.at(0)};
    }
};

TEST_F(LoginDialogTest, LocalOnlyOffersThisStationAndOkClosesAtOnce) {
    // Steps are queued before oknoLogowania, because that call comes back when the dialog has
    // closed. A step added after it would come too late to press a button.
    gui.onIdle([&] {
        const Fields f = fields();
        picture(window(), "logowanie-lokalne");
        EXPECT_EQ(shown(f.server), NetName());
        EXPECT_FALSE(enabled(f.server));
        EXPECT_FALSE(enabled(f.user));
        EXPECT_EQ(shown(f.user), "");
        EXPECT_TRUE(focusedOn(f.password));
        gui.click(button(window(), "OK"));
    });
    L::oknoLogowania(true);
    EXPECT_EQ(Publics::get("cDrukarkaPodpis").toText(), "poprzedni");
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LoginDialogTest, WithNothingRememberedTheFocusStartsInTheServerAndAnulujEndsTheProgram) {
    gui.onIdle([&] {
        const Fields f = fields();
        EXPECT_TRUE(items(f.server).empty());
        EXPECT_TRUE(items(f.user).empty());
        // With no server to show, the focus starts in the first field. Once the recent lists
        // supply both a server and a user, it starts in the password instead, as the failed-login
        // test expects.
        EXPECT_TRUE(focusedOn(f.server));
        gui.click(button(window(), "Anuluj"));
    });
    L::oknoLogowania(false);
    EXPECT_EQ(quits, std::vector<int>{1});
    gui.onIdle([&] { gui.closeWindow(part(window())); });
    L::oknoLogowania(false);
    // The list is not cleared between the two runs, so the second way out adds its own 1 to the
    // first.
    EXPECT_EQ(quits, (std::vector<int>{1, 1})) << "the close button ends the program too";
}

TEST_F(LoginDialogTest, TheServersOfferedCutAPortButNotADrive) {
    // For "serwer:1433" with "inny|serwer" the port goes, "serwer" comes first as the last host
    // used, and its second mention in the recent list is dropped. In "C:\Serwer" the colon belongs
    // to a drive and stays. Empty entries, as in "|a||b", are skipped.
    const struct {
        std::string host, recent;
        std::vector<std::string> offered;
    } cases[] = {
        {"serwer:1433", "inny|serwer", {"serwer", "inny"}},
        {"C:\\Serwer", "", {"C:\\Serwer"}},
        {"", "|a||b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        set(ClassObject("Logowanie"), "cHost", Value(c.host));
        set(ClassObject("Logowanie"), "cHostRecent", Value(c.recent));
        // The options are read again when the dialog opens: write them first.
        send(Publics::get("Opcje"), "zapisz");
        gui.onIdle([&] {
            const Fields f = fields();
            EXPECT_EQ(items(f.server), c.offered);
            EXPECT_EQ(shown(f.server), c.offered.front());
            gui.click(button(window(), "Anuluj"));
        });
        L::oknoLogowania(false);
    }
}

TEST_F(LoginDialogTest, TypingInTheServerAndUserFieldsEditsTheirText) {
    set(ClassObject("Logowanie"), "cHost", Value(""));
    set(ClassObject("Logowanie"), "cHostRecent", Value("serwer|inny"));
    set(ClassObject("Logowanie"), "cUserRecent", Value("jan|anna"));
    send(Publics::get("Opcje"), "zapisz");
    // The loop only queues: four steps for the server, then four for the user, which run in that
    // order once the dialog opens. The steps take combo by value because they run after the loop's
    // locals are gone.
    for (const int n : {0, 1}) {
        const auto combo = [this, n] { return n == 0 ? fields().server : fields().user; };
        gui.onIdle([&, combo] {
            // The entry part is the combo box's top row.
            const int high = static_cast<int>(part(combo())->currentSize().asArray()->get(2).toNumber());
            // The vertical position counts from the bottom, so high - 8 lies 8 below the top edge:
            // for a height of 100 that is 92. A small fixed number would land in the lower part of
            // the combo box.
            gui.click(part(combo()), Point{20, high - 8});
        });
        gui.onIdle([&, combo] {
            EXPECT_TRUE(focusedOn(combo()));
            gui.type("in");
        });
        gui.onIdle([&, combo] {
            // The text stays "in" although the server list offers "inny": typing does not complete
            // the entry from the list.
            EXPECT_EQ(shown(combo()), "in");
            gui.press(key::Backspace);
        });
        gui.onIdle([&, combo] { EXPECT_EQ(shown(combo()), "i"); });
    }
    gui.onIdle([&] { gui.click(button(window(), "Anuluj")); });
    L::oknoLogowania(false);
}

TEST_F(LoginDialogTest, TypingWhereTheFocusStartsAndAfterTabFillsTheServerAndTheUser) {
    // Unlike the test before, nothing is clicked here: the text must land where the dialog itself
    // puts the focus, and Tab must carry it from server to user.
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(fields().server));
        gui.type("ab");
    });
    gui.onIdle([&] {
        EXPECT_EQ(shown(fields().server), "ab");
        gui.press(key::Tab);
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(fields().user));
        gui.type("cd");
    });
    gui.onIdle([&] {
        EXPECT_EQ(shown(fields().user), "cd");
        gui.click(button(window(), "Anuluj"));
    });
    L::oknoLogowania(false);
}

TEST_F(LoginDialogTest, AFailedLoginKeepsThePasswordAndEnterLogsIn) {
    readyServer();
    users({user("jan", "tajne", "", "Jan", "Kowalski")});
    set(ClassObject("Logowanie"), "cHostRecent", Value(server_));
    set(ClassObject("Logowanie"), "cUserRecent", Value("jan"));
    send(Publics::get("Opcje"), "zapisz");
    make("KLIENT");
    ASSERT_TRUE(KontekstZbioru::otworz(Value("KLIENT")));
    // The number is kept because zamknij leaves the table open for reuse, as the next assertion
    // confirms. The first dialog step then looks at the same area and finds it closed.
    const int context = WorkAreaSet::current().selectedNumber();
    KontekstZbioru::zamknij();
    ASSERT_NE(WorkAreaSet::current().area(context), nullptr) << "kept for reuse";
    gui.onIdle([&] {
        EXPECT_EQ(WorkAreaSet::current().area(context), nullptr) << "the contexts close before the dialog shows";
        const Fields f = fields();
        EXPECT_EQ(shown(f.server), server_);
        EXPECT_EQ(shown(f.user), "jan");
        EXPECT_TRUE(focusedOn(f.password));
        gui.type("zle");
        gui.click(button(window(), "OK"));
    });
    // This step finds the same window still open after the refusal, so one oknoLogowania call
    // covers both the wrong and the right password.
    gui.onIdle([&] {
        const Fields f = fields();
        EXPECT_EQ(texts(), std::vector<std::string>{"Nieprawidłowa nazwa bądź hasło użytkownika."_cp});
        EXPECT_TRUE(focusedOn(f.password));
        EXPECT_EQ(AllTrim(send(f.password, "pobierzDana").toText()), "zle") << "the password stays";
        // The field is emptied first because the refused "zle" is still in it; otherwise "tajne"
        // would not be the whole password.
        send(f.password, "ustawDana", Value(""));
        gui.type("tajne");
        picture(window(), "logowanie");
        gui.press(key::Enter);
    });
    L::oknoLogowania(false);
    EXPECT_EQ(L::uzytkownik(), "jan");
    EXPECT_EQ(Publics::get("cDrukarkaPodpis").toText(), "Jan Kowalski");
    EXPECT_TRUE(quits.empty());
}

TEST_F(LoginDialogTest, TheNetworkHostSignsInAtStartAndOutAtCloseDown) {
    readyServer();
    users({user("jan", "tajne")});
    set(ClassObject("Logowanie"), "cHostRecent", Value(server_));
    set(ClassObject("Logowanie"), "cUserRecent", Value("jan"));
    send(Publics::get("Opcje"), "zapisz");
    gui.onIdle([&] {
        // The password can be typed at once: server and user come from the recent lists saved
        // above, so the focus already stands in the password.
        gui.type("tajne");
        gui.press(key::Enter);
    });
    DefaultHostOptions o;
    o.root = root_;
    o.dialogMessages = false;
    o.years = {2019, 2020, 2021};
    o.network = true;
    DefaultHost::boot(o);
    EXPECT_TRUE(get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false));
    EXPECT_EQ(L::uzytkownik(), "jan");
    DefaultHost::closeDown();
    // The row was locked by the sign-in, so getting the lock on record 1 after closeDown shows
    // that closing down also logged the user out.
    const int n = OtworzZbior(Value(serverTable("UZYTK")), Value(), Value(), Value());
    EXPECT_TRUE(WorkAreaSet::current().area(n)->recordLock(1)) << "the user's row is free";
    ZamknijZbior(true);
}

// An error that leaves the login window signs nobody in: the host ends the
// program as "Anuluj" does and opens no main window for the last user's rights.
TEST_F(LoginDialogTest, TheNetworkHostOpensNoMainWindowWhenTheLoginEndsInAnError) {
    readyServer();
    users({user("jan", "tajne")});
    set(ClassObject("Logowanie"), "cHostRecent", Value(server_));
    set(ClassObject("Logowanie"), "cUserRecent", Value("jan"));
    send(Publics::get("Opcje"), "zapisz");
    // The error is raised inside the running dialog, so it leaves oknoLogowania by the error path
    // with no button pressed.
    gui.onIdle([] { raiseError(EG_OPEN, "Nie można otworzyć zbioru UZYTK", "Logowanie"); });
    std::vector<std::string> reported;
    setDefaultErrorSink([&](const Error& e) { reported.push_back(e.description); });
    // Emptied before the boot, so a window left by an earlier test cannot be mistaken for one
    // opened here. The options do ask for a main window, so its absence comes from the failed
    // sign-in.
    Publics::set("GOkno", Value());
    DefaultHostOptions o;
    o.root = root_;
    o.dialogMessages = false;
    o.years = {2019, 2020, 2021};
    o.network = true;
    o.mainWindow = true;
    DefaultHost::boot(o);
    // The sink refers to the local list reported, so it is taken away before that list goes out of
    // scope.
    setDefaultErrorSink(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"Nie można otworzyć zbioru UZYTK"});
    EXPECT_EQ(quits, std::vector<int>{1});
    EXPECT_FALSE(Publics::get("GOkno").isObject()) << "no main window without a sign-in";
    DefaultHost::closeDown();
}

}  // namespace
}  // namespace kad::accesstest
