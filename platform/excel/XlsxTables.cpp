/*
 * Builds the two tables that cells point into by index: the shared strings and the cell formats.
 * Position is the index, so every <si> and every <xf> of the first cellXfs must add exactly one
 * entry, even an empty one, or later cells would get another's text or format. Strings are
 * complete as each item closes. Styles take two steps: the stream gathers format ids and custom
 * codes, then styles() joins them, so it must run after the stream has ended.
 */
#include "XlsxTables.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "Xlsx.h"
#include "XlsxValues.h"

namespace excel::xlsx {

namespace {

// --- Shared strings --------------------------------------------------------

// The text of an <si>: plain <t>, or rich-text runs <r><t> concatenated;
// phonetic runs <rPh> are not part of the value.
class StringsReader : public xlsx::XmlHandler {
public:
    StringsReader(std::vector<std::string>& strings, Budget& budget, const std::string& part)
        : strings_(strings), budget_(budget), part_(part)
    {
    }

    // A <t> counts directly under <si> or as the first one of a run. The <t> of an <rPh> is also
    // at depth 4, but inRun_ is down there, which is what keeps phonetic text out.
    void start(const char* name, const char**) override
    {
        ++depth_;
        if (depth_ == 2 && std::strcmp(name, "si") == 0) {
            inItem_ = true;
            item_.clear();
        } else if (inItem_ && depth_ == 3 && std::strcmp(name, "t") == 0) {
            collecting_ = 3;
        } else if (inItem_ && depth_ == 3 && std::strcmp(name, "r") == 0) {
            inRun_ = true;
            runTaken_ = false;
        } else if (inRun_ && depth_ == 4 && std::strcmp(name, "t") == 0 && !runTaken_) {
            collecting_ = 4;
            runTaken_ = true;
        }
    }
    void end(const char*) override
    {
        if (collecting_ == depth_) {
            // Each <t> is unescaped by itself before it is joined, and the limit below is checked
            // on the item so far, so many short runs cannot add up past it.
            item_ += unescape(std::move(piece_));
            piece_.clear();
            collecting_ = 0;
            if (item_.size() > kMaxText) tooLongText(part_);
        } else if (inRun_ && depth_ == 3) {
            inRun_ = false;
        } else if (inItem_ && depth_ == 2) {
            // Charged before it is stored. An <si> without text still pushes an empty string:
            // after "A" and an empty item, the third string must keep index 2.
            budget_.hold(textCost(item_));
            strings_.push_back(std::move(item_));
            item_.clear();
            inItem_ = false;
        }
        --depth_;
    }
    void text(const char* data, int length) override
    {
        if (collecting_ == depth_) collect(piece_, data, length, part_);
    }

private:
    std::vector<std::string>& strings_;
    Budget& budget_;
    const std::string& part_;
    int depth_ = 0;
    bool inItem_ = false, inRun_ = false, runTaken_ = false;
    int collecting_ = 0;  // the depth of the <t> whose text is collected
    std::string item_, piece_;
};

// --- Styles ----------------------------------------------------------------

// Excel's built-in number formats, as a Spanish Excel shows them.
std::string builtinFormat(int id)
{
    switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13: return "# ?\?/?\?";
    case 14: return "dd/mm/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "dd/mm/yyyy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    // Id 0 and ids not listed give an empty format, which isDateFormat takes as no date, so their
    // cells stay plain numbers.
    default: return {};
    }
}

// A missing, unreadable or overflowing number gives 0. Only the leading digits count, so "14x"
// gives 14.
int intAttribute(const char** attributes, const char* name)
{
    const char* text = attribute(attributes, name);
    int value = 0;
    if (!text) return 0;
    const std::string_view t = trimmed(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() ? value : 0;
}

// The number format of every cell format (<cellXfs><xf>), in order.
class StylesReader : public xlsx::XmlHandler {
public:
    explicit StylesReader(Budget& budget) : budget_(budget) {}

    void start(const char* name, const char** attributes) override
    {
        ++depth_;
        if (depth_ == 2) {
            // Each child of the root resets the section, and only the first numFmts and the first
            // cellXfs open one. This keeps out the <xf> elements of other lists, such as
            // cellStyleXfs, which would shift the indexes.
            section_ = None;
            if (std::strcmp(name, "numFmts") == 0 && !numFmtsSeen_) section_ = NumFmts, numFmtsSeen_ = true;
            if (std::strcmp(name, "cellXfs") == 0 && !cellXfsSeen_) section_ = CellXfs, cellXfsSeen_ = true;
        } else if (depth_ == 3 && section_ == NumFmts && std::strcmp(name, "numFmt") == 0) {
            const char* code = attribute(attributes, "formatCode");
            std::string format = code ? code : "";
            budget_.hold(textCost(format));
            // A later definition of the same id replaces the earlier one, though both have been
            // charged.
            custom_[intAttribute(attributes, "numFmtId")] = std::move(format);
        } else if (depth_ == 3 && section_ == CellXfs && std::strcmp(name, "xf") == 0) {
            // Twice the size of the id stored, which leaves room for the vector's spare capacity.
            budget_.hold(sizeof(int) * 2);
            ids_.push_back(intAttribute(attributes, "numFmtId"));
        }
    }
    void end(const char*) override
    {
        if (depth_ == 2) section_ = None;
        --depth_;
    }
    void text(const char*, int) override {}

    // The workbook's own code goes before the built-in one: if it defines id 14 as "0.00", cells
    // of that format are numbers, not dates.
    std::vector<CellStyle> styles()
    {
        std::vector<CellStyle> styles;
        styles.reserve(ids_.size());
        for (const int id : ids_) {
            CellStyle style;
            auto it = custom_.find(id);
            style.numberFormat = it != custom_.end() ? it->second : builtinFormat(id);
            if (style.numberFormat == "General") style.numberFormat.clear();
            // A built-in date id the workbook defines otherwise shows what
            // it defines; 46 is "[h]:mm:ss", an elapsed time.
            style.date = isDateFormat(style.numberFormat);
            // Every style owns a copy of its format, so it is charged per <xf>: a thousand of them
            // naming one long code cost a thousand copies, beyond the single charge made when the
            // code was read.
            budget_.hold(textCost(style.numberFormat));
            styles.push_back(std::move(style));
        }
        return styles;
    }

private:
    enum Section { None, NumFmts, CellXfs };
    Budget& budget_;
    int depth_ = 0;
    Section section_ = None;
    bool numFmtsSeen_ = false, cellXfsSeen_ = false;
    std::unordered_map<int, std::string> custom_;
    std::vector<int> ids_;
};

}  // namespace

std::vector<std::string> readSharedStrings(Package& package, const std::string& part, Budget& budget)
{
    std::vector<std::string> strings;
    // The reader fills strings through a reference, so the vector is declared first and outlives
    // it.
    StringsReader reader(strings, budget, part);
    package.stream(part, reader);
    return strings;
}

std::vector<CellStyle> readStyles(Package& package, const std::string& part, Budget& budget)
{
    StylesReader reader(budget);
    package.stream(part, reader);
    return reader.styles();
}

}  // namespace excel::xlsx
