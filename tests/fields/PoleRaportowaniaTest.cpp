// The report-log check box: its two buttons, the log viewer (line ends, blank
// and missing logs, the path formed at the press) and the delete question.
#include <fstream>

#include "fields/PoleRaportowania.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpMLE.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "scaling/Bitmapa.h"
#include "platform/runtime/CallStack.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"
#include "windows/XbpDialogCommon.h"

namespace kad {
namespace {

// A member the class hides from other classes, read by name with its own rights.
template <class T>
Value own(const std::shared_ptr<T>& o, const char* name) {
    // The scope makes the read count as coming from class T itself. It must stay alive until get
    // has returned, which it does as a local of this function.
    SenderScope as(T::staticClass());
    return get(Value(std::static_pointer_cast<Object>(o)), name);
}


// Runs the field against a temporary program folder, so logs can be written and deleted without
// touching the real one. The log helpers write below Raporty, where the field looks for its file,
// and press, viewer and closeViewer drive the windows as a user would.
class PoleRaportowaniaTest : public FieldsTest {
protected:
    // The public variable is saved in the initializer list, before the body points it at the
    // temporary folder. Saved any later, it would already hold the temporary path.
    PoleRaportowaniaTest() : before_(Publics::get("KatalogProgramu")) {
        // Picture 15 drawn 15 px wide, so a button shows which picture it got.
        test::addIconPictures({test::picture::kReport}, 15);
        programIn(folder_);
    }
    // The body runs before the members are destroyed, so the public variable stops naming folder_
    // before that folder object goes.
    ~PoleRaportowaniaTest() override { Publics::set("KatalogProgramu", before_); }

    static void programIn(const test::TempFolder& folder) { Publics::set("KatalogProgramu", Value(fromOsPath(folder.path()))); }
    static void log(const test::TempFolder& folder, const std::string& bytes, const char* name = "Raport.log") {
        std::filesystem::create_directories(folder / "Raporty");
        // Binary mode keeps line ends exactly as given, which the line end cases rely on. The
        // unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before a button is pressed.
        std::ofstream(folder / "Raporty" / name, std::ios::binary) << bytes;
    }
    // A press of one of the buttons, a while after the last, so no two make a double click.
    void press(const Value& button) {
        Screen::advanceClockMs(1000);
        gui.click(windowOf(button));
    }
    std::shared_ptr<PoleRaportowania> field(Args create = {}) {
        const Value f = send(ClassObject("PoleRaportowania"), "new", area, pair(20, 100), Value("Raport"));
        // A separate create call carries the optional arguments; the second of them is the name of
        // the log file.
        send(f, "create", create);
        return std::dynamic_pointer_cast<PoleRaportowania>(f.asObject());
    }
    // The report viewer on top, or nullptr.
    static std::shared_ptr<XbpWindow> viewer() {
        const auto top = windowOf(XbpDialogCommon::getTopVisibleWindow());
        // A window with another title counts as no viewer, so a null result means that the report
        // is not on top, not that no window is open.
        return top && get(Value(top), "title") == Value("Raport") ? top : nullptr;
    }
    static std::string viewed(const std::shared_ptr<XbpWindow>& w) {
        const ArrayRef edits = XbpFind(get(Value(w), "drawingArea"), Value("XbpMLE"));
        // Xbase arrays count from 1, so this is the first edit found. The "?" keeps a window
        // without an edit apart from an empty text.
        return edits->empty() ? "?" : send(edits->get(1), "getData").toText();
    }
    void closeViewer() {
        if (const auto w = viewer()) gui.click(gui.find(w, "PrzyciskZIkona", "OK"));
    }

    test::TempFolder folder_;
    Value before_;
};

TEST_F(PoleRaportowaniaTest, ButtonsBesideTheCheckBox) {
    Publics::set("KatalogProgramu", before_);  // where the icon libraries are
    const auto f = field();
    // The windows are taken now because the field's members are nil after destroy. The shared
    // pointers let the status still be read then.
    const auto view = windowOf(own(f, "oView"));
    const auto del = windowOf(own(f, "oDelete"));
    ASSERT_TRUE(view && del);
    EXPECT_EQ(pairOf(send(own(f, "oView"), "currentPos")), (Pair{320, 100}));
    // The delete button starts 30 to the right of the view button: its width of 20 and a gap of
    // 10. Both share the field's height of 100.
    EXPECT_EQ(pairOf(send(own(f, "oDelete"), "currentPos")), (Pair{350, 100}));
    EXPECT_EQ(pairOf(send(own(f, "oView"), "currentSize")), (Pair{20, 20}));
    EXPECT_EQ(pairOf(send(own(f, "oDelete"), "currentSize")), (Pair{20, 20}));
    const auto picture = [](const Value& b) { return std::dynamic_pointer_cast<XbpBitmap>(get(b, "caption").asObject()); };
    ASSERT_TRUE(picture(own(f, "oView")) && picture(own(f, "oDelete")));
    // The two widths differ on purpose: 15 comes from the picture added by the fixture, so swapped
    // pictures would fail both checks.
    EXPECT_EQ(picture(own(f, "oView"))->pixelSize().w, 15);
    EXPECT_EQ(picture(own(f, "oDelete"))->pixelSize().w, 32) << "picture 12";
    send(Value(f), "setPos", pair(20, 40));
    EXPECT_EQ(pairOf(send(own(f, "oView"), "currentPos")), (Pair{320, 100})) << "the buttons stay";
    send(Value(f), "destroy");
    EXPECT_TRUE(own(f, "oView").isNil() && own(f, "oDelete").isNil());
    EXPECT_EQ(view->status(), 0);
    EXPECT_EQ(del->status(), 0);

    // Without create there are no buttons, and destroy has to cope with that.
    const Value bare = send(ClassObject("PoleRaportowania"), "new", area, pair(20, 60), Value("Bez"));
    send(bare, "destroy");
    EXPECT_EQ(windowOf(bare)->status(), 0) << "never created: only the check box";
}

TEST_F(PoleRaportowaniaTest, ViewShowsTheLogWithItsLinesEndedInCrLf) {
    const struct {
        const char* name;
        // Each LF becomes CR LF, whatever stands before it, so a line that already ends in CR LF
        // gets a second CR: "raz\r\n" is shown as "raz\r\r\n". Blanks at both ends are cut, but
        // the last line end stays.
        std::string bytes;
        std::optional<std::string> shown;  // none: no window
    } cases[] = {
        {"CR LF lines", "  raz\r\ndwa\r\n", "raz\r\r\ndwa\r\r\n"},
        {"bare LF lines", "raz\ndwa\n  ", "raz\r\ndwa\r\n"},
        {"Windows letters", "\xb9\xe6", "ąć"_cp},
        {"blanks only", "   ", std::nullopt},
    };
    const auto f = field();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log(folder_, c.bytes);
        press(own(f, "oView"));
        const auto w = viewer();
        // Stops the test when a window is missing or unexpected, so the text below is never read
        // from a null window or an empty optional.
        ASSERT_EQ(w != nullptr, c.shown.has_value());
        if (!w) continue;
        EXPECT_EQ(viewed(w), *c.shown);
        // Closed in each pass, or the next one would find the old viewer on top and compare its
        // text.
        closeViewer();
        EXPECT_EQ(viewer(), nullptr);
    }
    std::filesystem::remove(folder_ / "Raporty" / "Raport.log");
    press(own(f, "oView"));
    EXPECT_EQ(viewer(), nullptr) << "a missing log";
}

TEST_F(PoleRaportowaniaTest, ThePathIsFormedAtThePress) {
    // The first argument stays nil; the second replaces the default log name.
    Args named{Value(), Value("Inny.log")};
    const auto f = field(named);
    test::TempFolder later("kadlater");
    log(later, "pozniej", "Inny.log");
    log(folder_, "wczesniej", "Inny.log");
    // The folder changes after create but before the press. Both folders hold an Inny.log with
    // different text, so "pozniej" can only come from a path built at the press.
    programIn(later);
    press(own(f, "oView"));
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewed(viewer()), "pozniej");
    closeViewer();
}

TEST_F(PoleRaportowaniaTest, DeleteAsksAndDeletesOnYes) {
    test::TempFolder polish("kad");
    // A Polish letter in the path makes the test notice a missing conversion, both in the question
    // and when the file is deleted.
    std::filesystem::create_directories(polish / "Kądmoria");
    Publics::set("KatalogProgramu", Value(fromOsPath(polish / "Kądmoria")));
    // The question is a real message box, answered by the script.
    setMessageHandler(dialogMessageHandler);
    // Takes the handler away in a destructor, so it also goes when a failed ASSERT leaves the test
    // early.
    struct Restore {
        ~Restore() { setMessageHandler(nullptr); }
    } restore;
    const auto f = field();
    press(own(f, "oDelete"));
    EXPECT_TRUE(gui.script().messageBoxes().empty()) << "no log: nothing asked";

    std::filesystem::create_directories(polish / "Kądmoria" / "Raporty");
    std::ofstream(polish / "Kądmoria" / "Raporty" / "Raport.log") << "x";
    const std::string question = "Czy na pewno chcesz usunąć plik \""_cp +
                                 ConvToOemCP(fromOsPath(polish / "Kądmoria")) + "\\Raporty\\Raport.log\"?";
    // Guards the expected text itself: if the conversion lost the letter, the comparison below
    // could match a question that is wrong in the same way.
    EXPECT_NE(question.find("Kądmoria"_cp), std::string::npos);
    // The answer has to be waiting before the press, since the question opens during it. 7 stands
    // for no here, and 6 further down for yes.
    gui.answerMessageBox(7);
    press(own(f, "oDelete"));
    // The count is checked first because the next line reads element 0. One box also shows that
    // the press without a log added none.
    ASSERT_EQ(gui.script().messageBoxes().size(), 1u);
    EXPECT_EQ(gui.script().messageBoxes()[0].text, question);
    EXPECT_TRUE(std::filesystem::exists(polish / "Kądmoria" / "Raporty" / "Raport.log")) << "no: kept";
    gui.answerMessageBox(6);
    press(own(f, "oDelete"));
    EXPECT_FALSE(std::filesystem::exists(polish / "Kądmoria" / "Raporty" / "Raport.log"));
}

}  // namespace
}  // namespace kad
