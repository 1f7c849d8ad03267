/*
 * Hashes and verifies passwords with libsodium, generates random ones and stores hashes in
 * usuarios_clave. PasswordCheck passes its hashing through slots, so callers wait their turn
 * instead of all computing at once.
 */
#include "Passwords.h"

#include "Sqlite.h"

#include <sodium.h>

#include <stdexcept>

namespace zozsrv {

std::string hashPassword(std::string_view password, HashCost cost)
{
    const bool minimum = cost == HashCost::Minimum;
    const unsigned long long ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    // The resulting text carries its own salt and cost, so hashes of both costs verify through the
    // same call.
    if (crypto_pwhash_str(hash, password.data(), password.size(), ops, memory) != 0)
        throw std::runtime_error("no se pudo calcular el hash de una clave (memoria insuficiente)");
    return hash;
}

std::string generatePassword(size_t length)
{
    // Leaves out the easily confused I, O, l, o, 0 and 1.
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    std::string password;
    password.reserve(length);
    for (size_t i = 0; i < length; ++i)
        password += alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))];
    return password;
}

void addPassword(sqlite3* db, int userId, const std::string& hash, std::optional<int> number)
{
    // Without a number, the row takes the highest ID_CORR of the whole table plus one, not of this
    // user: 8 after 7, or 1 in an empty table.
    SqlStatement insert(db, "INSERT INTO usuarios_clave (ID_USUARIO, ID_CORR, CLAVE_HASH, FECHA)"
                            " VALUES (?1, COALESCE(?2, (SELECT COALESCE(MAX(ID_CORR), 0) + 1 FROM usuarios_clave)),"
                            " ?3, datetime('now', 'localtime'))");
    insert.bind(1, userId).bind(3, hash);
    if (number) insert.bind(2, *number);  // left unbound, ?2 is NULL
    insert.step();
}

PasswordCheck::PasswordCheck(HashCost cost) : cost_(cost), dummy_(hashPassword(generatePassword(), cost)) {}

template <typename Work>
auto PasswordCheck::inSlot(Checker checker, Work&& work) const
{
    // A session's hash takes one of the sessions' slots before a shared
    // one, so sessions never hold more than their part.
    struct Held {
        const PasswordCheck& check;
        Checker checker;
        Held(const PasswordCheck& check, Checker checker) : check(check), checker(checker)
        {
            if (checker == Checker::Session) check.sessionSlots_.acquire();
            check.slots_.acquire();
        }
        // A destructor gives the slots back even when the work throws, as hashPassword can.
        ~Held()
        {
            check.slots_.release();
            if (checker == Checker::Session) check.sessionSlots_.release();
        }
    } held(*this, checker);
    return work();
}

bool PasswordCheck::matches(const std::string& hash, std::string_view password, Checker checker) const
{
    // STRBYTES counts the closing null, so a usable hash must be shorter. An empty or overlong one
    // is replaced by dummy_, made at the configured cost, so the check still does a hash's work;
    // the return then refuses it whatever the result.
    const bool usable = !hash.empty() && hash.size() < crypto_pwhash_STRBYTES;
    const int rc = inSlot(checker, [&] {
        return crypto_pwhash_str_verify(usable ? hash.c_str() : dummy_.c_str(), password.data(), password.size());
    });
    return usable && rc == 0;
}

std::string PasswordCheck::hash(std::string_view password, Checker checker) const
{
    return inSlot(checker, [&] { return hashPassword(password, cost_); });
}

}  // namespace zozsrv
