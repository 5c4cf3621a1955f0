// The attachments menu, opening files, the PDF preview panel and printing:
// the menu's items for a record without files and with all kinds, choices
// reaching the window, Word and the system opener, the panel's width on the
// desktop, the viewer's registry test and first wait, the panel going with
// the last PDF, and printing through the host.
#include <gtest/gtest.h>

#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/gui/ActiveXRegistry.h"
#include "platform/gui/Desktop.h"
#include "platform/os/ComObjects.h"
#include "platform/os/Launcher.h"
#include "platform/os/RecordingLauncher.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/ShellOpener.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"
#include "tests/editors/ZalacznikiFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad::test {
namespace {

using Items = std::vector<std::string>;

// The fixture writes a value under this key to make the viewer count as installed. Clearing the
// registry store takes it away again.
const char* const kKlucz = "SOFTWARE\\Classes\\AcroPDF.PDF.1\\CLSID";

// The PDF viewer control: every call it gets.
class Podglad : public ActiveXControl {
public:
    // The log belongs to the fixture and is held by reference, so a control must not be used after
    // its fixture has gone.
    explicit Podglad(std::vector<std::string>& log) : log_(log) {}
    Value call(const std::string& message, Args& args) override {
        // Only the first argument is recorded, as in "loadFile(path)". loaded() takes the entry
        // apart again, so the two must agree on this form.
        log_.push_back(message + "(" + arg(args, 0).toText() + ")");
        return Value(true);
    }

private:
    std::vector<std::string>& log_;
};

class OknoZZalacznikamiMenuTest : public ZalacznikiFixture {
protected:
    OknoZZalacznikamiMenuTest() {
        launcher = std::make_shared<RecordingLauncher>();
        // The launcher in place before is kept and goes back in the destructor, since the
        // installed one is shared by the whole process.
        previousLauncher = Launcher::install(launcher);
        // Both class variables outlast a window. Nil makes the next preview test the registry
        // again, and true makes it wait as the first one does; without this the tests would depend
        // on their order.
        OknoZZalacznikami::staticClass().classVar("lIsAcrobatReaderInstalled") = Value();
        OknoZZalacznikami::staticClass().classVar("lPDFFirstTime") = Value(true);
        RegistryStore::set("HKEY_LOCAL_MACHINE", kKlucz, "", "{CA8A9780-280D-11CF-A24D-444553540000}");
        // The factory captures this fixture, so the destructor has to remove it before the next
        // fixture is made.
        ActiveXRegistry::add("AcroPDF.PDF.1", [this] { return std::make_shared<Podglad>(viewer); });
        HostCalls::clear();
    }
    ~OknoZZalacznikamiMenuTest() override {
        Launcher::install(previousLauncher);
        ActiveXRegistry::remove("AcroPDF.PDF.1");
        RegistryStore::clear();
        ComObjects::unregisterFactory("Word.Application");
        // One test changes the screen's resolution; it is put back here even if that test stops
        // early.
        screenAt(96);
    }
    // Menus are numbered from zero in the order they appeared, and a submenu counts as a menu of
    // its own.
    Items menu(std::size_t n) { return gui.script().menus().at(n).items; }
    double width() const { return get(okno, "currentSize").asArray()->get(1).toNumber(); }
    std::vector<std::string> loaded() const {
        std::vector<std::string> out;
        // Keeps the argument of each loadFile call. The prefix "loadFile(" has 9 characters and
        // the closing bracket is one more, so size - 10 characters from position 9 are the path.
        for (const std::string& c : viewer)
            if (c.rfind("loadFile(", 0) == 0) out.push_back(c.substr(9, c.size() - 10));
        return out;
    }

    // Word: an application whose documents' saveAs writes the file.
    void word() {
        // The three classes are static, so they are built once however often word() is called.
        // saveAs really writes a file, because the tests look for the document in the folder.
        static ClassInfo& doc = HostFake::build({"WordDocument", {{"saveAs", [](HostFake*, Args& a) {
                                                                     std::ofstream(toOsPath(arg(a, 0).toText())) << "docx";
                                                                     return Value(true);
                                                                 }}}, {}});
        // add and open have no handler of their own; their calls are checked through HostCalls,
        // which counts by class and method name. It therefore does not matter that each
        // application gets new documents.
        static ClassInfo& docs = HostFake::build({"WordDocuments", {{"add", {}}, {"open", {}}}, {}});
        static ClassInfo& app = HostFake::build({"WordApplication", {{"Activate", {}}}, {}});
        ComObjects::registerFactory("Word.Application", [] {
            ObjectRef a = app.create();
            set(Value(a), "documents", Value(docs.create()));
            set(Value(a), "ActiveDocument", Value(doc.create()));
            return a;
        });
    }

    std::shared_ptr<RecordingLauncher> launcher;
    std::shared_ptr<Launcher> previousLauncher;
    std::vector<std::string> viewer;
};

TEST_F(OknoZZalacznikamiMenuTest, ARecordWithoutFilesOffersToCreateAndToAdd) {
    auto z = zalaczniki();
    // Choice 1 takes the first item, which brings up the second menu, and 0 leaves that one with
    // nothing chosen, so no document is created.
    gui.answerMenu(1);
    gui.answerMenu(0);
    z->menuZalacznik();
    ASSERT_EQ(gui.script().menus().size(), 2u);
    EXPECT_EQ(menu(0), (Items{"Utwórz ~nowy załącznik"_cp, "~Dodaj istniejący załącznik"_cp}));
    EXPECT_EQ(menu(1), (Items{"Microsoft ~Word", "Microsoft ~Excel"}));
}

TEST_F(OknoZZalacznikamiMenuTest, ARecordWithEveryKindListsThemAndOffersToDelete) {
    auto z = zalaczniki();
    for (const char* n : {"15.docx", "15.xlsx", "15-Faktura.pdf", "15-Umowa.txt"}) file(n);
    // The seventh entry is the one for deleting, as the separator before it has a position too.
    gui.answerMenu(7);
    gui.answerMenu(0);
    z->menuZalacznik();
    const Items main = menu(0);
    ASSERT_EQ(main.size(), 7u);
    EXPECT_EQ(Items(main.begin(), main.begin() + 2), (Items{"Microsoft ~Word", "Microsoft ~Excel"}));
    // Compared as a set because the order of these two follows the directory listing. They appear
    // without the record's "15-" prefix, unlike the two fixed document kinds, which appear under
    // their program's name.
    EXPECT_EQ(std::set<std::string>(main.begin() + 2, main.begin() + 4), (std::set<std::string>{"Faktura.pdf", "Umowa.txt"}));
    EXPECT_EQ(Items(main.begin() + 4, main.end()), (Items{"~Dodaj istniejący załącznik"_cp, "", "~Usuń"_cp}));
    const Items usun = menu(1);
    ASSERT_EQ(usun.size(), 4u);
    EXPECT_EQ(Items(usun.begin(), usun.begin() + 2), (Items{"Microsoft ~Word", "Microsoft ~Excel"}));

    // A choice reaches the window: deleting the text file from the submenu.
    const auto at = std::find(usun.begin(), usun.end(), "Umowa.txt") - usun.begin() + 1;
    gui.answerMenu(7);
    gui.answerMenu(static_cast<int>(at));
    // 6 answers Yes to the question and 0 dismisses the notice that follows, in that order.
    gui.answerMessageBox(6);
    gui.answerMessageBox(0);
    z->menuZalacznik();
    EXPECT_FALSE(exists("15-Umowa.txt"));
    EXPECT_EQ(messages().back(), "Załącznik został usunięty"_cp);
}

TEST_F(OknoZZalacznikamiMenuTest, DocumentsGoToWordAndOtherFilesToTheSystemOpener) {
    auto z = zalaczniki();
    gui.answerMessageBox(0);
    // The upper-case extension still selects Word. No factory is registered for it yet, so the
    // attempt ends in a message.
    z->otworzZalacznik(folder() + "A.DOCX");
    EXPECT_EQ(messages(), std::vector<std::string>{"Nie można uruchomić aplikacji Microsoft Word"_cp});

    file("a.docx.pdf");
    // Only the last extension decides: a name with ".docx" in the middle goes to the system
    // opener, which is given the path in the operating system's form.
    z->otworzZalacznik(folder() + "a.docx.pdf");
    ASSERT_EQ(launcher->started().size(), 1u);
    EXPECT_EQ(launcher->started()[0], (std::vector<std::string>{ShellOpener::opener().string(), os("a.docx.pdf").string()}));

    // With Word there, a new document is saved under its name and is listed first from then on.
    word();
    // The file opened above does not carry the record's identifier, so the record counts as having
    // none and the menu again begins with creating. The second 1 picks Word.
    gui.answerMenu(1);
    gui.answerMenu(1);
    z->menuZalacznik();
    EXPECT_TRUE(exists("15.docx"));
    EXPECT_EQ(HostCalls::count("WordDocuments", "add"), 1u);
    EXPECT_EQ(HostCalls::count("WordDocument", "saveAs"), 1u);
    gui.answerMenu(0);
    z->menuZalacznik();
    EXPECT_EQ(gui.script().menus().back().items.front(), "Microsoft ~Word");
    z->otworzZalacznik(folder() + "15.docx");
    EXPECT_EQ(HostCalls::count("WordDocuments", "open"), 1u);
}

TEST_F(OknoZZalacznikamiMenuTest, ThePanelTakesWhatTheDesktopLeavesAndNoneUnder200) {
    file("15-Faktura.pdf");
    // The window's outer width is its drawing area's and 16 more.
    auto z = zalaczniki(Value("15"), false, 1300 - 16);
    ASSERT_EQ(width(), 1300);
    EXPECT_TRUE(z->pokazPDF());
    // The desktop is 1920 wide and the window 1300, which leaves 620 for the panel, and the window
    // grows to the full width.
    EXPECT_EQ(get(z->oPDF, "currentSize").asArray()->get(1).toNumber(), 620);
    EXPECT_EQ(width(), 1920);
    EXPECT_EQ(loaded(), std::vector<std::string>{folder() + "15-Faktura.pdf"});
    send(okno, "destroy");

    z = zalaczniki(Value("15"), false, 1750 - 16);
    // 1920 - 1750 leaves 170, less than the 200 a panel needs. The window keeps its width and the
    // user is told nothing.
    EXPECT_FALSE(z->pokazPDF());
    EXPECT_TRUE(z->oPDF.isNil());
    EXPECT_EQ(width(), 1750);
    EXPECT_TRUE(messages().empty());
}

TEST_F(OknoZZalacznikamiMenuTest, WithoutTheViewerTheNoticeComesAndTheRegistryIsReadOnce) {
    // Takes away the key written by the constructor, so the viewer counts as not installed.
    RegistryStore::clear();
    file("15-Faktura.pdf");
    auto z = zalaczniki(Value("15"), false, 600);
    const double before = width();
    std::vector<std::string> notices;
    // A handler of its own lets the test see the kind of the message, not just its text. It refers
    // to local variables, so the usual handler is put back before the test ends.
    setMessageHandler([&](const MessageRecord& m) {
        notices.push_back((m.kind == MessageKind::PowiadomienieZMozliwosciaUkrycia ? "hideable: " : "") + m.text);
        return Value(false);
    });
    EXPECT_FALSE(z->pokazPDF());
    const std::string notice =
        "hideable: Nie można załadować kontrolki ActiveX Acrobat Reader. W celu korzystania z podglądu załączników PDF proszę upewnić się, że Acrobat Reader jest zainstalowany na komputerze."_cp;
    EXPECT_EQ(notices, std::vector<std::string>{notice});
    // The key is present again, yet the preview still fails, since the first answer is kept in the
    // class. The notice, in contrast, comes with every attempt.
    RegistryStore::set("HKEY_LOCAL_MACHINE", kKlucz, "", "{CA8A9780}");
    EXPECT_FALSE(z->pokazPDF()) << "the answer of the first test stands for the run";
    EXPECT_EQ(notices, (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(width(), before);
    setMessageHandler(dialogMessageHandler);
}

TEST_F(OknoZZalacznikamiMenuTest, TheFirstPreviewOfAClassWaitsOneSecond) {
    file("15-Faktura.pdf");
    auto z = zalaczniki(Value("15"), false, 600);
    const double before = Seconds();
    EXPECT_TRUE(z->pokazPDF());
    EXPECT_DOUBLE_EQ(Seconds() - before, 1);
    send(okno, "destroy");
    // The second window is a new object, but the mark for the first preview belongs to the class,
    // so there is no wait this time.
    z = zalaczniki(Value("15"), false, 600);
    const double again = Seconds();
    EXPECT_TRUE(z->pokazPDF());
    EXPECT_DOUBLE_EQ(Seconds() - again, 0);
}

TEST_F(OknoZZalacznikamiMenuTest, TheLastPdfGoneTakesThePanelAndTheWindowNarrowsBack) {
    // The second resolution checks that widening and narrowing cancel out exactly when sizes are
    // scaled as well.
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        // The log is emptied so that loaded() counts this round alone.
        viewer.clear();
        auto z = zalaczniki(Value("15"), false, 600);
        const double before = width();
        // Adding a PDF opens the panel by itself; pokazPDF is not called here.
        EXPECT_TRUE(z->dodajZalacznik(source("Faktura.pdf")));
        ASSERT_TRUE(z->oPDF.isObject());
        EXPECT_GT(width(), before);
        EXPECT_TRUE(z->dodajZalacznik(source("Zaliczka.pdf")));
        ASSERT_EQ(loaded().size(), 2u);
        EXPECT_EQ(loaded()[1], loaded()[0]) << "the first PDF stays on show";
        // The list is taken before anything is deleted. Deleting both files also leaves the folder
        // empty for the next round.
        const std::vector<std::string> pdf = texts(z->pobierzZalaczniki(Value("PDF")));
        for (const std::string& f : pdf) {
            gui.answerMessageBox(6);
            gui.answerMessageBox(0);
            z->usunZalacznik(f);
        }
        EXPECT_TRUE(z->oPDF.isNil());
        EXPECT_EQ(width(), before);
        send(okno, "destroy");
    }
}

TEST_F(OknoZZalacznikamiMenuTest, PrintingHandsTheFirstPdfToTheHost) {
    std::vector<std::string> printed;
    // Takes the place of the host's printing function while this object lives, and records the
    // path instead of printing.
    ScopedFunction printPdf("PrintPdf", [&](Args& a) {
        printed.push_back(arg(a, 0).toText());
        return Value(true);
    });
    auto z = zalaczniki();
    gui.answerMessageBox(0);
    z->drukujZalacznik();
    EXPECT_EQ(messages(), std::vector<std::string>{"Brak załącznika, który można wydrukować."_cp});
    EXPECT_TRUE(printed.empty());
    file("15-Faktura.pdf");
    // A text file beside the PDF shows that the choice goes by kind: only the PDF reaches the
    // host.
    file("15-Umowa.txt");
    z->drukujZalacznik();
    EXPECT_EQ(printed, std::vector<std::string>{folder() + "15-Faktura.pdf"});
}

}  // namespace
}  // namespace kad::test
