// The built-in SQL files (server/schema/*.sql, server/statements/*.sql,
// server/seed/*.sql, server/seed/demo/*.sql), compiled into the binary in
// name order.
#pragma once

#include <span>
#include <string_view>

namespace zozsrv {

struct SqlFile {
    std::string_view path;  // e.g. "server/statements/000_general.sql"
    std::string_view text;
};

std::span<const SqlFile> builtinSchemaFiles();
std::span<const SqlFile> builtinStatementFiles();
std::span<const SqlFile> seedFiles();      // data of every new database
std::span<const SqlFile> demoSeedFiles();  // sample rows added by --demo

}  // namespace zozsrv
