// LoginUsuario: checks a login and password against the users table, counts
// consecutive failures (the fifth disables the user), judges the password's
// validity, and sets the session's mode, user and access rights.
//
// Answers (FlagRespuesta):
//   "1" unknown or no longer current login   "2" wrong password
//   "3" user disabled                        "4" fourth failure in a row
//   "5" fifth failure in a row, user now disabled
//   "6" password reset by an administrator   "7" password expired
//   "8" password expires soon (MensajeRespuesta: its last valid day)
//   "17" validity data unreadable            "0" in
// "6" and "7" leave the session restricted; "0", "8" and "17" full; the
// refusals "1" to "5" anonymous.
#pragma once

#include "LoginLedger.h"
#include "Passwords.h"
#include "Sessions.h"

#include <chrono>
#include <string>
#include <string_view>

namespace zozsrv {

struct LoginAnswer {
    std::string flag;     // FlagRespuesta
    int userId = 0;       // UsuarioConectado: the user's id when entering, else 0
    std::string message;  // MensajeRespuesta
};

// Rolls back the session's open transaction, if any, and logs the session
// in (or out, for a refusal). The login is compared exactly as sent. What it
// must record (a failure, a cleared count) goes through `ledger`, so it
// never waits for another session's transaction. Without `evenTime`, a
// name nobody has is answered without a password check's time. Throws
// Refusal when the database fails, or (REGISTRO) when the user's attempts
// cannot be recorded.
LoginAnswer logIn(Session& session, const PasswordCheck& passwords, LoginLedger& ledger, const std::string& login,
                  std::string_view password, bool evenTime = true);

// {"FlagRespuesta":"…","UsuarioConectado":"…","MensajeRespuesta":"…"}
std::string loginAnswerText(const LoginAnswer& answer);

// The answer for a right password that was not reset: `passwordDate` is
// when it was set ("yyyy-mm-dd", maybe followed by the time), the day counts
// are the code rows' texts. Expired when its last valid day (date + validity
// days) is before `today`; "8" when that day is at most `warningDays` away.
LoginAnswer passwordValidity(std::string_view passwordDate, std::string_view validityDays,
                             std::string_view warningDays, std::chrono::year_month_day today);

// Enables the current user of `login` again and clears its failure count
// (the operator's way back after five wrong passwords). False when no
// current user has that login. Throws SqlError.
bool enableUser(sqlite3* db, const std::string& login);

// The server's local date.
std::chrono::year_month_day localToday();

}  // namespace zozsrv
