// A session the server no longer knows (it was idle past the server's limit,
// or the server was restarted). The first call refused for it says so once;
// from then on every dialog keeps quiet and every server call is refused at
// once, the open screens and the main form end their modal shows, and the
// login form, once the main form is gone, offers a new login.
#pragma once

// Runs when a call is refused because the session is unknown: says once
// that the session expired, quiets the dialogs and ends the modal shows of
// the open forms. Later calls while it holds do nothing.
void AvisaSesionVencida();

// True from the warning until the login form takes over again.
bool SesionVencida();

// The login form is back: dialogs speak again and server calls go out.
void TerminaSesionVencida();
