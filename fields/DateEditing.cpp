// The date-editing core. The keys read today's date from the clock each time,
// so an editor left open over midnight sets the new day.
#include "fields/DateEditing.h"

#include "outside/sibling/DateFunctions.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"
#include "platform/text/Literal.h"

namespace kad::dateediting {

std::array<int, 3> dayMonthYear(const Date& d) {
    if (d.isEmpty()) return {0, 0, 0};
    return {d.day(), d.month(), d.year()};
}

Value fromSegments(double day, double month, double year) {
    return Value(Date::fromYmd(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)));
}

Value keyDate(const std::string& c) {
    if (c == "d") return Value(Today());
    if (c == "o") return Value(OstatniDzienMiesiaca());
    if (c == "p") return Value(PierwszyDzienMiesiaca());
    if (c == "s") return Value(PierwszyDzienRoku());
    if (c == "k") return Value(OstatniDzienRoku());
    return {};
}

Value weekKeyDate(const std::string& c, const Date& shown) {
    if (c == "z") return Value(shown.plusDays(7));
    if (c == "t") return Value(shown.plusDays(-7));
    return {};
}

bool unlikelyYear(double year) {
    return year < 1900 || year > Today().year() + 10;
}

std::string unlikelyDate(const Date& d) {
    return "Wprowadzona data "_cp + DToC(d) + " wydaje się nieprawidłowa."_cp;
}

}  // namespace kad::dateediting
