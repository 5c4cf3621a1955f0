// The exchange-rate field against a scripted rate service: the menu and the
// days each item asks for, the dates and the currency it follows, the rate
// table kept beside the rate, the table window, and an answer the service
// should never give.
#include "fields/datetime/PoleKursu.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/UiScript.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

// The host's rate service as the field reaches it: what it was asked, what it answers.
struct Service {
    // What AktualizujZInternetu answers; while it is false, the menu offers the item that turns
    // the Internet fetch on.
    bool internet = false;
    // One entry per pobierz call, oldest first: the currency as text and the day.
    std::vector<std::pair<std::string, Date>> asked;
    // Normally an array of rate, table number and table date; tests also put other shapes here to
    // see them refused.
    Value answer;
    std::vector<std::string> pages;  // options pages opened
};
// The class methods below are lambdas without captures, so they reach their state through this one
// static object. It outlives each test, which is why the fixture's constructor resets it.
Service& service() {
    static Service s;
    return s;
}

// Stands in under the class name "Kursy", the name by which the field finds its rate service.
class FakeKursy : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<FakeKursy>("Kursy", [](ClassBuilder<FakeKursy>& c) {
            c.classMethod("AktualizujZInternetu", [](const ClassInfo&, Args&) { return Value(service().internet); })
                .classMethod("pobierz", [](const ClassInfo&, Args& a) {
                    // An argument that is not a date is noted as the empty date, so a missing day
                    // and a blank one look the same in the record.
                    service().asked.emplace_back(arg(a, 0).toText(), arg(a, 1).isDate() ? arg(a, 1).asDate() : Date());
                    return service().answer;
                });
        });
    }
    KAD_LATER_VIEW(FakeKursy)
};

// Notes the name of the requested options page and opens no window, so a test can check the menu
// item by the record alone.
class FakeOptionsEditor : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<FakeOptionsEditor>("OknoEdycjiOpcji", [](ClassBuilder<FakeOptionsEditor>& c) {
            c.classMethod("Stworz", [](const ClassInfo&, Args& a) {
                service().pages.push_back(arg(a, 0).toText());
                return Value();
            });
        });
    }
    KAD_LATER_VIEW(FakeOptionsEditor)
};

class PoleKursuTest : public DatesTest {
protected:
    PoleKursuTest() {
        test::addIconPictures({34});
        service() = Service{};
        answer(4.3215, "045/A/NBP/2021", ymd(2021, 3, 5));
        // Help messages are where the field's tip arrives; they are collected in `tips`, and every
        // other message goes on to the dialog handler so that boxes still work.
        setMessageHandler([this](const MessageRecord& m) {
            if (m.kind == MessageKind::ShowHelp) {
                tips.push_back(m.text);
                return Value();
            }
            return dialogMessageHandler(m);
        });
    }
    static void answer(double rate, const std::string& table, Date date) {
        service().answer = Value(makeArray({Value(rate), Value(table), Value(date)}));
    }
    // The currency may be a plain text or a field to read it from. The first date field is made
    // here, set to 15 March 2021 and kept in `first`; a second one is optional.
    std::shared_ptr<PoleKursu> rateField(Value currency = Value("EUR"), Value second = {}) {
        first = dateField(20, 240);
        send(first, "UstawDana", date(2021, 3, 15));
        const Value f = send(ClassObject("PoleKursu"), "new", area, pair(20, 200), pair(100, 20), currency, first, second);
        send(f, "create");
        return std::dynamic_pointer_cast<PoleKursu>(f.asObject());
    }
    // The menu's items as the user sees them when the button is pressed, choosing `n` (0 dismisses).
    Texts menu(const std::shared_ptr<PoleKursu>& f, int n = 0) {
        // The answer is queued before the click, because the menu opens and closes within it.
        // Separators count in `n`: with nine items, 5 is the free choice of a day and 7 the
        // Internet item.
        gui.answerMenu(n);
        Screen::advanceClockMs(1000);
        gui.click(win(f->oPrzycisk));
        return gui.script().menus().back().items;
    }
    static double rate(const std::shared_ptr<PoleKursu>& f) { return send(Value(f), "pobierzDana").toNumber(); }
    // Needs at least one earlier fetch, as it reads the last entry without a check.
    static Date asked() { return service().asked.back().second; }
    // Looks only at the desktop's direct children and skips destroyed windows, so one closed
    // earlier in the test is not found again; nullptr when none fits.
    static std::shared_ptr<XbpWindow> open(const char* cls) {
        for (const auto& w : Desktop::instance()->children())
            if (w->alive() && isDerivedFrom(Value(w), Value(cls))) return std::dynamic_pointer_cast<XbpWindow>(w);
        return nullptr;
    }
    // Depth first: a child is tested before its own children, and `w` itself is not tested.
    // Returns nullptr when nothing below fits.
    static std::shared_ptr<XbpWindow> below(const std::shared_ptr<XbpWindow>& w, const char* cls) {
        for (const auto& c : w->children()) {
            auto part = std::dynamic_pointer_cast<XbpWindow>(c);
            if (!part) continue;
            if (isDerivedFrom(Value(part), Value(cls))) return part;
            if (auto deeper = below(part, cls)) return deeper;
        }
        return nullptr;
    }

    ScopedClass kursy_{FakeKursy::later()};
    ScopedClass options_{FakeOptionsEditor::later()};
    Value first;
    std::vector<std::string> tips;
};

TEST_F(PoleKursuTest, TheMenuAndTheDaysItsItemsAskFor) {
    const auto f = rateField();
    const Texts items = menu(f);
    EXPECT_EQ(items, (Texts{"Pobierz kurs z danego dnia",
                            "Pobierz kurs z ostatniego dnia roboczego poprzedzającego dany dzień"_cp,
                            "Pobierz kurs z ostatniego dnia roboczego poprzedzającego miesiąca"_cp, "",
                            "Pobierz kurs z dowolnego dnia", "", "Włącz pobieranie kursów z Internetu"_cp, "",
                            "Tabela"}));
    service().internet = true;
    const Texts online = menu(f);
    // With the fetch on, the item that turns it on goes together with one separator: nine entries
    // become seven, three separators become two.
    EXPECT_EQ(std::count(online.begin(), online.end(), std::string()), 2);
    EXPECT_EQ(online.size(), 7u);
    service().internet = false;

    // 14 March and 28 February 2021 are both Sundays, so the field only steps back to the day
    // before the date or before its month; it does not look for the working day itself.
    const struct {
        int item;
        Date day;
    } days[] = {{1, ymd(2021, 3, 15)}, {2, ymd(2021, 3, 14)}, {3, ymd(2021, 2, 28)}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.item);
        menu(f, d.item);
        EXPECT_EQ(asked(), d.day);
        EXPECT_EQ(service().asked.back().first, "EUR");
    }
    menu(f, 7);
    EXPECT_EQ(service().pages, Texts{"Waluty"});
}

TEST_F(PoleKursuTest, AFetchStoresTheRateAndItsTableAndTellsTheForm) {
    const auto f = rateField();
    // The counter is shared with the block by value, so it stays valid for as long as the field
    // holds the block.
    auto changes = std::make_shared<int>(0);
    set(Value(f), "bZmiana", block([changes](Args&) { ++*changes; }));
    send(Value(f), "pobierz");
    EXPECT_EQ(rate(f), 4.3215);
    EXPECT_EQ(send(Value(f), "pobierzTabele"), Value("045/A/NBP/2021"));
    EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), date(2021, 3, 5));
    EXPECT_EQ(tips, Texts{"Tabela 045/A/NBP/2021 z dnia 05/03/2021. Użyj ikony pobierania kursu aby zmienić źródło kursu."_cp});
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(menu(f).back(), "Tabela 045/A/NBP/2021 z dnia 05/03/2021");

    answer(4.5, "  12/B  ", ymd(2021, 3, 8));
    send(Value(f), "pobierzZDanegoDnia");
    EXPECT_EQ(tips.back(), "Tabela   12/B   z dnia 08/03/2021. Użyj ikony pobierania kursu aby zmienić źródło kursu."_cp)
        << "the tip untrimmed";
    EXPECT_EQ(menu(f).back(), "Tabela 12/B z dnia 08/03/2021") << "the menu trimmed";

    // With no table number the fetch still counts: the rate is stored and the change block runs,
    // and only the tip is left out.
    answer(4.6, "", Date());
    send(Value(f), "pobierz");
    EXPECT_EQ(tips.size(), 2u) << "no table number, no tip";
    EXPECT_EQ(rate(f), 4.6);
    EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), Value(Date()));
    EXPECT_EQ(*changes, 3);

    answer(4.7, "050/A", ymd(2021, 3, 12));
    send(Value(f), "pobierz");
    // NIL, a bare number and an array without its third element. Each must leave the rate, the
    // table and the date of the fetch before the loop as they were.
    for (const Value& wrong : {Value(), Value(1.5), Value(makeArray({Value(1.0), Value("x")}))}) {
        service().answer = wrong;
        send(Value(f), "pobierz");
        EXPECT_EQ(rate(f), 4.7);
        EXPECT_EQ(send(Value(f), "pobierzTabele"), Value("050/A"));
        EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), date(2021, 3, 12));
    }
    EXPECT_EQ(*changes, 4) << "a wrong answer runs no change block";

    // Clearing the rate, by 0 or by NIL, also clears the table number. The number is set again in
    // each pass, so the second value can't pass on the work of the first.
    for (const Value& empty : {Value(0), Value()}) {
        send(Value(f), "ustawTabele", Value("050/A"));
        send(Value(f), "ustawDana", empty);
        EXPECT_EQ(send(Value(f), "pobierzTabele"), Value(""));
        EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), date(2021, 3, 12)) << "the date stays";
    }
    EXPECT_EQ(menu(f).back(), "Tabela");
    // Something that is not a date is stored as the empty date, not refused.
    send(Value(f), "ustawDateTabeli", Value("nie data"));
    EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), Value(Date()));
}

TEST_F(PoleKursuTest, TheDatesAndTheCurrencyItFollows) {
    const Value currency = text(250, 240);
    send(currency, "ustawDana", Value("USD"));
    const Value second = dateField(20, 160);
    send(second, "UstawDana", date(2021, 3, 10));
    const auto f = rateField(currency, second);
    EXPECT_EQ(get(Value(f), "data"), date(2021, 3, 10)) << "the earlier";
    send(Value(f), "pobierz");
    // Trimmed on both sides, so that padding in the text field's value doesn't decide the
    // comparison.
    EXPECT_EQ(AllTrim(service().asked.back().first), "USD");
    send(currency, "ustawDana", Value("CHF"));
    send(Value(f), "pobierz");
    EXPECT_EQ(AllTrim(service().asked.back().first), "CHF") << "read at every fetch";

    // The empty date sorts before every real one, so it wins over 15 March in the choice of the
    // earlier.
    send(second, "UstawDana", Value(Date()));
    EXPECT_EQ(get(Value(f), "data"), Value(Date())) << "a blank second date is the earlier";
    send(Value(f), "pobierz");
    EXPECT_TRUE(asked().isEmpty()) << "and goes to the service as it is";

    const Value other = dateField(20, 120);
    send(other, "UstawDana", date(2020, 1, 1));
    send(Value(f), "ustawPoleDaty", other);
    // The second field needs a real date again: left blank, it would still be the earlier and hide
    // the newly given 1 January 2020.
    send(second, "UstawDana", date(2021, 3, 10));
    EXPECT_EQ(get(Value(f), "data"), date(2020, 1, 1));

    const Value alone = send(ClassObject("PoleKursu"), "new", area, pair(20, 60), pair(100, 20), Value("EUR"));
    send(alone, "create");
    EXPECT_EQ(get(alone, "data"), Value(Date())) << "no date field: the empty date";
}

TEST_F(PoleKursuTest, TheTableWindow) {
    const auto f = rateField();
    send(Value(f), "pobierz");
    // Cancel has to come first. The OK pass starts by expecting the fetched number in the window,
    // and after an accepted change it would find 099/Z instead.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Anuluj");
        const std::size_t before = service().asked.size();
        // Returns while the window is still open, which lets the test fill it in and click
        // afterwards.
        send(Value(f), "edytujTabele");
        const auto window = open("OknoModalne");
        ASSERT_TRUE(window);
        EXPECT_EQ(get(Value(window), "title"), Value("Zmiana tabeli kursu"));
        const auto number = below(window, "PoleTekstowe");
        ASSERT_TRUE(number);
        EXPECT_EQ(gui.focused(), number);
        EXPECT_EQ(AllTrim(edit(Value(number))->getData().toText()), "045/A/NBP/2021");
        edit(Value(number))->setData(Value("099/Z"));
        const auto day = below(window, "PoleDaty");
        send(Value(day), "UstawDana", date(2021, 3, 1));
        Screen::advanceClockMs(1000);
        gui.click(gui.find(window, "PrzyciskZIkona", ok ? "OK" : "Anuluj"));
        EXPECT_FALSE(window->alive());
        if (ok) {
            // A number accepted in the window comes back padded with spaces to 25 characters,
            // while a fetched one is kept just as the service gave it.
            EXPECT_EQ(send(Value(f), "pobierzTabele"), Value(PadR("099/Z", 25)));
            EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), date(2021, 3, 1));
        } else {
            EXPECT_EQ(send(Value(f), "pobierzTabele"), Value("045/A/NBP/2021"));
            EXPECT_EQ(send(Value(f), "pobierzDateTabeli"), date(2021, 3, 5));
        }
        EXPECT_EQ(service().asked.size(), before) << "no fetch";
        EXPECT_EQ(rate(f), 4.3215);
    }
}

TEST_F(PoleKursuTest, TheButtonFollowsTheFieldAndDisableKeepsTheRate) {
    const auto f = rateField();
    const auto button = win(f->oPrzycisk);
    // The caller's 100 is split into 80 for the field and 20 for the button, which therefore
    // stands at x 20 + 80 = 100.
    EXPECT_EQ(pairOf(send(Value(f), "currentSize")), Pair(80, 20)) << "the width includes the button";
    EXPECT_EQ(pairOf(send(f->oPrzycisk, "currentPos")), Pair(100, 200));
    EXPECT_FALSE(get(f->oPrzycisk, "tabStop").toLogical(true));
    EXPECT_EQ(get(Value(f), "wszystkiePodpola").asArray()->get(1), f->oPrzycisk);
    // Fetched first, so that there is a rate other than zero for the disabling to keep.
    send(Value(f), "pobierz");
    send(Value(f), "disable");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(rate(f), 4.3215);
    send(Value(f), "enable");
    EXPECT_TRUE(button->isEnabled());
    send(Value(f), "hide");
    EXPECT_FALSE(button->isVisible());
    send(Value(f), "show");
    EXPECT_TRUE(button->isVisible());
}

TEST_F(PoleKursuTest, AnyDayFromTheCalendar) {
    const auto f = rateField();
    menu(f, 5);
    const auto calendar = open("Kalendarz");
    ASSERT_TRUE(calendar);
    // Runs the calendar's selection block directly, as a picked day would. The day goes to the
    // service unchanged, and the test then closes the calendar itself.
    Eval(get(Value(calendar), "itemSelected"), date(2021, 1, 7));
    EXPECT_EQ(asked(), ymd(2021, 1, 7));
    send(Value(calendar), "destroy");
}

}  // namespace
}  // namespace kad
