// The fixture of the date and month fields and their calendars: the field
// fixture with today fixed on a manual clock (20 May 2021), the date format
// and separator the options set, the host's month names, and the questions
// and failures shown as message boxes the script answers; the fields' button picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/text/CodePage.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {

inline constexpr int kYes = 6, kNo = 7;

class DatesTest : public FieldsTest {
protected:
    DatesTest() {
        test::addIconPictures({test::picture::kDateButtons});
        previousClock_ = setCurrentClock(clock_);
        set(opcje, "separatorDaty", Value("/"));
        previousFormat_ = SetDateFormat("dd/mm/yyyy");
        std::vector<Value> names;
        for (const char* m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                              "Wrzesień", "Październik", "Listopad", "Grudzień"})
            names.push_back(Value(convert(m, CodePage::Utf8, CodePage::Cp852)));
        Publics::set("MiesiacE", Value(makeArray(std::move(names))));
        setMessageHandler(dialogMessageHandler);
    }
    ~DatesTest() override {
        setMessageHandler(nullptr);
        Publics::release("MiesiacE");
        SetDateFormat(previousFormat_);
        setCurrentClock(previousClock_);
    }

    static std::string toCp852(const char* utf8) { return convert(utf8, CodePage::Utf8, CodePage::Cp852); }
    static Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }
    static Value date(int y, int m, int d) { return Value(ymd(y, m, d)); }

    Value dateField(double x = 20, double y = 200) {
        const Value f = send(ClassObject("PoleDaty"), "new", area, pair(x, y));
        send(f, "create");
        return f;
    }
    Value monthField(double x = 20, double y = 200) {
        const Value f = send(ClassObject("PoleMiesiaca"), "new", area, pair(x, y));
        send(f, "create");
        return f;
    }
    static Value segment(const Value& f, std::size_t n) { return get(f, "Pole").asArray()->get(n); }
    static std::vector<std::string> texts(const Value& f) {
        std::vector<std::string> out;
        const Value segments = get(f, "Pole");  // a field may build the array afresh at each read
        for (const Value& s : segments.asArray()->items()) out.push_back(shown(s));
        return out;
    }
    // The segments' texts as the user leaves them typed.
    static void typed(const Value& f, const std::vector<std::string>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) edit(segment(f, i + 1))->setData(Value(parts[i]));
    }
    // Texts of the message boxes shown so far.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : const_cast<GuiDriver&>(gui).script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    // A block noting each run with its arguments' dates ("-" for NIL) in `log`.
    Value noting(const std::string& name) {
        auto log = log_;
        return Value(makeBlock([log, name](Args& a) {
            std::string s = name;
            for (std::size_t i = 0; i < 2 && i < a.size(); ++i)
                s += " " + (a[i].isDate() ? DToS(a[i].asDate()) : std::string("-"));
            log->push_back(s);
            return Value();
        }));
    }
    std::vector<std::string> log() const { return *log_; }
    void clearLog() { log_->clear(); }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(Date::fromYmd(2021, 5, 20), 36000 * 100);

private:
    std::shared_ptr<Clock> previousClock_;
    std::string previousFormat_;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace kad
