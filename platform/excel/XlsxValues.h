// Values as the parts of a workbook write them (cell references, numbers,
// ISO dates, Excel's escapes) and the limits every reader of a part keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace excel::xlsx {

// The size of an Excel sheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;


// The longest text or value one element may hold: Excel's longest text is
// 32,767 characters.
constexpr std::size_t kMaxText = std::size_t(1) << 20;

// What a stored text costs, with the slack of the vectors that hold it.
std::uint64_t textCost(const std::string& text);

std::string_view trimmed(std::string_view s);
// Excel's "_xHHHH_" escapes turned into the characters they stand for.
std::string unescape(std::string out);
// A double as XML Schema reads one; false when it is not a number a cell can hold.
bool schemaDouble(std::string_view text, double& value);
// "AB12" -> row 12, column 28; false when it is not a cell reference.
bool parseReference(const char* ref, int& row, int& col);
// Row 3, column 2 -> "B3".
std::string cellName(int row, int col);
// An ISO 8601 date of a t="d" cell, or a time of day alone (`timeOnly`);
// false when it is neither.
bool parseIsoDate(std::string_view text, double& date, bool& timeOnly);

[[noreturn]] void tooLongText(const std::string& part);
// Appends the text of an element to `out`, refusing one that passes kMaxText.
void collect(std::string& out, const char* data, int length, const std::string& part);

}  // namespace excel::xlsx
