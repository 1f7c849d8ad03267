/*
 * Decides whether a login enters and what its session may then do. logIn first makes the session
 * anonymous, then reads the user row, checks the password and has the ledger count or clear
 * failures. Only after that does it look at a reset or an expired password and call enter, so a
 * refusal or an exception at any earlier step leaves the session anonymous. The user row may lag
 * behind the ledger's pending changes, so the ledger has the last word on whether the user is
 * disabled.
 */
#include "Login.h"

#include "Refusal.h"
#include "Runner.h"
#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

namespace zozsrv {
namespace {

using namespace std::chrono;

constexpr int failuresBeforeWarning = 3;  // the fourth failure in a row warns
constexpr int failuresToDisable = LoginLedger::failuresToDisable;

// The three flags are texts in which "S" means yes.
struct StoredUser {
    int id = 0;
    std::string enabled;
    std::string reset;
    std::string admin;
    int setupProfile = 0;
    std::string hash;          // of the current password; "" when none
    std::string passwordDate;  // when it was set, ISO
};

std::optional<StoredUser> findUser(sqlite3* db, const std::string& login)
{
    // The LEFT JOIN keeps a user who has no password row, and the MAX(ID_CORR) condition joins
    // only the newest password, so older ones never match.
    SqlStatement sql(db,
            "SELECT u.ID_USUARIO, u.HABILITADO, u.PASS_RESETEADA, u.ES_ADMIN, u.SETUP, c.CLAVE_HASH, c.FECHA"
            " FROM usuarios u LEFT JOIN usuarios_clave c ON c.ID_USUARIO = u.ID_USUARIO"
            "  AND c.ID_CORR = (SELECT MAX(ID_CORR) FROM usuarios_clave WHERE ID_USUARIO = u.ID_USUARIO)"
            " WHERE u.LOGIN = ?1 AND u.VIGENTE = 'S'");
    sql.bind(1, login);
    if (!sql.step()) return std::nullopt;
    return StoredUser{sql.number(0), sql.text(1), sql.text(2), sql.text(3), sql.number(4), sql.text(5), sql.text(6)};
}

struct ValidityRows {
    std::string days;
    std::string warning;
};

ValidityRows validityRows(sqlite3* db)
{
    // Scalar subqueries give one row even when a code is absent, so a missing setting reaches
    // passwordValidity as unreadable text and ends in "17", not in an error here.
    SqlStatement sql(db,
            "SELECT (SELECT VALOR FROM codigos WHERE COD = 'PW' AND ID_COD = 'PW_DIAS_VIGENCIA' AND VIGENTE = 'S'),"
            " (SELECT VALOR FROM codigos WHERE COD = 'PW' AND ID_COD = 'PW_DIAS_AVISO' AND VIGENTE = 'S')");
    sql.step();
    return {sql.text(0), sql.text(1)};
}

// The rights of the user's current "SET" profile: granted unless exactly
// "N". A missing profile, or one of another module, grants nothing.
AccessRights loadRights(sqlite3* db, int profileId)
{
    std::string columns;
    // MODULO is column 0, so column n of the result is AC_n and the loop below can use n for both.
    for (int n = 1; n <= AccessRights::count; ++n) columns += ", AC_" + std::to_string(n);
    SqlStatement sql(db, "SELECT MODULO" + columns
                             + " FROM accesos WHERE ID_ACCESO = ?1 AND ID_VIGENTE = 'S' ORDER BY VERS DESC LIMIT 1");
    sql.bind(1, profileId);
    AccessRights rights;
    if (!sql.step() || sql.text(0) != "SET") return rights;
    for (int n = 1; n <= AccessRights::count; ++n) rights.granted[n] = sql.text(n) != "N";
    return rights;
}

// Both counters of the password confirmation restart, so nothing confirmed under an earlier login
// carries over. isAdmin follows the user row even in Restricted mode, where the callers pass empty
// rights.
void enter(Session& session, SessionMode mode, const StoredUser& user, AccessRights rights)
{
    session.currentPasswordConfirmed = false;
    session.wrongPasswordChecks = 0;
    session.mode = mode;
    session.userId = user.id;
    session.isAdmin = user.admin == "S";
    session.rights = rights;
}

void leave(Session& session)
{
    session.currentPasswordConfirmed = false;
    session.wrongPasswordChecks = 0;
    session.mode = SessionMode::Anonymous;
    session.userId = 0;
    session.isAdmin = false;
    session.rights = {};
}

LoginAnswer refused(const char* flag) { return {flag, 0, ""}; }

// Takes blanks around the number but nothing else: " 90 " gives 90, while "", "90d" and "-1" give
// nullopt. At most five characters are accepted, which bounds the later date arithmetic to 99999
// days.
std::optional<int> dayCount(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.size() > 5 || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "yyyy-mm-dd", maybe followed by a blank (or "T") and the time.
std::optional<year_month_day> isoDate(std::string_view text)
{
    // The length check must come first: the fixed positions read below rely on at least ten
    // characters.
    if (text.size() < 10 || (text.size() > 10 && text[10] != ' ' && text[10] != 'T')) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 unless all `length` characters are digits of the number, so "1a" is refused instead
    // of being read as 1.
    const auto part = [&](size_t at, size_t length) {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        return error == std::errc() && end == text.data() + at + length ? value : -1;
    };
    const int y = part(0, 4), m = part(5, 2), d = part(8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // Refuses days the calendar lacks, such as 2023-02-30, before they reach the sys_days
    // arithmetic.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string dayText(year_month_day date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

}  // namespace

year_month_day localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return year_month_day{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                          day(static_cast<unsigned>(local.tm_mday))};
}

LoginAnswer passwordValidity(std::string_view passwordDate, std::string_view validityDays,
                             std::string_view warningDays, year_month_day today)
{
    const std::optional<year_month_day> setOn = isoDate(passwordDate);
    const std::optional<int> days = dayCount(validityDays);
    const std::optional<int> warning = dayCount(warningDays);
    if (!setOn || !days || !warning) return {"17", 0, ""};

    // A password set on 2024-01-01 with 90 days is last valid on 2024-03-31. With 5 warning days,
    // "8" is given from 03-26 to 03-31 and "7" from 04-01.
    const sys_days lastValid = sys_days(*setOn) + std::chrono::days(*days);
    const sys_days now = sys_days(today);
    if (lastValid < now) return {"7", 0, ""};
    if (lastValid - now <= std::chrono::days(*warning)) return {"8", 0, dayText(year_month_day(lastValid))};
    return {"0", 0, ""};
}

LoginAnswer logIn(Session& session, const PasswordCheck& passwords, LoginLedger& ledger, const std::string& login,
                  std::string_view password, bool evenTime)
try {
    // Ends the old transaction before the identity changes, so work begun under the previous login
    // cannot be committed by the next.
    session.rollback();
    session.transactionExpired = false;
    session.transactionLost = false;
    leave(session);

    const std::optional<StoredUser> user = findUser(session.db, login);
    if (!user) {
        if (evenTime) passwords.spendTime(password);
        return refused("1");
    }
    // A disabled user's password is checked all the same (and the answer
    // ignored), so the time taken does not tell a disabled account.
    const bool matches = passwords.matches(user->hash, password);
    if (user->enabled != "S") return refused("3");

    if (!matches) {
        // Empty when the ledger finds the user gone or already disabled, which can happen although
        // the row read above still said "S". Otherwise the count includes this failure: 1 to 3
        // answer "2", 4 answers "4" and 5 answers "5".
        const std::optional<int> failures = ledger.countFailure(session.db, user->id);
        if (!failures) return refused("3");
        if (*failures >= failuresToDisable) return refused("5");
        if (*failures > failuresBeforeWarning) return refused("4");
        return refused("2");
    }
    // Must succeed before any enter: it throws when the cleared count cannot be recorded, and is
    // false when pending failures have disabled the user.
    if (!ledger.clearFailures(session.db, user->id)) return refused("3");
    session.account = login;  // it enters, below

    // A reset outranks the validity check, so an expired password that was also reset answers "6".
    if (user->reset == "S") {
        enter(session, SessionMode::Restricted, *user, {});
        return {"6", user->id, ""};
    }
    const ValidityRows rows = validityRows(session.db);
    LoginAnswer answer = passwordValidity(user->passwordDate, rows.days, rows.warning, localToday());
    answer.userId = user->id;
    // loadRights runs before enter is called, so a database error there still leaves the session
    // anonymous. "17" enters in full like "0" and "8".
    if (answer.flag == "7") enter(session, SessionMode::Restricted, *user, {});
    else enter(session, SessionMode::Full, *user, loadRights(session.db, user->setupProfile));
    return answer;
} catch (const SqlError& e) {
    throw sqlRefusal(e.code, "la validación del usuario", e.what());
}

std::string loginAnswerText(const LoginAnswer& answer)
{
    nlohmann::ordered_json json;
    json["FlagRespuesta"] = answer.flag;
    json["UsuarioConectado"] = std::to_string(answer.userId);
    json["MensajeRespuesta"] = answer.message;
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool enableUser(sqlite3* db, const std::string& login)
{
    // RETURNING yields a row only when a user was updated, which is what step reports. This writes
    // the table directly and does not touch changes still pending in a ledger.
    SqlStatement sql(db, "UPDATE usuarios SET HABILITADO = 'S', INTENTOS = 0"
                         " WHERE LOGIN = ?1 AND VIGENTE = 'S' RETURNING ID_USUARIO");
    sql.bind(1, login);
    return sql.step();
}

}  // namespace zozsrv
