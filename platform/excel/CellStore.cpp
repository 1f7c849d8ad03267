#include "CellStore.h"

#include <algorithm>

namespace excel {

namespace {

using Kind = Variant::Kind;

bool hasText(std::uint8_t kind) { return kind == std::uint8_t(Kind::Text) || kind == std::uint8_t(Kind::Error); }

bool hasFormat(std::uint8_t kind) { return kind == std::uint8_t(Kind::Number) || kind == std::uint8_t(Kind::Date); }

bool byColumn(const StoredCell& cell, int col) { return cell.column < col; }

constexpr int kMaxColumns = 16384;

}  // namespace

CellStore::CellStore() : formats_{std::string()} { formatIds_.emplace(std::string(), 0); }

std::vector<StoredRow>::iterator CellStore::findRow(int row)
{
    return std::lower_bound(rows_.begin(), rows_.end(), row, [](const StoredRow& r, int n) { return r.row < n; });
}

std::vector<StoredRow>::const_iterator CellStore::findRow(int row) const
{
    return std::lower_bound(rows_.begin(), rows_.end(), row, [](const StoredRow& r, int n) { return r.row < n; });
}

Variant CellStore::value(const StoredCell& cell) const
{
    Variant v;
    v.kind = Kind(cell.kind);
    if (hasText(cell.kind)) {
        v.text = texts_[cell.aux];
    } else {
        v.number = cell.number;
        if (hasFormat(cell.kind)) v.numberFormat = formats_[cell.aux];
    }
    return v;
}

Variant CellStore::get(int row, int col) const
{
    const auto r = findRow(row);
    if (r == rows_.end() || r->row != row) return {};
    const auto c = std::lower_bound(r->cells.begin(), r->cells.end(), col, byColumn);
    if (c == r->cells.end() || c->column != col) return {};
    return value(*c);
}

std::uint32_t CellStore::formatId(const std::string& format)
{
    const auto [it, added] = formatIds_.try_emplace(format, std::uint32_t(formats_.size()));
    if (added) formats_.push_back(format);
    return it->second;
}

std::uint32_t CellStore::addText(std::string text)
{
    if (!freeTexts_.empty()) {
        const std::uint32_t id = freeTexts_.back();
        freeTexts_.pop_back();
        texts_[id] = std::move(text);
        return id;
    }
    texts_.push_back(std::move(text));
    return std::uint32_t(texts_.size() - 1);
}

void CellStore::releaseText(const StoredCell& cell)
{
    if (!hasText(cell.kind)) return;
    std::string().swap(texts_[cell.aux]);
    freeTexts_.push_back(cell.aux);
}

StoredCell CellStore::make(int col, const Variant& value, const StoredCell* reused)
{
    StoredCell cell;
    cell.column = std::uint16_t(col);
    cell.kind = std::uint8_t(value.kind);
    if (hasText(cell.kind)) {
        if (reused && hasText(reused->kind)) {
            cell.aux = reused->aux;
            texts_[cell.aux] = value.text;
        } else {
            cell.aux = addText(value.text);
        }
    } else {
        cell.number = value.number;
        if (hasFormat(cell.kind)) cell.aux = formatId(value.numberFormat);
    }
    if (reused && !(hasText(reused->kind) && hasText(cell.kind))) releaseText(*reused);
    return cell;
}

void CellStore::set(int row, int col, const Variant& value)
{
    auto r = findRow(row);
    if (r == rows_.end() || r->row != row) r = rows_.insert(r, StoredRow{row, {}});
    auto& cells = r->cells;
    const auto c = std::lower_bound(cells.begin(), cells.end(), col, byColumn);
    if (c != cells.end() && c->column == col) {
        *c = make(col, value, &*c);
    } else {
        cells.insert(c, make(col, value, nullptr));
        if (col > lastColumn_) lastColumn_ = col;
    }
}

bool CellStore::erase(int row, int col)
{
    const auto r = findRow(row);
    if (r == rows_.end() || r->row != row) return false;
    const auto c = std::lower_bound(r->cells.begin(), r->cells.end(), col, byColumn);
    if (c == r->cells.end() || c->column != col) return false;
    releaseText(*c);
    r->cells.erase(c);
    if (r->cells.empty()) rows_.erase(r);
    if (col == lastColumn_) lastColumnKnown_ = false;
    return true;
}

void CellStore::clear()
{
    std::vector<StoredRow>().swap(rows_);
    std::vector<std::string>().swap(texts_);
    std::vector<std::uint32_t>().swap(freeTexts_);
    lastColumn_ = 0;
    lastColumnKnown_ = true;
}

int CellStore::lastColumn() const
{
    if (!lastColumnKnown_) {
        lastColumn_ = 0;
        for (const auto& r : rows_) lastColumn_ = std::max<int>(lastColumn_, r.cells.back().column);
        lastColumnKnown_ = true;
    }
    return lastColumn_;
}

void CellStore::appendRow(int row, const std::vector<StoredCell>& cells)
{
    if (cells.empty()) return;
    if (!rows_.empty() && row <= rows_.back().row) inOrder_ = false;
    rows_.push_back(StoredRow{row, std::vector<StoredCell>(cells.begin(), cells.end())});
    for (const auto& c : cells) lastColumn_ = std::max<int>(lastColumn_, c.column);
}

void CellStore::sortCells(std::vector<StoredCell>& cells)
{
    const auto strictlyBefore = [](const StoredCell& a, const StoredCell& b) { return a.column < b.column; };
    if (std::adjacent_find(cells.begin(), cells.end(), [](const StoredCell& a, const StoredCell& b) {
            return a.column >= b.column;
        }) == cells.end())
        return;
    std::stable_sort(cells.begin(), cells.end(), strictlyBefore);
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const StoredCell& a, const StoredCell& b) { return a.column == b.column; }),
                cells.end());
    cells.shrink_to_fit();
}

void CellStore::finishReading()
{
    // A row named twice, or cells of a row out of order: the first value
    // read for a cell is the one kept.
    if (!inOrder_) {
        std::stable_sort(rows_.begin(), rows_.end(), [](const StoredRow& a, const StoredRow& b) { return a.row < b.row; });
        auto out = rows_.begin();
        for (auto in = rows_.begin(); in != rows_.end(); ++in) {
            if (out != rows_.begin() && std::prev(out)->row == in->row) {
                auto& kept = std::prev(out)->cells;
                kept.insert(kept.end(), in->cells.begin(), in->cells.end());
                std::vector<StoredCell>().swap(in->cells);
                if (kept.size() >= 2 * std::size_t(kMaxColumns)) sortCells(kept);
            } else {
                if (out != in) *out = std::move(*in);
                ++out;
            }
        }
        rows_.erase(out, rows_.end());
        inOrder_ = true;
    }
    for (auto& r : rows_) sortCells(r.cells);
}

}  // namespace excel
