/*
 * Holds the login's shared state; the proxy pointer starts null.
 */
#include "COT_Login.h"

TServerMethods1Client* V_ServerMethods1Client = nullptr;
std::string Mensaje;
std::string Resultado_Validacion;
