// Proxy of the application server's methods (server class "TServerMethods1").
//
// Each method runs the server method of the same name with its arguments as
// strings, in the order given, and returns the server's result. The command
// of a method is prepared on its first call and kept for later ones. A
// refused call raises the sentence the user reads for its code word.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace datasnap {
class Connection;
class ServerMethodCommand;
}  // namespace datasnap

class TServerMethods1Client {
public:
    explicit TServerMethods1Client(datasnap::Connection* ADBXConnection);
    TServerMethods1Client(datasnap::Connection* ADBXConnection, bool AInstanceOwner);
    ~TServerMethods1Client();

    std::string LoginUsuario(const std::string& Usuario, const std::string& Password);
    std::string GetID();
    std::string querie_in(const std::string& Json_qin);
    std::string Insert_in(const std::string& Json_qin);
    std::string Update_in(const std::string& Json_qin);
    bool Timer_Timeout_Server();
    std::string Hora_Server();
    std::string Tiempo_Expiracion();
    std::string Rollback_Transaction();
    std::string Valida_Password_SM(const std::string& Passw);
    std::string Cambio_Paswword(const std::string& User_ID, const std::string& Password);
    std::string Actualiza_Password(const std::string& Max_Corr1, const std::string& User_ID1,
                                   const std::string& Password1);

private:
    using Command = std::unique_ptr<datasnap::ServerMethodCommand>;
    datasnap::ServerMethodCommand& command(Command& slot, const char* method);
    // The method's text answer; a refusal raises ERechazoServidor (Rechazos.h).
    std::string text(Command& slot, const char* method, const std::vector<std::string>& arguments);

    datasnap::Connection* connection_;
    bool instanceOwner_ = false;
    Command FLoginUsuarioCommand;
    Command FGetIDCommand;
    Command Fquerie_inCommand;
    Command FInsert_inCommand;
    Command FUpdate_inCommand;
    Command FTimer_Timeout_ServerCommand;
    Command FHora_ServerCommand;
    Command FTiempo_ExpiracionCommand;
    Command FRollback_TransactionCommand;
    Command FValida_Password_SMCommand;
    Command FCambio_PaswwordCommand;
    Command FActualiza_PasswordCommand;
};

// The one server proxy, alive from the login form's creation to the end.
extern TServerMethods1Client* V_ServerMethods1Client;
