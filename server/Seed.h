// Creating a new database (zoziz-server --init-db): the schema, the data
// every installation starts with (server/seed/*.sql), optionally the sample
// rows (server/seed/demo/*.sql), and a password for every user that has
// none: the administrator's given one, or a generated one.
#pragma once

#include "Passwords.h"

#include <optional>
#include <string>
#include <vector>

namespace zozsrv {

struct NewDatabase {
    std::string path;
    std::string adminLogin;
    std::optional<std::string> adminPassword;  // none: generate one
    bool demo = false;
    HashCost cost = HashCost::Interactive;
};

struct Credential {
    std::string login;
    std::string password;  // empty when the caller gave it
    bool admin = false;
};

// Creates the database file; refuses (std::runtime_error) a path that
// exists already, and removes what it created when anything fails. Answers
// the users that got a password, in id order, to be shown once.
std::vector<Credential> createDatabase(const NewDatabase& request);

}  // namespace zozsrv
