#include "Proxi_DataSnap_Cliente.h"

#include <QtDebug>

#include "Rechazos.h"
#include "SesionVencida.h"
#include "datasnap/Connection.h"

TServerMethods1Client* V_ServerMethods1Client = nullptr;

namespace {

// Runs one server call. A refusal reaches the caller as the sentence of its
// code word (the server's own text goes to the log); a session the server no
// longer knows asks for the password again (SesionVencida.h), and no call
// goes out on it.
template <class Call>
auto ConRechazos(const char* method, Call&& call) -> decltype(call())
{
    RevisaSesionAntesDeLlamar();
    try {
        return call();
    } catch (const datasnap::DataSnapError& error) {
        const std::string codigo = CodigoRechazo(error.what());
        if (codigo.empty()) throw;
        qWarning("Rechazo del servidor %s en %s: %s", codigo.c_str(), method, error.what());
        if (codigo == "SESION_DESCONOCIDA") AtiendeSesionVencida();
        throw ERechazoServidor(codigo, FraseRechazo(codigo));
    }
}

}  // namespace

TServerMethods1Client::TServerMethods1Client(datasnap::Connection* ADBXConnection)
    : connection_(ADBXConnection)
{
    if (!connection_) throw datasnap::DataSnapError("No hay conexión con el servidor.");
}

TServerMethods1Client::TServerMethods1Client(datasnap::Connection* ADBXConnection, bool AInstanceOwner)
    : TServerMethods1Client(ADBXConnection)
{
    instanceOwner_ = AInstanceOwner;
}

TServerMethods1Client::~TServerMethods1Client() = default;

datasnap::ServerMethodCommand& TServerMethods1Client::command(Command& slot, const char* method)
{
    if (!slot)
        slot = std::make_unique<datasnap::ServerMethodCommand>(*connection_, std::string("TServerMethods1.") + method);
    return *slot;
}

std::string TServerMethods1Client::text(Command& slot, const char* method, const std::vector<std::string>& arguments)
{
    return ConRechazos(method, [&] { return command(slot, method).executeString(arguments); });
}

std::string TServerMethods1Client::LoginUsuario(const std::string& Usuario, const std::string& Password)
{
    return text(FLoginUsuarioCommand, "LoginUsuario", {Usuario, Password});
}

std::string TServerMethods1Client::GetID()
{
    return text(FGetIDCommand, "GetID", {});
}

std::string TServerMethods1Client::querie_in(const std::string& Json_qin)
{
    return text(Fquerie_inCommand, "querie_in", {Json_qin});
}

std::string TServerMethods1Client::Insert_in(const std::string& Json_qin)
{
    return text(FInsert_inCommand, "Insert_in", {Json_qin});
}

std::string TServerMethods1Client::Update_in(const std::string& Json_qin)
{
    return text(FUpdate_inCommand, "Update_in", {Json_qin});
}

bool TServerMethods1Client::Timer_Timeout_Server()
{
    nlohmann::json result = ConRechazos("Timer_Timeout_Server", [&] {
        return command(FTimer_Timeout_ServerCommand, "Timer_Timeout_Server").execute({});
    });
    if (result.empty() || !result[0].is_boolean())
        throw datasnap::DataSnapError("Respuesta no válida del servidor a Timer_Timeout_Server.");
    return result[0].get<bool>();
}

std::string TServerMethods1Client::Hora_Server()
{
    return text(FHora_ServerCommand, "Hora_Server", {});
}

std::string TServerMethods1Client::Tiempo_Expiracion()
{
    return text(FTiempo_ExpiracionCommand, "Tiempo_Expiracion", {});
}

std::string TServerMethods1Client::Rollback_Transaction()
{
    return text(FRollback_TransactionCommand, "Rollback_Transaction", {});
}

std::string TServerMethods1Client::Valida_Password_SM(const std::string& Passw)
{
    return text(FValida_Password_SMCommand, "Valida_Password_SM", {Passw});
}

std::string TServerMethods1Client::Cambio_Paswword(const std::string& User_ID, const std::string& Password)
{
    return text(FCambio_PaswwordCommand, "Cambio_Paswword", {User_ID, Password});
}

std::string TServerMethods1Client::Actualiza_Password(const std::string& Max_Corr1, const std::string& User_ID1,
                                                      const std::string& Password1)
{
    return text(FActualiza_PasswordCommand, "Actualiza_Password", {Max_Corr1, User_ID1, Password1});
}
