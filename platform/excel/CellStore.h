// The cells of one sheet, kept compactly: rows in order, each row a sorted
// vector of 16-byte cells. Texts live in a table of the sheet, number
// formats in a small table of the distinct formats it uses.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Excel.h"

namespace excel {

struct StoredCell {
    std::uint16_t column = 0;  // from 1
    std::uint8_t kind = 0;     // a Variant::Kind
    std::uint32_t aux = 0;  // Text, Error: the index of its text; Number, Date: of its format
    double number = 0;
};
static_assert(sizeof(StoredCell) == 16, "a cell takes 16 bytes");

struct StoredRow {
    int row = 0;  // from 1
    std::vector<StoredCell> cells;  // by column, never empty
};

class CellStore {
public:
    CellStore();

    Variant get(int row, int col) const;
    // `value` is neither empty nor the empty text.
    void set(int row, int col, const Variant& value);
    // Whether there was a cell.
    bool erase(int row, int col);
    void clear();

    int lastRow() const { return rows_.empty() ? 0 : rows_.back().row; }
    int lastColumn() const;

    const std::vector<StoredRow>& rows() const { return rows_; }
    Variant value(const StoredCell& cell) const;

    // For the reader: cells built directly, rows appended in the order the
    // file has them; finishReading() puts them in order afterwards.
    std::uint32_t formatId(const std::string& format);
    std::uint32_t addText(std::string text);
    void appendRow(int row, const std::vector<StoredCell>& cells);
    void finishReading();
    // Puts the cells of a row in column order, keeping the first of those
    // that name the same column.
    static void sortCells(std::vector<StoredCell>& cells);

private:
    std::vector<StoredRow>::iterator findRow(int row);
    std::vector<StoredRow>::const_iterator findRow(int row) const;
    void releaseText(const StoredCell& cell);
    StoredCell make(int col, const Variant& value, const StoredCell* reused);

    std::vector<StoredRow> rows_;
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> freeTexts_;
    std::vector<std::string> formats_;  // [0] is General
    std::unordered_map<std::string, std::uint32_t> formatIds_;
    bool inOrder_ = true;
    mutable int lastColumn_ = 0;
    mutable bool lastColumnKnown_ = true;
};

}  // namespace excel
