// The notes window over its file: what "OK" writes or erases, what the other
// ways of closing leave alone, the bytes stored as typed, a file that cannot
// be read, and a save that fails. The memo is a stand-in of the memo field;
// the main window counts the ustawNotatki it is sent.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoEdycjiNotatek.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// PoleOpisu: keeps its text and the three flags it was made with.
class MemoDouble : public XbpStatic {
public:
    // Registers the double under the name PoleOpisu, by which the notes window creates its memo,
    // with the three methods that window needs besides init.
    static const ClassInfo& later() {
        return later::standIn<MemoDouble, XbpStatic>("PoleOpisu", [](ClassBuilder<MemoDouble>& c) {
            c.method("init",
                     [](MemoDouble& m, Args& a) {
                         // The memo's arguments are parent, position and size, with no owner; the
                         // platform's init expects the owner second, so an empty value goes in
                         // there.
                         Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
                         m.XbpStatic::init(base);
                         // A flag that is not passed counts as false.
                         m.flags = {arg(a, 3).toLogical(false), arg(a, 4).toLogical(false), arg(a, 5).toLogical(false)};
                         return m.self();
                     })
                .method("create", [](MemoDouble& m, Args&) { return m.XbpStatic::create(); })
                .method("ustawDana", [](MemoDouble& m, Args& a) { m.text = arg(a, 0).isNil() ? Value("") : arg(a, 0); })
                .method("pobierzDana", [](MemoDouble& m, Args&) { return m.text; });
        });
    }
    KAD_LATER_VIEW(MemoDouble)
    Value text;
    std::vector<bool> flags;
};

class MainDouble : public XbpDialog {
public:
    static const ClassInfo& later() {
        return later::standIn<MainDouble, XbpDialog>("GOknoTestowe", [](ClassBuilder<MainDouble>& c) {
            c.method("ustawNotatki", [](MainDouble& m, Args&) { ++m.told; });
        });
    }
    KAD_LATER_VIEW(MainDouble)
    int told = 0;
};

class OknoEdycjiNotatekTest : public WindowsFixture {
protected:
    OknoEdycjiNotatekTest() {
        // The path ends in a backslash because the window's default file is looked for directly
        // under it, as file() expects.
        Publics::set("KatalogKorzenia", Value(fromOsPath(folder_.path()) + "\\"));
        main->border = 9;
        Args a{Value(), Value(), pair(0, 0), pair(900, 700)};
        main->create(a);
        Publics::set("GOkno", objectValue(main));
        // Keeps the text of each message for the test and answers at once, so no message box waits
        // for a reply.
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return {};
        });
    }
    // The handler captures this fixture, so it has to go before the members it writes to are
    // destroyed.
    ~OknoEdycjiNotatekTest() override {
        setMessageHandler(nullptr);
        Publics::release("KatalogKorzenia");
    }

    // Without a path the window takes its default file, Notatki.txt in the test's folder. The
    // window comes back ready to use: new alone is sent, no create.
    std::shared_ptr<OknoEdycjiNotatek> open(const Value& path = {}) {
        return std::dynamic_pointer_cast<OknoEdycjiNotatek>(send(ClassObject("OknoEdycjiNotatek"), "new", path).asObject());
    }
    // Answers the first memo among the children of the drawing area, or null when there is none.
    static std::shared_ptr<MemoDouble> memoOf(const std::shared_ptr<OknoEdycjiNotatek>& w) {
        for (auto& child : w->area()->children())
            if (auto m = std::dynamic_pointer_cast<MemoDouble>(child)) return m;
        return nullptr;
    }
    // Posts the activation as an event and runs the queue until it is empty, so the button's
    // action has finished on return. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    void press(const std::shared_ptr<OknoEdycjiNotatek>& w, const char* caption) {
        auto b = gui.find(w, "PrzyciskZIkona", caption);
        ASSERT_TRUE(b);
        PostAppEvent(ev::Activate, Value(), Value(), objectValue(b));
        gui.runUntilIdle();
    }
    fs::path file() const { return folder_.path() / "Notatki.txt"; }
    // Binary mode keeps CR LF and lone LF as given. The stream is a temporary, so the file is
    // closed when the statement ends and the window can read it at once.
    void write(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }

    test::TempFolder folder_{"notatki"};
    std::shared_ptr<MainDouble> main = std::make_shared<MainDouble>();
    std::vector<std::string> messages;
    // Puts the double in place of PoleOpisu for the life of the fixture. Declared last, it is
    // taken back before the other members are destroyed.
    ScopedClass memo_{MemoDouble::later()};
};

TEST_F(OknoEdycjiNotatekTest, TheWindowShowsTheFileInAMemoWithItsButtons) {
    write("Zadzwonić do biura"_cp);
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title, "Notatki");
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(570, 320));
    auto memo = memoOf(w);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->text, Value("Zadzwonić do biura"_cp));
    EXPECT_EQ(memo->flags, (std::vector<bool>{false, false, true}));
    // Position and size leave margins of 10: 10 + 550 + 10 = 570 across, and 70 + 240 + 10 = 320
    // down, with the button row in the lowest 70.
    EXPECT_EQ(pairOf(memo->currentPos()), Pair(10, 70));
    EXPECT_EQ(pairOf(memo->currentSize()), Pair(550, 240));
    auto ok = gui.find(w, "PrzyciskZIkona", "OK");
    auto anuluj = gui.find(w, "PrzyciskZIkona", "Anuluj");
    ASSERT_TRUE(ok && anuluj);
    EXPECT_EQ(pairOf(get(objectValue(ok), "currentPos")), Pair(180, 10));
    EXPECT_EQ(pairOf(get(objectValue(anuluj), "currentPos")), Pair(290, 10));
    EXPECT_EQ(send(get(objectValue(ok), "helpLink"), "getID").toText(), "Naciśnij jeśli chcesz zapisać zmiany."_cp);
    EXPECT_EQ(send(get(objectValue(anuluj), "helpLink"), "getID").toText(), "Naciśnij jeśli chcesz zamknąć to okno."_cp);
    EXPECT_TRUE(gui.find(w, "Napis",
                         "Wskazówka: Naciśnij CTRL+N aby otworzyć okno notatek z dowolnego miejsca w programie"_cp));
    press(w, "Anuluj");
}

TEST_F(OknoEdycjiNotatekTest, OkWritesErasesOrLeavesTheFileAndTellsTheMainWindow) {
    // An empty before means no file exists when the window opens; an empty after means none may
    // exist once it has closed.
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string typed;
        std::optional<std::string> after;
    };
    const Case cases[] = {
        {"empty memo, no file", std::nullopt, "", std::nullopt},
        {"blanks erase the file", "stare", " \t\r\n \n", std::nullopt},
        {"a text replaces the file", "stare", "nowe", "nowe"},
        {"852 bytes with CR LF and a lone LF, byte for byte", std::nullopt,
         "Łódź\r\nżółw\nkoniec  "_cp, "Łódź\r\nżółw\nkoniec  "_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, such as "nowe" from the third; removing a file that
        // is not there is no error.
        fs::remove(file());
        if (c.before) write(*c.before);
        main->told = 0;
        auto w = open();
        memoOf(w)->text = Value(c.typed);
        press(w, "OK");
        EXPECT_EQ(w->status(), 0);
        // The main window is told once in each case, also when the memo was empty and there was no
        // file to erase.
        EXPECT_EQ(main->told, 1);
        EXPECT_EQ(fs::exists(file()), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(testfiles::readOs(file()), *c.after);
        }
    }
    // The file of the last case is still there, so this checks the way back from disk, including
    // the two blanks at its end.
    auto reopened = open();
    EXPECT_EQ(memoOf(reopened)->text, Value("Łódź\r\nżółw\nkoniec  "_cp));  // read back as stored
    press(reopened, "Anuluj");
}

TEST_F(OknoEdycjiNotatekTest, AnulujEscAndTheCloseBoxLeaveTheFileAlone) {
    write("stare");
    for (const char* how : {"Anuluj", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        auto w = open();
        // An emptied memo would erase the file on "OK", so the old text surviving shows that none
        // of these ways saves.
        memoOf(w)->text = Value("");
        if (std::string(how) == "Anuluj") {
            press(w, "Anuluj");
        } else if (std::string(how) == "Esc") {
            PostAppEvent(ev::Keyboard, Value(key::Esc), Value(), objectValue(w));
            gui.runUntilIdle();
        } else {
            gui.closeWindow(w);
        }
        EXPECT_EQ(w->status(), 0);
        EXPECT_EQ(testfiles::readOs(file()), "stare");
    }
    // The counter is not reset in the loop, so this covers all three ways of closing.
    EXPECT_EQ(main->told, 0);
}

TEST_F(OknoEdycjiNotatekTest, AFileThatCannotBeReadIsNeverOverwritten) {
    write("ważne"_cp);
    const std::string path = fromOsPath(file());
    const int held = FOpen(path, FO_READWRITE | FO_EXCLUSIVE);  // another program holds it for a moment
    ASSERT_GE(held, 0);
    auto w = open();
    // Released before "OK" is pressed, so the file could be written or erased by then. It survives
    // because the window refuses after the failed read, not because the lock still holds.
    FClose(held);
    EXPECT_EQ(messages, std::vector<std::string>{"Nie mogę odczytać pliku \""_cp + path + "\"."});
    EXPECT_EQ(memoOf(w)->text, Value(""));
    // Empty text is the dangerous case: after a good read, "OK" would erase the file.
    memoOf(w)->text = Value("");
    press(w, "OK");
    EXPECT_EQ(w->status(), 0);
    EXPECT_EQ(testfiles::readOs(file()), "ważne"_cp);
    EXPECT_EQ(main->told, 0);
}

TEST_F(OknoEdycjiNotatekTest, AFailedSaveKeepsTheWindowAndItsText) {
    // The folder "brak" does not exist, so the file cannot be created. A missing file is no error
    // on opening: the one message counted below comes from the save.
    const std::string path = fromOsPath(folder_.path() / "brak" / "Notatki.txt");
    auto w = open(Value(path));
    memoOf(w)->text = Value("do zapisania");
    press(w, "OK");
    // Status 1 means that the window still exists; after a save that works it is 0.
    EXPECT_EQ(w->status(), 1);
    EXPECT_EQ(memoOf(w)->text, Value("do zapisania"));
    EXPECT_EQ(main->told, 0);
    ASSERT_EQ(messages.size(), 1u);
    // Compares the beginning alone, since further text may follow the path.
    EXPECT_TRUE(messages[0].starts_with("Nie mogę otworzyć pliku do zapisu \""_cp + path + "\"")) << messages[0];
    press(w, "Anuluj");
}

}  // namespace
}  // namespace kad
