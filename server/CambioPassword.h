// The password change of the logged-in user: Valida_Password_SM checks the
// current password, Cambio_Paswword stores a new one. Both act on the
// session's own user only and need a logged-in session (either mode).
//
// A new password follows the same rules as on the client's screen: 8 to 14
// characters, no blank, and at least three of the four classes (digits,
// lower-case letters with "ñ", upper-case letters with "Ñ", everything else,
// accented letters included). It may not be any of the user's last six
// passwords, compared by hash.
#pragma once

#include "Passwords.h"
#include "Sessions.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace zozsrv {

inline constexpr int passwordHistoryLength = 6;

// Valida_Password_SM: `arguments` is the call's "_parameters" list, the
// password first. Answers "PW_True" or "PW_False"; a wrong password does not
// count as a failed login. Throws Refusal (SIN_SESION before a login, JSON
// for a malformed call, SQL/OCUPADO when the database fails).
std::string validatePasswordCall(Session& session, const PasswordCheck& passwords, const nlohmann::json& arguments);

// Cambio_Paswword: `arguments` holds the user id and the new password.
// Answers "PW_CAMBIO_ACEPTADO" (stored; the reset flag and the failure count
// are cleared), "PW_IDEM_ANTERIORES" (one of the last six), or
// "PW_CAMBIO_RECHAZADO" (another user's id, a password against the rules, a
// user no longer current or enabled). Throws Refusal like the check, and
// TRANSACCION while the session has a transaction open. A password that
// passed every check is not stored here: the answer is "" and the session's
// pendingPassword holds it until storePendingPassword, once the session
// holds the write lock.
std::string changePasswordCall(Session& session, const PasswordCheck& passwords, const nlohmann::json& arguments);
// Stores the session's pending password (the session holds the write
// lock) and forgets it; answers like changePasswordCall.
std::string storePendingPassword(Session& session);

// Whether the UTF-8 text follows the rules above. Lengths count as the
// client's edits do (UTF-16 units); text that is not UTF-8 never does.
bool passwordFollowsRules(std::string_view password);

}  // namespace zozsrv
