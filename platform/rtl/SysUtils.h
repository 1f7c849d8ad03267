// Text and number conversions under the process-wide format settings.
//
// These are the conversions every screen uses to turn typed text into
// numbers and dates and back. They never look at the workstation's locale:
// only FormatSettings decides separators and date order.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace rtl {

// Raised by the conversions that cannot read their text.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dd/mm/yyyy";
    std::string ShortTimeFormat = "hh:mm";
    std::string LongTimeFormat = "hh:mm:ss";
    // Names for "mmm"/"mmmm" (January first) and "ddd"/"dddd" (Sunday first).
    std::array<std::string, 12> ShortMonthNames{
        "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    std::array<std::string, 12> LongMonthNames{
        "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
        "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    std::array<std::string, 7> ShortDayNames{"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    std::array<std::string, 7> LongDayNames{
        "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
};

// The one process-wide settings object. The main form sets it after the
// login; until then it holds the defaults above.
extern TFormatSettings FormatSettings;

// Removes leading and trailing characters up to and including the blank
// (control characters too), as the classic Trim does.
std::string Trim(const std::string& s);
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);

// Whole numbers: optional leading blanks, optional sign, decimal digits or a
// hexadecimal "$FF" / "0xFF"; the value must fit in 32 bits (hexadecimal is
// read as the 32-bit pattern, so "$FFFFFFFF" is -1). No trailing blanks.
int StrToInt(const std::string& s);                  // raises EConvertError
bool TryStrToInt(const std::string& s, int& value);
int StrToIntDef(const std::string& s, int def);
std::string IntToStr(long long value);

// Floating point: surrounding blanks allowed, optional sign, digits with the
// settings' decimal separator, optional exponent ("1.5E-6"); no thousands
// separators; "INF" and "NAN" are not numbers. A value too small for a
// double reads as zero, one too large fails.
double StrToFloat(const std::string& s);            // raises EConvertError
bool TryStrToFloat(const std::string& s, double& value);
double StrToFloat(const std::string& s, const TFormatSettings& fs);
bool TryStrToFloat(const std::string& s, double& value, const TFormatSettings& fs);

// General format with 15 significant digits: "3", "0.5", "1234.5",
// "1.5E-6", "1E20"; the settings' decimal separator. Fixed notation from
// 0.00001 up to 15 digits before the point. "NAN", "INF", "-INF".
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& fs);

// `value` with the fewest significant digits that read back as the very same
// double, "." as decimal mark: fixed notation for decimal exponents from
// `lowestFixed` to `highestFixed` (both included), "1.5E-6" style outside
// them. "0" for zero (also -0); "NAN", "INF", "-INF" as FloatToStr.
std::string FloatToStrExact(double value, int lowestFixed, int highestFixed);

// Pattern formatting: "0", "#", ".", ",", "E+00"/"E-00", quoted literals and
// up to three ";"-separated sections (positive;negative;zero). Rounds half
// away from zero on the 15-significant-digit decimal form of the value.
// "#,##0.00" on 1234.567 gives "1,234.57".
//  - "0" always shows a digit, "#" only a significant one: "#.##" on 0 gives
//    "" and on 0.5 gives ".5"; the point shows only when a decimal follows.
//  - "," anywhere before the point groups thousands; it never prints itself.
//  - The negative section shows the absolute value; without one a "-" goes
//    in front. A value that rounds to zero shows as zero (zero section if
//    any, never a "-"). An empty section takes the first one; an empty
//    pattern gives FloatToStr.
//  - In "0.00E+00" the "0"s before the point fix how many digits the mantissa
//    has before it; "E+" always signs the exponent, "E-" only when negative.
std::string FormatFloat(const std::string& format, double value);
std::string FormatFloat(const std::string& format, double value, const TFormatSettings& fs);

}  // namespace rtl
