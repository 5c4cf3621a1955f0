// The date-editing core the date field and the date cell editor share: the
// three segments a date shows in and reads back from, the keys that set a
// date, and the test and the question for a year the user probably mistyped.
// It stands here, below fields/datetime/ and arraybrowse/, so both may use it.
#pragma once

#include <array>
#include <string>

#include "platform/runtime/Value.h"

namespace kad::dateediting {

// The day, month and year of `d`, each 0 for the empty date.
std::array<int, 3> dayMonthYear(const Date& d);
// The date of the day, month and year segments' numbers (empty when they make none).
Value fromSegments(double day, double month, double year);

// The date a key (its lower-case character) sets in either editor: "d" today,
// "o" and "p" the last and first day of this month, "s" and "k" the first and
// last day of this year; NIL for any other key.
Value keyDate(const std::string& c);
// The shown date moved a week by "z" (on) and "t" (back); NIL for any other key.
Value weekKeyDate(const std::string& c, const Date& shown);

// Whether the year is one to ask about: before 1900 or more than ten years ahead.
bool unlikelyYear(double year);
// The question's opening: "Wprowadzona data <date> wydaje się nieprawidłowa."
std::string unlikelyDate(const Date& d);

}  // namespace kad::dateediting
