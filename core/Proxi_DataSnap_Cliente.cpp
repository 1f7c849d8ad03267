#include "Proxi_DataSnap_Cliente.h"

#include "datasnap/Connection.h"

TServerMethods1Client* V_ServerMethods1Client = nullptr;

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

std::string TServerMethods1Client::LoginUsuario(const std::string& Usuario, const std::string& Password)
{
    return command(FLoginUsuarioCommand, "LoginUsuario").executeString({Usuario, Password});
}

std::string TServerMethods1Client::GetID()
{
    return command(FGetIDCommand, "GetID").executeString({});
}

std::string TServerMethods1Client::querie_in(const std::string& Json_qin)
{
    return command(Fquerie_inCommand, "querie_in").executeString({Json_qin});
}

std::string TServerMethods1Client::Insert_in(const std::string& Json_qin)
{
    return command(FInsert_inCommand, "Insert_in").executeString({Json_qin});
}

std::string TServerMethods1Client::Update_in(const std::string& Json_qin)
{
    return command(FUpdate_inCommand, "Update_in").executeString({Json_qin});
}

bool TServerMethods1Client::Timer_Timeout_Server()
{
    nlohmann::json result = command(FTimer_Timeout_ServerCommand, "Timer_Timeout_Server").execute({});
    if (result.empty() || !result[0].is_boolean())
        throw datasnap::DataSnapError("Respuesta no válida del servidor a Timer_Timeout_Server.");
    return result[0].get<bool>();
}

std::string TServerMethods1Client::Hora_Server()
{
    return command(FHora_ServerCommand, "Hora_Server").executeString({});
}

std::string TServerMethods1Client::Tiempo_Expiracion()
{
    return command(FTiempo_ExpiracionCommand, "Tiempo_Expiracion").executeString({});
}

std::string TServerMethods1Client::Rollback_Transaction()
{
    return command(FRollback_TransactionCommand, "Rollback_Transaction").executeString({});
}

std::string TServerMethods1Client::Valida_Password_SM(const std::string& Passw)
{
    return command(FValida_Password_SMCommand, "Valida_Password_SM").executeString({Passw});
}

std::string TServerMethods1Client::Cambio_Paswword(const std::string& User_ID, const std::string& Password)
{
    return command(FCambio_PaswwordCommand, "Cambio_Paswword").executeString({User_ID, Password});
}

std::string TServerMethods1Client::Actualiza_Password(const std::string& Max_Corr1, const std::string& User_ID1,
                                                      const std::string& Password1)
{
    return command(FActualiza_PasswordCommand, "Actualiza_Password").executeString({Max_Corr1, User_ID1, Password1});
}
