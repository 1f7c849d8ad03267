#pragma once

// Printed listings. A screen describes the listing (page frame, title, header
// fields, columns), points it at its data sets and calls prepare(); the report
// then asks the screen for every value by field name and record number, lays
// the rows out on letter pages (215.9 × 279.4 mm, 10 mm margins) and can
// render them to a printer or a PDF file.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A data set whose values the screen answers. The report moves RecNo() over
// the records 0 .. rangeEndCount() - 1 and calls OnGetValue for each field it
// needs; a handler that does not know VarName leaves Value empty.
class UserDataSet {
public:
    void setRangeEndCount(int count);
    int rangeEndCount() const { return count_; }
    int RecNo() const { return recNo_; }

    std::function<void(const std::string& VarName, std::string& Value)> OnGetValue;

private:
    friend class Report;
    std::string valueOf(const std::string& field, int recNo);

    int count_ = 0;
    int recNo_ = 0;
};

struct Column {
    std::string field;
    std::string caption;
    int width = 1;                        // relative to the other columns
    Qt::Alignment align = Qt::AlignLeft;
};

// Printed under the title as "caption: value".
struct HeaderField {
    std::string field;
    std::string caption;
};

// What every page shows around the rows, as the listing's layout gives it.
struct PageFrame {
    bool printDate = false;   // the print date at the top left (Report::date)
    std::string company;      // at the top right; empty: none
    bool companyBold = false;
    // At the foot of the page; "[PAGE#]" and "[TOTALPAGES#]" become the page
    // number and the page count.
    std::string footer = "Página [PAGE#] de [TOTALPAGES#]";
    Qt::Alignment footerAlign = Qt::AlignHCenter;
    bool footerBold = false;
    bool pageWhenEmpty = true;  // false: a listing without records has no page
};

class Report {
public:
    PageFrame frame;
    std::string date;  // the print date, "dd/mm/yyyy", shown when frame.printDate
    std::string title;  // centred on a grey band
    std::vector<HeaderField> headerFields;  // values asked to headerData at record 0
    UserDataSet* headerData = nullptr;
    std::vector<Column> columns;
    UserDataSet* masterData = nullptr;      // one row per record; none when null

    // Asks every value again and paginates. Needs a QGuiApplication (fonts),
    // not a window. Throws ReportError on a bad column width; whatever the
    // handlers throw passes through and leaves the previous result in place.
    void prepare();

    // The results of the last prepare(). An empty listing has one page, or
    // none when its frame says so.
    bool prepared() const { return prepared_; }
    int pageCount() const;
    // The date and the company when the frame shows them, the title, the
    // "caption: value" header lines, the captions and every row, one line
    // each, cells separated by tabs.
    std::string plainText() const;
    // The footer of page `page` (from 1).
    std::string footerText(int page) const;

    // Renders pages fromPage .. toPage (from 1; toPage 0 means the last) on
    // letter portrait with 10 mm margins. ReportError when the report is not
    // prepared or the device cannot be painted on; a listing without pages
    // leaves the device untouched.
    void print(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    // ReportError also for a listing without pages: no file is written.
    void exportPdf(const std::filesystem::path& file) const;

private:
    // A row laid out: the wrapped lines of every cell and the height they need.
    struct Row {
        std::vector<QStringList> cells;
        double height = 0;
    };
    struct Page {
        int firstRow = 0;
        int rowCount = 0;
    };
    struct ColumnBox {
        double x = 0;
        double width = 0;
        Qt::Alignment align;
    };

    void paintPage(QPainter& painter, int pageIndex) const;
    void paintRow(QPainter& painter, const Row& row, double y, bool bold) const;

    bool prepared_ = false;
    PageFrame frame_;
    QString date_;
    QString title_;
    QStringList headerLines_;
    std::vector<ColumnBox> boxes_;
    Row captionRow_;
    std::vector<Row> rows_;
    std::vector<Page> pages_;
    std::string plainText_;
};

}  // namespace report
