// The contractor window over a small register: OK writes the record only
// under its lock, so a record another work area holds is left as it was and
// the dialog stays open with what was typed, and the same OK saves it once the
// lock is let go.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "outside/host/DefaultHost.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Kontrahenci.h"
#include "editors/OknoEdycji.h"
#include "tools/demo/OknoKontrahenta.h"

namespace kad {
namespace {

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

// SekcjaSieciowa as another workstation sees it: the names in `held` are
// refused, every other is entered; each call is kept in `calls`.
class SekcjeGdzieIndziej : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<SekcjeGdzieIndziej>("SekcjaSieciowa", [](ClassBuilder<SekcjeGdzieIndziej>& c) {
            c.classMethod("wejdz", [](const ClassInfo&, Args& a) {
                 const std::string name = arg(a, 0).toText();
                 const bool refused = held().count(name) != 0;
                 calls().push_back((refused ? "!" : "+") + name);
                 return Value(!refused);
             }).classMethod("opusc", [](const ClassInfo&, Args& a) {
                calls().push_back("-" + arg(a, 0).toText());
                return Value(true);
            });
        });
    }
    KAD_LATER_VIEW(SekcjeGdzieIndziej)
    static std::set<std::string>& held() {
        static std::set<std::string> h;
        return h;
    }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
};

class OknoKontrahentaTest : public GuiFixture {
protected:
    OknoKontrahentaTest() {
        DefaultHostOptions o;
        o.root = folder.path();
        o.dialogMessages = false;
        DefaultHost::boot(o);
        // The layout memory, which close-down writes, comes from this test's folder.
        send(ClassObject("UstawieniaOkna"), "initClass");
        // Messages are kept; the question whether to drop the changes is answered yes.
        setMessageHandler([this](const MessageRecord& m) {
            if (m.kind == MessageKind::Pytanie) return Value(true);
            messages.push_back(m.text);
            return Value();
        });
        path = (folder / "klient").string();
        records = Kontrahenci::losuj(20);
        Kontrahenci::zapisz(path, records);
        dlg = dialog({700, 400});
        browse = send(ClassObject("PrzegladarkaKontrahentow"), "new", Value(dlg->area()), Value(), pair(0, 0),
                      pair(680, 380), Value(path));
        send(browse, "create");
        send(browse, "AddColumn", Value(makeBlock([](Args&) { return callFunction("FieldGet", Value(3)); })),
             Value(20), Value("Miasto"));
    }
    ~OknoKontrahentaTest() override {
        setMessageHandler(nullptr);
        send(browse, "destroy");
        DefaultHost::closeDown();
        WorkAreaSet::current().closeAll();
    }

    // The city of record n read from the file through an area of its own.
    std::string cityInFile(double n) {
        const int area = OtworzZbior(Value(path), Value(0), Value(), Value("R"));
        callFunction("DbGoto", Value(n));
        const std::string city = callFunction("FieldGet", Value(3)).toText();
        ZamknijZbior(true);
        (void)area;
        return city.substr(0, city.find_last_not_of(' ') + 1);
    }

    test::TempFolder folder{"kaddialog"};
    std::string path;
    std::vector<Kontrahent> records;
    std::shared_ptr<XbpDialog> dlg;
    Value browse;
    std::vector<std::string> messages;
};

TEST_F(OknoKontrahentaTest, ARecordHeldElsewhereIsNotWrittenUntilItsLockIsLetGo) {
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    callFunction("DbGoto", Value(5));
    const int holder = OtworzZbior(Value(path), Value(0), Value(), Value());
    callFunction("DbGoto", Value(5));
    ASSERT_TRUE(RecLock()) << "the other area holds record 5";

    Value w;
    bool refusedStillOpen = false;
    std::string cityWhileRefused;
    gui.onIdle([&] {
        w = FocusManager::appWindow();
        ASSERT_TRUE(isDerivedFrom(w, Value("OknoKontrahenta")));
        gui.press(key::Tab);
    });
    gui.onIdle([&] { gui.type("Zgierz"); });  // focus-in selected the old city
    gui.onIdle([&] {
        gui.answerMessageBox(6);  // save the changes: yes
        gui.click(windowOf(get(w, "Przycisk").asArray()->get(1)));
    });
    gui.onIdle([&] {
        refusedStillOpen = windowOf(w)->status() == 1 && !get(w, "lZapisano").toLogical(true);
        cityWhileRefused = cityInFile(5);
        callFunction("DbSelectArea", Value(holder));
        RecUnlock();
        Screen::advanceClockMs(2000);  // the user reads the message, then presses OK again
        gui.answerMessageBox(6);
        gui.click(windowOf(get(w, "Przycisk").asArray()->get(1)));
    });
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    EXPECT_TRUE(OknoKontrahenta::edytuj(browse));

    EXPECT_TRUE(refusedStillOpen);
    EXPECT_EQ(cityWhileRefused, records[4].miasto);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("zablokowany"), std::string::npos) << messages[0];
    EXPECT_EQ(cityInFile(5), "Zgierz");
    EXPECT_EQ(get(w, "lZapisano"), Value(true));
}

TEST_F(OknoKontrahentaTest, AnEmptyNameIsRefusedWithTheFieldFocusedAndNothingWritten) {
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    callFunction("DbGoto", Value(3));
    Value w;
    gui.onIdle([&] {
        w = FocusManager::appWindow();
        // The name field has the focus and its text selected: Backspace empties it.
        gui.press(8);
    });
    gui.onIdle([&] { gui.click(windowOf(get(w, "Przycisk").asArray()->get(1))); });
    gui.onIdle([&] {
        EXPECT_EQ(windowOf(get(w, "oNazwa")), FocusManager::focusedWindow());
        gui.press(key::Esc);
    });
    EXPECT_FALSE(OknoKontrahenta::edytuj(browse));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Nazwa kontrahenta nie może być pusta."_cp);
    const int area = OtworzZbior(Value(path), Value(0), Value(), Value("R"));
    callFunction("DbGoto", Value(3));
    EXPECT_EQ(callFunction("FieldGet", Value(1)).toText().substr(0, records[2].nazwa.size()), records[2].nazwa);
    ZamknijZbior(true);
    (void)area;
}

// Another workstation edits contractor 5: its record section is held there,
// so the window does not open at all and nothing is written; contractor 6
// opens, and OK enters and leaves the record's and the key's sections.
TEST_F(OknoKontrahentaTest, ARecordSectionHeldElsewhereKeepsTheWindowShutAndAnOpenOneUsesBothSections) {
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    const std::string alias = callFunction("Alias").toText();
    const std::string rekord5 = OknoEdycji::nazwaSekcjiRekordu(Value("Rekord 5"), alias);
    const std::string rekord6 = OknoEdycji::nazwaSekcjiRekordu(Value("Rekord 6"), alias);
    const std::string klucz = OknoEdycji::nazwaSekcjiKlucza(alias);
    EXPECT_EQ(rekord5, "Edycja rekordu \"Rekord 5\" tabeli \"" + alias + "\"");
    ScopedClass sections{SekcjeGdzieIndziej::later()};
    SekcjeGdzieIndziej::held() = {rekord5};
    SekcjeGdzieIndziej::calls().clear();

    callFunction("DbGoto", Value(5));
    // No script is given: a window that opened would wait in its loop for input that never comes.
    EXPECT_FALSE(OknoKontrahenta::edytuj(browse));
    EXPECT_FALSE(isDerivedFrom(FocusManager::appWindow(), Value("OknoKontrahenta")));
    EXPECT_EQ(SekcjeGdzieIndziej::calls(), std::vector<std::string>{"!" + rekord5});
    EXPECT_EQ(cityInFile(5), records[4].miasto);

    SekcjeGdzieIndziej::calls().clear();
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    callFunction("DbGoto", Value(6));
    gui.onIdle([&] { gui.press(key::Tab); });
    gui.onIdle([&] { gui.type("Zgierz"); });
    gui.onIdle([&] {
        gui.answerMessageBox(6);
        gui.click(windowOf(get(FocusManager::appWindow(), "Przycisk").asArray()->get(1)));
    });
    EXPECT_TRUE(OknoKontrahenta::edytuj(browse));
    EXPECT_EQ(SekcjeGdzieIndziej::calls(),
              (std::vector<std::string>{"+" + rekord6, "+" + klucz, "-" + klucz, "-" + rekord6}));
    EXPECT_EQ(cityInFile(6), "Zgierz");
    EXPECT_TRUE(messages.empty()) << messages[0];
}

}  // namespace
}  // namespace kad
