// The contractor register as a record list window over a register of 20 in
// the host's main window: its buttons run the record list's actions with the
// contractor window as the editor. "Edytuj" edits the browse's record and the
// row shows the saved city, "Nowy" appends a contractor once its tax number
// carries its check digit, and "Usuń" deletes the record after the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/host/DefaultHost.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Droga.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

class OknoKontrahentowTest : public GuiFixture {
protected:
    OknoKontrahentowTest() {
        DefaultHostOptions o;
        o.root = folder.path();
        o.dialogMessages = false;
        o.mainWindow = true;
        o.startHelpTips = false;
        DefaultHost::boot(o);
        Droga::zapiszDrzewoOpcji(folder.path());
        send(ClassObject("UstawieniaOkna"), "initClass");
        // Messages are kept; every question is answered yes.
        setMessageHandler([this](const MessageRecord& m) {
            if (m.kind == MessageKind::Pytanie) {
                questions.push_back(m.text);
                return Value(true);
            }
            messages.push_back(m.text);
            return Value();
        });
        path = dictionaryTablePath("KLIENT");
        records = Kontrahenci::losuj(20);
        Kontrahenci::zapisz(path, records);
        window = send(ClassObject("OknoKontrahentow"), "new", Publics::get("GOkno"), pairOf(700, 450));
        send(window, "show");
        browse = get(window, "Przegladarka");
        gui.runUntilIdle();
    }
    ~OknoKontrahentowTest() override {
        if (auto w = windowOf(window); w && w->status() == 1) send(window, "destroy");
        setMessageHandler(nullptr);
        DefaultHost::closeDown();
        WorkAreaSet::current().closeAll();
    }

    Value button(int n) { return get(get(window, "Ramka"), "Przycisk").asArray()->get(static_cast<std::size_t>(n)); }

    // Field n of record r read from the file through an area of its own; 0 for r is the record count.
    Value inFile(double r, int n) {
        const int before = static_cast<int>(callFunction("Select").toNumber(0));
        OtworzZbior(Value(path), Value(0), Value(), Value("R"));
        Value v = callFunction("LastRec");
        if (r > 0) {
            callFunction("DbGoto", Value(r));
            v = n == 0 ? callFunction("Deleted") : callFunction("FieldGet", Value(n));
        }
        ZamknijZbior(true);
        callFunction("DbSelectArea", Value(before));
        return v;
    }

    double current() {
        callFunction("DbSelectArea", get(browse, "WorkSpace"));
        return callFunction("RecNo").toNumber(0);
    }

    test::TempFolder folder{"kadregister"};
    std::string path;
    std::vector<Kontrahent> records;
    Value window, browse;
    std::vector<std::string> messages, questions;
};

TEST_F(OknoKontrahentowTest, TheButtonsEditAddAndDeleteThroughTheRecordListsActions) {
    ASSERT_TRUE(isDerivedFrom(window, Value("Plan")));
    ASSERT_EQ(windowOf(window)->status(), 1);
    EXPECT_EQ(send(window, "nazwaOkna"), Value("Kontrahenci"));
    const double edited = current();
    ASSERT_GE(edited, 1);

    // "Edytuj": the contractor window opens on the browse's record.
    gui.click(windowOf(button(2)));
    Value editor = FocusManager::appWindow();
    ASSERT_TRUE(isDerivedFrom(editor, Value("OknoKontrahenta")));
    EXPECT_EQ(trimmed(send(get(editor, "oNazwa"), "PobierzDana").toText()),
              records[static_cast<std::size_t>(edited) - 1].nazwa);
    gui.press(key::Tab);
    gui.type("Zgierz");
    gui.answerMessageBox(6);  // save the changes: yes
    gui.click(windowOf(get(editor, "Przycisk").asArray()->get(1)));
    EXPECT_TRUE(get(editor, "lZapisano").toLogical(false));
    EXPECT_EQ(trimmed(inFile(edited, 3).toText()), "Zgierz");

    // "Nowy": a tax number without its check digit is refused, the focus goes
    // to it and nothing is appended; Esc then drops the new contractor.
    gui.click(windowOf(button(1)));
    editor = FocusManager::appWindow();
    ASSERT_TRUE(isDerivedFrom(editor, Value("OknoKontrahenta")));
    EXPECT_EQ(get(editor, "Rekord"), Value(0));
    send(get(editor, "oNazwa"), "ustawDana", Value("Nowak i Syn"));
    send(get(editor, "oNip"), "ustawDana", Value("526-000-12-47"));
    gui.click(windowOf(get(editor, "Przycisk").asArray()->get(1)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("NIP"), std::string::npos) << messages[0];
    EXPECT_EQ(windowOf(get(editor, "oNip")), FocusManager::focusedWindow());
    gui.press(key::Esc);
    EXPECT_EQ(windowOf(editor)->status(), 0);
    EXPECT_FALSE(get(editor, "lZapisano").toLogical(true));
    EXPECT_EQ(inFile(0, 0), Value(20));
    // A right one is appended with what was typed.
    gui.click(windowOf(button(1)));
    editor = FocusManager::appWindow();
    ASSERT_TRUE(isDerivedFrom(editor, Value("OknoKontrahenta")));
    send(get(editor, "oNazwa"), "ustawDana", Value("Nowak i Syn"));
    send(get(editor, "oNip"), "ustawDana", Value("526-000-12-46"));
    send(get(editor, "oMiasto"), "ustawDana", Value("Kutno"));
    gui.click(windowOf(get(editor, "Przycisk").asArray()->get(1)));
    EXPECT_TRUE(get(editor, "lZapisano").toLogical(false));
    ASSERT_EQ(inFile(0, 0), Value(21));
    EXPECT_EQ(trimmed(inFile(21, 1).toText()), "Nowak i Syn");
    EXPECT_EQ(trimmed(inFile(21, 2).toText()), "526-000-12-46");
    EXPECT_EQ(trimmed(inFile(21, 3).toText()), "Kutno");
    questions.clear();

    // "Usuń": the record under the cursor goes after the question.
    const double doomed = current();
    gui.click(windowOf(button(3)));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Czy jesteś pewien, że chcesz usunąć rekord?"_cp);
    EXPECT_EQ(inFile(doomed, 0), Value(true));
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace kad
