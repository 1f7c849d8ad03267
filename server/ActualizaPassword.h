// Actualiza_Password: stores the password an administrator generated for a
// user, as part of the save of that user.
//
//     {"_parameters":["<Max_Corr1>","<User_ID1>","<Password1>"]}
//
// Max_Corr1 is the number of the new password row, User_ID1 the user. The
// password is stored only as a salted slow hash, in the session's open
// transaction, so a save that is rolled back leaves no password behind.
// Needs a full session with right 40 (the user screens) and an open
// transaction. Answers "PW_ACTUALIZADA"; throws Refusal otherwise.
#pragma once

#include "Passwords.h"
#include "Sessions.h"

#include <string>

namespace zozsrv {

std::string actualizaPassword(Session& session, const PasswordCheck& passwords, const std::string& body);

}  // namespace zozsrv
