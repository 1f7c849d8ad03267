// Brings a database up to the schema: the built-in files, then the files of
// every extra folder, each in name order and each applied once (recorded in
// the table schema_applied), each in its own transaction.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zozsrv {

// A schema file that did not apply; the text names the file and line.
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SchemaFile {
    std::string key;   // recorded in schema_applied: the file's name
    std::string path;  // for messages
    std::string text;
};

// The built-in files followed by the *.sql files of every folder of `dirs`.
// Two files of the same name are refused (their key would clash).
std::vector<SchemaFile> schemaFiles(const std::vector<std::filesystem::path>& dirs);

// Applies the files that schema_applied does not list yet.
void applySchema(sqlite3* db, const std::vector<SchemaFile>& files);

}  // namespace zozsrv
