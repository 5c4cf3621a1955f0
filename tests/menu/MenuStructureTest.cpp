// The menu model: the reader's attribute conversions and filters, the typing
// of choices, counting, searching and the text form, and the reader's
// failures.
#include <gtest/gtest.h>

#include "menu/Menu.h"
#include "menu/MenuStructureItem.h"
#include "menu/MenuStructureOptionSelect.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/menu/MenuFixture.h"

namespace kad::test {
namespace {

using MenuStructureTest = MenuFixture;

// Options sit in the same child list as items, so this is the fixture's child lookup under a name
// that says which kind of node is expected there.
Value option(const Value& page, std::size_t i) { return MenuFixture::child(page, i); }

TEST_F(MenuStructureTest, AttributesConvertAsTheFileFormatSays) {
    core.write("Menu", R"x(
<Item name="Strona">
  <Option name="a" restart="true" readonly=".T." max="" offset="12px" width="1.5"/>
  <Option name="b" restart="T" readonly=".t." max="0" min="-3"/>
  <Option name="c" restart=".t." readonly="true"/>
  <Option name="d" restart=".T."/>
</Item>
<Item name="bez ikony"/>
<Item name="ikona" icon="7a" function="Inne()"/>
<item name="male"/>
<ITEM name="duze"/>
<Select name="luzny" value="1"/>
<Item name="z wyborem"><Select name="x" value="1"/></Item>
<Item name="klasa" class="Raporty" function="Inne()"/>
<Item name="grupa"><Item name="dziecko"/></Item>)x",
               R"x(markingSelects="True")x");
    // structure reports the file's markingSelects through its last argument. The file says "True"
    // with a capital, which gives false; the end of this test rewrites it as "true" and gets true,
    // so the spelling must match exactly.
    Value marking;
    const Value root = structure(Value(), Value(), false, Value("Menu"), &marking);
    EXPECT_EQ(get(root, "cName"), Value("Menu"));
    EXPECT_EQ(marking, Value(false));
    // Six names remain of the nine top-level elements: "male" and "duze" are written as item and
    // ITEM, and tag names match by case, while a Select has no place directly under the root. None
    // of them raises an error.
    EXPECT_EQ(names(root),
              (std::vector<std::string>{"Strona", "bez ikony", "ikona", "z wyborem", "klasa", "grupa"}));

    const Value page = child(root, 0);
    struct Row {
        bool restart, readonly;
        Value max, min;
    };
    // One row per option a to d. For restart, "true", "T" and ".t." all give false and just ".T."
    // gives true; readonly follows the same rule. An empty or absent max is nil while "0" is the
    // number 0, so a limit of zero stays distinct from no limit.
    const Row rows[] = {{false, true, Value(), Value()},
                        {false, false, Value(0), Value(-3)},
                        {false, false, Value(), Value()},
                        {true, false, Value(), Value()}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Value o = option(page, i);
        SCOPED_TRACE(get(o, "cName").toText());
        EXPECT_EQ(get(o, "lRestart"), Value(rows[i].restart));
        EXPECT_EQ(get(o, "lReadonly"), Value(rows[i].readonly));
        EXPECT_TRUE(exactEquals(get(o, "nMax"), rows[i].max));
        EXPECT_TRUE(exactEquals(get(o, "nMin"), rows[i].min));
        EXPECT_TRUE(same(get(o, "oParent"), page));
    }
    // Numbers are taken from the start of the text: "12px" gives 12, and "1.5" keeps its fraction.
    // An absent width is 0, unlike an absent max or min, which is nil.
    EXPECT_EQ(get(option(page, 0), "nOffset"), Value(12));
    EXPECT_EQ(get(option(page, 0), "nWidth"), Value(1.5));
    EXPECT_EQ(get(option(page, 1), "nWidth"), Value(0));
    EXPECT_EQ(get(option(page, 1), "cUnit"), Value(""));

    EXPECT_EQ(get(child(root, 1), "nIcon"), Value(0));
    EXPECT_TRUE(get(child(root, 1), "xBlock").isNil());
    EXPECT_EQ(get(child(root, 2), "nIcon"), Value(7));
    EXPECT_EQ(get(child(root, 2), "xBlock"), Value("Inne()"));
    // The Select inside this item is dropped as well: a choice counts under an option, not under
    // an item.
    EXPECT_TRUE(children(child(root, 3)).empty());
    // The item gives both class and function, and the class wins: the action text is built from
    // the class name, and "Inne()" is not kept.
    EXPECT_EQ(get(child(root, 4), "xBlock"), Value("Raporty():new(GOkno)"));
    EXPECT_EQ(names(child(root, 5)), std::vector<std::string>{"dziecko"});
    EXPECT_TRUE(same(get(child(root, 5), "oParent"), root));

    core.write("Menu", "", R"x(markingSelects="true")x");
    structure(Value(), Value(), false, Value("Menu"), &marking);
    EXPECT_EQ(marking, Value(true));
    core.write("Opcje", R"x(<Item name="Ogólne"/>)x");
    // The root is called "Menu" whichever file it was read from, so its name cannot tell one file
    // from another.
    EXPECT_EQ(get(read("Opcje"), "cName"), Value("Menu"));
}

TEST_F(MenuStructureTest, ChoicesAreTypedTogetherPerOption) {
    struct Case {
        std::vector<std::string> values;
        std::vector<Value> typed;
    };
    // A number is converted when the whole option allows it. {"1", "2", "A"} stays text throughout
    // because of the "A", and so does {"01", "1"}, which keeps the two codes apart. An empty value
    // is nil among numbers but remains "" among texts. ".T." and ".F." become logicals one by one,
    // yet their presence leaves a "2" beside them as text.
    const Case cases[] = {
        {{"1", "2", ""}, {Value(1), Value(2), Value()}},
        {{"1", "2", "10"}, {Value(1), Value(2), Value(10)}},
        {{"-3", "25"}, {Value(-3), Value(25)}},
        {{"1", "x"}, {Value("1"), Value("x")}},
        {{"1", "2", "A"}, {Value("1"), Value("2"), Value("A")}},
        {{"01", "1"}, {Value("01"), Value("1")}},
        {{"10x", "10"}, {Value("10x"), Value("10")}},
        {{"+5", "5"}, {Value("+5"), Value("5")}},
        {{"5 kg", "1"}, {Value("5 kg"), Value("1")}},
        {{".T.", ".F."}, {Value(true), Value(false)}},
        {{".T.", "2"}, {Value(true), Value("2")}},
        {{"1", ".T."}, {Value("1"), Value(true)}},
        {{"1", "", "x"}, {Value("1"), Value(""), Value("x")}},
    };
    for (const Case& c : cases) {
        // typed takes the whole list and gives one result per input in the same order, so the two
        // are compared position by position once the sizes agree.
        const std::vector<Value> got = MenuStructureOptionSelect::typed(c.values);
        ASSERT_EQ(got.size(), c.typed.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(exactEquals(got[i], c.typed[i])) << "value " << i << " of " << testing::PrintToString(c.values);
    }

    // The reader types them so, keeps equal names and values, and the record keeps what it is given.
    core.write("Menu", R"x(<Item name="Strona"><Option name="o" type="select">
        <Select name="Jeden" value="1"/><Select name="Jeden" value="1"/><Select name="Brak" value=""/>
      </Option></Item>)x");
    // The array is read with positions from 1, so get(2) is the second "Jeden" and get(3) the
    // empty "Brak". The values "1", "1" and "" are typed together as 1, 1 and nil.
    const Value choices = get(option(child(read(), 0), 0), "aSelect");
    ASSERT_EQ(choices.asArray()->size(), 3u);
    EXPECT_EQ(get(choices.asArray()->get(2), "cName"), Value("Jeden"));
    EXPECT_TRUE(exactEquals(get(choices.asArray()->get(2), "xValue"), Value(1)));
    EXPECT_TRUE(get(choices.asArray()->get(3), "xValue").isNil());
    const Value made = send(ClassObject("MenuStructureOptionSelect"), "new", Value(" 01 "), Value("01"));
    EXPECT_EQ(get(made, "cName"), Value(" 01 "));
    EXPECT_EQ(get(made, "xValue"), Value("01"));
}

TEST_F(MenuStructureTest, RefusedRightsDropItemsWithEverythingUnderThem) {
    core.write("Menu", R"x(
<Item name="Kadry" class="Kadry"><Item name="Lista" function="Lista()"/></Item>
<Item name="Podmenu" file="Pod"/>
<Item name="Podmenu z akcja" file="Pod" function="Cos()"/>
<Item name="Zostaje" function="Zostaje()"/>)x");
    core.write("Pod", R"x(<Item name="W pliku" function="WPliku()"/>)x");
    // The rights are given as the texts that are refused, and the text depends on the item: one
    // with a class asks under its own caption, one with a sub-menu file under "Menu " and its
    // caption. That is why "Podmenu" is refused here but "Podmenu z akcja", whose text is longer,
    // is not.
    UserRights rights({"Otworzenie okna \"Kadry\"", "Otworzenie okna \"Menu Podmenu\""});
    // Reading everything does not get past the rights: both passes must give the same tree.
    // Conditions on items in the core folder and role lists differ here, since they are skipped
    // when all is true.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        rights.forget();
        const Value root = read("Menu", all);
        EXPECT_EQ(names(root), (std::vector<std::string>{"Podmenu z akcja", "Zostaje"}));
        EXPECT_EQ(names(child(root, 0)), std::vector<std::string>{"W pliku"});
        const auto asked = rights.asked();
        EXPECT_NE(std::find(asked.begin(), asked.end(), "Otworzenie okna \"Menu Podmenu z akcja\""), asked.end());
        // "Lista" lies under the refused "Kadry" and is asked about all the same. The refusal of a
        // parent therefore does not save the questions for its children, although they vanish with
        // it.
        EXPECT_NE(std::find(asked.begin(), asked.end(), "Otworzenie okna \"Lista\""), asked.end());
    }
}

TEST_F(MenuStructureTest, ItemConditionsCountOnlyInTheCoreFolderAndOptionConditionsEverywhere) {
    core.write("Menu", R"x(
<Item name="Nie" condition=".F." function="Nie()"/>
<Item name="Tak" condition="1 == 1" function="Tak()"/>
<Item name="Strona"><Option name="Ukryta" condition=".F."/><Option name="Jawna" condition=".T."/></Item>)x");
    // The default read takes the core folder, where the condition of an item is evaluated: ".F."
    // removes "Nie", and "1 == 1" keeps "Tak". The condition's text stays in cCondition after it
    // has been used.
    const Value inCore = read();
    EXPECT_EQ(names(inCore), (std::vector<std::string>{"Tak", "Strona"}));
    EXPECT_EQ(get(child(inCore, 0), "cCondition"), Value("1 == 1"));
    // The same folder written without its trailing backslash is another text.
    std::string other = core.folder();
    // The folder is compared as text and not as a place on the disk, so a change in how the path
    // is built would silently switch item conditions off.
    other.pop_back();
    const Value elsewhere = structure(Value(), Value(other));
    // Outside the core folder the false condition does not remove "Nie"; its text is merely
    // carried along in cCondition for whoever holds the tree.
    EXPECT_EQ(names(elsewhere), (std::vector<std::string>{"Nie", "Tak", "Strona"}));
    EXPECT_EQ(get(child(elsewhere, 0), "cCondition"), Value(".F."));
    // "Strona" is the last item in all three trees, so back() finds it even where "Nie" is
    // present. Its hidden option is missing in each, the read of everything included.
    for (const Value& root : {inCore, elsewhere, read("Menu", true)})
        EXPECT_EQ(names(children(root).back()), std::vector<std::string>{"Jawna"});
    EXPECT_EQ(names(read("Menu", true)), (std::vector<std::string>{"Nie", "Tak", "Strona"}));
}

// A user object with a member Rola, and one without.
class Uzytkownik : public virtual Object {
public:
    static const ClassInfo& later() {
        // The class is registered under the run-time name TestowyUzytkownik, with Rola as a member
        // that can be looked up by name. ScopedClass in the test takes this description.
        return later::standIn<Uzytkownik>("TestowyUzytkownik", [](ClassBuilder<Uzytkownik>& c) {
            c.member("Rola", &Uzytkownik::Rola);
        });
    }
    KAD_LATER_VIEW(Uzytkownik)
    Value Rola;
};

TEST_F(MenuStructureTest, RoleListsAdmitByExactTrimmedNames) {
    ScopedClass users{Uzytkownik::later()};
    auto user = std::make_shared<Uzytkownik>();
    // The public variable outlives the test body, so its former value is kept and put back on the
    // last line; otherwise later tests would read menus as this user.
    const Value previous = Publics::get("oUzytkownik");
    Publics::set("oUzytkownik", Value(user));
    struct Case {
        Value role;
        const char* list;
        bool admitted;
    };
    // The list is cut at commas, and its entries and the role are trimmed before an exact,
    // case-sensitive comparison: "Ksiegowa" matches " Kadry , Ksiegowa ", while "ksiegowa" and the
    // shorter "Kadr" do not match. A blank list or a blank role admits. A lone "," is not blank:
    // its entries are empty, "X" equals none of them, and the answer is no.
    const Case cases[] = {
        {Value("Ksiegowa"), " Kadry , Ksiegowa ", true}, {Value("ksiegowa"), " Kadry , Ksiegowa ", false},
        {Value(" Kadry "), "Kadry", true},               {Value("Kadr"), "Kadry", false},
        {Value("Ksiegowa"), "", true},                   {Value("Ksiegowa"), "   ", true},
        {Value(""), "Kadry", true},                      {Value("  "), "Kadry", true},
        {Value("Kadry"), "Kadry,,", true},               {Value("X"), ",", false},
    };
    for (const Case& c : cases) {
        user->Rola = c.role;
        EXPECT_EQ(Menu::HasPermission(Value(c.list)), c.admitted) << c.role.toText() << " in [" << c.list << "]";
    }
    // This object has no Rola, and further down there is no user at all. Both are admitted, so a
    // role list restricts only where a role is known.
    Publics::set("oUzytkownik", send(ClassObject("KontrolaUzytkownikow"), "new"));
    EXPECT_TRUE(Menu::HasPermission(Value("Kadry")));
    Publics::set("oUzytkownik", Value());
    EXPECT_TRUE(Menu::HasPermission(Value("Kadry")));

    // The reader asks it for every item unless all are read.
    Publics::set("oUzytkownik", Value(user));
    user->Rola = Value("Kadry");
    core.write("Menu", R"x(<Item name="Dla kadr" role="Kadry"/><Item name="Dla innych" role="Inni"/>)x");
    EXPECT_EQ(names(read()), std::vector<std::string>{"Dla kadr"});
    EXPECT_EQ(names(read("Menu", true)), (std::vector<std::string>{"Dla kadr", "Dla innych"}));
    // The same check can be reached as a class method by name, without a menu object, which is how
    // text evaluated at run time would call it.
    EXPECT_TRUE(send(ClassObject("Menu"), "HasPermission", Value("Inni, Kadry")).toLogical(false));
    Publics::set("oUzytkownik", previous);
}

// The class of a custom option's panel: its Count is the option's rows.
class PanelOpcji : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PanelOpcji>("TestowyPanelOpcji", [](ClassBuilder<PanelOpcji>& c) {
            // Count belongs to the class and not to an instance, so the rows of the panel can be
            // asked for before any panel is made.
            c.classMethod("Count", [](const ClassInfo&, Args&) { return Value(5); });
        });
    }
    KAD_LATER_VIEW(PanelOpcji)
};

TEST_F(MenuStructureTest, CountsNodesAndOptionRows) {
    ScopedClass panel{PanelOpcji::later()};
    core.write("Menu", R"x(
<Item name="Sam"/>
<Item name="Strona"><Option name="Tekst" type="text"/><Option name="Opis" type="memo"/></Item>
<Item name="Wlasna"><Option name="Panel" type="custom" value="TestowyPanelOpcji()"/></Item>
<Item name="Drzewo"><Item name="a"><Item name="b"/></Item><Item name="c"/></Item>)x");
    const Value root = read();
    // A node counts itself and what is under it. "Sam" is 1, "Strona" is 1 and 3 rows for its text
    // and memo options, "Wlasna" is 1 and the 5 rows its panel class reports, and "Drzewo" is 1
    // with a, b and c. The root adds itself to these 15, which makes 16.
    const double counts[] = {1, 4, 6, 4};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(send(child(root, i), "Count"), Value(counts[i])) << i;
    EXPECT_EQ(send(root, "count"), Value(16));
}

TEST_F(MenuStructureTest, SearchGivesFlatCopiesDepthFirst) {
    core.write("Menu", R"x(
<Item name="Płatności">
  <Item name="Płatności bieżące" function="Biezace()" icon="3" condition=".T."/>
  <Item name="Strona płatności"><Option name="Płatnik"/><Option name="Termin"><Select name="Płatne od razu"/></Option></Item>
</Item>)x");
    const Value root = read();
    auto captions = [](const Value& found) {
        std::vector<std::string> out;
        for (const Value& v : found.asArray()->items()) out.push_back(get(v, "cName").toText());
        return out;
    };
    // The capitals find lower-case captions, the Polish letter included. "Płatności" matches too
    // but has no action, so it is left out. The page comes twice, for the option "Płatnik" and for
    // the choice "Płatne od razu" under "Termin": a hit inside a page is given as the page, and
    // repeated hits are not merged.
    const Value found = send(root, "Search", Value("PŁA"_cp));
    EXPECT_EQ(captions(found), (std::vector<std::string>{"Płatności bieżące"_cp, "Strona płatności"_cp,
                                                         "Strona płatności"_cp}));
    // A result is cut loose from the tree: no children, no parent and no condition. Name, action
    // and icon are kept, which is enough to show it and run it.
    for (const Value& copy : found.asArray()->items()) {
        EXPECT_TRUE(children(copy).empty());
        EXPECT_TRUE(get(copy, "oParent").isNil());
        EXPECT_TRUE(get(copy, "cCondition").isNil());
    }
    EXPECT_EQ(get(found.asArray()->get(1), "xBlock"), Value("Biezace()"));
    EXPECT_EQ(get(found.asArray()->get(1), "nIcon"), Value(3));
    // All: every caption, actions or not, and no option.
    EXPECT_EQ(captions(send(root, "Search", Value("pła"_cp), Value(true))),
              (std::vector<std::string>{"Płatności"_cp, "Płatności bieżące"_cp, "Strona płatności"_cp}));
    const Value page = child(child(root, 0), 1);
    // Started at an option, a search for every caption finds nothing, although "Płatnik" matches.
    // Without the flag, the second option's choice does match, and the answer is again the page
    // and not the option.
    EXPECT_TRUE(send(child(page, 0), "search", Value("płat"_cp), Value(true)).asArray()->empty());
    EXPECT_EQ(captions(send(child(page, 1), "search", Value("OD RAZU"))),
              std::vector<std::string>{"Strona płatności"_cp});
}

TEST_F(MenuStructureTest, TextFormCoversNamesActionsAndIconsOnly) {
    // The condition is set here so that its absence from the text can be seen. The root has no
    // icon, and no nIcon is written for it, while the item's 12 is. Every entry ends in a comma
    // and a space, the last one too.
    core.write("Menu", R"x(<Item name="Raporty" class="Raporty" icon="12" condition=".T."/>)x");
    EXPECT_EQ(send(read(), "ToString"),
              Value(R"x({cName="Menu", {cName="Raporty", xBlock="Raporty():new(GOkno)", nIcon=12, }, }, )x"));
    core.write("Menu", R"x(<Item><Item name="a"/><Option name="o"/></Item>)x");
    // The outer item has no name, so its braces open straight on the child. The option "o" leaves
    // no trace in the text.
    EXPECT_EQ(send(child(read(), 0), "ToString"), Value(R"x({{cName="a", }, }, )x"));
    // An options page that holds itself is written by its class name.
    const Value page = child(read(), 0);
    set(page, "xBlock", page);
    // Writing the block out in full would lead back into the same page without end. The block is
    // cleared again afterwards so that the page no longer refers to itself.
    EXPECT_EQ(send(page, "ToString").toText(), R"x({xBlock="MenuStructureItem", {cName="a", }, }, )x");
    set(page, "xBlock", Value());
}

TEST_F(MenuStructureTest, MissingFilesShowANoticeAndGiveNothing) {
    // The answer has to be queued before the read, because the notice opens while the file is
    // being looked for.
    gui.answerMessageBox(0);
    const Value root = read("Brak");
    EXPECT_EQ(get(root, "cName"), Value("Menu"));
    EXPECT_TRUE(children(root).empty());
    // The missing sub-menu costs the item its children but not its place: it stays in the tree,
    // along with its own action.
    core.write("Menu", R"x(<Item name="Pod" file="Brak" function="Pod()"/>)x");
    gui.answerMessageBox(0);
    EXPECT_EQ(names(read()), std::vector<std::string>{"Pod"});
    // The notice for the menu file itself carries no path, while the one for a sub-menu names the
    // full path that was tried.
    EXPECT_EQ(notices(), (std::vector<std::string>{"Nie odnaleziono pliku menu",
                                                   "Nie odnaleziono pliku sub menu: " + core.pathOf("Brak")}));
}

TEST_F(MenuStructureTest, AFileThatNamesItselfEnds) {
    core.write("Menu", R"x(<Item name="A" file="A"/><Item name="Sam" file="Menu" function="Sam()"/>)x");
    core.write("A", R"x(<Item name="B" file="B"/><Item name="Do A" function="DoA()"/>)x");
    core.write("B", R"x(<Item name="Znowu A" file="A" function="ZnowuA()"/>)x");
    // The chain is Menu, A, B and then A again. A file that is still being read further up is not
    // opened a second time, so "Znowu A" and "Sam" stay as items without children. The same chain
    // without that check would descend until the depth limit.
    const Value root = read();
    EXPECT_EQ(names(root), (std::vector<std::string>{"A", "Sam"}));
    EXPECT_TRUE(children(child(root, 1)).empty());
    const Value b = child(child(root, 0), 0);
    EXPECT_EQ(names(b), std::vector<std::string>{"Znowu A"});
    EXPECT_TRUE(children(child(b, 0)).empty());
}

TEST_F(MenuStructureTest, BadSourcesAndConditionsReachTheCaller) {
    core.write("Menu", R"x(<Item name="Zly" condition="((("/>)x");
    // A number is no source the reader knows. That is an error for the caller, and no notice is
    // shown, unlike a missing file, which shows a notice and raises no error.
    auto e = guarded([] { structure(Value(3)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->description, "Nie prawidłowe wywołanie"_cp);
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(guarded([] { read(); }).has_value());
    // This condition compiles but yields a text instead of a logical value. It is an error just
    // like the one that does not compile, not a quiet false.
    core.write("Menu", R"x(<Item name="Tekst" condition="'tak'"/>)x");
    EXPECT_TRUE(guarded([] { read(); }).has_value());
    // A path and an element are read as sources of their own, their nodes left without a parent.
    core.write("Menu", R"x(<Item name="a"/><Item name="b"><Item name="c"/></Item>)x");
    const Value nodes = structure(Value(core.pathOf("Menu")));
    // Given a path, the reader returns an array of the top-level nodes and makes no root. Those
    // nodes have no parent, yet the children below them are read as usual.
    ASSERT_TRUE(nodes.isArray());
    ASSERT_EQ(nodes.asArray()->size(), 2u);
    EXPECT_TRUE(get(nodes.asArray()->get(1), "oParent").isNil());
    EXPECT_EQ(names(nodes.asArray()->get(2)), std::vector<std::string>{"c"});
}

// Items nested n deep, the innermost with an action.
std::string nested(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<Item name=\"p\">";
    // The innermost item is one level below the n wrappers, so the text is n + 1 levels deep.
    s += "<Item name=\"dno\" function=\"Dno()\"/>";
    for (int i = 0; i < n; ++i) s += "</Item>";
    return s;
}

// The reader goes a level down per nesting: a file nested past 256 levels
// (sub-menu files counted in) is refused with an error naming the file, as
// deep as it may be, instead of running the stack out.
TEST_F(MenuStructureTest, NestingPast256LevelsIsRefusedNamingTheFile) {
    core.write("Menu", nested(255));
    // 255 wrappers and the innermost item make 256 levels, the deepest that is accepted. Count
    // adds the root, hence 257.
    EXPECT_EQ(send(read(), "Count").toNumber(0), 257.0);
    const std::string tooDeep = "Zbyt głębokie zagnieżdżenie menu (ponad 256 poziomów) w pliku: "_cp;
    // 256 wrappers put the innermost item on level 257, the first to be refused. 20000 checks that
    // the reader stops at the limit instead of first going through the whole depth.
    for (const int n : {256, 20000}) {
        SCOPED_TRACE(n);
        core.write("Menu", nested(n));
        const auto e = guarded([] { read(); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->description, tooDeep + core.pathOf("Menu"));
    }
    // "Pod" takes the first level, so the 256 levels that were fine as a file of their own now end
    // at 257. The error names the file being read when the limit is passed, not the one that led
    // to it.
    core.write("Menu", R"x(<Item name="Pod" file="Gleboko"/>)x");
    core.write("Gleboko", nested(255));
    const auto e = guarded([] { read(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->description, tooDeep + core.pathOf("Gleboko"));
}

// Sub-menu files stay inside the Menu folder: a name that climbs out of it,
// or starts from a root or a drive, is refused by name and gives the item no
// children, though the file it names is there.
TEST_F(MenuStructureTest, SubMenuFilesOutsideTheMenuFolderAreRefusedByName) {
    core.write("Obce", R"x(<Item name="Obca" function="Obca()"/>)x");
    const std::string outside = core.pathOf("Obce");
    // The copy stands one level above the Menu folder, where "..\obce" and "../obce" would lead.
    // The refusals below therefore come from the name itself and not from a file that cannot be
    // found.
    std::filesystem::copy_file(toOsPath(outside), toOsPath(core.folder() + "obce.xml"));
    // The raw strings keep the backslashes as the file has them, so "\tmp" starts with a backslash
    // and a t, not a tab. The last item is an ordinary name and shows that reading goes on after
    // the refusals.
    core.write("Menu", R"x(<Item name="W gore" file="..\obce"/><Item name="Ukosnik" file="../obce"/>)x"
                       R"x(<Item name="Od korzenia" file="\tmp\obce"/><Item name="Dysk" file="C:obce"/>)x"
                       R"x(<Item name="Dobra" file="Obce"/>)x");
    for (int i = 0; i < 4; ++i) gui.answerMessageBox(0);
    const Value root = read();
    EXPECT_EQ(names(root), (std::vector<std::string>{"W gore", "Ukosnik", "Od korzenia", "Dysk", "Dobra"}));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(children(child(root, i)).empty()) << i;
    EXPECT_EQ(names(child(root, 4)), std::vector<std::string>{"Obca"});
    const std::string refused = "Plik sub menu spoza katalogu Menu: "_cp;
    // The notice quotes the name as it is written in the menu file, not a path worked out from it.
    EXPECT_EQ(notices(), (std::vector<std::string>{refused + "..\\obce", refused + "../obce", refused + "\\tmp\\obce",
                                                   refused + "C:obce"}));
}

// A file in UTF-16 with its byte order mark is refused by name rather than
// read as a menu without items.
TEST_F(MenuStructureTest, AMenuFileInUtf16IsRefusedByName) {
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Menu><Item name=\"A\"/></Menu>";
    for (const std::string& bom : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
        std::string bytes = bom;
        // Each ASCII character becomes two bytes in the order the mark announces: after FF FE an
        // "A" is 41 00, after FE FF it is 00 41. The braces build a string of two characters, so
        // the zero byte is kept as data.
        for (const char c : utf8) bytes += bom[0] == '\xFF' ? std::string{c, '\0'} : std::string{'\0', c};
        // The bytes go out unchanged in binary mode, and the temporary stream closes at the end of
        // the statement, so the file is complete before it is read.
        std::ofstream(toOsPath(core.pathOf("Menu")), std::ios::binary | std::ios::trunc) << bytes;
        gui.answerMessageBox(0);
        EXPECT_TRUE(children(read()).empty());
    }
    const std::string refused = "Plik menu zapisany w UTF-16 nie jest obsługiwany (zapisz go w UTF-8): "_cp;
    EXPECT_EQ(notices(), (std::vector<std::string>{refused + core.pathOf("Menu"), refused + core.pathOf("Menu")}));
}

}  // namespace
}  // namespace kad::test
