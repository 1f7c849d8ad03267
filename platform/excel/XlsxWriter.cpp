// Writes the in-memory workbook with libxlsxwriter. Cells are kept sorted by
// row and column, which is the order libxlsxwriter writes them in anyway.
#include <xlsxwriter.h>

#include <cmath>
#include <map>

#include "Xlsx.h"

namespace excel {

namespace {

const char* const kDateFormat = "dd/mm/yyyy";
const char* const kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

std::string reasonFor(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return "no se pudo crear el archivo (compruebe que la carpeta existe y que se puede escribir en ella)";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return "no se pudo usar un archivo temporal";
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "no hay memoria suficiente";
    default:
        return lxw_strerror(error);
    }
}

// One lxw_format per distinct number format; General needs none.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    lxw_format* get(const std::string& numberFormat)
    {
        if (numberFormat.empty() || numberFormat == "General") return nullptr;
        auto [it, added] = formats_.try_emplace(numberFormat, nullptr);
        if (added) {
            it->second = workbook_add_format(book_);
            format_set_num_format(it->second, numberFormat.c_str());
        }
        return it->second;
    }

private:
    lxw_workbook* book_;
    std::map<std::string, lxw_format*> formats_;
};

lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Variant& value, Formats& formats)
{
    switch (value.kind) {
    case Variant::Kind::Number:
        return worksheet_write_number(sheet, row, col, value.number, formats.get(value.numberFormat));
    case Variant::Kind::Date: {
        std::string format = value.numberFormat;
        if (format.empty()) format = value.number == std::floor(value.number) ? kDateFormat : kDateTimeFormat;
        return worksheet_write_number(sheet, row, col, serialFromDate(value.number), formats.get(format));
    }
    case Variant::Kind::Text:
        return worksheet_write_string(sheet, row, col, value.text.c_str(), nullptr);
    case Variant::Kind::Boolean:
        return worksheet_write_boolean(sheet, row, col, value.number != 0, nullptr);
    case Variant::Kind::Empty:
        break;
    }
    return LXW_NO_ERROR;
}

}  // namespace

void writeXlsx(const Workbook& book, const std::filesystem::path& file)
{
    const auto fail = [&](const std::string& reason) {
        return ExcelError("No se pudo grabar el libro " + file.string() + ": " + reason);
    };

    // Checked here too so that the common case gets a clear message (and
    // libxlsxwriter does not print its own on standard error).
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        throw fail("la carpeta " + folder.string() + " no existe");

    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* out = workbook_new_opt(file.c_str(), &options);
    if (!out) throw fail("no se pudo preparar el libro");

    Formats formats(out);
    lxw_error error = LXW_NO_ERROR;
    for (int i = 1; i <= book.sheetCount() && error == LXW_NO_ERROR; ++i) {
        const Worksheet& sheet = book.sheet(i);
        lxw_worksheet* ws = workbook_add_worksheet(out, sheet.name_.c_str());
        if (!ws) {
            lxw_workbook_free(out);
            throw fail("el nombre de hoja '" + sheet.name_ + "' no es válido");
        }
        for (const auto& [key, value] : sheet.cells_) {
            error = writeCell(ws, lxw_row_t(Worksheet::rowOf(key) - 1), lxw_col_t(Worksheet::columnOf(key) - 1), value,
                              formats);
            if (error != LXW_NO_ERROR) break;
        }
    }
    if (error != LXW_NO_ERROR) {
        lxw_workbook_free(out);
        throw fail(reasonFor(error));
    }
    error = workbook_close(out);
    if (error != LXW_NO_ERROR) throw fail(reasonFor(error));
}

}  // namespace excel
