// Record attachments: folders and names, the temporary identifier, listing,
// adding by drop and by copy, deleting, and the temporary identifier through
// the life of the test host's record editor (save, failed save, cancel).
#include <algorithm>
#include <gtest/gtest.h>

#include <regex>

#include "outside/sibling/FileFunctions.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Block.h"
#include "platform/text/Literal.h"
#include "tests/editors/ZalacznikiFixture.h"
#include "tests/support/TestFiles.h"

namespace kad::test {

// The host's record editor with the attachments mixin, made from its key field.
class OknoEdycjiZZalacznikami : public TestoweOknoEdycji, public OknoZZalacznikami {
    KAD_CLASS(OknoEdycjiZZalacznikami)
};

// Naming both parents lets one object answer the editor's messages, such as Ok, and those of the
// attachments, such as dodajZalaczniki. The registered name is what edytor() creates it by.
KAD_REGISTER(OknoEdycjiZZalacznikami, "OknoEdycjiZZalacznikami") { c.parents<TestoweOknoEdycji, OknoZZalacznikami>(); }

namespace {

using OknoZZalacznikamiTest = ZalacznikiFixture;

TEST_F(OknoZZalacznikamiTest, APerYearKindLivesInTheYearFolderFrom2021AndTheYearIsFixedAtTheStart) {
    const std::string korzen = fromOsPath(root.path());
    struct Case {
        bool lRok;
        double rok;
        std::string folder;
    } const cases[] = {
        {true, 2020, korzen + "\\Dokumenty\\Faktury\\"},
        {true, 2021, korzen + "\\2021\\Faktury\\"},
        {false, 2021, korzen + "\\Dokumenty\\Faktury\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The year is set before the window is made and changed to 2030 afterwards. The folder
        // must still be that of the first year, so a change of year cannot move an open record's
        // files.
        Publics::set("RokKsiegowy", Value(c.rok));
        // Only the year's folder is made here; the folder of the kind inside it has to come from
        // the window, as the check below shows.
        std::filesystem::create_directories(root.path() / "2021");
        auto z = zalaczniki(Value("15"), c.lRok);
        Publics::set("RokKsiegowy", Value(2030));
        EXPECT_EQ(z->nazwaKatalogu(), c.folder);
        EXPECT_TRUE(std::filesystem::is_directory(toOsPath(c.folder)));
        send(okno, "destroy");
    }
    // An empty kind is passed, and the year of 2030 has no effect because the kind is not kept per
    // year.
    auto z = zalaczniki(Value("15"), false, 400, Value());
    EXPECT_EQ(z->nazwaKatalogu(), korzen + "\\Dokumenty\\Dokument\\") << "the kind defaults to Dokument";
}

TEST_F(OknoZZalacznikamiTest, NamesComeFromTheSafeIdentifier) {
    EXPECT_EQ(OknoZZalacznikami::safe("12/2021:A"), "12_2021_A");
    // Each character that a Windows file name may not contain becomes one underscore, so the
    // length stays the same. Blanks, dots and hyphens are kept.
    EXPECT_EQ(OknoZZalacznikami::safe("a\\b*c?d<e>f\"g|h i.j-k"), "a_b_c_d_e_f_g_h i.j-k");
    // Applying it twice changes nothing more, so an identifier that has already been converted can
    // be passed again.
    EXPECT_EQ(OknoZZalacznikami::safe(OknoZZalacznikami::safe("12/2021:A")), "12_2021_A");
    EXPECT_EQ(send(ClassObject("OknoZZalacznikami"), "safe", Value("x|y")), Value("x_y"));

    auto z = zalaczniki(Value(15));
    // Without a kind the result is just folder and identifier; the caller adds the hyphen and the
    // file's own name.
    EXPECT_EQ(z->nazwaPliku() + "-" + FileName("C:\\x\\Faktura.pdf"), folder() + "15-Faktura.pdf");
    const Value rodzaje = z->pobierzUstawienia();
    // With a kind its extension follows the identifier directly, without a hyphen, so a record can
    // have one document of each such kind.
    EXPECT_EQ(z->nazwaPliku(rodzaje.asArray()->get(1)), folder() + "15.docx");
    EXPECT_EQ(z->nazwaPliku(rodzaje.asArray()->get(2)), folder() + "15.xlsx");

    // A field, a block and a plain value are all sources; an empty one gets a temporary identifier.
    const Value pole = send(ClassObject("PoleTekstowe"), "new", get(okno, "drawingArea"), Value(makeArray({Value(1), Value(1)})),
                            Value(makeArray({Value(50), Value(20)})), Value(20));
    send(pole, "create");
    // The blanks around the value are cut before the forbidden characters are replaced, giving
    // "12_2021_A" and no blanks at the ends.
    send(pole, "ustawDana", Value(" 12/2021:A "));
    z = zalaczniki(pole);
    EXPECT_EQ(z->identyfikator(), "12_2021_A");
    z = zalaczniki(Value(makeBlock([](Args&) { return Value(7); })));
    EXPECT_EQ(z->identyfikator(), "7");
    z = zalaczniki(Value(""));
    const std::string temp = z->identyfikator();
    // The pattern is the date in eight digits, a blank, the time in six and four digits more.
    // Those last four are checked for form only.
    EXPECT_TRUE(std::regex_match(temp, std::regex(R"(TEMP-\d{8} \d{6}\d{4})"))) << temp;
    // 20 characters cover "TEMP-", the date, the blank and the time: 5 + 8 + 1 + 6.
    EXPECT_EQ(temp.substr(0, 20), "TEMP-20240115 080000") << "from the injected clock";
    EXPECT_EQ(z->identyfikator(), temp) << "made once, then kept";
}

TEST_F(OknoZZalacznikamiTest, TheListingGivesTheDocumentsFirstAndPdfOnlyAttachments) {
    auto z = zalaczniki();
    EXPECT_FALSE(z->saZalaczniki());
    // Six of the eight belong to record 15. "150-x.pdf" and "1-y.pdf" do not, because the
    // identifier must be followed by a hyphen or the extension, and "15-5-x.pdf" does, since
    // everything after the first "15-" is the file's name.
    for (const char* n : {"15-b.pdf", "15-a.txt", "15.xlsx", "15.docx", "15-c.PDF", "150-x.pdf", "1-y.pdf", "15-5-x.pdf"}) file(n);
    const std::vector<std::string> all = texts(z->pobierzZalaczniki());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], folder() + "15.docx");
    EXPECT_EQ(all[1], folder() + "15.xlsx");
    // The two documents have fixed places, but the rest come in the order of the directory, so
    // they are compared as a set.
    std::set<std::string> rest(all.begin() + 2, all.end());
    EXPECT_EQ(rest, (std::set<std::string>{folder() + "15-b.pdf", folder() + "15-a.txt", folder() + "15-c.PDF",
                                           folder() + "15-5-x.pdf"}));
    // The filter goes by extension without regard to case, so "15-c.PDF" is included.
    const std::vector<std::string> pdf = texts(z->pobierzZalaczniki(Value("PDF")));
    EXPECT_EQ(std::set<std::string>(pdf.begin(), pdf.end()),
              (std::set<std::string>{folder() + "15-b.pdf", folder() + "15-c.PDF", folder() + "15-5-x.pdf"}));
    EXPECT_TRUE(z->saZalaczniki());
}

TEST_F(OknoZZalacznikamiTest, ADropStoresWhatCanBeCopiedAndReportsTheRest) {
    auto z = zalaczniki();
    const std::string a = source("Faktura.pdf");
    const std::string b = source("Umowa.txt");
    const std::string gone = fromOsPath(sources.path() / "Brak.txt");
    gui.answerMessageBox(0);
    auto area = std::dynamic_pointer_cast<XbpWindow>(get(okno, "drawingArea").asObject());
    // The missing file stands in the middle of the list, which shows that a failure does not stop
    // the files after it.
    ASSERT_TRUE(gui.drop(area, GuiDriver::fileList({AnsiPath::fromAnsi(a), AnsiPath::fromAnsi(gone), AnsiPath::fromAnsi(b)})));
    EXPECT_TRUE(exists("15-Faktura.pdf"));
    EXPECT_TRUE(exists("15-Umowa.txt"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Załącznik \""_cp + folder() + "15-Brak.txt\" nie może zostać utworzony"_cp});

    gui.answerMessageBox(0);
    // One failure makes the whole result false, although the first file has been copied.
    EXPECT_FALSE(z->importujZalaczniki(Value(makeArray({Value(a), Value(gone)}))));
    EXPECT_TRUE(z->importujZalaczniki(Value(makeArray({Value(b)}))));

    // A failed copy over a same-named file is a failure, though the old file is there.
    file("15-Stary.txt", "stary");
    gui.answerMessageBox(0);
    EXPECT_FALSE(z->dodajZalacznik(fromOsPath(sources.path() / "Stary.txt")));
    EXPECT_EQ(messages().back(), "Załącznik \""_cp + folder() + "15-Stary.txt\" nie może zostać utworzony"_cp);
    EXPECT_TRUE(z->dodajZalacznik(source("Stary.txt")));
    // An empty name fails without a message; the three counted below come from the drop, the
    // import and the missing source.
    EXPECT_FALSE(z->dodajZalacznik(""));
    EXPECT_EQ(messages().size(), 3u);
}

// A link planted in the shared attachments folder under the name the next
// attachment takes must not carry the copy into the file it points at.
TEST_F(OknoZZalacznikamiTest, AnAttachmentReplacesALinkPlantedUnderItsName) {
    auto z = zalaczniki();
    file("cudzy.txt", "cenne");
    std::filesystem::create_symlink(os("cudzy.txt"), os("15-Umowa.pdf"));
    EXPECT_TRUE(z->dodajZalacznik(source("Umowa.pdf")));
    EXPECT_FALSE(std::filesystem::is_symlink(os("15-Umowa.pdf")));
    // source() writes a file's name as its content, so this text shows that the copy arrived, and
    // the next check that the linked file kept its own.
    EXPECT_EQ(testfiles::readOs(os("15-Umowa.pdf")), "Umowa.pdf");
    EXPECT_EQ(testfiles::readOs(os("cudzy.txt")), "cenne");
}

TEST_F(OknoZZalacznikamiTest, DeletingAsksAndNoKeepsTheFile) {
    auto z = zalaczniki();
    file("15-Faktura.pdf");
    // 7 answers No. Nothing more is asked or reported, so one answer is enough.
    gui.answerMessageBox(7);
    z->usunZalacznik(folder() + "15-Faktura.pdf");
    EXPECT_TRUE(exists("15-Faktura.pdf"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Czy chcesz usunąć załącznik \"15-Faktura.pdf\"?"_cp});
    gui.answerMessageBox(6);
    gui.answerMessageBox(0);
    z->usunZalacznik(folder() + "15-Faktura.pdf");
    EXPECT_FALSE(exists("15-Faktura.pdf"));
    EXPECT_EQ(messages().back(), "Załącznik został usunięty"_cp);
    // The file is gone by now, yet the question still comes first, and only after Yes is the
    // failure reported, with the full path this time.
    gui.answerMessageBox(6);
    gui.answerMessageBox(0);
    z->usunZalacznik(folder() + "15-Faktura.pdf");
    EXPECT_EQ(messages().back(), "Załącznik \""_cp + folder() + "15-Faktura.pdf\" nie może zostać usunięty"_cp);
}

TEST_F(OknoZZalacznikamiTest, ImportingCopiesTheChosenFileUnderThePrefixOrTheGivenName) {
    auto z = zalaczniki();
    const std::string umowa = source("Umowa.txt");
    gui.answerFileDialog(AnsiPath::fromAnsi(umowa));
    // Without an extension the given name is a prefix: a hyphen and the chosen file's name are
    // added to it.
    z->importujZalacznik(z->nazwaPliku());
    EXPECT_TRUE(exists("15-Umowa.txt"));
    gui.answerFileDialog(AnsiPath::fromAnsi(source("Szablon.docx")));
    // With an extension the given name is the complete target, and the chosen file's own name is
    // dropped.
    z->importujZalacznik(folder() + "15.docx", Value(".docx"));
    EXPECT_TRUE(exists("15.docx"));
    // No file chosen: nothing is copied and no message appears.
    gui.answerFileDialog(std::nullopt);
    z->importujZalacznik(z->nazwaPliku(), Value(".xlsx"));
    EXPECT_FALSE(exists("15.xlsx"));

    const auto asked = gui.script().fileDialogs();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Wybierz plik");
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(asked[0].filters, (Filters{{"Wszystkie pliki (*.*)", "*.*"}}));
    // A given extension puts its own filter first, and the filter for all files stays available as
    // the last one.
    EXPECT_EQ(asked[1].filters, (Filters{{"Dokument Microsoft Word (*.docx)", "*.docx"}, {"Wszystkie pliki (*.*)", "*.*"}}));
    EXPECT_EQ(asked[2].filters, (Filters{{"Arkusz Microsoft Excel (*.xlsx)", "*.xlsx"}, {"Wszystkie pliki (*.*)", "*.*"}}));
    EXPECT_TRUE(messages().empty());
}

// The editor over a contractors table; its key field is the identifier source.
class ZalacznikiEdytoraTest : public ZalacznikiFixture {
protected:
    ZalacznikiEdytoraTest() {
        // Gives the editor its attachments when it builds its contents. The key field oKod is
        // passed as the source of the identifier, so the identifier follows what the field holds.
        ustawienia().tworz = [](OknoEdycji& e) {
            auto& t = dynamic_cast<TestoweOknoEdycji&>(e);
            send(Value(e.self()), "dodajZalaczniki", Value(e.self()), Value("Faktury"), Value(false), t.oKod,
                 Value(makeArray({Value(10), Value(10)})));
        };
        area = table({{"15", "Istniejący"}});
    }
    std::shared_ptr<OknoEdycjiZZalacznikami> edytor(double record) {
        callFunction("DbSelectArea", Value(area));
        // Record 0 stands for a new record, so the pointer is moved only for an existing one.
        if (record > 0) callFunction("DbGoto", Value(record));
        const Value w = send(ClassObject("OknoEdycjiZZalacznikami"), "new", Value("Kontrahent"), Value(area), Value(record));
        return std::dynamic_pointer_cast<OknoEdycjiZZalacznikami>(w.asObject());
    }
    // The names in the attachments folder.
    std::set<std::string> files() const {
        // Lists the whole folder, not just one record's files, so the comparisons also notice a
        // file left behind under a wrong name.
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(os("")))
            out.insert(fromOsName(e.path().filename()));
        return out;
    }
    void drop(OknoEdycjiZZalacznikami& w, const std::string& name) {
        EXPECT_TRUE(w.importujZalaczniki(Value(makeArray({Value(source(name))}))));
    }
    static bool temp(const std::string& name) { return name.rfind("TEMP-", 0) == 0; }
    int area = 0;
};

TEST_F(ZalacznikiEdytoraTest, ANewRecordsFileMovesToItsKeyOnSaveAndIsErasedWhenNotSaved) {
    auto w = edytor(0);
    drop(*w, "Faktura.pdf");
    ASSERT_EQ(files().size(), 1u);
    EXPECT_TRUE(temp(*files().begin()));
    // "-Faktura.pdf" has 12 characters; what comes before it is the temporary identifier, which
    // depends on the clock.
    EXPECT_EQ(files().begin()->substr(files().begin()->size() - 12), "-Faktura.pdf");
    send(w->oKod, "ustawDana", Value("16"));
    drop(*w, "Umowa.txt");  // after the key was typed, still a new record
    for (const std::string& f : files()) EXPECT_TRUE(temp(f)) << f;
    // The save renames both files from the temporary identifier to the key 16. Until then the
    // typed key has no effect on them, because it may still change or be given up.
    send(Value(w), "Ok");
    EXPECT_EQ(files(), (std::set<std::string>{"16-Faktura.pdf", "16-Umowa.txt"}));

    w = edytor(0);
    drop(*w, "Faktura.pdf");
    // Destroying without saving removes the files under this window's temporary identifier and
    // leaves those that the first editor saved.
    w->destroy();
    EXPECT_EQ(files(), (std::set<std::string>{"16-Faktura.pdf", "16-Umowa.txt"})) << "the unsaved file is erased";
}

TEST_F(ZalacznikiEdytoraTest, TheKeyOfAnExistingRecordTypedAndCancelledErasesOnlyTheTemporaryFiles) {
    file("15-Stary.pdf");
    file("15.docx");
    auto w = edytor(0);
    drop(*w, "Faktura.pdf");
    // The key typed belongs to another record. Cleaning up by the key would delete that record's
    // files, so it has to go by the temporary identifier.
    send(w->oKod, "ustawDana", Value("15"));
    drop(*w, "Druga.pdf");
    w->destroy();
    EXPECT_EQ(files(), (std::set<std::string>{"15-Stary.pdf", "15.docx"}));

    // An existing record works under its own key at once, and its files stay at the end.
    w = edytor(1);
    drop(*w, "Nowa.pdf");
    // Nothing was saved here either, but there is no temporary identifier and thus nothing to
    // erase.
    w->destroy();
    EXPECT_EQ(files(), (std::set<std::string>{"15-Nowa.pdf", "15-Stary.pdf", "15.docx"}));
}

TEST_F(ZalacznikiEdytoraTest, AFailedSaveMovesExactlyTheMovedFilesBack) {
    file("17-Inny.pdf");  // not moved by the save, so not moved back
    auto w = edytor(0);
    drop(*w, "Faktura.pdf");
    // The set is sorted and "T" comes after the digit "1", so the last name is the temporary one
    // and "17-Inny.pdf" the first.
    const std::string tymczasowy = *files().rbegin();
    ASSERT_TRUE(temp(tymczasowy));
    send(w->oKod, "ustawDana", Value("17"));
    // One failing result is queued, for the first Ok only; the second Ok succeeds.
    ustawienia().zapisy = {false};
    send(Value(w), "Ok");
    EXPECT_EQ(w->status(), 1);
    // The file has its former temporary name again, character for character, so the next attempt
    // can find and move it. The window stays open for that.
    EXPECT_EQ(files(), (std::set<std::string>{tymczasowy, "17-Inny.pdf"}));
    send(Value(w), "Ok");
    EXPECT_EQ(files(), (std::set<std::string>{"17-Faktura.pdf", "17-Inny.pdf"}));
}

TEST_F(ZalacznikiEdytoraTest, AFileThatCannotMoveIsReportedAndKeepsTheTemporaryIdentifier) {
    auto w = edytor(0);
    drop(*w, "Faktura.pdf");
    drop(*w, "Umowa.txt");
    std::filesystem::create_directories(os("18-Faktura.pdf"));  // a folder where the file should go
    send(w->oKod, "ustawDana", Value("18"));
    gui.answerMessageBox(0);
    // Called directly, without a save around it, so that only the moving of the files is tested.
    w->identyfikatorDostepny();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Załącznik \""_cp, 0), 0u);
    // Only the end of the message is searched for, because the middle holds a temporary name that
    // comes from the clock.
    EXPECT_NE(messages()[0].find("-Faktura.pdf\" nie może zostać przeniesiony"_cp), std::string::npos);
    // The second file is moved although the first failed. The identifier is kept because one file
    // still bears it.
    EXPECT_TRUE(files().count("18-Umowa.txt"));
    EXPECT_FALSE(w->cIdentyfikatorTymczasowy.empty());
    w->zakonczOknoZZalacznikami();
    const auto left = files();
    EXPECT_TRUE(std::any_of(left.begin(), left.end(),
                            [](const std::string& f) { return temp(f) && f.find("-Faktura.pdf") != std::string::npos; }))
        << "the file that could not move is the saved record's: the window's end keeps it";
    w->destroy();
}

}  // namespace
}  // namespace kad::test
