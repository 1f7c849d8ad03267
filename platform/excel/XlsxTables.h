// The workbook-wide tables its sheets refer to: the shared strings, and the
// number format of every cell style.
#pragma once

#include <string>
#include <vector>

#include "XlsxPackage.h"

namespace excel::xlsx {

struct CellStyle {
    std::string numberFormat;
    bool date = false;
};

// The texts of a shared-strings part, in order.
std::vector<std::string> readSharedStrings(Package& package, const std::string& part, Budget& budget);
// The cell styles (<cellXfs><xf>) of a styles part, in order.
std::vector<CellStyle> readStyles(Package& package, const std::string& part, Budget& budget);

}  // namespace excel::xlsx
