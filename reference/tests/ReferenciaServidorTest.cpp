// The server side of the month-based reference screens: who may run their
// statements, and the answers the screens rely on.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Puts the pairs in the parameter slots from 0 upwards, in the order given, and answers the first
// cell of the first row. An exception from the call passes through, which the rights test below
// relies on.
std::string Celda(const std::string& nombre, std::vector<std::array<std::string, 2>> pares = {})
{
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    for (std::size_t i = 0; i < pares.size(); ++i) Params[i] = pares[i];
    T_ComboBox_line Respuesta;
    Call_Query(nombre, Params, Respuesta);
    return Respuesta[0][0];
}

TEST(ReferenciaServidor, CadaPantallaPideElDerechoDeSuMenu)
{
    zoztest::TestServer server;
    // The profile holds right 2 alone, so the IPC statements should pass and the exchange rate
    // ones should be refused.
    const int perfil = server.addProfile("SET", "Solo IPC", zoztest::rightsWith({2}));
    server.addUser({.login = "ipc", .password = "Clave-Ipc-2024", .setProfile = perfil});
    SesionPrueba sesion(server, "ipc", "Clave-Ipc-2024");
    // Without a good login a refusal below would say nothing about rights, so the test stops here.
    ASSERT_EQ(sesion.flag(), "0");

    struct Caso {
        std::string sentencia;
        bool permitida;
    };
    for (const Caso& c : std::vector<Caso>{{"Q_MesTC", false},        // "Tipo de Cambio", AC_1
                                           {"Q_Max_TC", false},
                                           {"Q_AnnoIPC", true},       // "IPC", AC_2
                                           {"Q_Max_IPC", true},
                                           {"Q_Anno_CapSocial", true},  // "Cap. Social": no right of its own
                                           {"Q_Max_CapSocial", true}}) {
        if (c.permitida)
            EXPECT_NO_THROW(Celda(c.sentencia)) << c.sentencia;
        else
            EXPECT_ANY_THROW(Celda(c.sentencia)) << c.sentencia;
    }
}

TEST(ReferenciaServidor, RespuestasEnLasQueConfianLasPantallas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);

    // The test has loaded no rows at this point, and the maximum is expected as "0" rather than as
    // an empty cell.
    for (const char* maximo : {"Q_Max_TC", "Q_Max_IPC", "Q_Max_CapSocial"}) EXPECT_EQ(Celda(maximo), "0") << maximo;
    EXPECT_EQ(Celda("Q_Descripcion_Mes", {{"MES", " 9"}}), "Septiembre") << "a padded key is compared trimmed";
    EXPECT_EQ(Celda("Q_TipoCambio", {{"DIA", "1"}, {"MES", "1"}, {"ANNO", "2024"}}), "") << "vacio";

    // A retire step that finds nothing to retire is still a success.
    std::string respuesta;
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    Params[0] = {"MES", "1"};
    Params[1] = {"ANNO", "2024"};
    Params[2] = {"ID_VIGENTE", "N"};
    // No January 2024 row has been inserted yet, so this update matches nothing.
    Call_Update("Q_ModIPC", Params, 0, 2, 1, respuesta);
    EXPECT_EQ(respuesta, "Exito");

    // The values are kept as sent; the stamp is stored ISO and answered dd/mm/yyyy.
    Inicializa_Params(Params);
    Params[0] = {"ID_IPC", "1"};
    Params[1] = {"MES", "1"};
    Params[2] = {"ANNO", "2024"};
    // User 999 is sent on purpose: the stored row must carry the session's user instead, which the
    // query on the table checks.
    Params[3] = {"ID_USUARIO", "999"};
    Params[4] = {"FECHA_CREADO", "05/02/2024 09:07:03"};
    Params[5] = {"IPC", "105.20"};
    Params[6] = {"ID_VIGENTE", "S"};
    Call_Insert("Q_Ins_IPC", Params, 0, 2, 1, respuesta);
    ASSERT_EQ(respuesta, "Exito");
    // Reads the table directly, so the stored ISO stamp is seen before the client's answer format
    // is applied.
    EXPECT_EQ(server.query("SELECT IPC, FECHA_CREADO, ID_USUARIO FROM ipc"),
              (Rows{{"105.20", "2024-02-05 09:07:03", std::to_string(sesion.usuario())}}))
        << "the acting user is the session's";
    T_ComboBox_line Fila;
    // The insert filled slots 0 to 6 and this query uses only two, so the parameters are reset
    // first to keep the old pairs out of it.
    Inicializa_Params(Params);
    Params[0] = {"MES", "1"};
    Params[1] = {"ANNO", "2024"};
    Call_Query("Q_IPC_Mes", Params, Fila);
    EXPECT_EQ(Fila[0][2], "105.20");
    EXPECT_EQ(Fila[0][4], "05/02/2024 09:07:03");
}

}  // namespace
