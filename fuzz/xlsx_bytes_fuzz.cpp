// The workbook reader on arbitrary bytes: whatever the file holds, opening it
// gives a workbook or an ExcelError.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "excel/Excel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zoziz-fuzz-bytes-" + std::to_string(getpid()) + ".xlsx");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try {
        excel::Application app;
        excel::Workbook& book = app.open(file);
        for (int i = 1; i <= book.sheetCount(); ++i) book.sheet(i).lastRow();
    } catch (const excel::ExcelError&) {
    }
    std::filesystem::remove(file);
    return 0;
}
