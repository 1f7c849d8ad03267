// What the workbook targets share: a file of this process to write the input
// to, and opening it the way an upload does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "excel/Excel.h"

namespace fuzz {

inline std::filesystem::path inputFile(const std::string& target)
{
    return std::filesystem::temp_directory_path()
           / ("zoziz-fuzz-" + target + "-" + std::to_string(getpid()) + ".xlsx");
}

// Opens the workbook and looks at every sheet; a refusal is an ExcelError,
// anything else escapes to the fuzzer. The file is removed afterwards.
inline void openWorkbook(const std::filesystem::path& file)
{
    try {
        excel::Application app;
        excel::Workbook& book = app.open(file);
        for (int i = 1; i <= book.sheetCount(); ++i) book.sheet(i).lastRow();
    } catch (const excel::ExcelError&) {
    }
    std::filesystem::remove(file);
}

}  // namespace fuzz
