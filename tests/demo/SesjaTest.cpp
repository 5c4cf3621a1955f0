// The live session after the network road, run headless with the test in the
// person's place: the program is handed over on the real clock (time goes on,
// a date field's "d" gives the computer's today), the person signs in by hand
// in the login window (a third login after the road's two) and leaves with
// "Tak", which ends the host's loop.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "access/Logowanie.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/UiScript.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "tests/demo/LeakOptions.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/DrogaSieciowa.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

Date computersToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Keys as the person's keyboard gives them: queued, handled by the loop that waits.
void keys(const std::string& text) {
    for (unsigned char c : text) InputRouter::key(c);
}

TEST(DemoLiveSession, TheRealClockAThirdLoginByHandAndTakLeaves) {
    test::TempFolder folder("kaddemo3");
    DrogaSieciowaOpcje o;
    o.root = folder / "root";
    o.obrazy = folder / "obrazy";
    o.drugieStanowisko = KADMORIA_DEMO;
    o.rekordy = 300;
    fs::create_directories(o.root);
    const test::LeakOptions leaks(folder.path());

    bool manualClock = true;
    int64_t before = 0, after = 0;
    Value today;
    Date expectedToday;
    std::string loginUser;
    std::shared_ptr<UiScript> person;
    o.osoba = [&] {
        manualClock = Screen::manualClock();
        before = Screen::nowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        after = Screen::nowMs();
        expectedToday = computersToday();
        const Value field = send(ClassObject("PoleDaty"), "new", get(Publics::get("GOkno"), "drawingArea"), pairOf(20, 20));
        send(field, "create");
        const Value d(static_cast<double>('d'));
        send(field, "keyboard", d);
        today = send(field, "PobierzDana");
        send(field, "destroy");

        person = UiScript::install();
        // The login window: the server and the road's last user stand in their
        // lists, the keyboard is in the password field.
        person->then([&] {
            loginUser = Logowanie::uzytkownik();
            InputRouter::key(key::ShiftTab);
        });
        person->then([] {
            InputRouter::key(key::End);
            InputRouter::key(key::shift(key::Home));
            keys("admin");
            InputRouter::key(key::Tab);
        });
        person->then([] {
            keys("kadmoria");
            InputRouter::key(key::Enter);
        });
        // In the main window: the exit question, answered "Tak".
        person->then([&] {
            person->answerMessageBox(6);
            send(Publics::get("GOkno"), "zakoncz");
        });
    };
    std::vector<std::string> log;
    o.dziennik = [&](const std::string& line) { log.push_back(line); };
    std::vector<std::string> errors;
    setDefaultErrorSink([&](const Error& e) { errors.push_back(e.description); });
    const DrogaSieciowaStan s = DrogaSieciowa::przejdz(o);
    setDefaultErrorSink(nullptr);
    UiScript::uninstall();
    EXPECT_EQ(errors, std::vector<std::string>{});

    EXPECT_FALSE(manualClock) << "the session runs on the computer's clock";
    EXPECT_GT(after, before) << "time goes on in the session";
    ASSERT_TRUE(today.isDate());
    EXPECT_EQ(today.asDate(), expectedToday);

    EXPECT_EQ(loginUser, "jan") << "the road's last user stands in the login window";
    EXPECT_EQ(s.uzytkownikSesji, "admin");
    ASSERT_NE(person, nullptr);
    const auto boxes = person->messageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Czy naprawdę chcesz wyjść z programu?"_cp);
    EXPECT_EQ(person->pendingActions(), 0u);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "Zalogowano: admin");
}

}  // namespace
}  // namespace kad
