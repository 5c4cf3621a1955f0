// The automation snapshot: which window is described, the field names built
// from labels and tab pages, browse rows under their headings, the current
// record, and the report file (owner-only, never with a password in it, never
// in a report folder that does not exist).
#include <sys/stat.h>

#include "CoreTestSupport.h"
#include "tests/support/LaterClasses.h"
#include "core/AutoIt.h"
#include "core/IniFile.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

using namespace kad::later;

// Builds fake windows, runs the automation snapshot on them and compares the INI text it leaves in
// the report folder. Each test sets up a window with its parts, makes it current through the
// focus, the application window or the public GOkno, and then calls snapshot(). The order in which
// parts are added matters, because a field takes its name from the label before it. The fakes also
// record reads, so a test can show that a value was not even asked for.
class AutoItTest : public CoreTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    LaterClasses later;
    // The base runs first because it maps drive C:, under which the report folder is made. Without
    // that folder the snapshot reports a failure instead of writing.
    void SetUp() override {
        CoreTest::SetUp();
        fs::create_directories(os("Program/Raporty"));
    }
    // Tables are closed and GOkno is released before the base unmaps C:, so that no open work area
    // or main window is carried into the next test.
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("GOkno");
        CoreTest::TearDown();
    }
    // The snapshot as its INI text, in code page 852.
    std::string snapshot() {
        // Making the object is enough to take the snapshot; no further call is needed. A missing
        // log gives an empty string, which is how tests recognise that nothing was written.
        send(ClassObject("AutoIt"), "new");
        if (!fs::exists(os("Program/Raporty/AutoIt.log"))) return {};
        return convert(readOs(os("Program/Raporty/AutoIt.log")), CodePage::Cp1250, CodePage::Cp852);
    }
    // Works for any part with a caption, so it makes tab pages as well as plain labels.
    template <class T>
    static std::shared_ptr<T> label(const std::shared_ptr<XbpWindow>& in, const std::string& text) {
        return partIn<T>(in, {10, 10}, {100, 20}, [&](T& p) { p.caption = Value(text); });
    }
    // The field gets no name of its own here; which key it is written under depends on the labels
    // added before it.
    static std::shared_ptr<FakePole> field(const std::shared_ptr<XbpWindow>& in, const Value& v) {
        return partIn<FakePole>(in, {10, 10}, {100, 20}, [&](FakePole& p) { p.wartosc = v; });
    }

    GuiDriver gui;
};

// The first field precedes every label, so its key is empty. The two dates and the name all follow
// "Data wystawienia" and are joined with " + ", since neither the empty field nor the
// one-character label starts a new key. Dates appear in the fixture's dd.mm.yyyy format, and the
// name loses its surrounding spaces.
TEST_F(AutoItTest, FocusedModalDialogIsDescribedWithFieldsUnderTheirLabels) {
    auto main = dialogOf<FakeGlowneOkno>();
    main->title = "Program";
    Publics::set("GOkno", Value(main));
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Faktura"; });
    field(d, Value("bez etykiety"));
    label<FakeNapis>(d, "Data wystawienia");
    field(d, Value(Date::fromYmd(2024, 3, 1)));
    field(d, Value(""));  // an empty value adds nothing
    field(d, Value(Date::fromYmd(2024, 3, 2)));
    label<FakeNapis>(d, ":");  // a label of one character names nothing
    auto focused = field(d, Value("  Kowalski  "));
    // Makes the field a tab stop before it is given the focus, through which the dialog is found
    // even though GOkno names another window.
    focused->tabStop = true;
    FocusManager::setFocus(focused);
    EXPECT_EQ(snapshot(), "[Okno]\r\nTytuł=Faktura\r\n\r\n"_cp
                          "[Pole]\r\n=bez etykiety\r\nData wystawienia=01.03.2024 + 02.03.2024 + Kowalski\r\n\r\n");
}

// The application window is the main window in both snapshots, yet a child is described: the last
// one made while none has the focus, then the first once it is marked as focused.
TEST_F(AutoItTest, FocusedChildWindowOfTheMainWindowIsChosen) {
    auto main = dialogOf<FakeGlowneOkno>({1000, 800}, {0, 0}, [](FakeGlowneOkno& w) { w.title = "Program"; });
    Publics::set("GOkno", Value(main));
    const auto child = [&](const char* title) {
        auto w = std::make_shared<FakeOknoNormalne>();
        // The children are built by hand because their parent is the main window's inner area, not
        // the window itself.
        Args a{Value(main->area()), Value(), pointValue({10, 10}), sizeValue({300, 200})};
        w->init(a);
        w->title = title;
        w->create();
        return w;
    };
    auto first = child("Pierwsze");
    auto second = child("Drugie");
    field(first, Value("a"));
    FocusManager::setAppWindow(Value(main));
    EXPECT_NE(snapshot().find("Tytuł=Drugie"_cp), std::string::npos);  // none focused: the last child
    first->focused = true;
    const std::string text = snapshot();
    EXPECT_NE(text.find("Tytuł=Pierwsze"_cp), std::string::npos);
    EXPECT_NE(text.find("[Pole]\r\n=a\r\n"), std::string::npos);
}

// Captions of the enclosing pages are joined from the outermost inwards with backslashes. The
// check box adds its own trimmed caption, and its ticked state is written as .T.
TEST_F(AutoItTest, NestedTabPagesPrefixTheirCaptions) {
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Opcje"; });
    auto outer = label<XbpTabPage>(d, "Outer");
    auto inner = label<XbpTabPage>(outer, "Inner");
    partIn<FakePoleZaznaczenia>(inner, {10, 10}, {100, 20}, [](FakePoleZaznaczenia& p) {
        p.caption = Value("  caption  ");
        p.zaznaczone = true;
    });
    FocusManager::setAppWindow(Value(d));
    EXPECT_NE(snapshot().find("[Pole]\r\nOuter\\Inner\\caption=.T.\r\n"), std::string::npos);
}

// The row data follows the display order, so "1,5" belongs to column 2, Kwota. That column has
// type N, so its comma becomes a dot, while the text column is only trimmed. The zero in Ilosc is
// written as an empty value.
TEST_F(AutoItTest, BrowseRowsGoUnderHeadingsAndNumericColumnsUseDots) {
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Lista"; });
    auto typed = partIn<FakeProstaPrzegladarka>(d, {0, 0}, {300, 200}, [](FakeProstaPrzegladarka& b) {
        b.addColumnOf("Nazwa", 100);
        b.addColumnOf("Kwota", 60);
        b.addColumnOf("Ilosc", 60);
        b.colType = Value(makeArray({Value("C"), Value("N"), Value("N")}));
        b.shown = {2, 1, 3};  // navigation order differs from the column list
        b.data = Value(makeArray({Value("1,5"), Value("  Jan  "), Value(0)}));
    });
    // This browse of the plain class has its column written by number, as "Kolumna 1".
    auto plain = partIn<FakeXbpBrowse>(d, {0, 0}, {300, 200}, [](FakeXbpBrowse& b) {
        b.addColumnOf("x", 10);
        b.data = Value(makeArray({Value(" 7 ")}));
    });
    (void)typed;
    (void)plain;
    FocusManager::setAppWindow(Value(d));
    EXPECT_NE(snapshot().find("[Tabela]\r\nKwota=1.5\r\nNazwa=Jan\r\nIlosc=\r\nKolumna 1=7\r\n"), std::string::npos);
}

TEST_F(AutoItTest, RecordKeepsTrailingSpacesAndPasswordsAreNeverWritten) {
    const std::string p = (os("Dane") / "K.dbf").string();
    fs::create_directories(os("Dane"));
    // One character field of width 8, so "Jan" is stored with five trailing spaces. Unlike field
    // values on a window, the record section must keep them.
    callFunction("DbCreate", p, makeArray({Value(makeArray({Value("NAZWA"), Value("C"), Value(8), Value(0)}))}));
    callFunction("DbUseArea", true, Value(), p, Value(), false);
    callFunction("DbAppend");
    callFunction("FieldPut", 1, "Jan");
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Logowanie"; });
    label<FakeNapis>(d, "Hasło"_cp);
    auto password = partIn<FakePole>(d, {10, 10}, {100, 20}, [](FakePole& f) {
        // The value is there to be leaked: the test searches the whole log for it, and also checks
        // that the field was never read. Its label is still written, with nothing after the equals
        // sign.
        f.wartosc = Value("tajne");
        f.unReadable = true;
    });
    FocusManager::setAppWindow(Value(d));
    const std::string text = snapshot();
    EXPECT_EQ(text.find("tajne"), std::string::npos);
    EXPECT_EQ(password->reads, 0);
    EXPECT_NE(text.find("[Pole]\r\nHasło=\r\n"_cp), std::string::npos);
    EXPECT_NE(text.find("[Rekord]\r\nNAZWA=Jan     \r\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(os("Program/Raporty/AutoIt.log").c_str(), &st), 0);
    // The mask keeps only the permission bits, which must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The two cases differ in what the user is told. With no window the snapshot ends silently, while
// a missing folder gives one failure message and is not created.
TEST_F(AutoItTest, NoWindowOrNoReportFolderWritesNothing) {
    EXPECT_EQ(snapshot(), "");
    EXPECT_TRUE(messages.empty());
    auto d = dialogOf<FakeOknoModalne>();
    FocusManager::setAppWindow(Value(d));
    fs::remove_all(os("Program/Raporty"));
    EXPECT_EQ(snapshot(), "");
    EXPECT_FALSE(fs::exists(os("Program/Raporty")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
}

}  // namespace
}  // namespace kad::coretest
