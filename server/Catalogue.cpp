/*
 * Turns statement files into Statement records, kept in a vector and found by name through an
 * index map. loadCatalogue drives it: the constructor adds the transaction statements, addText
 * cuts each text into blocks and validates their headers, and check() prepares every body on a
 * temporary connection to test what only SQLite can tell. The first problem throws CatalogueError
 * and ends the load. Prepared statements are finalized after checking; the catalogue keeps just
 * the SQL text.
 */
#include "Catalogue.h"

#include "EmbeddedSql.h"
#include "Sqlite.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include <strings.h>

namespace zozsrv {
namespace {

// Carriage returns count as blanks, so header lines of files with CRLF line ends read the same.
// The result is a view into the text passed in.
std::string_view trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

constexpr int maxRight = 49;

// The cast is needed because isalnum is undefined for negative values, which bytes of "ñ" or
// accented letters may have as plain char.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isName(std::string_view text)
{
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text.front()))
           && std::all_of(text.begin(), text.end(), isWordChar);
}

struct HeaderLine {
    std::string key;
    std::string value;
};

// "-- key: value" (spaces optional), or nothing when the line is not one.
std::optional<HeaderLine> headerLine(std::string_view line)
{
    // "--kind:query" and "-- kind : query" both give {"kind", "query"}. "-- a note" gives nothing,
    // since no colon follows its first word. Any word with a colon passes here; addText decides
    // which keys it knows.
    line = trim(line);
    if (line.substr(0, 2) != "--") return std::nullopt;
    line = trim(line.substr(2));
    size_t end = 0;
    while (end < line.size() && isWordChar(line[end])) ++end;
    if (end == 0) return std::nullopt;
    std::string_view rest = trim(line.substr(end));
    if (rest.empty() || rest.front() != ':') return std::nullopt;
    return HeaderLine{std::string(line.substr(0, end)), std::string(trim(rest.substr(1)))};
}

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// "none", or access rights "AC_1 AC_7 ..." (AC_1 to AC_49); `at` starts an
// error's text.
std::vector<int> parseRights(const std::string& value, const std::string& at)
{
    std::istringstream words(value);
    std::string word;
    std::vector<int> rights;
    bool none = false;
    while (words >> word) {
        // The size test comes first, so the compare and begin() + 3 stay inside the word, and at
        // most two digits reach stoi, which cannot overflow. "AC_7" and "AC_07" both give 7;
        // "AC_0", "AC_50" and "AC_100" are refused.
        const bool digits = word.size() > 3 && word.size() <= 5 && word.compare(0, 3, "AC_") == 0
                            && std::all_of(word.begin() + 3, word.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int number = digits ? std::stoi(word.substr(3)) : 0;
        if (word == "none") none = true;
        else if (number >= 1 && number <= maxRight) rights.push_back(number);
        else throw CatalogueError(at + "derecho desconocido \"" + word + "\" (none o AC_1 a AC_49)");
    }
    // "none" must stand without rights, and without "none" there must be at least one. An empty
    // value and "none AC_1" both fail.
    if (none ? !rights.empty() : rights.empty())
        throw CatalogueError(at + "\"-- rights:\" lleva none o una lista de derechos AC_n");
    return rights;
}

Statement::Access parseAccess(const std::string& value, const std::string& at)
{
    if (value == "public") return Statement::Access::Public;
    if (value == "restricted") return Statement::Access::Restricted;
    if (value == "full") return Statement::Access::Full;
    throw CatalogueError(at + "acceso desconocido \"" + value + "\" (public, restricted o full)");
}

std::string upperWord(std::string_view sql)
{
    std::string word;
    for (char c : sql) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return word;
}

// Looks at the first word alone, so "SELECT CASE ... END" passes while "commit;" is caught as
// COMMIT.
bool controlsTransaction(sqlite3_stmt* statement)
{
    const char* sql = sqlite3_sql(statement);
    const std::string_view text = sql ? sql : "";
    const std::string word = upperWord(text.substr(skipBlanks(text, 0)));
    return word == "BEGIN" || word == "COMMIT" || word == "END" || word == "ROLLBACK"
           || word == "SAVEPOINT" || word == "RELEASE";
}

// A parameter whose name begins with FECHA carries a date; the statement
// must say so, so that no impossible day is ever stored.
bool hasDateRule(const Statement& statement, const char* parameter)
{
    for (const ValueRule& rule : statement.values)
        if (rule.kind == ValueRule::Kind::Date && strcasecmp(rule.parameter.c_str(), parameter) == 0) return true;
    return false;
}

// Checks one prepared body: named parameters only, a date rule for each
// FECHA parameter, no transaction control, a check statement for each
// "-- refuse:" and a write after them, and a query ends in a statement that
// answers rows.
void checkPrepared(const Statement& statement, const std::vector<sqlite3_stmt*>& prepared)
{
    const std::string at = where(statement.file, statement.line) + statement.name;
    for (sqlite3_stmt* part : prepared) {
        // SQLite numbers parameters from 1. A bare "?" has no name, and "?3", "@X" and "$X" have
        // names that do not start with ':', so all of them are refused.
        for (int i = 1; i <= sqlite3_bind_parameter_count(part); ++i) {
            const char* name = sqlite3_bind_parameter_name(part, i);
            if (!name || name[0] != ':')
                throw CatalogueError(at + " tiene un parámetro sin nombre o que no empieza con ':' (use :NOMBRE)");
            // name + 1 skips the ':'. Case is ignored both here and in hasDateRule, so
            // ":FechaAlta" needs a date rule just as ":FECHA_ALTA" does.
            if (strncasecmp(name + 1, "FECHA", 5) == 0 && !hasDateRule(statement, name + 1))
                throw CatalogueError(at + ": el parámetro " + name + " es una fecha y no tiene la regla \"-- value: "
                                     + (name + 1) + " date\"");
        }
        if (controlsTransaction(part))
            throw CatalogueError(at + " controla la transacción; eso lo hacen Q_Update_inicia, "
                                      "Q_Update_Acepta y Rollback_Transaction");
    }
    // N refusals need at least N + 1 statements: with two "-- refuse:" lines, two statements fail
    // and three pass.
    if (!statement.refusals.empty() && prepared.size() <= statement.refusals.size())
        throw CatalogueError(at + " tiene " + std::to_string(statement.refusals.size())
                             + " \"-- refuse:\" y necesita una sentencia de verificación por cada una, "
                               "y luego la escritura");
    // SQLite reports 0 columns for a statement that returns no rows, such as an UPDATE without
    // RETURNING.
    if (statement.kind == Statement::Kind::Query && sqlite3_column_count(prepared.back()) == 0)
        throw CatalogueError(at + " es de tipo query pero su última sentencia no devuelve columnas");
    // A list read in pages must start each page after the key it is given.
    for (int key = 1; key <= statement.pageKeys; ++key) {
        // With pageKeys 2, the last statement must use both :DESDE_1 and :DESDE_2; an index of 0
        // means the name is absent. The loop does not run for lists without pages.
        const std::string name = ":DESDE_" + std::to_string(key);
        if (sqlite3_bind_parameter_index(prepared.back(), name.c_str()) == 0)
            throw CatalogueError(at + " se lee por páginas y su consulta no usa " + name);
    }
}

}  // namespace

// Being added first, these two names are already taken when files are read, so addText refuses a
// block that reuses them.
Catalogue::Catalogue()
{
    Statement begin;
    begin.name = "Q_Update_inicia";
    begin.kind = Statement::Kind::Write;
    begin.builtin = Statement::Builtin::Begin;
    begin.access = Statement::Access::Restricted;  // any logged-in session
    begin.file = "(interna)";
    add(begin);

    // The copy also takes over the write kind, the restricted access and the file label.
    Statement commit = begin;
    commit.name = "Q_Update_Acepta";
    commit.builtin = Statement::Builtin::Commit;
    add(commit);
}

// The index is the position the statement is about to get, so it must be read before push_back.
// emplace would leave an existing name pointing at its older statement; addText therefore rules
// out duplicates first.
void Catalogue::add(Statement statement)
{
    statement.index = statements_.size();
    byName_.emplace(statement.name, statement.index);
    statements_.push_back(std::move(statement));
}

// Reads line by line with one open block in `current`. A "-- name:" line or the end of the text
// closes it through finish(), which validates and adds it. Blocks already added stay in the
// catalogue if a later one throws.
void Catalogue::addText(const std::string& file, std::string_view text)
{
    std::optional<Statement> current;
    bool inHeader = false;
    bool kindSeen = false;
    bool rightsSeen = false;
    bool accessSeen = false;
    bool adminSeen = false;
    bool pageSeen = false;

    // Rules that combine several headers are tested here, once all of them are known. Without an
    // open block, as before the first "-- name:", it does nothing.
    const auto finish = [&] {
        if (!current) return;
        const std::string at = where(file, current->line);
        if (!kindSeen) throw CatalogueError(at + "falta la cabecera \"-- kind:\" de " + current->name);
        if (!rightsSeen) throw CatalogueError(at + "falta la cabecera \"-- rights:\" de " + current->name);
        // Access is Full unless a header says otherwise, so rights are accepted when "-- access:"
        // is absent.
        if (current->access != Statement::Access::Full && !current->rights.empty())
            throw CatalogueError(at + current->name + ": los derechos sólo valen con \"-- access: full\"");
        if (current->access != Statement::Access::Full && current->adminRestrictedOk)
            throw CatalogueError(at + current->name + ": \"-- admin: restricted-ok\" sólo vale con \"-- access: full\"");
        // "-- page:" may stand before "-- kind: write".
        if (current->pageKeys > 0 && current->kind != Statement::Kind::Query)
            throw CatalogueError(at + current->name + ": \"-- page:\" lleva de 1 a 4 claves y sólo va en una consulta");
        if (skipBlanks(current->sql, 0) == current->sql.size())
            throw CatalogueError(at + current->name + " no tiene SQL");
        add(std::move(*current));
        current.reset();
    };

    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        // Without a final newline, eol is the text's size, so pos ends one past it and the loop
        // stops after that last line.
        pos = eol + 1;
        ++lineNo;

        const auto header = headerLine(line);
        if (header && header->key == "name") {
            // The previous block must be added before the name is looked up, or two neighbouring
            // blocks with the same name would go unnoticed.
            finish();
            if (!isName(header->value))
                throw CatalogueError(where(file, lineNo) + "nombre de sentencia no válido: \"" + header->value + "\"");
            if (const Statement* other = find(header->value)) {
                if (other->builtin != Statement::Builtin::None)
                    throw CatalogueError(where(file, lineNo) + "el nombre " + header->value + " está reservado");
                throw CatalogueError(where(file, lineNo) + "el nombre " + header->value + " ya está en el catálogo ("
                                     + other->file + ":" + std::to_string(other->line) + ")");
            }
            current.emplace();
            current->name = header->value;
            current->file = file;
            current->line = lineNo;
            current->bodyLine = lineNo + 1;
            inHeader = true;
            kindSeen = rightsSeen = accessSeen = adminSeen = pageSeen = false;
            continue;
        }
        if (!current) {
            const std::string_view bare = trim(line);
            if (!bare.empty() && bare.substr(0, 2) != "--")
                throw CatalogueError(where(file, lineNo) + "SQL fuera de un bloque \"-- name:\"");
            continue;
        }
        if (inHeader && header) {
            const std::string at = where(file, lineNo);
            // Each "seen" flag makes a second line with the same key fall through to the last
            // else, which reports it as repeated.
            if (header->key == "kind" && !kindSeen) {
                if (header->value == "query") current->kind = Statement::Kind::Query;
                else if (header->value == "write") current->kind = Statement::Kind::Write;
                else throw CatalogueError(at + "tipo desconocido \"" + header->value + "\" (query o write)");
                kindSeen = true;
            } else if (header->key == "rights" && !rightsSeen) {
                current->rights = parseRights(header->value, at);
                rightsSeen = true;
            } else if (header->key == "access" && !accessSeen) {
                current->access = parseAccess(header->value, at);
                accessSeen = true;
            } else if (header->key == "refuse") {
                // The first blank splits code from text: "EN_USO Registro en uso" gives "EN_USO"
                // and "Registro en uso". The value is already trimmed, so neither part is empty. A
                // block starts as a query, so "-- kind: write" has to come before any "--
                // refuse:".
                const size_t blank = header->value.find(' ');
                if (blank == std::string::npos || current->kind != Statement::Kind::Write)
                    throw CatalogueError(at + "\"-- refuse:\" lleva la palabra clave y el texto, y sólo va en una escritura");
                current->refusals.push_back({header->value.substr(0, blank), header->value.substr(blank + 1)});
            } else if (header->key == "value") {
                try {
                    current->values.push_back(parseValueRule(header->value));
                } catch (const std::invalid_argument& e) {
                    // Adds the file and line to the rule parser's message.
                    throw CatalogueError(at + e.what());
                }
            } else if (header->key == "page" && !pageSeen) {
                const std::string& n = header->value;
                if (current->kind != Statement::Kind::Query || n.size() != 1 || n[0] < '1' || n[0] > '4')
                    throw CatalogueError(at + "\"-- page:\" lleva de 1 a 4 claves y sólo va en una consulta");
                current->pageKeys = n[0] - '0';
                pageSeen = true;
            } else if (header->key == "admin" && !adminSeen) {
                if (header->value != "restricted-ok")
                    throw CatalogueError(at + "valor desconocido \"" + header->value + "\" (restricted-ok)");
                current->adminRestrictedOk = true;
                adminSeen = true;
            } else {
                throw CatalogueError(at + "cabecera desconocida o repetida \"" + header->key + "\"");
            }
            // Moves on with each header line, so it ends up at the line after the last one.
            current->bodyLine = lineNo + 1;
            continue;
        }
        // The first line that is not a header, even an empty one, starts the body for good. A "--
        // kind:" after a blank line is thus plain SQL comment text, and finish() reports the kind
        // as absent.
        inHeader = false;
        current->sql.append(line);
        // Every line keeps its newline, so line counts within the SQL match those in the file;
        // check() relies on this to place errors.
        current->sql.push_back('\n');
    }
    finish();
}

void Catalogue::addDirectory(const std::filesystem::path& dir)
{
    for (const SqlFolderFile& file : readSqlFolder<CatalogueError>(dir, "la carpeta de sentencias"))
        addText(file.path.string(), file.text);
}

void Catalogue::check(sqlite3* db) const
{
    for (const Statement& statement : statements_) {
        // The built-in statements carry no SQL to prepare.
        if (statement.builtin != Statement::Builtin::None) continue;
        std::vector<sqlite3_stmt*> prepared;
        try {
            prepared = prepareAll(db, statement.sql);
        } catch (const PrepareError& e) {
            const int line = statement.bodyLine + lineAt(statement.sql, e.offset) - 1;
            throw CatalogueError(where(statement.file, line) + statement.name + " no se puede preparar: " + e.what());
        }
        try {
            checkPrepared(statement, prepared);
        } catch (...) {
            // The prepared statements are plain handles, so they have to be released on the
            // failing path as well.
            finalizeAll(prepared);
            throw;
        }
        finalizeAll(prepared);
    }
}

// Names match exactly, case included, and an unknown one gives nullptr. The pointer goes into
// statements_, so a later add() may invalidate it.
const Statement* Catalogue::find(std::string_view name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &statements_[it->second];
}

Catalogue loadCatalogue(const std::vector<std::filesystem::path>& dirs, const std::string& dbPath)
{
    Catalogue catalogue;
    // The embedded files go in before the folders, so a folder's block that reuses one of their
    // names is refused as a duplicate and does not replace it.
    for (const SqlFile& file : builtinStatementFiles()) catalogue.addText(std::string(file.path), file.text);
    for (const auto& dir : dirs) catalogue.addDirectory(dir);

    // This connection serves the check alone and is closed whether or not it succeeds.
    sqlite3* scratch = openDatabase(dbPath);
    try {
        catalogue.check(scratch);
    } catch (...) {
        sqlite3_close_v2(scratch);
        throw;
    }
    sqlite3_close_v2(scratch);
    return catalogue;
}

}  // namespace zozsrv
