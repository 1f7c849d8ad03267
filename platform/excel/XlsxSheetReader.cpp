/*
 * Turns one worksheet's XML into stored cells while the parser is still running, keeping only the
 * cells of the current row in memory. readSheet streams the part through a SheetReader and then
 * calls finish(), which has to come last. depth_ and the in... flags say where the parser stands,
 * and collecting_ says whether character data is wanted. When a <c> closes, finishCell chooses a
 * kind from its type, formula and style, and storeText or storeNumber charges the budget and
 * queues the cell. flush hands the queue to the store when the row ends or a cell names another
 * row.
 */
#include "XlsxSheetReader.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "Xlsx.h"
#include "XlsxValues.h"

namespace excel::xlsx {

namespace {

// What a stored cell and row cost, with the slack of the vectors that hold them.
constexpr std::uint64_t kCellCost = sizeof(StoredCell);
constexpr std::uint64_t kRowCost = 4 * sizeof(StoredRow) + 16;

// Days between 30/12/1899 and 01/01/1904, where the 1904 date system counts from.
constexpr double k1904Offset = 1462;
// The dates a TDateTime can show: 01/01/0001 up to 31/12/9999.
constexpr double kFirstDate = -693593;
// Exclusive, so that the whole last day fits: 2958465.75, which is 18:00 on 31/12/9999, still lies
// below it.
constexpr double kAfterLastDate = 2958466;

// <worksheet><sheetData><row><c><v|f|is>: the cells of the first sheetData,
// stored as they come.
class SheetReader : public xlsx::XmlHandler {
public:
    // The store, context, budget and part name are held by reference and must outlive the reader.
    // styleFormats_ has one slot per style, at -1 until styleFormat() fills it.
    SheetReader(CellStore& store, const WorkbookContext& ctx, Budget& budget, const std::string& part)
        : store_(store), ctx_(ctx), budget_(budget), part_(part), styleFormats_(ctx.styles.size(), -1)
    {
    }

    // An element counts by depth and name together: a <v> is a value only at depth 5 inside an
    // open cell. The ...Seen_ flags and hasValue_ let through the first sheetData of the part and
    // the first <v> and <is> of a cell; repeats are passed over.
    void start(const char* name, const char** attributes) override
    {
        ++depth_;
        switch (depth_) {
        case 2:
            if (std::strcmp(name, "sheetData") == 0 && !sheetDataSeen_) inSheetData_ = sheetDataSeen_ = true;
            break;
        case 3:
            if (inSheetData_ && std::strcmp(name, "row") == 0) startRow(attribute(attributes, "r"));
            break;
        case 4:
            if (inRow_ && std::strcmp(name, "c") == 0) startCell(attributes);
            break;
        case 5:
            if (!inCell_) break;
            if (std::strcmp(name, "f") == 0) {
                hasFormula_ = true;
            } else if (std::strcmp(name, "v") == 0 && !hasValue_) {
                hasValue_ = true;
                collecting_ = 5;
            } else if (std::strcmp(name, "is") == 0 && !inlineSeen_) {
                inInline_ = inlineSeen_ = true;
            }
            break;
        case 6:
            if (!inInline_) break;
            if (std::strcmp(name, "t") == 0) {
                collecting_ = 6;
            } else if (std::strcmp(name, "r") == 0) {
                // A run gives the text of its first <t> alone, so runTaken_ starts again with each
                // <r>.
                inRun_ = true;
                runTaken_ = false;
            }
            break;
        case 7:
            if (inRun_ && !runTaken_ && std::strcmp(name, "t") == 0) {
                collecting_ = 7;
                runTaken_ = true;
            }
            break;
        }
    }

    // No name is needed here: while a flag is up, the next element to close at its depth is the
    // one that raised it. depth_ still counts the closing element, so it goes down only after the
    // tests.
    void end(const char*) override
    {
        if (collecting_ == depth_) {
            // The end of a <v> or of a <t> of an inline text.
            if (depth_ > 5) {
                // Plain inline texts and rich-text runs are joined here, and the limit applies to
                // the joined length. A <v> stays raw in value_, since how to read it depends on
                // the cell's type.
                inlineText_ += unescape(std::move(piece_));
                piece_.clear();
                if (inlineText_.size() > kMaxText) tooLongText(part_);
            }
            collecting_ = 0;
        } else if (depth_ == 6 && inRun_) {
            inRun_ = false;
        } else if (depth_ == 5 && inInline_) {
            inInline_ = false;
        } else if (depth_ == 4 && inCell_) {
            finishCell();
        } else if (depth_ == 3 && inRow_) {
            finishRow();
        } else if (depth_ == 2 && inSheetData_) {
            inSheetData_ = false;
        }
        --depth_;
    }

    void text(const char* data, int length) override
    {
        // Blanks between elements and the text of nested elements come at another depth and are
        // dropped. Expat may deliver one text in several calls.
        if (collecting_ == depth_) collect(depth_ == 5 ? value_ : piece_, data, length, part_);
    }

    // To be called once, after the whole part has been parsed; no cell may be added afterwards.
    void finish()
    {
        flush();
        store_.finishReading();
    }

private:
    enum class Type { Number, Shared, Text, Inline, Boolean, Error, Date };

    // The whole attribute must be a number from 1 to kMaxRows, so "12x" is refused. A row without
    // one follows row_, which a cell's reference may have moved: after a <row r="5"> whose last
    // cell is B9, the next bare row is 10.
    void startRow(const char* ref)
    {
        // Rows and cells may leave out their reference: they follow the previous one.
        if (ref) {
            const std::string_view digits(ref);
            const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row_);
            if (ec != std::errc() || p != digits.data() + digits.size() || row_ < 1 || row_ > kMaxRows)
                refuse("el número de fila '" + std::string(ref) + "' de " + part_ + " no es válido");
        } else {
            if (row_ == kMaxRows) refuse("hay celdas fuera de los límites de la hoja en " + part_);
            ++row_;
        }
        col_ = 0;
        inRow_ = true;
    }

    void startCell(const char** attributes)
    {
        // col_ is 0 when a row opens, so a first cell without a reference falls in column 1, and
        // one that follows C4 falls in column 4.
        if (const char* ref = attribute(attributes, "r")) {
            if (!parseReference(ref, row_, col_))
                refuse("la referencia de celda '" + std::string(ref) + "' de " + part_ + " no es válida");
        } else {
            ++col_;
        }
        if (row_ < 1 || row_ > kMaxRows || col_ > kMaxColumns)
            refuse("hay celdas fuera de los límites de la hoja en " + part_);
        const char* type = attribute(attributes, "t");
        type_ = Type::Number;
        if (!type) type_ = Type::Number;
        else if (std::strcmp(type, "s") == 0) type_ = Type::Shared;
        else if (std::strcmp(type, "str") == 0) type_ = Type::Text;
        else if (std::strcmp(type, "inlineStr") == 0) type_ = Type::Inline;
        else if (std::strcmp(type, "b") == 0) type_ = Type::Boolean;
        else if (std::strcmp(type, "e") == 0) type_ = Type::Error;
        else if (std::strcmp(type, "d") == 0) type_ = Type::Date;
        const char* style = attribute(attributes, "s");
        style_ = 0;
        // A missing or unreadable index leaves 0, the first cell format. An index past the table
        // is accepted here; style() and styleFormat() then treat the cell as having no format.
        if (style) {
            const std::string_view s = trimmed(style);
            std::from_chars(s.data(), s.data() + s.size(), style_);
        }
        inCell_ = true;
        hasFormula_ = hasValue_ = inlineSeen_ = inInline_ = inRun_ = false;
        value_.clear();
        inlineText_.clear();
    }

    void storeText(Variant::Kind kind, std::string text)
    {
        // An empty text takes up no cell, while an empty error is still stored as an error.
        if (text.empty() && kind == Variant::Kind::Text) return;
        // Both charges come before addText, so a refusal stops the cell before the store takes its
        // text. A shared text is charged for each cell that uses it.
        budget_.cell();
        budget_.hold(kCellCost + textCost(text));
        StoredCell cell;
        cell.column = std::uint16_t(col_);
        cell.kind = std::uint8_t(kind);
        cell.aux = store_.addText(std::move(text));
        add(cell);
    }

    void storeNumber(Variant::Kind kind, double number, std::uint32_t format)
    {
        budget_.cell();
        budget_.hold(kCellCost);
        StoredCell cell;
        cell.column = std::uint16_t(col_);
        cell.kind = std::uint8_t(kind);
        // The meaning of aux depends on the kind: a number format id here, what addText returned
        // in storeText.
        cell.aux = format;
        cell.number = number;
        add(cell);
    }

    // A cell goes with the cells read before it while they share a row (a
    // cell's reference may name another row than its <row>).
    void add(const StoredCell& cell)
    {
        if (row_ != cellsRow_) flush();
        cellsRow_ = row_;
        cells_.push_back(cell);
        // Cells naming the same columns again are dropped as they pile up.
        if (cells_.size() >= 2 * std::size_t(kMaxColumns)) CellStore::sortCells(cells_);
    }

    // Each call appends one run of cells of the same row and is charged as a row. Cells that jump
    // about cost more: A1, A2, B1 within one <row> make three appends, two of them for row 1.
    void flush()
    {
        if (cells_.empty()) return;
        budget_.hold(kRowCost);
        store_.appendRow(cellsRow_, cells_);
        cells_.clear();
    }

    const CellStyle* style() const { return style_ < ctx_.styles.size() ? &ctx_.styles[style_] : nullptr; }

    // The store's id of the cell style's number format, looked up once per style.
    std::uint32_t styleFormat()
    {
        if (style_ >= styleFormats_.size()) return 0;
        if (styleFormats_[style_] < 0) styleFormats_[style_] = store_.formatId(ctx_.styles[style_].numberFormat);
        return std::uint32_t(styleFormats_[style_]);
    }

    [[noreturn]] void refuseCell(const std::string& what) const
    {
        refuse("la celda " + cellName(row_, col_) + " de " + part_ + " " + what);
    }

    // The order of the tests matters. Inline text lives in inlineText_, not value_, so it leaves
    // first; the formula test must precede the empty-value return, or an uncalculated formula
    // would vanish as a blank cell.
    void finishCell()
    {
        inCell_ = false;
        if (type_ == Type::Inline) return storeText(Variant::Kind::Text, std::move(inlineText_));
        // A formula its writer did not calculate (openpyxl, for one) has no value
        // or an empty one: it holds nothing the user typed, so it is never empty
        // or 0. A formula that calculated the empty text is written t="str".
        if (hasFormula_ && (!hasValue_ || (value_.empty() && type_ != Type::Text)))
            return storeText(Variant::Kind::Error, kFormulaSinCalcular);
        // Cells that carry only a style end here and store nothing, as does a t="str" formula
        // whose result is empty.
        if (value_.empty()) return;
        switch (type_) {
        case Type::Shared: {
            const std::string_view t = trimmed(value_);
            int index = -1;
            const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), index);
            // The index counts from 0 and must fill the whole value: with three shared strings,
            // "2" is the last one accepted and "3" is refused.
            if (ec != std::errc() || p != t.data() + t.size() || index < 0 || index >= int(ctx_.strings.size()))
                refuseCell("usa un texto compartido que no existe");
            return storeText(Variant::Kind::Text, ctx_.strings[std::size_t(index)]);
        }
        case Type::Text: return storeText(Variant::Kind::Text, unescape(std::move(value_)));
        case Type::Error: return storeText(Variant::Kind::Error, unescape(std::move(value_)));
        case Type::Boolean: {
            const std::string_view t = trimmed(value_);
            if (t == "1" || t == "true") return storeNumber(Variant::Kind::Boolean, 1, 0);
            if (t == "0" || t == "false") return storeNumber(Variant::Kind::Boolean, 0, 0);
            refuseCell("tiene un valor lógico no válido");
        }
        case Type::Date: {
            double date = 0;
            bool timeOnly = false;
            if (!parseIsoDate(trimmed(value_), date, timeOnly)) refuseCell("tiene una fecha no válida");
            const CellStyle* s = style();
            // An ISO text already names its day, so neither date1904 nor dateFromSerial applies.
            // The style's format is kept if it shows dates; otherwise one is chosen by whether the
            // value is only a time.
            const std::uint32_t format =
                s && s->date ? styleFormat() : store_.formatId(timeOnly ? "hh:mm:ss" : "dd/mm/yyyy");
            return storeNumber(Variant::Kind::Date, date, format);
        }
        case Type::Inline:
        case Type::Number: break;
        }
        double number = 0;
        if (!schemaDouble(value_, number)) refuseCell("tiene un número no válido");
        if (number == 0) number = 0;  // no "-0"
        const CellStyle* s = style();
        if (s && s->date) {
            // Serials become days from 30/12/1899: serial 1 gives 2 (01/01/1900) in the 1900
            // system, and serial 0 gives 1462 in the 1904 one. The range is tested after the
            // shift, but a number that fails is stored unshifted: 2957004 in the 1904 system would
            // reach 2958466, so it stays 2957004.
            const double date = ctx_.date1904 ? number + k1904Offset : dateFromSerial(number);
            // A date no calendar shows is kept as the number it is.
            if (date >= kFirstDate && date < kAfterLastDate) return storeNumber(Variant::Kind::Date, date, styleFormat());
        }
        storeNumber(Variant::Kind::Number, number, styleFormat());
    }

    void finishRow()
    {
        inRow_ = false;
        flush();
    }

    CellStore& store_;
    const WorkbookContext& ctx_;
    Budget& budget_;
    const std::string& part_;
    std::vector<int> styleFormats_;

    int depth_ = 0;
    bool sheetDataSeen_ = false, inSheetData_ = false, inRow_ = false, inCell_ = false;
    bool hasFormula_ = false, hasValue_ = false, inlineSeen_ = false, inInline_ = false, inRun_ = false,
         runTaken_ = false;
    int collecting_ = 0;  // the depth of the <v> or <t> whose text is collected
    int row_ = 0, col_ = 0;
    int cellsRow_ = 0;  // the row of cells_
    Type type_ = Type::Number;
    unsigned style_ = 0;
    std::string value_, piece_, inlineText_;
    std::vector<StoredCell> cells_;  // of the row being read
};

}  // namespace

// A refusal while streaming leaves by exception, so finish() is skipped and rows already appended
// remain in the store.
void readSheet(Package& package, const std::string& part, CellStore& store, const WorkbookContext& ctx,
               Budget& budget)
{
    SheetReader reader(store, ctx, budget, part);
    package.stream(part, reader);
    reader.finish();
}

}  // namespace excel::xlsx
