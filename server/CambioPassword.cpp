/*
 * Runs a password change in three steps that share state on the Session. validatePasswordCall
 * compares the current password and leaves currentPasswordConfirmed; changePasswordCall spends
 * that mark, checks the new password against the rules and the user's history, and leaves its hash
 * in pendingPassword; storePendingPassword then writes it in a transaction of its own. The newest
 * ID_CORR seen while checking travels with the hash, so a change made in between is noticed at the
 * write. Database errors leave the three calls as a Refusal.
 */
#include "CambioPassword.h"

#include <utility>

#include "Refusal.h"
#include "Runner.h"
#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <vector>

namespace zozsrv {
namespace {

constexpr const char* accepted = "PW_CAMBIO_ACEPTADO";
constexpr const char* repeated = "PW_IDEM_ANTERIORES";
constexpr const char* rejected = "PW_CAMBIO_RECHAZADO";
constexpr int maxWrongPasswordChecks = 5;

constexpr int minimumLength = 8;
constexpr int maximumLength = 14;

// The refusal for the database failing during a check or a change.
Refusal passwordSqlRefusal(const SqlError& error)
{
    return sqlRefusal(error.code, "el cambio de clave", error.what());
}

void requireLogin(const Session& session)
{
    if (session.mode == SessionMode::Anonymous || session.userId == 0)
        throw Refusal("SIN_SESION", "Debe ingresar al sistema antes de validar o cambiar su clave.");
}

// The reference points into `arguments`, so it is valid as long as that JSON value is. The shape
// is tested first, so a missing or non-text argument becomes a JSON refusal.
const std::string& textArgument(const nlohmann::json& arguments, size_t index, const char* method)
{
    if (!arguments.is_array() || arguments.size() <= index || !arguments[index].is_string())
        throw Refusal("JSON", std::string(method) + " no trae sus argumentos de texto.");
    return arguments[index].get_ref<const std::string&>();
}

// A user id sent as decimal text, blanks around it allowed.
std::optional<int> userIdOf(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: " 42 " gives 42, while "", "12a", "+5" and a value too
    // large for int give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The code points of a UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. A continuation byte (0x80 to 0xBF)
        // in this place gets 0 and refuses the text.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        // For "ñ" (C3 B1), 0xC3 gives 3, and the loop makes (3 << 6) | 0x31 = 0xF1.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: a point below its entry was written with more bytes than it
        // needs. C0 A0 decodes to 0x20, which is under 0x80, so it is refused. Surrogates and
        // points past 0x10FFFF are refused too.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

struct StoredPassword {
    int corr = 0;
    std::string hash;
};

// The user's last passwords, newest first.
std::vector<StoredPassword> lastPasswords(sqlite3* db, int userId, int count)
{
    // The descending order matters to the callers: they take the first row as the current password
    // and its ID_CORR as the newest.
    SqlStatement sql(db,
                     "SELECT ID_CORR, CLAVE_HASH FROM usuarios_clave WHERE ID_USUARIO = ?1 ORDER BY ID_CORR DESC LIMIT ?2");
    sql.bind(1, userId).bind(2, count);
    std::vector<StoredPassword> passwords;
    while (sql.step()) passwords.push_back({sql.number(0), sql.text(1)});
    return passwords;
}

bool userIsActive(sqlite3* db, int userId)
{
    SqlStatement sql(db, "SELECT 1 FROM usuarios WHERE ID_USUARIO = ?1 AND VIGENTE = 'S' AND HABILITADO = 'S'");
    sql.bind(1, userId);
    return sql.step();
}

// Stores the new hash as the user's current password, unless another
// change came first (the newest ID_CORR is no longer `newestCorr`). All or
// nothing; false when nothing was stored.
bool storePassword(sqlite3* db, int userId, int newestCorr, const std::string& hash)
{
    // IMMEDIATE takes the write lock at once, so no other connection can add a password between
    // the comparison below and the COMMIT. It stands outside the try because there is nothing to
    // roll back if it fails.
    execSql(db, "BEGIN IMMEDIATE");
    try {
        // A user without passwords gives 0, the same value changePasswordCall records for an empty
        // history.
        SqlStatement newest(db, "SELECT COALESCE(MAX(ID_CORR), 0) FROM usuarios_clave WHERE ID_USUARIO = ?1");
        newest.bind(1, userId);
        newest.step();
        if (newest.number(0) != newestCorr) {
            execSql(db, "ROLLBACK");
            return false;
        }
        SqlStatement update(db, "UPDATE usuarios SET PASS_RESETEADA = 'N', INTENTOS = 0"
                                " WHERE ID_USUARIO = ?1 AND VIGENTE = 'S' AND HABILITADO = 'S'");
        update.bind(1, userId);
        update.step();
        // The WHERE repeats the active-user test, as the user may have been disabled since the
        // check. SQLite counts a matched row even when its values stay the same, so 1 means the
        // user is still active.
        if (sqlite3_changes(db) != 1) {
            execSql(db, "ROLLBACK");
            return false;
        }
        addPassword(db, userId, hash);
        execSql(db, "COMMIT");
        return true;
    } catch (...) {
        // The plain SQLite call's result is ignored, so a failing rollback cannot replace the
        // exception being passed on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

// Works on code points, so a precomposed "ñ" is one lower-case letter, while "n" with a combining
// tilde counts as a lower-case letter and a special one. "Clave123" passes with 8 units and three
// classes; "clave12345" fails with two.
bool passwordFollowsRules(std::string_view password)
{
    const std::optional<std::vector<char32_t>> points = codePoints(password);
    if (!points) return false;
    int length = 0;
    bool digit = false, lower = false, upper = false, special = false;
    for (const char32_t c : *points) {
        // A point above 0xFFFF takes a surrogate pair in UTF-16, so one emoji of that range adds 2
        // to the length.
        length += c > 0xFFFF ? 2 : 1;
        if (c == U' ') return false;
        if (c >= U'0' && c <= U'9') digit = true;
        else if ((c >= U'a' && c <= U'z') || c == U'ñ') lower = true;
        else if ((c >= U'A' && c <= U'Z') || c == U'Ñ') upper = true;
        else special = true;
    }
    const int classes = int(digit) + int(lower) + int(upper) + int(special);
    return length >= minimumLength && length <= maximumLength && classes >= 3;
}

std::string validatePasswordCall(Session& session, const PasswordCheck& passwords, const nlohmann::json& arguments)
try {
    requireLogin(session);
    const std::string& password = textArgument(arguments, 0, "Valida_Password_SM");
    // An inactive user is treated like one without a password: the list stays empty and the
    // comparison below still runs, with an empty hash.
    const std::vector<StoredPassword> current =
        userIsActive(session.db, session.userId) ? lastPasswords(session.db, session.userId, 1)
                                                 : std::vector<StoredPassword>{};
    // Guessing through this check is cut short; logging in again starts over.
    if (session.wrongPasswordChecks >= maxWrongPasswordChecks)
        throw Refusal("INTENTOS", "Demasiadas claves actuales erróneas en esta sesión; ingrese de nuevo al sistema.");
    // An empty hash is checked against the dummy one, so every answer costs the same.
    session.currentPasswordConfirmed =
        passwords.matches(current.empty() ? std::string() : current.front().hash, password, Checker::Session);
    // A right answer does not reset the count. After five wrong ones in the session, the next call
    // is refused before its password is compared, even if it is right.
    if (!session.currentPasswordConfirmed) ++session.wrongPasswordChecks;
    return session.currentPasswordConfirmed ? "PW_True" : "PW_False";
} catch (const SqlError& e) {
    throw passwordSqlRefusal(e);
}

std::string changePasswordCall(Session& session, const PasswordCheck& passwords, const nlohmann::json& arguments)
try {
    requireLogin(session);
    // Both arguments are read before the confirmation is spent, so a malformed call leaves it in
    // place.
    const std::string& userIdText = textArgument(arguments, 0, "Cambio_Paswword");
    const std::string& password = textArgument(arguments, 1, "Cambio_Paswword");
    // Only who just confirmed the current password may replace it; any
    // attempt uses the confirmation up.
    if (!std::exchange(session.currentPasswordConfirmed, false)) return rejected;
    // A text that is no number gives an empty optional, which differs from every user id and so is
    // rejected here too.
    if (userIdOf(userIdText) != session.userId) return rejected;
    if (!passwordFollowsRules(password)) return rejected;
    // storePassword begins its own transaction, and SQLite does not nest them. The confirmation is
    // already spent, so the current password must be validated again after this refusal.
    if (session.inTransaction())
        throw Refusal("TRANSACCION", "Hay una transacción abierta; termínela antes de cambiar la clave.");
    if (!userIsActive(session.db, session.userId)) return rejected;

    const std::vector<StoredPassword> history = lastPasswords(session.db, session.userId, passwordHistoryLength);
    for (const StoredPassword& earlier : history)
        if (passwords.matches(earlier.hash, password, Checker::Session)) return repeated;

    // Hashing happens here, ahead of the write transaction. The ID_CORR comes from the same read
    // as the history just checked, so a password added later makes storePassword answer false
    // instead of slipping past that check.
    session.pendingPassword = PendingPassword{passwords.hash(password, Checker::Session),
                                              history.empty() ? 0 : history.front().corr};
    return {};
} catch (const SqlError& e) {
    throw passwordSqlRefusal(e);
}

std::string storePendingPassword(Session& session)
try {
    // pendingPassword must be set when this is called. It is emptied before the write, so a failed
    // store leaves nothing behind and the change has to start again.
    const PendingPassword pending = std::move(*session.pendingPassword);
    session.pendingPassword.reset();
    return storePassword(session.db, session.userId, pending.newestCorr, pending.hash) ? accepted : rejected;
} catch (const SqlError& e) {
    throw passwordSqlRefusal(e);
}

}  // namespace zozsrv
