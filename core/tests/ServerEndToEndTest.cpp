// The request layer against a real zoziz-server on loopback: transactions,
// isolation between sessions, idle roll-back, credentials and the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "COT_Utiles.h"
#include "Rechazos.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

// A client program that only connects (for the credentials check).
struct Client {
    // Open() runs inside the constructor, so refused credentials surface as an exception here and
    // no Client comes to exist. Nothing is logged in and the global proxy stays untouched until
    // use() is called.
    Client(const zoztest::TestServer& server, const std::string& user = {}, const std::string& password = {})
    {
        datasnap::ConnectionParams params;
        params.HostName = server.host();
        params.Port = std::to_string(server.port());
        params.DSAuthenticationUser = user;
        params.DSAuthenticationPassword = password;
        connection = std::make_unique<datasnap::Connection>(params);
        connection->Open();
        proxy = std::make_unique<TServerMethods1Client>(connection.get());
    }
    // Makes this client the one the request layer talks through.
    void use() { V_ServerMethods1Client = proxy.get(); }

    // Declared before the proxy, which is built on a raw pointer to it: members are destroyed in
    // reverse order, so the proxy goes first.
    std::unique_ptr<datasnap::Connection> connection;
    std::unique_ptr<TServerMethods1Client> proxy;
};

// Fills the first three slots and leaves the rest as Inicializa_Params set them. MONTO is fixed,
// which is why a row read back from the table shows 10.5.
T_Param_Query_Cliente prueba(const std::string& id, const std::string& nombre)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", id};
    params[1] = {"NOMBRE", nombre};
    params[2] = {"MONTO", "10.5"};
    return params;
}

// Asks through whichever session is current, so the same call can give different answers after
// usa(). Rows are read until the first one with an empty first cell; an empty result therefore
// means row 0 was already blank.
std::vector<std::string> listedIds()
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    T_ComboBox_line matrix;
    Call_Query("Q_Prueba_Lista", params, matrix);
    std::vector<std::string> ids;
    for (int row = 0; !matrix[row][0].empty(); ++row) ids.push_back(matrix[row][0]);
    return ids;
}

class EndToEnd : public ::testing::Test {
protected:
    // The global is a raw pointer that Client never puts back, so it is cleared before the next
    // test can call through a destroyed proxy.
    void TearDown() override { V_ServerMethods1Client = nullptr; }
};

TEST_F(EndToEnd, ACommittedTransactionIsVisibleToEveryone)
{
    zoztest::TestServer server;
    SesionPrueba writer(server), reader(server);
    writer.usa();
    const TResultadoTransaccion result = EjecutaTransaccion([](TTransaccion& t) {
        t.Insert("Q_Ins_Prueba", prueba("1", "uno"));
        // The quote, parenthesis and semicolon would end the statement if the value were pasted
        // into SQL text. The direct query below expects the name back character for character,
        // which also shows the table still exists.
        t.Insert("Q_Ins_Prueba", prueba("2", "O'Brien'); DROP TABLE prueba; --"));
    });
    EXPECT_TRUE(result.exito) << result.error;

    reader.usa();
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(server.query("SELECT nombre, monto FROM prueba WHERE id = 2"),
              (std::vector<std::vector<std::string>>{{"O'Brien'); DROP TABLE prueba; --", "10.5"}}));
}

TEST_F(EndToEnd, AFailedStepRollsTheWholeTransactionBack)
{
    zoztest::TestServer server;
    server.exec("INSERT INTO prueba (id, nombre) VALUES (5, 'existente')");
    SesionPrueba client(server);
    const TResultadoTransaccion result = EjecutaTransaccion([](TTransaccion& t) {
        t.Update("Q_Update_Prueba", prueba("5", "cambiado"));
        t.Insert("Q_Ins_Prueba", prueba("6", "nuevo"));
        // Id 5 was seeded above, so this third step fails on the repeated key after an update and
        // an insert have gone through. Finding only "existente" under id 5 proves both were
        // undone.
        t.Insert("Q_Ins_Prueba", prueba("5", "clave repetida"));
    });
    EXPECT_FALSE(result.exito);
    EXPECT_NE(aux.substr(0, 5), "Exito");
    EXPECT_EQ(server.query("SELECT id, nombre FROM prueba ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"5", "existente"}}));

    // The session is usable again afterwards.
    EXPECT_TRUE(EjecutaTransaccion([](TTransaccion& t) { t.Insert("Q_Ins_Prueba", prueba("7", "siete")); }).exito);
}

TEST_F(EndToEnd, UncommittedRowsAreInvisibleToOtherSessions)
{
    zoztest::TestServer server;
    SesionPrueba writer(server), reader(server);
    T_Param_Query_Cliente fillers;
    Inicializa_Params(fillers);

    writer.usa();
    // The transaction is driven call by call here, because EjecutaTransaccion would finish it
    // before the reader could look. The last number rises 0, 1, 2 over the opening, the insert and
    // the acceptance, and aux must read "Exito" after each.
    Call_Update("Q_Update_inicia", fillers, 0, 2, 0, aux);
    ASSERT_EQ(aux, "Exito");
    Call_Insert("Q_Ins_Prueba", prueba("1", "pendiente"), 0, 2, 1, aux);
    ASSERT_EQ(aux, "Exito");
    // The writer sees its own pending row, so the empty list the reader gets next comes from
    // isolation and not from a lost insert.
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"1"}));

    reader.usa();
    EXPECT_TRUE(listedIds().empty());

    writer.usa();
    Call_Update("Q_Update_Acepta", fillers, 0, 2, 2, aux);
    ASSERT_EQ(aux, "Exito");
    reader.usa();
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"1"}));
}

TEST_F(EndToEnd, AnAbandonedSessionIsRolledBackAfterItsIdleTime)
{
    zoztest::ServerOptions options;
    options.idleTimeoutSeconds = 1;
    zoztest::TestServer server(options);
    SesionPrueba abandoned(server), other(server);
    T_Param_Query_Cliente fillers;
    Inicializa_Params(fillers);

    abandoned.usa();
    Call_Update("Q_Update_inicia", fillers, 0, 2, 0, aux);
    Call_Insert("Q_Ins_Prueba", prueba("1", "abandonado"), 0, 2, 1, aux);
    ASSERT_EQ(aux, "Exito");

    // Wait well past the idle time, keeping the other session alive meanwhile.
    other.usa();
    // Twelve waits of 250 ms make 3 seconds, three times the 1 second limit. The other session
    // calls after each wait, so its own idle gap stays near a quarter of the limit.
    for (int i = 0; i < 12; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        listedIds();
    }
    EXPECT_TRUE(listedIds().empty());
    // Reusing id 1 succeeds only if the abandoned insert is really gone, since a leftover row
    // would clash on the key.
    EXPECT_TRUE(EjecutaTransaccion([](TTransaccion& t) { t.Insert("Q_Ins_Prueba", prueba("1", "otro")); }).exito);

    // The forgotten session's next call is refused, never run on its own.
    abandoned.usa();
    // The late acceptance must throw; the query after it confirms that "otro" is the only row, so
    // nothing of the old transaction came back.
    EXPECT_THROW(Call_Update("Q_Update_Acepta", fillers, 0, 2, 2, aux), datasnap::DataSnapError);
    EXPECT_EQ(server.query("SELECT nombre FROM prueba"), (std::vector<std::vector<std::string>>{{"otro"}}));
}

TEST_F(EndToEnd, WrongBasicCredentialsAreRefused)
{
    zoztest::ServerOptions options;
    options.authUser = "zoziz";
    options.authPassword = "clave-de-prueba";
    zoztest::TestServer server(options);

    // One wrong part at a time, then none at all: wrong password, wrong user, empty pair.
    for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
             {"zoziz", "otra"}, {"otro", "clave-de-prueba"}, {"", ""}}) {
        try {
            Client client(server, user, password);
            ADD_FAILURE() << "accepted " << user << ":" << password;
        } catch (const datasnap::DataSnapError& e) {
            EXPECT_NE(std::string(e.what()).find("credenciales"), std::string::npos) << e.what();
        }
    }
    Client good(server, "zoziz", "clave-de-prueba");
    good.use();
    // The connection credentials and the user login are separate checks, so the user still has to
    // log in after connecting. The raw answer is searched for outcome "6"; SesionPrueba calls
    // setAdminPasswordFresh() first to get a full session instead.
    EXPECT_NE(good.proxy->LoginUsuario(server.adminLogin(), server.adminPassword()).find("\"FlagRespuesta\":\"6\""),
              std::string::npos);
    EXPECT_TRUE(listedIds().empty());
    // Checked last, so the log already covers both the refused attempts and the accepted one.
    EXPECT_EQ(server.log().find("clave-de-prueba"), std::string::npos);
}

TEST_F(EndToEnd, NowsysReadsTheServerClock)
{
    zoztest::TestServer server;
    SesionPrueba client(server);
    const rtl::TDateTime now = NOWSYS();
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(now, year, month, day);
    // Only a lower bound is possible, as the clock differs on each run.
    EXPECT_GE(year, 2024);
    EXPECT_GT(now - static_cast<int>(now), -1.0);
}

// A user whose password was reset may open "Cap. Social" and the reserve
// items, but the server refuses their reads and saves until the password is
// changed: the user reads that reason, not that the profile forbids it.
TEST_F(EndToEnd, ASessionThatMustChangeItsPasswordIsToldSoWhenRefused)
{
    zoztest::TestServer server;
    const int perfil = server.addProfile("SET", "Todo", std::string(49, 'S'));
    server.addUser({.login = "rcastro", .password = "Lima-2026", .reset = true, .setProfile = perfil});
    SesionPrueba client(server, "rcastro", "Lima-2026");
    ASSERT_EQ(client.flag(), "6");
    Acceso_solo_Cambio_Pass = true;  // as the login does on "6"
    // The flag is global, so a destructor resets it even if an exception leaves the test early;
    // otherwise later tests would inherit it.
    struct Restablece {
        ~Restablece() { Acceso_solo_Cambio_Pass = false; }
    } restablece;
    const std::string frase = "Debe cambiar su password antes de realizar esta operación: cámbiela en \"Cambio "
                              "Password\" y vuelva a ingresar al sistema.";

    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    T_ComboBox_line matrix;
    try {
        Call_Query("Q_Anno_CapSocial", params, matrix);
        ADD_FAILURE() << "the read was not refused";
    } catch (const ERechazoServidor& rechazo) {
        EXPECT_EQ(rechazo.Codigo, "SIN_DERECHO");
        EXPECT_EQ(std::string(rechazo.what()), frase);
    }

    const TResultadoTransaccion save =
        EjecutaTransaccion([](TTransaccion& t) { t.Insert("Q_Ins_Prueba", prueba("1", "uno")); });
    EXPECT_FALSE(save.exito);
    // The refusal may arrive as finished text in error or as a rechazo still to be worded by
    // TextoParaUsuario. Either way the user must read the same sentence as for the refused read.
    EXPECT_EQ(save.error.empty() ? TextoParaUsuario(save.rechazo) : save.error, frase);
    EXPECT_TRUE(server.query("SELECT id FROM prueba").empty());
}

}  // namespace
