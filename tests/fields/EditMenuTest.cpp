// The edit context menu of the restricted-character and number fields: its
// items, which of them are enabled for the field right-clicked, that only a
// focused field shows it, that it acts on the field clicked last, and that its
// paste is the field's own checked paste.
#include <mutex>

#include "fields/EditMenu.h"
#include "fields/PoleWybiorcze.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMenu.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

// The menu is scripted: answerMenu sets the item the next right click chooses, 0 for none, so it
// has to come before rightClick. Items go by number from 1: undo 1, cut 3, copy 4, paste 5, delete
// 6, select all 8, with separators at 2 and 7.
class EditMenuTest : public FieldsTest {
protected:
    // Takes digits alone, six at most by default; the paste cases rest on both limits.
    Value restricted(double y = 200, int length = 6) {
        const Value f = send(ClassObject("PoleWybiorcze"), "new", area, pair(20, y), pair(80, 22), Value(length),
                             Value("0123456789"));
        send(f, "create");
        return f;
    }
    static std::shared_ptr<XbpMenu> menuOf(const char* cls) {
        const ClassInfo& c = *ClassInfo::find(cls);
        // Initialises the class before its menu is asked for. cls must name a registered class,
        // since the answer of find is dereferenced at once.
        c.classObject();
        return std::dynamic_pointer_cast<XbpMenu>(editmenu::menuOf(c).asObject());
    }
    // Right-clicks the field with the menu dismissed; answers the enabled items.
    std::vector<int> enabledAfterRightClick(const Value& f, const char* cls = "PoleWybiorcze") {
        gui.answerMenu(0);
        gui.rightClick(win(f));
        std::vector<int> on;
        const auto menu = menuOf(cls);
        for (int n = 1; n <= menu->numItems(); ++n)
            if (menu->isItemEnabled(Value(n)) && n != 2 && n != 7) on.push_back(n);
        return on;
    }
};

TEST_F(EditMenuTest, ItemsAsTheFieldsShowThem) {
    for (const char* cls : {"PoleWybiorcze", "PoleLiczby", "PoleAlfanumeryczne"}) {
        SCOPED_TRACE(cls);
        const auto menu = menuOf(cls);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->numItems(), 8);
        const std::vector<std::string> captions{"~Cofnij", "",       "~Wytnij", "~Kopiuj", "Wkl~ej",
                                                "~Usuń"_cp, "", "Zaznacz ~wszystko"};
        for (int n = 1; n <= 8; ++n) {
            const ArrayRef item = menu->getItem(Value(n)).asArray();
            EXPECT_EQ(item->get(1).toText(), captions[static_cast<std::size_t>(n - 1)]);
            EXPECT_TRUE(item->get(2).isNil());
            EXPECT_EQ(item->get(3).toNumber(), n == 2 || n == 7 ? 4 : 0);
        }
    }
    // Pointers are compared, so this asks for the same menu object, not for equal items.
    EXPECT_EQ(menuOf("PoleWybiorcze"), menuOf("PoleAlfanumeryczne")) << "one shared member for the family";
    EXPECT_NE(menuOf("PoleWybiorcze"), menuOf("PoleLiczby"));
}

TEST_F(EditMenuTest, ItemsEnabledByWhatTheyCanDo) {
    // In text, | is the caret and [ ] the selection. Undo needs an edit; cut, copy and delete a
    // selection; paste a text on the clipboard; select all some text not yet selected. So "[123]"
    // gives 3, 4, 6 without 8, while "1[2]3", edited and with "4" to paste, gives all six.
    const struct {
        const char* name;
        const char* text;
        bool edited;
        const char* clipboard;  // nullptr: no text on it
        std::vector<int> enabled;
    } cases[] = {
        {"empty, never edited, text to paste", "|", false, "12", {5}},
        {"empty, never edited, nothing to paste", "|", false, nullptr, {}},
        {"the whole text selected", "[123]", false, nullptr, {3, 4, 6}},
        {"text, nothing selected, edited", "12|3", true, nullptr, {1, 8}},
        {"text, nothing selected, never edited", "12|3", false, nullptr, {8}},
        {"part selected, text to paste", "1[2]3", true, "4", {1, 3, 4, 5, 6, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* cls : {"PoleWybiorcze", "PoleLiczby"}) {
            SCOPED_TRACE(cls);
            const Value f = std::string(cls) == "PoleLiczby" ? number() : restricted();
            focus(f);
            put(f, c.text);
            // Set by hand after put, since that text isn't typed; undo hangs on this flag.
            edit(f)->changed = c.edited;
            if (c.clipboard)
                XbpClipboard::setText(std::string(c.clipboard));
            else
                XbpClipboard::setText(std::nullopt);
            EXPECT_EQ(enabledAfterRightClick(f, cls), c.enabled);
            // The next field is made at the same place, so this one has to go first.
            send(f, "destroy");
        }
    }
}

TEST_F(EditMenuTest, OnlyAFocusedFieldShowsItAndItActsOnTheFieldClickedLast) {
    const Value a = restricted(200);
    const Value b = restricted(160);
    focus(a);
    gui.rightClick(win(b));
    EXPECT_TRUE(gui.script().menus().empty()) << "b has no focus: no menu";

    send(a, "UstawDana", Value("111"));
    send(b, "UstawDana", Value("222"));
    focus(a);
    gui.answerMenu(0);
    // Dismissing the menu on a makes a the field clicked before b, so a menu that held on to its
    // first field would change a instead.
    gui.rightClick(win(a));
    focus(b);
    put(b, "22|2");
    gui.answerMenu(8);
    gui.rightClick(win(b));
    EXPECT_EQ(state(b), "[222]") << "select all on b";
    EXPECT_EQ(gui.script().menus().size(), 2u);

    // Deleting the middle 2 leaves "22", while the "111" in a has to survive.
    put(b, "2[2]2");
    gui.answerMenu(6);
    gui.rightClick(win(b));
    EXPECT_EQ(shown(b), "22");
    EXPECT_EQ(shown(a), "111");
}

TEST_F(EditMenuTest, PasteIsTheFieldsOwnCheckedPaste) {
    // A text with a character that doesn't fit is refused whole: "12x" leaves the field empty, not
    // "12". Outer blanks are dropped and the rest is cut to the length, so " 1234567 " ends as
    // "123456". "12,5" passes as the fixture makes the comma the decimal separator.
    const struct {
        const char* cls;
        const char* clipboard;
        const char* after;
    } cases[] = {
        {"PoleWybiorcze", "12x", ""},
        {"PoleWybiorcze", " 1234567 ", "123456"},
        {"PoleLiczby", "abc", ""},
        {"PoleLiczby", "12,5", "12,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.clipboard);
        const Value f = std::string(c.cls) == "PoleLiczby" ? number() : restricted();
        focus(f);
        put(f, "|");
        XbpClipboard::setText(std::string(c.clipboard));
        gui.answerMenu(5);
        gui.rightClick(win(f));
        EXPECT_EQ(shown(f), c.after);
        send(f, "destroy");
    }
}

}  // namespace
}  // namespace kad
