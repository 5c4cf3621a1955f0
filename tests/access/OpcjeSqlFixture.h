// What the SQL settings tests share: the host booted on a private root with
// its sample dictionary, questions answered from a queue (an unscripted one
// fails the test), plain doubles of the window's fields and of the window for
// the OK action and the tools, and the real SQL manager on SQLite files in the
// root.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "access/OpcjeSql.h"
#include "core/Ustawienia.h"
#include "outside/sibling/SqlManager.h"
#include "platform/gui/UiHooks.h"
#include "platform/runtime/ClassBuilder.h"
#include "tests/access/AccessFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad::accesstest {

// A field of the settings window as the tools read it: pobierzZawartosc gives
// the shown text, pobierzDana the value.
class PoleDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PoleDouble>("PoleDouble", [](ClassBuilder<PoleDouble>& c) {
            c.method("pobierzZawartosc", [](PoleDouble& p, Args&) { return p.shown.isNil() ? p.value : p.shown; })
                .method("pobierzDana", [](PoleDouble& p, Args&) { return p.value; })
                .method("ustawDana", [](PoleDouble& p, Args& a) { p.value = arg(a, 0); })
                .method("enable", [](PoleDouble& p, Args&) { p.enabled = true; })
                .method("disable", [](PoleDouble& p, Args&) { p.enabled = false; })
                .method("isEnabled", [](PoleDouble& p, Args&) { return p.enabled; });
        });
    }
    KAD_LATER_VIEW(PoleDouble)
    Value value, shown;
    bool enabled = true;
};

class OknoDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<OknoDouble>("OknoDouble", [](ClassBuilder<OknoDouble>& c) {
            c.method("destroy", [](OknoDouble& w, Args&) { ++w.destroyed; });
        });
    }
    KAD_LATER_VIEW(OknoDouble)
    int destroyed = 0;
};

// What the user typed into the window.
struct Typed {
    std::string driver = "Brak", server, database = "qv", user, password;
    bool paging = true;
    double minimum = 0;
};

class OpcjeSqlTest : public AccessTest {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        fs::create_directories(toOsPath(Ustawienia::plik("SqlDb.xml")).parent_path());
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m);
            if (m.kind != MessageKind::Pytanie) return {};
            if (answers.empty()) {
                ADD_FAILURE() << "unscripted question: " << m.text;
                throw Stalled("unscripted question");
            }
            const bool a = answers.front();
            answers.pop_front();
            return Value(a);
        });
        SqlManager::callLog().clear();
        opcje = send(ClassObject("OpcjeSql"), "new");
        window = std::make_shared<OknoDouble>();
    }

    OpcjeSql& o() { return dynamic_cast<OpcjeSql&>(*opcje.asObject()); }
    static std::string settingsFile() { return Ustawienia::plik("SqlDb.xml"); }

    // The eight fields in the window's order.
    Value fields(const Typed& t) {
        const auto field = [](Value v, Value shown = {}) {
            auto p = std::make_shared<PoleDouble>();
            p->value = std::move(v);
            p->shown = std::move(shown);
            return Value(std::static_pointer_cast<Object>(p));
        };
        return Value(makeArray({field(Value(4), Value(t.driver)), field(Value(t.server)), field(Value(t.database)),
                                field(Value(t.user.empty())), field(Value(t.user)), field(Value(t.password)),
                                field(Value(t.paging)), field(Value(t.minimum))}));
    }
    void ok(const Typed& t) { send(opcje, "edytujOK", fields(t), Value(std::static_pointer_cast<Object>(window))); }

    std::vector<std::string> texts(MessageKind kind) const {
        std::vector<std::string> out;
        for (const MessageRecord& m : messages)
            if (m.kind == kind) out.push_back(m.text);
        return out;
    }

    // The SQLite database "qv" in the root: a manager of its own.
    std::shared_ptr<SqlManager> database() {
        auto m = std::make_shared<SqlManager>();
        Args a{Value("SQLite3"), Value(root_.string()), Value("qv"), Value(""), Value(""), Value(makeArray())};
        m->init(a);
        return m;
    }

    Value opcje;
    std::shared_ptr<OknoDouble> window;
    std::deque<bool> answers;
};

}  // namespace kad::accesstest
