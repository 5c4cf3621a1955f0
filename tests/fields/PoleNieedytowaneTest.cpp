// The field base, driven through the text field: the emptiness rule, the
// focus highlight and its restore, change detection, dependents, the
// caption label and asterisk, and the protocol's two forms over every field.
#include <filesystem>
#include <fstream>

#include "core/Diagnostyka.h"
#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"
#include "platform/text/Literal.h"
#include "platform/runtime/Date.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleNieedytowaneTest = FieldsTest;

// Blanks count as no text and zero as no number, but an array is empty only when it has no
// elements: one holding a single NIL is not. Dependents are switched by such values, so a change
// here shows up in them too.
TEST_F(PoleNieedytowaneTest, EmptyRule) {
    const struct {
        Value v;
        bool empty;
    } cases[] = {
        {Value(), true},
        {Value(""), true},
        {Value("  "), true},
        {Value(0), true},
        {Value(false), true},
        {Value(Date()), true},
        {Value(makeArray()), true},
        {Value("a"), false},
        {Value(0.01), false},
        {Value(true), false},
        {Value(Date::fromYmd(2026, 3, 1)), false},
        {Value(makeArray({Value()})), false},
    };
    for (const auto& c : cases) EXPECT_EQ(PoleNieedytowane::pusta(c.v), c.empty) << ValType(c.v);
}

TEST_F(PoleNieedytowaneTest, ProtocolFormsReachTheSameCodeInEveryField) {
    const struct {
        const char* name;
        Value field;
        Value value;
        // The value read can differ from the one set: the text field pads to its 15 characters, so
        // "ab" comes back with 13 blanks behind it.
        Value read;
    } cases[] = {
        {"text", text(), Value("ab"), Value(PadR("ab", 15))},
        {"check box", box(), Value(true), Value(true)},
        {"spin", spin(), Value(7), Value(7)},
        {"memo", memo(), Value("one\r\ntwo"), Value("one\r\ntwo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.field, "UstawDana", c.value);
        EXPECT_EQ(get(c.field, "PobierzDana"), c.read);
        // The protocol is reached as a property above and as a message here, in several spellings
        // of upper and lower case; each has to end in the same method.
        EXPECT_EQ(send(c.field, "pobierzDana"), c.read);
        EXPECT_EQ(send(c.field, "POBIERZDANA"), c.read);
        send(c.field, "ustawDana");  // no value: the empty state where the field has one
        // Sets the value again after the call without one, so that the last read checks this
        // spelling and not what the property form left behind.
        send(c.field, "USTAWDANA", c.value);
        EXPECT_EQ(get(c.field, "pobierzdana"), c.read);
    }
}

TEST_F(PoleNieedytowaneTest, FocusPassWithoutTypingChangesNothingAndRestoresTheBackground) {
    const Value f = text();
    auto dep = recorder();
    send(f, "kontroluje", Value(dep));
    // Registering a dependent on an empty master already disables it and logs that, so the log is
    // emptied before the visit is watched.
    dep->log->clear();
    int runs = 0;
    set(f, "bZmiana", block([&](Args&) { ++runs; }));
    // Taken before the focus, since afterwards the field answers the highlight colour.
    const Value before = bg(f);
    focus(f);
    EXPECT_EQ(bg(f), Value(kHighlight));
    away();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(*dep->log, std::vector<std::string>{}) << "dependents are not re-evaluated";
    EXPECT_EQ(bg(f), before);
}

TEST_F(PoleNieedytowaneTest, KeptColourIsRestoredWhateverTheOptionSaysAtFocusLoss) {
    const Value f = text();
    const Value before = bg(f);
    focus(f);
    // The option changes between entry and leaving. The restore must go by the kept colour, not by
    // the option, or the highlight would stay on the field for good.
    option("podswietlaniePol", false);
    away();
    EXPECT_EQ(bg(f), before) << "switched off meanwhile";

    // Off from the start of a focus: no highlight, but the kept colour comes back.
    win(f)->setColorBG(Colour{clr::Red});
    focus(f);
    EXPECT_EQ(bg(f), Value(clr::Red)) << "no highlight with the option off";
    // This focus applied no highlight and so did not keep the red; the colour from the first focus
    // is still held and replaces it.
    away();
    EXPECT_EQ(bg(f), before) << "the colour kept at the earlier focus";
}

TEST_F(PoleNieedytowaneTest, TypedChangeRunsTheChangeBlockOnceThenEnablesDependents) {
    const Value f = text();
    auto dep = recorder();
    send(f, "kontroluje", Value(dep));
    // The master is still blank, so the dependent is disabled at the moment it is registered,
    // before any focus or typing.
    EXPECT_EQ(*dep->log, (std::vector<std::string>{"disable()"}));
    dep->log->clear();
    std::vector<Value> seen;
    set(f, "bZmiana", block([&](Args& a) {
            // The arguments are copied out because they are checked only after the block has
            // returned.
            seen.assign(a.begin(), a.end());
            // The block writes into the dependents' own log, so one list shows both that it ran
            // once and that it ran before the enable.
            dep->note("block");
        }));
    focus(f);
    gui.type("ab");
    away();
    ASSERT_EQ(seen.size(), 3u);
    // The old value is the blank text at its full width, not an empty string.
    EXPECT_EQ(seen[0], Value(Space(15)));
    EXPECT_EQ(seen[1], Value(PadR("ab", 15)));
    EXPECT_EQ(seen[2], f);
    EXPECT_EQ(*dep->log, (std::vector<std::string>{"block", "enable"})) << "the block runs once, then dependents";
    EXPECT_EQ(send(f, "pobierzDana"), Value(PadR("ab", 15)));
}

TEST_F(PoleNieedytowaneTest, DependentsOfAnEmptyMaster) {
    const Value master = text();
    auto plain = recorder("a:");
    auto log = plain->log;
    const Value checkDep = box();
    send(checkDep, "UstawDana", Value(true));
    // The second argument asks for clearing as well: the dependent gets ustawDana() without a
    // value after disable(). Registered without it, as further down, it is only disabled.
    send(master, "kontroluje", Value(plain), Value(true));
    EXPECT_EQ(*log, (std::vector<std::string>{"a:disable()", "a:ustawDana()"}));
    send(master, "kontroluje", Value(checkDep), Value(true));
    EXPECT_EQ(send(checkDep, "pobierzDana"), Value(false)) << "a check box is cleared to .F.";
    EXPECT_FALSE(win(checkDep)->isEnabled());

    // Blanks and zero are empty; a control registered twice is handled twice.
    log->clear();
    // The same control is now registered a second time, this time without clearing, and the list
    // keeps both entries with their own setting.
    send(master, "kontroluje", Value(plain));
    log->clear();
    send(master, "setData", Value("   "));
    // The first registration disables and clears, the second only disables, which makes three
    // entries for one control. The check box is switched too but writes to no log.
    EXPECT_EQ(*log, (std::vector<std::string>{"a:disable()", "a:ustawDana()", "a:disable()"}));
    log->clear();
    EXPECT_EQ(send(master, "setData", Value(5)), Value(false));
    EXPECT_EQ(*log, std::vector<std::string>{}) << "a non-text is ignored";
    send(master, "setData", Value("x"));
    EXPECT_EQ(*log, (std::vector<std::string>{"a:enable", "a:enable"}));
    EXPECT_EQ(edit(master)->getData(), Value("x"));
}

// The real diagnostic mode is on: its first trace starts the trace window's
// thread, which waits for the model lock this test holds, so the mode is reset
// with the lock given up; joining that thread while holding it never returns.
class DiagnosticsOn {
public:
    // The report folder has to exist before the mode is switched on, because the trace log that
    // linesWith reads lies in it.
    explicit DiagnosticsOn(const std::filesystem::path& program) : folder_(program / "Raporty") {
        std::filesystem::create_directories(folder_);
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        set(ClassObject("Diagnostyka"), "wlaczona", Value(true));
    }
    ~DiagnosticsOn() {
        {
            // The inner block limits the time without the lock to the reset alone; the public
            // variable is released only after it ends.
            GuiRelease release;
            Diagnostyka::resetForTests();
        }
        Publics::release("NazwaProgramu");
    }
    // The trace log's lines that hold `text`.
    int linesWith(const std::string& text) const {
        // A log that does not exist yet simply yields no lines, so the count is 0 and not an
        // error. Binary mode leaves the bytes as written for the comparison.
        std::ifstream in(folder_ / "TraceK.log", std::ios::binary);
        int n = 0;
        // Adds the truth value of the search, so a line counts once however often it holds the
        // text.
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::filesystem::path folder_;
};

TEST_F(PoleNieedytowaneTest, DependencyOnANonMasterTracesOnceAndChangesNothing) {
    const std::string line = "Nie można ustawić zależności pól"_cp;
    for (const char* cls : {"PoleTekstowe", "PoleZaznaczenia"}) {
        SCOPED_TRACE(cls);
        const DiagnosticsOn diagnostics(toOsPath(Publics::get("KatalogProgramu").asText()));
        // The name is turned into a std::string because comparing two const char* would compare
        // addresses and not letters.
        const Value f = std::string(cls) == "PoleTekstowe" ? text() : box();
        const Value master = spin();  // answers no kontroluje
        // zalezyOd answers the field itself even when the master cannot take it, so a chain of
        // calls goes on.
        EXPECT_EQ(send(f, "zalezyOd", master, Value(true)), f);
        EXPECT_EQ(diagnostics.linesWith(line), 1);
        EXPECT_TRUE(win(f)->isEnabled());
        // Zero is an empty value and would disable a dependent if the link existed; the field
        // staying enabled proves that it was never registered.
        send(master, "UstawDana", Value(0));
        EXPECT_TRUE(win(f)->isEnabled());
        EXPECT_EQ(diagnostics.linesWith(line), 1) << "the master does not control it";
    }
}

TEST_F(PoleNieedytowaneTest, DisableClearsOnlyWhenAsked) {
    const Value f = text();
    // The argument and whether the text survives: none and .F. keep it, only .T. clears it.
    for (const auto& [arg, kept] : {std::pair{Value(), true}, std::pair{Value(false), true}, std::pair{Value(true), false}}) {
        // Each round leaves the field disabled and the last one empty, so text and state are set
        // anew every time.
        send(f, "ustawDana", Value("abc"));
        send(f, "enable");
        // NIL in the table means calling disable with no argument at all, not handing it a NIL.
        if (arg.isNil())
            send(f, "disable");
        else
            send(f, "disable", arg);
        EXPECT_FALSE(win(f)->isEnabled());
        // A disabled field also leaves the Tab order, and enable below puts it back.
        EXPECT_FALSE(win(f)->tabStop);
        EXPECT_EQ(send(f, "brakWartosci"), Value(!kept)) << Rejestrator::show(arg);
    }
    send(f, "enable");
    EXPECT_TRUE(win(f)->tabStop);
}

TEST_F(PoleNieedytowaneTest, CaptionFollowsSetPosAsteriskStays) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const Value f = text(100, 200);
        const Value label = send(ClassObject("Napis"), "new", area, pair(10, 203), Value("Nazwa"));
        set(f, "oNapis", label);
        send(f, "wymagane");
        const Value star = objectValue(gui.find(win(area), "XbpStaticScalable", "*"));
        ASSERT_TRUE(star.isObject());
        // The asterisk stands 12 to the left of the field, 100 - 12 = 88, on its bottom line.
        // Positions are the same at both resolutions; only the font's pixel height grows, from 20
        // at 96 dpi to 30 at 144.
        EXPECT_EQ(pairOf(send(star, "currentPos")), Pair(88, 200));
        EXPECT_EQ(get(star, "caption"), Value("*"));
        EXPECT_EQ(send(star, "setColorFG"), Value(3));
        EXPECT_EQ(windowOf(star)->font().pixelHeight, 20 * dpi / 96);
        send(f, "setPos", pair(120, 150));
        // The label keeps its own x but takes the field's new y exactly: it started 3 above the
        // field, at 203, and ends at 150, not 153.
        EXPECT_EQ(pairOf(send(label, "currentPos")), Pair(10, 150));
        EXPECT_EQ(pairOf(send(star, "currentPos")), Pair(88, 200));
        EXPECT_EQ(pairOf(send(f, "currentPos")), Pair(120, 150));
        send(f, "hide");
        EXPECT_FALSE(windowOf(label)->isVisible());
        EXPECT_FALSE(windowOf(star)->isVisible());
        send(f, "show");
        EXPECT_TRUE(windowOf(star)->isVisible());
    }
}

TEST_F(PoleNieedytowaneTest, WholeSelectionOnAnEmptyBufferIsTrue) {
    const Value f = text();
    EXPECT_EQ(send(f, "ZaznaczonoCalosc"), Value(true));
    send(f, "ustawDana", Value("abcd"));
    // A mark is the first position and the one behind the last: (2, 3) covers only the "b", while
    // (1, 5) covers all four letters.
    edit(f)->setMarked(pair(2, 3));
    EXPECT_EQ(send(f, "ZaznaczonoCalosc"), Value(false));
    edit(f)->setMarked(pair(1, 5));
    EXPECT_EQ(send(f, "ZaznaczonoCalosc"), Value(true));
}

TEST_F(PoleNieedytowaneTest, CompanionsAndHelpLink) {
    const Value f = send(ClassObject("PoleTekstowe"), "new", area, pair(20, 200), pair(150, 22));
    send(f, "create", Value(1234));
    EXPECT_EQ(send(get(f, "helpLink"), "getID"), Value(1234));
    EXPECT_EQ(windowOf(f)->presParam(10), Value(-27.0));
    const Value companion = text(200, 200);
    // After link the companion follows the field's hide and show without being called itself.
    send(f, "link", companion);
    send(f, "hide");
    EXPECT_FALSE(windowOf(companion)->isVisible());
    send(f, "show");
    EXPECT_TRUE(windowOf(companion)->isVisible());
}

}  // namespace
}  // namespace kad
