// The named statements the server runs, read from the statement files.
//
// Each file holds blocks like
//
//     -- name: Q_Usuario
//     -- kind: query            (query: querie_in; write: Insert_in / Update_in)
//     -- access: public         (public, restricted or full; full when absent)
//     -- rights: none           (or the access rights that may run it: AC_1 AC_7)
//     -- value: ID integer      (any number of them: the values it accepts; Values.h)
//     -- refuse: EN_USO text    (a write whose first statement is a check: when
//                               it answers a row, the write is refused with that
//                               code word and text, and nothing is written; each
//                               further "-- refuse:" makes the next statement a
//                               check too, run in order)
//     SELECT ...;
//
// "access" says which sessions may run it: public any session, restricted
// a logged-in one, full one whose login entered fully (and, when "rights"
// lists rights, holds at least one of them). "-- admin: restricted-ok" lets
// an administrator run a full statement also after a login that asked for a
// password change. The parameter :SESION_USUARIO is not the client's: it is
// the session's user id (0 before a login).
//
// The header is the run of "-- key: value" lines right after "-- name:"; the
// body runs to the next "-- name:" or the end of the file and may hold several
// statements. Only comments may come before the first block.
#pragma once

#include "Values.h"

#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zozsrv {

// A catalogue that cannot be loaded; the text names the file and line.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Statement {
    enum class Kind { Query, Write };
    enum class Access { Public, Restricted, Full };
    // The transaction statements are built in, not read from a file.
    enum class Builtin { None, Begin, Commit };

    std::string name;
    Kind kind = Kind::Query;
    Builtin builtin = Builtin::None;
    Access access = Access::Full;
    std::vector<int> rights;          // right numbers n of AC_n; empty: "none"
    bool adminRestrictedOk = false;   // "-- admin: restricted-ok"
    std::vector<ValueRule> values;    // "-- value:" lines
    struct Check {
        std::string code;  // "-- refuse: CODE text"
        std::string text;
    };
    std::vector<Check> refusals;      // one per leading check statement of the body
    // "-- page: N": a list read in pages. The key of the previous page's last
    // row comes as DESDE_1..DESDE_N, each bound NULL when the request lacks it
    // (the first page); the answer holds at most pageRows rows.
    int pageKeys = 0;
    static constexpr int pageRows = 201;
    std::string sql;
    std::string file;
    int line = 0;      // of the "-- name:" line
    int bodyLine = 0;  // line of the body's first character
    size_t index = 0;  // position in the catalogue, for per-session caches
};

class Catalogue {
public:
    // Holds the built-in "Q_Update_inicia" / "Q_Update_Acepta" only.
    Catalogue();

    // Adds the blocks of one file; throws CatalogueError naming file and line.
    void addText(const std::string& file, std::string_view text);
    // Adds every *.sql file of `dir`, in name order.
    void addDirectory(const std::filesystem::path& dir);
    // Prepares every statement once on `db`; throws CatalogueError naming
    // the file and line of the first one that does not prepare.
    void check(sqlite3* db) const;

    const Statement* find(std::string_view name) const;
    size_t size() const { return statements_.size(); }
    const Statement& at(size_t index) const { return statements_[index]; }

private:
    void add(Statement statement);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<Statement> statements_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
};

// The built-in catalogue plus every file of `dirs`, checked against the
// database at `dbPath` (whose schema must be applied).
Catalogue loadCatalogue(const std::vector<std::filesystem::path>& dirs, const std::string& dbPath);

}  // namespace zozsrv
