// An in-process stand-in for Excel automation.
//
// The screens talk to it the way they would talk to Excel: start an
// Application, add a workbook or open one, address sheets by index from 1,
// read and write cells by row and column from 1, save as .xlsx, quit.
// Everything lives in memory; .xlsx files are written with libxlsxwriter and
// read with libzip, expat and pugixml.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace excel {

// Every failure of this layer: the text is Spanish and fit for the user.
class ExcelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error value of a formula cell its writer never calculated.
inline constexpr const char* kFormulaSinCalcular = "fórmula sin calcular";

// What a cell holds, as automation hands it over.
struct Variant {
    enum class Kind { Empty, Number, Text, Boolean, Date, Error };
    Kind kind = Kind::Empty;
    double number = 0;         // Number, Date (days since 30/12/1899), Boolean (0/1)
    std::string text;          // Text; for Error the error value ("#N/A", "#DIV/0!")
    std::string numberFormat;  // "#,##0.00", "dd/mm/yyyy"... for numbers and dates; empty means General

    static Variant fromNumber(double value, const std::string& numberFormat = {});
    static Variant fromText(const std::string& text);
    static Variant fromBoolean(bool value);
    static Variant fromDate(double date, const std::string& numberFormat = {});
    // An error value of a formula: "#N/A", "#DIV/0!", "#VALUE!"... A formula
    // that was never calculated reads as the error kFormulaSinCalcular.
    static Variant fromError(const std::string& value);
    bool isError() const { return kind == Kind::Error; }

    bool isEmpty() const { return kind == Kind::Empty; }
    // The value as the run-time library shows it: numbers in general format
    // (rtl::FloatToStr), dates as rtl::DateToStr (DateTimeToStr when there is
    // a time, TimeToStr for a time of day alone), booleans "True"/"False",
    // texts as they are, empty as "".
    // An error value has no text form: ExcelError.
    std::string toString() const;
    // As toString, but a number with every digit it holds: the shortest
    // text that reads back as the very same double (up to 17 significant
    // digits, "." before decimals, "E" before an exponent below -5 or from
    // 17 on: "0.30000000000000004", "1.5E-6"). What a load sends of a cell
    // it does not change, so that a download and an untouched upload keep
    // every digit.
    std::string toStringAsRead() const;

    bool operator==(const Variant&) const = default;
};

class Workbook;
class CellStore;

class Worksheet {
public:
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    std::string name() const { return name_; }
    // Excel's rules: 1 to 31 characters, none of []:*?/\, not starting or
    // ending with an apostrophe, not used by another sheet of the workbook.
    void setName(const std::string& name);

    // Stores the text the way Excel takes what is typed into a cell:
    //  - "1,234.50", "105.2", "-3", "0012", "1.5E-3" become numbers ("." is
    //    the decimal point, "," groups thousands in threes); with thousands
    //    the format is "#,##0" or "#,##0.00", otherwise General;
    //  - "5%" becomes 0.05 with "0%" ("0.00%" when decimals were typed);
    //  - "15/12/2026" (d/m/yyyy, year from 1900) becomes a date "dd/mm/yyyy";
    //  - "'0012" is the text "0012"; "" clears the cell; anything else is text.
    void setText(int row, int col, const std::string& typed);
    void setNumber(int row, int col, double value, const std::string& numberFormat = {});
    // Stores the value as given; an Empty value or an empty text clears the cell.
    void setValue(int row, int col, const Variant& value);
    // Empty for cells never written.
    Variant cell(int row, int col) const;

    // Highest row / column holding a value; 0 when the sheet is empty.
    int lastRow() const;
    int lastColumn() const;

private:
    friend class Workbook;
    friend class XlsxReader;
    friend void writeXlsx(const Workbook& book, const std::filesystem::path& file);

    Worksheet(Workbook& book, std::string name);

    Workbook* book_;
    std::string name_;
    std::unique_ptr<CellStore> cells_;
};

class Workbook {
public:
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    int sheetCount() const { return int(sheets_.size()); }
    // From 1; ExcelError when out of range or when the workbook is closed.
    Worksheet& sheet(int index);
    const Worksheet& sheet(int index) const;
    // The first sheet.
    Worksheet& activeSheet() { return sheet(1); }
    // Appended at the end, named "HojaN" with the first free N from the new
    // sheet's position.
    Worksheet& addSheet();
    // The file this workbook was opened from or last saved to; empty if none.
    std::filesystem::path fullName() const { return file_; }
    // Writes the workbook as .xlsx; ExcelError when the file cannot be written.
    void saveAs(const std::filesystem::path& file);
    // Releases the sheets; the workbook cannot be used afterwards.
    void close();

private:
    friend class Application;
    friend class Worksheet;
    friend class XlsxReader;

    Workbook() = default;
    Worksheet& appendSheet(std::string name);
    bool nameInUse(const std::string& name, const Worksheet* except) const;
    void checkOpen() const;

    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::filesystem::path file_;
    bool closed_ = false;
};

// Started on construction; quit() or the destructor releases every workbook.
class Application {
public:
    Application() = default;
    ~Application() { quit(); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // How many sheets a new workbook gets: 1 to 255, 1 by default.
    void setSheetsInNewWorkbook(int n);
    int sheetsInNewWorkbook() const { return sheetsInNewWorkbook_; }
    // A new workbook with sheets "Hoja1".."HojaN".
    Workbook& addWorkbook();
    // Reads a whole .xlsx into memory; ExcelError when the file is missing,
    // damaged or not an .xlsx workbook.
    Workbook& open(const std::filesystem::path& file);
    void quit();

private:
    int sheetsInNewWorkbook_ = 1;
    std::vector<std::unique_ptr<Workbook>> workbooks_;
};

}  // namespace excel
