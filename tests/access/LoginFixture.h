// What the login tests share: the server tables SERWER, UZYTK and GRUPA made
// from the dictionary in the share of a server, rows put in by name, the
// login's and the rights' state reset between tests, and questions answered
// from a queue (an unscripted question answers no and is recorded).
// The server is this computer by its own name, so its folder is the program
// folder: a second process on the same root finds the same tables.
#pragma once

#include <deque>

#include "access/KontrolaUzytkownikow.h"
#include "access/Logowanie.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/os/HostName.h"
#include "platform/runtime/StdText.h"
#include "tests/access/AccessFixture.h"

namespace kad::accesstest {

class LoginTest : public AccessTest {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m);
            if (m.kind != MessageKind::Pytanie || answers.empty()) return Value(false);
            const bool yes = answers.front();
            answers.pop_front();
            return Value(yes);
        });
        resetLogin();
        server_ = HostName::get();
        folder_ = Publics::get("KatalogProgramu").toText();
        fs::create_directories(toOsPath(folder_ + "\\Dane\\Serwer"));
    }
    void TearDown() override {
        resetLogin();
        AccessTest::TearDown();
    }
    static void resetLogin() {
        Logowanie::wyloguj();
        Logowanie::staticClass().runInitClass();
        KontrolaUzytkownikow::zakoncz();
        KontrolaUzytkownikow::staticClass().runInitClass();
    }

    std::string serverTable(const std::string& name) const { return folder_ + "\\Dane\\Serwer\\" + name; }
    std::string makeServerTable(const std::string& name) const {
        const std::string path = serverTable(name);
        xdlCreateTable(def(name), path);
        return path;
    }
    // SERWER with these rows (name, WARTOSC).
    void serwer(const std::vector<std::pair<std::string, std::string>>& rows) const {
        const std::string path = makeServerTable("SERWER");
        std::vector<Row> out;
        for (const auto& [name, value] : rows) out.push_back({{"NAZWA", Value(name)}, {"WARTOSC", Value(value)}});
        put(path, out);
    }
    // A server ready for logins without a server program, at this program's version.
    void readyServer(std::vector<std::pair<std::string, std::string>> more = {}) const {
        std::vector<std::pair<std::string, std::string>> rows{{"NAS", "T"}, {"STAN", "GOTOWY"}, {"WERSJA KLIENTA", "1.0.0"}};
        rows.insert(rows.end(), more.begin(), more.end());
        serwer(rows);
    }
    void users(const std::vector<Row>& rows) const { put(makeServerTable("UZYTK"), rows); }
    static Row user(const std::string& name, const std::string& password, const std::string& group = "",
                    const std::string& imie = "Jan", const std::string& nazwisko = "Kowalski",
                    const std::string& dostep = "") {
        return {{"UZYTK", Value(name)},  {"HASLO", Value(password)},      {"IMIE", Value(imie)},
                {"NAZWISKO", Value(nazwisko)}, {"GRUPA", Value(group)}, {"DOSTEP", Value(dostep)}};
    }
    void groups(const std::vector<Row>& rows) const { put(makeServerTable("GRUPA"), rows); }

    // The password as the login dialog passes it: trimmed and padded to 25.
    bool login(const std::string& name, const std::string& password) {
        return Logowanie::zaloguj(false, server_, Value(name), Value(Fill(password, 25)));
    }
    static std::string blad() { return classVar("cBlad").toText(); }
    static Value classVar(const char* name) { return Logowanie::staticClass().classVar(name); }

    std::string server_, folder_;
    std::deque<bool> answers;
};

}  // namespace kad::accesstest
