/*
 * Connects to a server, builds the proxy over that connection and logs a user in; the public
 * constructors all delegate to one private constructor for this. The current proxy and user id are
 * program-wide, so with several sessions alive usa() must be called to switch both. The destructor
 * puts the earlier proxy back only if this session's is still current.
 */
#include "SesionPrueba.h"

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "rtl/SysUtils.h"

// The comma expression makes the password call run before the delegated constructor logs in.
SesionPrueba::SesionPrueba(const zoztest::TestServer& server)
    : SesionPrueba((server.setAdminPasswordFresh(), server), server.adminLogin(), server.adminPassword())
{
}

SesionPrueba::SesionPrueba(const zoztest::TestServer& server, const std::string& login, const std::string& password)
    : SesionPrueba(server.host(), server.port(), login, password)
{
}

SesionPrueba::SesionPrueba(const zoztest::TestServer& server, const std::string& host, int port)
    : SesionPrueba(host, port, (server.setAdminPasswordFresh(), server.adminLogin()), server.adminPassword())
{
}

SesionPrueba::SesionPrueba(const std::string& host, int port, const std::string& login, const std::string& password)
{
    datasnap::ConnectionParams params;
    params.HostName = host;
    params.Port = std::to_string(port);
    connection_ = std::make_unique<datasnap::Connection>(params);
    connection_->Open();
    proxy_ = std::make_unique<TServerMethods1Client>(connection_.get());
    // Must be saved before usa() overwrites the global.
    anterior_ = V_ServerMethods1Client;
    usa();
    ingresa(login, password);
}

SesionPrueba::~SesionPrueba()
{
    if (V_ServerMethods1Client == proxy_.get()) V_ServerMethods1Client = anterior_;
}

void SesionPrueba::usa()
{
    V_ServerMethods1Client = proxy_.get();
    UsuarioConectado = usuario_;
}

void SesionPrueba::ingresa(const std::string& login, const std::string& password)
{
    TUser_Result answer;
    JSON_Triplet_to_Record(proxy_->LoginUsuario(login, password), answer);
    flag_ = answer.FlagRespuesta;
    usuario_ = rtl::StrToIntDef(answer.UsuarioConectado, 0);
    UsuarioConectado = usuario_;
}
