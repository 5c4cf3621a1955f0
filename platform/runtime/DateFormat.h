// Dates as text: the date format the system sets (SetDateFormat), DToC and the
// tolerant CToD that follow it, the fixed "YYYYMMDD" form of DToS and SToD, and
// the calendar parts of a date. The empty date has blanks for digits and zero parts.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Date.h"

namespace kad {

// Sets the format (runs of d, m and y between any separators, "dd.mm.yyyy"
// until the system sets one) and gives back the previous one.
std::string SetDateFormat(std::string_view format);

std::string DToC(Date d);
std::string DToC(Date d, std::string_view format);
// Reads three digit groups in the order of the format, whatever separates them.
// A year of three or four digits is taken as written, a shorter one through the
// century window; an impossible date or unreadable text gives the empty date.
Date CToD(std::string_view text);
Date CToD(std::string_view text, std::string_view format);

std::string DToS(Date d);       // "YYYYMMDD", eight blanks for the empty date
Date SToD(std::string_view s);  // the empty date unless eight digits of a real day

int Day(Date d);
int Month(Date d);
int Year(Date d);
int DoW(Date d);  // Sunday = 1 ... Saturday = 7; 0 for the empty date

}  // namespace kad
