// The login form's unit: the server connection, the one server proxy and
// the login's shared state.
#pragma once

#include <string>

#include "Proxi_DataSnap_Cliente.h"

// The one server proxy, alive from the login form's creation to the end.
extern TServerMethods1Client* V_ServerMethods1Client;
// Text of the message dialog about to be shown.
extern std::string Mensaje;
// The raw login answer.
extern std::string Resultado_Validacion;
