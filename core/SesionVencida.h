// A session the server no longer knows (it was idle past the server's limit,
// or the server was restarted). The call that meets it is not made: the user
// reads that the session expired and is asked for the password again over
// the screen that met it. On a new session every open screen goes on as it
// was, with its values and its mode, and the refused action can simply be
// done again. A user who gives up goes back to the login form: the open
// screens close one by one from the top as on any close, so one with typed
// values asks first, and No keeps it (and the ones under it) open, on the
// expired session, whose next call asks for the password again.
#pragma once

#include <functional>

class QWidget;

// How the user who logged in enters again, over `owner`: true on a new
// session with the access the screens were opened with; false when the user
// gave up. The login form registers it; without one an expired session can
// only give up.
using TReingreso = std::function<bool(QWidget* owner)>;
void RegistraReingreso(TReingreso reingreso);

// Before every server call: raises ESesionVencida, without making the call,
// while the action that met the expiry is still running, and asks again
// (AtiendeSesionVencida) while the session stays expired.
void RevisaSesionAntesDeLlamar();

// A call was refused because the session is unknown. With a form on screen:
// says that the session expired, asks for the password again and, when the
// user gives up, closes the open screens. Always raises ESesionVencida: the
// call was not made. Without a form on screen it only raises.
[[noreturn]] void AtiendeSesionVencida();

// The server forgot the session and the user has not entered again.
bool SesionVencida();

// The user gave up and every screen closed: the login form takes over.
bool VuelveAlIngreso();

// The login form is back: a new login opens a new session.
void TerminaSesionVencida();
