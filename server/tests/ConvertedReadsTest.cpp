// A query answers a stored number as it is stored. A screen that shows an
// answered value in a field or cell and saves it back would otherwise store
// the converted value over a value nobody touched (a limit of 5.5 read as
// "CAST(LIMITE AS INTEGER)" shows 5 and goes back as 5).
//
// The check finds by itself every conversion in what a query answers (CAST,
// ROUND, printf, format, trunc, floor, ceil of an expression that reads a
// column) and every client source that runs that query. Each one must be in
// ConvertedReads.txt, with the sources that read it and why none of them
// shows the converted value in a field or cell it saves back; a new one, a
// new reader of a listed one, or a line that no longer matches fails.
#include "Catalogue.h"
#include "EmbeddedSql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZOZIZ_SOURCE_DIR;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string collapse(const std::string& text)
{
    std::string out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    // No blank inside the brackets of a call: "CAST( x" reads "CAST(x".
    for (std::size_t at; (at = out.find("( ")) != std::string::npos;) out.erase(at + 1, 1);
    for (std::size_t at; (at = out.find(" )")) != std::string::npos;) out.erase(at, 1);
    return out;
}

// The SQL with its comments blanked (`text`), and the same with the inside
// of its string literals blanked too (`bare`), so that no bracket or word of
// a literal counts; both keep every offset.
struct Blanked {
    std::string text;
    std::string bare;
};

Blanked blank(const std::string& sql)
{
    Blanked out{sql, sql};
    std::size_t i = 0;
    while (i < sql.size()) {
        if (sql.compare(i, 2, "--") == 0) {
            while (i < sql.size() && sql[i] != '\n') out.text[i] = out.bare[i] = ' ', ++i;
        } else if (sql.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(sql.find("*/", i + 2), sql.size() - 2) + 2;
            for (; i < end; ++i) out.text[i] = out.bare[i] = ' ';
        } else if (sql[i] == '\'') {
            ++i;
            while (i < sql.size() && !(sql[i] == '\'' && (i + 1 >= sql.size() || sql[i + 1] != '\''))) {
                if (sql[i] == '\'') out.bare[i++] = ' ';  // a doubled quote
                out.bare[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// The word at `at` when one starts there, upper-cased; "" otherwise.
std::string wordAt(const std::string& text, std::size_t at)
{
    if (at > 0 && isWordChar(text[at - 1])) return {};
    std::size_t end = at;
    while (end < text.size() && isWordChar(text[end])) ++end;
    return upper(text.substr(at, end - at));
}

// Where the bracket opened at `open` closes (one past it).
std::size_t closing(const std::string& bare, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < bare.size(); ++i) {
        if (bare[i] == '(') ++depth;
        if (bare[i] == ')' && --depth == 0) return i + 1;
    }
    return bare.size();
}

// Whether an expression reads a column: a name left once parameters
// (":NAME"), called functions, numbers and the words of SQL are set aside.
bool readsColumn(const std::string& bare)
{
    static const std::set<std::string> sqlWords = {"AS",   "INTEGER", "INT",  "REAL", "TEXT", "NUMERIC", "CASE",
                                                   "WHEN", "THEN",    "ELSE", "END",  "NULL", "AND",     "OR",
                                                   "NOT",  "IS",      "IN",   "LIKE", "GLOB", "BETWEEN", "DISTINCT"};
    std::size_t i = 0;
    while (i < bare.size()) {
        if (!isWordChar(bare[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bare.size() && (isWordChar(bare[end]) || bare[end] == '.')) ++end;
        const std::string word = upper(bare.substr(i, end - i));
        std::size_t next = end;
        while (next < bare.size() && std::isspace(static_cast<unsigned char>(bare[next]))) ++next;
        const bool parameter = i > 0 && bare[i - 1] == ':';
        const bool call = next < bare.size() && bare[next] == '(';
        const bool number = std::isdigit(static_cast<unsigned char>(word.front()));
        if (!parameter && !call && !number && !sqlWords.count(word)) return true;
        i = end;
    }
    return false;
}

// Every conversion of a column in what `sql` answers: in the result list of
// each SELECT (from the word to its FROM, or the end of its bracket or
// statement), outermost conversions only, whitespace collapsed.
std::vector<std::string> convertedColumns(const std::string& sql)
{
    static const std::set<std::string> conversions = {"CAST",  "ROUND", "PRINTF", "FORMAT",
                                                      "TRUNC", "FLOOR", "CEIL",   "CEILING"};
    const Blanked sqlText = blank(sql);
    const std::string& bare = sqlText.bare;
    std::vector<std::string> found;
    std::size_t coveredTo = 0;  // the end of the last conversion found: what lies inside is part of it
    for (std::size_t select = 0; select < bare.size(); ++select) {
        if (wordAt(bare, select) != "SELECT") continue;
        std::size_t end = select + 6;
        for (int depth = 0; end < bare.size(); ++end) {
            if (bare[end] == '(') ++depth;
            if (bare[end] == ')' && depth-- == 0) break;
            if (depth == 0 && (bare[end] == ';' || wordAt(bare, end) == "FROM")) break;
        }
        for (std::size_t at = std::max(select + 6, coveredTo); at < end; ++at) {
            const std::string word = wordAt(bare, at);
            if (!conversions.count(word)) continue;
            std::size_t open = at + word.size();
            while (open < end && std::isspace(static_cast<unsigned char>(bare[open]))) ++open;
            if (open >= end || bare[open] != '(') continue;
            const std::size_t close = closing(bare, open);
            if (readsColumn(bare.substr(open + 1, close - open - 2))) {
                found.push_back(collapse(sqlText.text.substr(at, close - at)));
                coveredTo = close;
                at = close - 1;
            }
        }
    }
    return found;
}

// The client's sources (not the server's, the tests', the benchmarks' or
// the test tools'), relative to the source tree, in name order.
std::vector<std::string> clientSources()
{
    static const std::set<std::string> notClient = {"server", "testing", "bench", "fuzz", "scripts", "cmake"};
    std::vector<std::string> sources;
    for (const auto& top : fs::directory_iterator(kSource)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") || notClient.count(name))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const fs::path relative = fs::relative(entry.path(), kSource);
            const std::string path = relative.generic_string();
            const std::string ext = relative.extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h") && path.find("/tests/") == std::string::npos)
                sources.push_back(path);
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client sources that name the statement `name` (as "name").
std::string readersOf(const std::string& name, const std::map<std::string, std::string>& sources)
{
    std::string readers;
    for (const auto& [path, text] : sources)
        if (text.find("\"" + name + "\"") != std::string::npos) readers += (readers.empty() ? "" : " ") + path;
    return readers;
}

struct Listed {
    std::string readers;
    std::string reason;
    int line = 0;
};

// ConvertedReads.txt: "statement | conversion | readers | reason" a line.
std::map<std::pair<std::string, std::string>, Listed> listedConversions()
{
    std::map<std::pair<std::string, std::string>, Listed> listed;
    std::istringstream lines(readFile(kSource / "server/tests/ConvertedReads.txt"));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::size_t at = 0;
        while (fields.size() < 3) {
            const std::size_t bar = line.find(" | ", at);
            if (bar == std::string::npos) break;
            fields.push_back(line.substr(at, bar - at));
            at = bar + 3;
        }
        fields.push_back(line.substr(at));
        EXPECT_EQ(fields.size(), 4u) << "ConvertedReads.txt:" << number << ": four fields separated by \" | \"";
        if (fields.size() != 4) continue;
        EXPECT_GT(collapse(fields[3]).size(), 20u) << "ConvertedReads.txt:" << number << ": the reason is missing";
        listed[{fields[0], collapse(fields[1])}] = {collapse(fields[2]), fields[3], number};
    }
    return listed;
}

TEST(ConvertedReads, FindsTheConversionsOfWhatAQueryAnswers)
{
    struct Case {
        const char* sql;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"SELECT l.CORR, CAST(l.LIMITE AS INTEGER) FROM t l ORDER BY 1;", {"CAST(l.LIMITE AS INTEGER)"}},
        {"SELECT round(TASA, 2), printf('%.2f', MONTO) FROM t;", {"round(TASA, 2)", "printf('%.2f', MONTO)"}},
        {"SELECT A FROM t WHERE ID = CAST(TRIM(:ID) AS INTEGER) AND CAST(B AS INTEGER) = 3 ORDER BY CAST(C AS INTEGER);",
         {}},
        {"SELECT CAST(TRIM(:ANNO) AS INTEGER), CAST(strftime('%Y', 'now') AS INTEGER), 'CAST(X AS INTEGER)';", {}},
        {"SELECT CASE WHEN K = 'TP' THEN '' ELSE CAST(CAST(substr(K, 3) AS INTEGER) AS TEXT) END FROM t;",
         {"CAST(CAST(substr(K, 3) AS INTEGER) AS TEXT)"}},
        {"SELECT A, (SELECT ROUND(B) FROM u WHERE u.X = t.X) FROM t;", {"ROUND(B)"}},
        {"SELECT A FROM t\n-- CAST(A AS INTEGER) in a comment\nUNION ALL SELECT trunc( B ) FROM u;", {"trunc(B)"}},
        {"WITH w AS (SELECT floor(V) AS F FROM t) SELECT F FROM w;", {"floor(V)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(convertedColumns(c.sql), c.found) << c.sql;
}

TEST(ConvertedReads, EveryConversionOfAStoredNumberIsListedWithItsReadersAndItsReason)
{
    Catalogue catalogue;
    for (const SqlFile& file : builtinStatementFiles()) catalogue.addText(std::string(file.path), file.text);
    std::map<std::string, std::string> sources;
    for (const std::string& path : clientSources()) sources[path] = readFile(kSource / path);
    ASSERT_GT(sources.size(), 50u) << "the client's sources were not found under " << kSource;

    auto listed = listedConversions();
    std::vector<std::string> found;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Statement& statement = catalogue.at(i);
        if (statement.kind != Statement::Kind::Query) continue;
        for (const std::string& conversion : convertedColumns(statement.sql)) {
            const std::string readers = readersOf(statement.name, sources);
            found.push_back(statement.name + " | " + conversion + " | " + readers);
            const auto entry = listed.find({statement.name, conversion});
            if (entry == listed.end()) {
                ADD_FAILURE() << statement.file << ":" << statement.line << ": " << statement.name << " answers "
                              << conversion << ", read by " << (readers.empty() ? "no client source" : readers)
                              << ". Answer the column as stored; or, when no reader shows the converted value in "
                                 "a field or cell it saves back, add to ConvertedReads.txt:\n"
                              << statement.name << " | " << conversion << " | " << readers << " | <why>";
                continue;
            }
            EXPECT_EQ(entry->second.readers, readers)
                << "ConvertedReads.txt:" << entry->second.line << ": " << statement.name
                << " is read by other sources now; check that none of them saves " << conversion
                << " back, then update the line";
            listed.erase(entry);
        }
    }
    for (const auto& [key, entry] : listed)
        ADD_FAILURE() << "ConvertedReads.txt:" << entry.line << ": " << key.first << " no longer answers "
                      << key.second << "; remove the line";
    // The conversions the check found, for whoever reviews the list.
    std::string all;
    for (const std::string& line : found) all += "  " + line + "\n";
    std::cout << "Conversions in what the queries answer:\n" << all;
}

}  // namespace
}  // namespace zozsrv::test
