// The .xlsx reader and writer behind Workbook::saveAs and Application::open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Excel.h"

namespace excel {

// Writes the workbook with libxlsxwriter; ExcelError on failure.
void writeXlsx(const Workbook& book, const std::filesystem::path& file);

// How long a text is as Excel counts it: UTF-16 units of what the user will
// see once written, every byte the writer replaces (not valid UTF-8) one.
std::size_t excelLength(const std::string& text);

// Fills an empty workbook with the sheets of an .xlsx file; ExcelError on
// failure, and then the workbook is left to be dropped. What one workbook
// may cost is bounded (xlsx::Budget: at most 1,000,000 cells, 1,000 sheets).
class XlsxReader {
public:
    static void read(const std::filesystem::path& file, Workbook& book);

    // For the parsing code: a sheet named as in the file, without Excel's
    // naming checks.
    static Worksheet& appendSheet(Workbook& book, const std::string& name);
};

// Excel counts 29/02/1900 as a day (Lotus' leap-year mistake), so its serials
// before 01/03/1900 are one less than ours. Time-only values (below 1) are
// the same in both.
double dateFromSerial(double serial);
double serialFromDate(double date);

// Whether an Excel number format shows a date or a time: a d, m, y, h or s
// outside quotes, brackets and escapes. An elapsed time ([h]:mm:ss, [mm]:ss,
// [s]) is no date: it shows a number of days, however many.
bool isDateFormat(const std::string& code);
// Whether it shows a time of day alone: hours or seconds, no day or year.
bool isTimeOfDayFormat(const std::string& code);

}  // namespace excel
