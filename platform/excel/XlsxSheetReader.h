// The cells of one worksheet part, streamed into the sheet's store.
#pragma once

#include <string>
#include <vector>

#include "CellStore.h"
#include "XlsxPackage.h"
#include "XlsxTables.h"

namespace excel::xlsx {

struct WorkbookContext {
    const std::vector<std::string>& strings;
    const std::vector<CellStyle>& styles;
    bool date1904 = false;
};

// <worksheet><sheetData><row><c><v|f|is>: the cells of the part's first
// sheetData, stored as they come.
void readSheet(Package& package, const std::string& part, CellStore& store, const WorkbookContext& ctx,
               Budget& budget);

}  // namespace excel::xlsx
