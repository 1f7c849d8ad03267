// The date-time value and its conversions.
//
// A TDateTime counts days since 30/12/1899; the fraction is the time of day.
#pragma once

#include <string>

#include "SysUtils.h"

namespace rtl {

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
// Days of the month of the given date.
int DaysInMonth(TDateTime date);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime date);


// Raise EConvertError on an invalid date or time (years 1..9999). A date
// before 30/12/1899 is negative; its time is still a positive fraction
// (-1.25 is 29/12/1899 06:00), so subtract the time to compose one.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);
// DecodeDate gives zeros for a value outside 1/1/0001 .. 31/12/9999.

// Classic format specifiers: d dd ddd dddd ddddd(short date) dddddd(long date)
// m mm mmm mmmm (minutes when right after h/hh or before s/ss), yy yyyy,
// h hh n nn s ss z zzz, t tt, am/pm, a/p, c, "/" and ":" as the settings'
// separators, '...' and "..." literals. Letters are read case-insensitively
// ("HH" is the hour); any other character is copied. Month and day names
// come from the settings. Gives "" for a value outside the year range.
std::string FormatDateTime(const std::string& format, TDateTime value);
std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& fs);

// Date in the short date format; date and long time ("dd/mm/yyyy hh:mm:ss"),
// the time left out when it is exactly midnight.
std::string DateToStr(TDateTime date);
std::string TimeToStr(TDateTime time);
std::string DateTimeToStr(TDateTime value);

// Read a date in the order of the short date format (d/m/y here) with the
// settings' date separator; a two-digit year is taken in this century.
// Blanks around the text are allowed, nothing else: "15/12" or
// "15/12/2026x" fail, as does an impossible day like 31/02/2026.
// StrToDateTime also takes an optional time "h:n[:s[.z]]" after one or more
// spaces, ".5" being half a second.
TDateTime StrToDate(const std::string& s);            // raises EConvertError
TDateTime StrToDateTime(const std::string& s);        // raises EConvertError
bool TryStrToDate(const std::string& s, TDateTime& value);
bool TryStrToDateTime(const std::string& s, TDateTime& value);
bool TryStrToDate(const std::string& s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDateTime(const std::string& s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDate(const std::string& s, const TFormatSettings& fs);
TDateTime StrToDateTime(const std::string& s, const TFormatSettings& fs);

}  // namespace rtl
