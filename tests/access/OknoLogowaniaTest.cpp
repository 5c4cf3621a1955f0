// The reusable login window driven as a user: a given server shown disabled,
// the entries checked in order before the check block runs, a refusal that
// keeps the window open, Anuluj leaving the passed values, accepted entries
// trimmed and put at the head of the recent lists with the options saved,
// and the user list filled from an array or from the recent users.
#include "access/OknoLogowania.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/access/DialogFixture.h"
#include "platform/gui/Keys.h"

namespace kad::accesstest {
namespace {


class OknoLogowaniaTest : public DialogTest {
protected:
    Value prompt() const { return window("OknoLogowania"); }
    static Value field(const Value& w, int n) {
        return std::dynamic_pointer_cast<OknoLogowania>(w.asObject())->aPole.asArray()->get(n);
    }
    static Value open(Args args) { return send(ClassObject("OknoLogowania"), "new", args); }
    static std::string member(const Value& w, const char* name) { return get(w, name).toText(); }
};

TEST_F(OknoLogowaniaTest, AGivenServerIsShownDisabledAndAnulujKeepsThePassedValues) {
    set(ClassObject("Logowanie"), "cUserRecent", Value("ala|bob"));
    gui.onIdle([&] {
        const Value w = prompt();
        ASSERT_TRUE(w.isObject());
        picture(w, "okno-logowania");
        EXPECT_FALSE(enabled(field(w, 1)));
        EXPECT_EQ(AllTrim(send(field(w, 1), "pobierzDana").toText()), "ftp.firma.pl");
        EXPECT_EQ(items(field(w, 2)), (std::vector<std::string>{"bob", "ala"}));
        EXPECT_EQ(shown(field(w, 2)), "bob");
        EXPECT_TRUE(focusedOn(field(w, 3))) << "server and user are there: the password is next";
        gui.type("tajne");
        gui.click(button(w, "Anuluj"));
    });
    const Value w = open({Value("ftp.firma.pl"), Value("bob"), Value("stare")});
    EXPECT_FALSE(get(w, "lSukces").toLogical(true));
    EXPECT_EQ(member(w, "cHost"), "ftp.firma.pl");
    EXPECT_EQ(member(w, "cUzytkownik"), "bob");
    EXPECT_EQ(member(w, "cHaslo"), "stare");
    EXPECT_EQ(get(ClassObject("Logowanie"), "cUserRecent").toText(), "ala|bob");
}

TEST_F(OknoLogowaniaTest, EntriesAreCheckedInOrderBeforeTheBlockAndARefusalKeepsTheWindow) {
    std::vector<std::string> checked;
    const Value block(makeBlock([&](Args& a) {
        checked.push_back(AllTrim(arg(a, 0).toText()) + "|" + arg(a, 1).toText() + "|" + AllTrim(arg(a, 2).toText()));
        return Value(false);
    }));
    Value w;
    // OK through Enter in the password field, as a user who keeps to the keys.
    const auto ok = [&] {
        callFunction("SetAppFocus", field(w, 3));
        gui.press(key::Enter);
    };
    gui.onIdle([&] {
        w = prompt();
        EXPECT_TRUE(focusedOn(field(w, 1)));
        ok();
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(field(w, 1)));
        gui.type("serwer");
        ok();
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(field(w, 2)));
        gui.type("jan");
        ok();
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(field(w, 3)));
        EXPECT_TRUE(checked.empty()) << "no block while an entry is missing";
        gui.type("zle");
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(field(w, 3))) << "the window stays, the password is to correct";
        gui.click(button(w, "Anuluj"));
    });
    const Value result = open({Value(), Value(), Value(), block});
    EXPECT_EQ(texts(), (std::vector<std::string>{"Proszę wypełnić pole nazwy serwera"_cp,
                                                 "Proszę wypełnić pole nazwy użytkownika"_cp, "Proszę wypełnić hasło"_cp,
                                                 "Nieprawidłowa nazwa użytkownika lub hasło"_cp}));
    EXPECT_EQ(checked, std::vector<std::string>{"serwer|jan|zle"});
    EXPECT_FALSE(get(result, "lSukces").toLogical(true));
    EXPECT_TRUE(get(result, "cHost").isNil());
}

TEST_F(OknoLogowaniaTest, AcceptedEntriesComeBackTrimmedAndLeadTheRecentLists) {
    set(ClassObject("Logowanie"), "cHostRecent", Value("inny|serwer"));
    set(ClassObject("Logowanie"), "cUserRecent", Value("ola"));
    // A built class lives for the program, as the other fakes here: held by a
    // local reference only, it and its tables leak at exit.
    static const ClassInfo& opcje = HostFake::build({"OpcjeZapisywane", {}, {}});
    Publics::set("Opcje", Value(opcje.create()));
    HostCalls::clear();
    gui.onIdle([&] {
        gui.type("  serwer  ");
        gui.press(key::Enter);  // on to the user list
    });
    gui.onIdle([&] {
        send(get(field(prompt(), 2), "XbpSLE"), "setData", Value(" jan "));
        gui.press(key::Enter);
    });
    gui.onIdle([&] {
        EXPECT_TRUE(focusedOn(field(prompt(), 3)));
        gui.type(" tajne ");
        gui.press(key::Enter);
    });
    const Value w = open({});
    EXPECT_TRUE(get(w, "lSukces").toLogical(false));
    EXPECT_EQ(member(w, "cHost"), "serwer");
    EXPECT_EQ(member(w, "cUzytkownik"), "jan");
    EXPECT_EQ(member(w, "cHaslo"), "tajne");
    EXPECT_EQ(get(ClassObject("Logowanie"), "cHostRecent").toText(), "serwer|inny");
    EXPECT_EQ(get(ClassObject("Logowanie"), "cUserRecent").toText(), "jan|ola");
    EXPECT_EQ(HostCalls::count("OpcjeZapisywane", "zapisz"), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(OknoLogowaniaTest, AUserArrayOffersItsNamesAndPreselectsOnlyOneOfThem) {
    // Made once and kept, as a class lives for the program.
    static const ClassInfo& cls = HostFake::build({"UzytkownikFtp", {}, {{"cUzytkownik", Value("")}}});
    const auto userObject = [&](const std::string& name) {
        const ObjectRef o = cls.create();
        std::dynamic_pointer_cast<HostFake>(o)->setMember("cUzytkownik", Value(name));
        return Value(o);
    };
    const Value users(makeArray({userObject(" jan "), userObject(""), userObject("ola")}));
    set(ClassObject("Logowanie"), "cUserRecent", Value("ola|ewa"));
    const struct {
        Value preselected;
        std::string shown;
    } cases[] = {{Value("ewa"), "jan"}, {Value("ola"), "ola"}, {Value(), "ola"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preselected.toText());
        gui.onIdle([&] {
            const Value w = prompt();
            EXPECT_EQ(items(field(w, 2)), (std::vector<std::string>{"jan", "ola"}));
            EXPECT_EQ(shown(field(w, 2)), c.shown);
            gui.click(button(w, "Anuluj"));
        });
        open({Value(), c.preselected, Value(), Value(), users});
    }
}

}  // namespace
}  // namespace kad::accesstest
