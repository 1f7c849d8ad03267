// The workbook reader on arbitrary bytes: whatever the file holds, opening it
// gives a workbook or an ExcelError.
#include <cstdint>
#include <fstream>

#include "OpenWorkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = fuzz::inputFile("bytes");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    fuzz::openWorkbook(file);
    return 0;
}
