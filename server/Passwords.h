// Passwords: stored only as salted slow hashes (libsodium crypto_pwhash_str,
// whose text carries its own parameters), checked in constant time, never
// logged or answered.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace zozsrv {

// How expensive new hashes are: the library's interactive level, or its
// minimums (for tests only).
enum class HashCost { Interactive, Minimum };

// A new hash of `password`; throws std::runtime_error when libsodium cannot
// make one (out of memory).
std::string hashPassword(std::string_view password, HashCost cost);

// `length` characters drawn at random from an alphabet without look-alikes
// (no 0/O/o, 1/l/I).
std::string generatePassword(size_t length = 16);

// Stores `hash` as the user's newest password: a row of usuarios_clave dated
// now, numbered `number`, or by default next in the one sequence the rows of
// every user share. Throws SqlError when the database refuses it.
void addPassword(sqlite3* db, int userId, const std::string& hash, std::optional<int> number = std::nullopt);

// Who asks for a password check: a login, or a logged-in session checking
// its user's password (Valida_Password_SM, Cambio_Paswword).
enum class Checker { Login, Session };

// Checks passwords against stored hashes, and makes the hashes of new
// passwords, a few at a time. Holds a dummy hash made at start, so a login
// that names nobody costs as much as one that does.
class PasswordCheck {
public:
    // Checks at once, and of them the sessions' at most: the rest of the
    // slots are always left to logins.
    static constexpr int slots = 4;
    static constexpr int sessionSlots = 2;

    explicit PasswordCheck(HashCost cost);
    PasswordCheck(const PasswordCheck&) = delete;
    PasswordCheck& operator=(const PasswordCheck&) = delete;

    // Whether `password` matches `hash`. An empty or malformed hash never
    // matches; the check then runs against the dummy hash.
    bool matches(const std::string& hash, std::string_view password, Checker checker = Checker::Login) const;
    // One check against the dummy hash, whose answer does not matter.
    void spendTime(std::string_view password) const { matches({}, password); }
    // A new hash of `password` (hashPassword), made in a slot as a check is.
    std::string hash(std::string_view password, Checker checker) const;

    HashCost cost() const { return cost_; }

private:
    HashCost cost_;
    // Runs `work` holding a slot (and one of the sessions' for them).
    template <typename Work>
    auto inSlot(Checker checker, Work&& work) const;

    std::string dummy_;
    // Each check takes the hash's memory (64 MiB at the interactive level);
    // a few at a time keep a burst of logins from exhausting the machine.
    mutable std::counting_semaphore<slots> slots_{slots};
    mutable std::counting_semaphore<sessionSlots> sessionSlots_{sessionSlots};
};

}  // namespace zozsrv
