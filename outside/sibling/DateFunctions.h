// The sibling library's date functions. "Today" is the runtime's current clock,
// so tests fix it with a FakeClock. An impossible date is the empty date.
#pragma once

#include <string_view>

#include "platform/runtime/Date.h"

namespace kad {

// "d/m/y" as typed, whatever the date format in force; years 1..9999.
bool CzyToJestData(std::string_view dayMonthYear);
Date GotowaData(int year, int month, int day);
Date PierwszyDzienMiesiaca(int year, int month);
Date PierwszyDzienMiesiaca(Date d);
Date PierwszyDzienMiesiaca();
// Year 0 or any impossible year or month gives the empty date.
Date OstatniDzienMiesiaca(int year, int month);
Date OstatniDzienMiesiaca();
Date PierwszyDzienRoku();
Date OstatniDzienRoku();
// "yyyy-mm-dd" (with an optional "Thh:mm:ss..."), "dd.mm.yyyy", "dd-mm-yyyy"
// and "yyyymmdd"; anything else, "" included, is the empty date.
Date ParsujDate(std::string_view text);

}  // namespace kad
