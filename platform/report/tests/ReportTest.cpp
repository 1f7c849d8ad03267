/*
 * Prepares listings and checks them in two ways: in memory through pageCount(), plainText() and
 * footerText(), and on paper by writing PDFs to a temporary directory and reading them back with
 * the pdftotext program. ReportListing supplies a report wired to two data sets with predictable
 * answers, and the parameterized fixtures derived from it run the same test over several cases.
 * Tests first change the report or its data, then call prepare(), and only then read or export,
 * because the results belong to the last prepare(). Helpers at the top turn the program's output
 * into pages, words and counts.
 */
#include "report/Report.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using report::Report;
using report::ReportError;
using report::UserDataSet;

namespace {

// Runs pdftotext with -layout, which keeps the cells of a row side by side on one line, and "-" to
// get the text on standard output. A failure comes back as the text itself, so it shows up in the
// message of whichever check then fails.
std::string pdfText(const fs::path& pdf)
{
    QProcess process;
    process.start("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "pdftotext failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// pdftotext ends every page with a form feed.
std::vector<std::string> pdfPages(const std::string& text)
{
    // Only text closed by a form feed counts as a page: "a\fb\f" gives "a" and "b", while an error
    // message without one gives no page and fails the callers' size checks.
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

// Every word pdftotext finds, with its box in points, page by page.
struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
};

// Reads the -bbox output line by line: a page element opens a new PdfPage and the word elements
// after it go into that page. If the program yields nothing the result is empty, so callers
// compare the number of pages before looking at words.
std::vector<PdfPage> pdfWords(const fs::path& pdf)
{
    QProcess process;
    process.start("/usr/bin/pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(60000);
    const std::regex pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const std::regex wordRe(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(process.readAllStandardOutput().toStdString());
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        // In a word line groups 1 to 4 are the box and group 5 the text, while PdfWord holds the
        // text first.
        if (std::regex_search(line, m, pageRe))
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (std::regex_search(line, m, wordRe) && !pages.empty())
            pages.back().words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return pages;
}

// Counts plain substrings, moving on by one character, so overlapping matches count too.
int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Occurrences of token not followed by another digit, so "R-1" does not
// count inside "R-10".
int countToken(const std::string& text, const std::string& token)
{
    int count = 0;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
        const size_t next = at + token.size();
        // The end of the text also ends a token. The cast is needed because isdigit() is undefined
        // for negative values, which the bytes of accented UTF-8 letters can be when char is
        // signed.
        if (next == text.size() || !std::isdigit(static_cast<unsigned char>(text[next])))
            ++count;
    }
    return count;
}

// True when every token is found after the previous one.
::testing::AssertionResult inOrder(const std::string& text, const std::vector<std::string>& tokens)
{
    // The search resumes after the end of each match, so a token listed twice needs two
    // occurrences. Other text may stand between the tokens.
    size_t at = 0;
    for (const std::string& token : tokens) {
        const size_t found = text.find(token, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "'" << token << "' missing or out of order in:\n" << text;
        at = found + token.size();
    }
    return ::testing::AssertionSuccess();
}

// A listing of codes with a header answered by a second data set. Both
// handlers answer "NAME-RecNo" for the names they know; the master one logs
// every question.
class ReportListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The question is logged before the name is looked at, so fields the handler does not know
        // are logged as well. Record 3 answers "CODIGO-3" plus the suffix.
        master.OnGetValue = [this](const std::string& name, std::string& value) {
            asked.emplace_back(name, master.RecNo());
            if (name == "CODIGO" || name == "NOMBRE" || name == "VALOR")
                value = name + "-" + std::to_string(master.RecNo()) + suffix;
        };
        // Does not write to asked, which therefore holds only the questions put to the master data
        // set.
        header.OnGetValue = [this](const std::string& name, std::string& value) {
            if (name == "TIPTAB" || name == "ANOBASE")
                value = name + "-" + std::to_string(header.RecNo());
        };
        header.setRangeEndCount(1);
        report.title = "Índice de precios";
        report.headerFields = {{"TIPTAB", "Tabla"}, {"ANOBASE", "Año base"}};
        report.headerData = &header;
        // The widths are shares: NOMBRE gets three times the width of either neighbour.
        report.columns = {{"CODIGO", "Código", 1},
                          {"NOMBRE", "Nombre", 3},
                          {"VALOR", "Valor", 1, Qt::AlignRight}};
        report.masterData = &master;
    }

    // The directory belongs to the fixture and is deleted with it, so each test starts without
    // files.
    fs::path file(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }

    // The expected cells row by row, left to right: CODIGO-0, NOMBRE-0, VALOR-0, CODIGO-1 and so
    // on, ready for inOrder().
    std::vector<std::string> rowTokens(int count) const
    {
        std::vector<std::string> tokens;
        for (int r = 0; r < count; ++r)
            for (const char* name : {"CODIGO-", "NOMBRE-", "VALOR-"})
                tokens.push_back(name + std::to_string(r));
        return tokens;
    }

    QTemporaryDir dir;
    UserDataSet master;
    UserDataSet header;
    Report report;
    std::vector<std::pair<std::string, int>> asked;
    // Appended to every master value; changing it between two prepare() calls tells fresh answers
    // from kept ones.
    std::string suffix;
};

TEST_F(ReportListing, PdfShowsTitleHeaderCaptionsAndRowsInOrder)
{
    master.setRangeEndCount(4);
    report.prepare();
    ASSERT_EQ(report.pageCount(), 1);
    report.exportPdf(file("listing.pdf"));

    const std::string text = pdfText(file("listing.pdf"));
    EXPECT_EQ(pdfPages(text).size(), 1u) << text;
    std::vector<std::string> expected = {"Índice de precios", "Tabla: TIPTAB-0", "Año base: ANOBASE-0",
                                         "Código", "Nombre", "Valor"};
    for (const std::string& token : rowTokens(4))
        expected.push_back(token);
    expected.push_back("Página 1 de 1");
    EXPECT_TRUE(inOrder(text, expected));
    // inOrder() accepts extra text between tokens, so a row printed twice is caught only by this
    // count.
    EXPECT_EQ(occurrences(text, "CODIGO-"), 4);
}

TEST_F(ReportListing, AsksEveryFieldByNameAndRecordAfreshOnEachPrepare)
{
    master.setRangeEndCount(2);
    report.prepare();
    // Fixes the order of the questions too: all columns of record 0, then those of record 1, each
    // field asked once.
    const std::vector<std::pair<std::string, int>> expected = {
        {"CODIGO", 0}, {"NOMBRE", 0}, {"VALOR", 0}, {"CODIGO", 1}, {"NOMBRE", 1}, {"VALOR", 1}};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(report.plainText(),
              "Índice de precios\n"
              "Tabla: TIPTAB-0\n"
              "Año base: ANOBASE-0\n"
              "Código\tNombre\tValor\n"
              "CODIGO-0\tNOMBRE-0\tVALOR-0\n"
              "CODIGO-1\tNOMBRE-1\tVALOR-1\n");

    // The screen reloads: different values, one record less.
    asked.clear();
    // With the suffix and the lower count, anything left from the first prepare() would show as a
    // value without "b" or as a row for record 1.
    suffix = "b";
    master.setRangeEndCount(1);
    report.prepare();
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"CODIGO", 0}, {"NOMBRE", 0}, {"VALOR", 0}}));
    EXPECT_EQ(report.plainText(),
              "Índice de precios\n"
              "Tabla: TIPTAB-0\n"
              "Año base: ANOBASE-0\n"
              "Código\tNombre\tValor\n"
              "CODIGO-0b\tNOMBRE-0b\tVALOR-0b\n");
}

TEST_F(ReportListing, UnknownFieldsLeaveEmptyCells)
{
    master.setRangeEndCount(1);
    // Neither handler knows NADA, so its value stays empty. The cell must keep its tab, giving
    // "CODIGO-0\t\tVALOR-0", or VALOR would move under the wrong caption.
    report.headerFields = {{"TIPTAB", "Tabla"}, {"NADA", "Otro"}};
    report.columns = {{"CODIGO", "Código"}, {"NADA", "Vacío"}, {"VALOR", "Valor"}};
    report.prepare();
    EXPECT_EQ(report.plainText(),
              "Índice de precios\n"
              "Tabla: TIPTAB-0\n"
              "Otro: \n"
              "Código\tVacío\tValor\n"
              "CODIGO-0\t\tVALOR-0\n");

    // Without a header data set the captions still show, with no values.
    report.headerData = nullptr;
    report.prepare();
    // Both lines form a single token, so they must follow each other directly with nothing after
    // the colons.
    EXPECT_TRUE(inOrder(report.plainText(), {"Tabla: \nOtro: \n"}));
}

TEST_F(ReportListing, ManyRowsSpanPagesWithCaptionsOnEveryPage)
{
    const int rows = 200;
    master.setRangeEndCount(rows);
    report.prepare();
    const int pages = report.pageCount();
    ASSERT_GT(pages, 1);
    report.exportPdf(file("many.pdf"));

    const std::string text = pdfText(file("many.pdf"));
    const std::vector<std::string> pageTexts = pdfPages(text);
    ASSERT_EQ(int(pageTexts.size()), pages) << text;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // "CODIGO-" stands for whichever row the page begins with; the footer has to come after
        // it.
        EXPECT_TRUE(inOrder(pageTexts[p], {"Índice de precios", "Tabla: TIPTAB-0", "Código", "Nombre", "Valor",
                                           "CODIGO-", "Página " + std::to_string(p + 1) + " de " +
                                                          std::to_string(pages)}));
    }
    // countToken() is needed here: a plain search for "NOMBRE-1" would also match "NOMBRE-10" and
    // "NOMBRE-100".
    for (int r = 0; r < rows; ++r)
        ASSERT_EQ(countToken(text, "NOMBRE-" + std::to_string(r)), 1) << "row " << r;
    // Equal rows fill every page but the last alike, dozens to a page.
    const int perPage = occurrences(pageTexts[0], "NOMBRE-");
    EXPECT_GE(perPage, 30);
    // The first page is the reference and the last may be partly filled, so only the pages between
    // them are compared; with two pages there are none.
    for (int p = 1; p < pages - 1; ++p)
        EXPECT_EQ(occurrences(pageTexts[p], "NOMBRE-"), perPage) << "page " << p + 1;
    EXPECT_LE(occurrences(pageTexts[pages - 1], "NOMBRE-"), perPage);
    EXPECT_TRUE(inOrder(text, rowTokens(rows)));
}

TEST_F(ReportListing, WrappedRowsStayWholeInsideThePageBody)
{
    // Long names wrap inside their column over one to six lines, so the
    // space left at the foot of each page differs.
    const int rows = 90;
    // Replaces the fixture's handler. Each name begins with "inicio" and ends with "final", both
    // carrying the record number, so the first and last line of a wrapped row can be found again
    // on paper. VALOR is left empty.
    master.OnGetValue = [this](const std::string& name, std::string& value) {
        const std::string r = std::to_string(master.RecNo());
        if (name == "NOMBRE") {
            value = "inicio" + r + "z";
            // The filler repeats every six records: 0 words for record 0, 8 for record 1, up to 40
            // for record 5, then 0 again for record 6.
            for (int w = 0; w < 8 * (master.RecNo() % 6); ++w)
                value += " palabra";
            value += " final" + r + "z";
        } else if (name == "CODIGO") {
            value = "C" + r + "z";
        }
    };
    master.setRangeEndCount(rows);
    report.prepare();
    ASSERT_GT(report.pageCount(), 2);
    report.exportPdf(file("wrapped.pdf"));

    const std::vector<PdfPage> pages = pdfWords(file("wrapped.pdf"));
    ASSERT_EQ(int(pages.size()), report.pageCount());
    // About 28.35 points less the slack, so 27.35.
    const double margin = 10 / 25.4 * 72 - 1;  // 10 mm in points, a point of slack
    // For each row, the page on which its first word was found; endPage does the same for its last
    // word. The keys are the number with its closing letter, such as "17z".
    std::map<std::string, int> startPage;
    std::map<std::string, int> endPage;
    for (int p = 0; p < int(pages.size()); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PdfPage& page = pages[p];
        EXPECT_NEAR(page.width, 612, 1);   // letter portrait
        EXPECT_NEAR(page.height, 792, 1);
        // Only the footer contains the word "Página" in this listing, so its top edge marks the
        // end of the room for rows. A value still at 0 means the page has no footer.
        double footerTop = 0;
        for (const PdfWord& word : page.words)
            if (word.text == "Página")
                footerTop = word.yMin;
        ASSERT_GT(footerTop, 0);
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, margin) << word.text;
            EXPECT_GE(word.yMin, margin) << word.text;
            EXPECT_LE(word.xMax, page.width - margin) << word.text;
            EXPECT_LE(word.yMax, page.height - margin) << word.text;
            if (word.text.starts_with("inicio") || word.text.starts_with("final")) {
                EXPECT_LT(word.yMax, footerTop) << word.text << " runs into the footer";
                auto& seen = word.text.starts_with("inicio") ? startPage : endPage;
                // The key starts at the first digit, so "inicio17z" and "final17z" both become
                // "17z" and the two maps can be compared. emplace() reports false when the key is
                // already there, which means the row was printed before.
                EXPECT_TRUE(seen.emplace(word.text.substr(word.text.find_first_of("0123456789")), p).second)
                    << word.text << " printed twice";
            }
        }
    }
    // Shows that no row was lost; the comparison after it then needs the same keys and the same
    // page for both ends of each row.
    EXPECT_EQ(int(startPage.size()), rows);
    EXPECT_EQ(startPage, endPage) << "a row was split over two pages";
}

TEST_F(ReportListing, PrintsAPageRange)
{
    master.setRangeEndCount(200);
    report.prepare();
    ASSERT_GE(report.pageCount(), 3);
    {
        // The writer lives in its own block so that it is destroyed, and the file closed, before
        // pdftotext opens it.
        QPdfWriter writer(QString::fromStdString(file("range.pdf").string()));
        report.print(writer, 2, 3);
    }
    const std::vector<std::string> pages = pdfPages(pdfText(file("range.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    // A partial print keeps the numbering of the whole listing: the first sheet reads "Página 2"
    // and the total stays pageCount(), not 2.
    const std::string of = " de " + std::to_string(report.pageCount());
    EXPECT_NE(pages[0].find("Página 2" + of), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Página 3" + of), std::string::npos) << pages[1];
}

// The two ways to have no rows: a data set with a count of 0, and no data set at all.
struct EmptyCase {
    const char* name;
    bool withMaster;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EmptyCase;
// without it a failing case is shown as raw bytes.
void PrintTo(const EmptyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportEmpty : public ReportListing, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ReportEmpty, HasOnePageWithTitleAndCaptions)
{
    master.setRangeEndCount(0);
    if (!GetParam().withMaster)
        report.masterData = nullptr;
    report.prepare();
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.plainText(), "Índice de precios\nTabla: TIPTAB-0\nAño base: ANOBASE-0\nCódigo\tNombre\tValor\n");
    // Without records the master handler must not be called even once, not even to probe record 0.
    EXPECT_TRUE(asked.empty());

    report.exportPdf(file("empty.pdf"));
    const std::string text = pdfText(file("empty.pdf"));
    EXPECT_EQ(pdfPages(text).size(), 1u);
    EXPECT_TRUE(inOrder(text, {"Índice de precios", "Código", "Nombre", "Valor", "Página 1 de 1"}));
}

// The case name becomes the last part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Report, ReportEmpty,
                         ::testing::Values(EmptyCase{"NoRecords", true}, EmptyCase{"NoDataSet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame a listing's layout gives: the print date at the top left, the
// company at the top right, the footer's own text where the layout puts it,
// on letter paper.
struct FrameCase {
    const char* name;
    Qt::Alignment footerAlign;
    bool footerBold;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportFrame : public ReportListing, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ReportFrame, ShowsDateCompanyAndFooterWhereTheLayoutSays)
{
    // The frame and the date are filled in before prepare(), since the pages and the plain text
    // come from what it found then.
    report.frame.printDate = true;
    report.date = "15/12/2026";
    report.frame.company = "Ortivan";
    // A text unlike the default footer shows that the layout's own wording is used and that both
    // marks are replaced in it.
    report.frame.footer = "[PAGE#] of [TOTALPAGES#]";
    report.frame.footerAlign = GetParam().footerAlign;
    report.frame.footerBold = GetParam().footerBold;
    master.setRangeEndCount(120);
    report.prepare();
    const int pages = report.pageCount();
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(report.plainText().starts_with("15/12/2026\nOrtivan\nÍndice de precios\n")) << report.plainText();
    report.exportPdf(file("frame.pdf"));

    const std::vector<PdfPage> pdf = pdfWords(file("frame.pdf"));
    ASSERT_EQ(int(pdf.size()), pages);
    // About 28.35 points. There is no slack here because the comparisons below carry their own
    // tolerance of 2 points.
    const double margin = 10 / 25.4 * 72;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PdfPage& page = pdf[p];
        EXPECT_NEAR(page.width, 612, 1);
        EXPECT_NEAR(page.height, 792, 1);
        // Indexed by text; emplace() keeps the first word when a text occurs more than once on the
        // page.
        std::map<std::string, PdfWord> words;
        for (const PdfWord& word : page.words) words.emplace(word.text, word);
        // Checked before the lookups because operator[] would add an entry for a missing text
        // instead of failing. The references taken below stay valid, as a std::map does not move
        // its elements.
        ASSERT_TRUE(words.count("15/12/2026") && words.count("Ortivan") && words.count("of"));
        const PdfWord& date = words["15/12/2026"];
        const PdfWord& company = words["Ortivan"];
        EXPECT_NEAR(date.xMin, margin, 2);
        EXPECT_NEAR(company.xMax, page.width - margin, 2);
        EXPECT_LT(date.yMax, words["Índice"].yMin);
        EXPECT_LT(company.yMax, words["Índice"].yMin);

        // "1 of 2": the words of the footer, at the foot of the page.
        const PdfWord& of = words["of"];
        const PdfWord* first = nullptr;
        const PdfWord* last = nullptr;
        for (const PdfWord& word : page.words) {
            // Words whose top is within a point of "of" share its line; the leftmost and the
            // rightmost of them give the extent of the footer.
            if (std::abs(word.yMin - of.yMin) > 1) continue;
            if (!first || word.xMin < first->xMin) first = &word;
            if (!last || word.xMax > last->xMax) last = &word;
        }
        EXPECT_EQ(first->text, std::to_string(p + 1));
        EXPECT_EQ(last->text, std::to_string(pages));
        // On a page 792 points high the footer must start below about 743.65, in the last 20
        // points above the margin.
        EXPECT_GT(of.yMin, page.height - margin - 20);
        const double middle = (first->xMin + last->xMax) / 2;
        // The alignment is a set of flags, so it is tested by bit; left is what remains. Centring
        // is measured on the middle of the whole footer, which should lie near 306 points on
        // letter paper.
        if (GetParam().footerAlign & Qt::AlignRight)
            EXPECT_NEAR(last->xMax, page.width - margin, 2);
        else if (GetParam().footerAlign & Qt::AlignHCenter)
            EXPECT_NEAR(middle, page.width / 2, 2);
        else
            EXPECT_NEAR(first->xMin, margin, 2);
    }
    // Pages count from 1 here, so 2 is the second page, which the check for at least two pages
    // guarantees.
    EXPECT_EQ(report.footerText(2), "2 of " + std::to_string(pages));
}

// The right-aligned case is also bold, so the right edge is checked with the metrics of bold type.
INSTANTIATE_TEST_SUITE_P(Report, ReportFrame,
                         ::testing::Values(FrameCase{"FooterLeft", Qt::AlignLeft, false},
                                           FrameCase{"FooterCentred", Qt::AlignHCenter, false},
                                           FrameCase{"FooterRightBold", Qt::AlignRight, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportListing, AListingWithoutRecordsCanHaveNoPage)
{
    report.frame.pageWhenEmpty = false;
    master.setRangeEndCount(0);
    report.prepare();
    // Being prepared and having pages are separate: this listing was prepared and simply came out
    // with 0 pages.
    EXPECT_TRUE(report.prepared());
    EXPECT_EQ(report.pageCount(), 0);
    // Nothing to write: no file that only looks like a PDF.
    EXPECT_THROW(report.exportPdf(file("none.pdf")), ReportError);
    EXPECT_FALSE(fs::exists(file("none.pdf")));

    // The same setting must not suppress the page once there is a record.
    master.setRangeEndCount(1);
    report.prepare();
    EXPECT_EQ(report.pageCount(), 1);
}

TEST_F(ReportListing, RejectsMisuse)
{
    EXPECT_THROW(master.setRangeEndCount(-1), ReportError);

    // Nothing is printed or written before prepare().
    EXPECT_EQ(report.pageCount(), 0);
    // The missing file matters as much as the exception: the refusal has to come before anything
    // is created on disk.
    EXPECT_THROW(report.exportPdf(file("early.pdf")), ReportError);
    EXPECT_FALSE(fs::exists(file("early.pdf")));

    master.setRangeEndCount(1);
    report.prepare();
    // The directory "missing" does not exist, so the file cannot be created even though the report
    // is ready.
    EXPECT_THROW(report.exportPdf(file("missing") / "listing.pdf"), ReportError);

    // A failed prepare() keeps the previous result.
    const std::string before = report.plainText();
    // A width of 0 is not a valid share of the page. The column is taken out again afterwards, so
    // the next failure can come only from the handler.
    report.columns.push_back({"VALOR", "Otra", 0});
    EXPECT_THROW(report.prepare(), ReportError);
    report.columns.pop_back();
    // Fails while values are being collected, a later point than the column check, and its
    // exception has to reach the caller of prepare().
    master.OnGetValue = [](const std::string&, std::string&) { throw std::runtime_error("sin conexión"); };
    EXPECT_THROW(report.prepare(), std::runtime_error);
    EXPECT_EQ(report.plainText(), before);
    EXPECT_EQ(report.pageCount(), 1);
}

}  // namespace
