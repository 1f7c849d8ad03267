// The server side of the mortality tables: who may run the statements of
// each line, the answers the screens rely on, and what a header may not be.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "MortalidadSupport.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using mortalidad_prueba::Consulta;
using mortalidad_prueba::Escribe;
using mortalidad_prueba::Pares;

// Sends a query and answers only the first cell of its first row. The tests count on an answer
// without rows reading as an empty string here, so "" stands for nothing found.
std::string Celda(const std::string& nombre, const Pares& pares = {})
{
    T_ComboBox_line respuesta;
    Consulta(nombre, pares, respuesta);
    return respuesta[0][0];
}

// Builds the six header pairs of Q_Ins_Tabla. The user is sent as 99 on purpose: the insert test
// expects the session's own user to be stored, so the value sent has to differ from it.
Pares Cabecera(const std::string& codigo, const std::string& id, const std::string& nombre, const std::string& anno)
{
    return {{"ID_TIPOTABLA", codigo}, {"ID_TABLA", id},  {"NOMBRE", nombre}, {"ID_USUARIO_ING", "99"},
            {"FECHA_ING", "05/02/2026 09:07:03"}, {"ANNO_BASE", anno}};
}

TEST(MortalidadServidor, CadaLineaPideElDerechoDeSuMenu)
{
    zoztest::TestServer server;
    const int perfil = server.addProfile("SET", "Solo privadas", zoztest::rightsWith({20}));
    server.addUser({.login = "priv", .password = "Clave-Priv-2024", .setProfile = perfil});
    SesionPrueba sesion(server, "priv", "Clave-Priv-2024");
    // The login has to work before the statements are tried: without a session the refusals below
    // would throw for another reason and prove nothing.
    ASSERT_EQ(sesion.flag(), "0");

    struct Caso {
        std::string sentencia;
        bool permitida;
    };
    // The ending of the name picks the line: _Priv, _RES, or none for life annuities. With right
    // 20 alone, the three names without an ending or with _Priv show that table and group
    // statements follow the same right.
    for (const Caso& c : std::vector<Caso>{{"Q_Max_Afil_H_SBS", false},         // life annuities, AC_13
                                           {"Q_Max_Afil_H_SBS_Priv", true},     // private annuities, AC_20
                                           {"Q_Max_Inv_M_CIA_Priv", true},
                                           {"Q_Max_Afil_H_SBS_RES", true},    // reserves: a full session
                                           {"Q_GrupoTablas", false},
                                           {"Q_Max_Grupo_Priv", true},
                                           {"Q_detalle_RES", true}}) {
        // A refusal reaches the client as an exception out of the query, not as an empty answer,
        // so the cell's content is not looked at here.
        if (c.permitida)
            EXPECT_NO_THROW(Celda(c.sentencia)) << c.sentencia;
        else
            EXPECT_ANY_THROW(Celda(c.sentencia)) << c.sentencia;
    }
}

TEST(MortalidadServidor, RespuestasEnLasQueConfianLasPantallas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    // Code 12 is the Inv_M_CIA kind. It is emptied on RES alone, so the same question gives 0
    // there and still 1 on RRVV, whose own table stays.
    server.exec("DELETE FROM mortalidad_filas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 12");
    server.exec("DELETE FROM mortalidad_tablas WHERE LINEA = 'RES' AND ID_TIPOTABLA = 12");

    EXPECT_EQ(Celda("Q_Max_Inv_M_CIA_RES"), "0") << "a code without tables";
    EXPECT_EQ(Celda("Q_Max_Inv_M_CIA"), "1") << "each line has its own tables";
    // Valid codes run from 1 to 12. The browse screen itself can ask for a code such as -4, since
    // kind 2 with a blank type gives 2 - 6, so the answer has to be empty and not an error.
    for (const char* codigo : {"0", "13", "-4"})
        EXPECT_EQ(Celda("Q_NombreTablas", {{"ID_TIPOTABLA", codigo}}), "") << "vacio for code " << codigo;
    // The lookup of a table name ignores blanks around the text sent and answers the name as
    // stored; the lookup of a group name does not.
    EXPECT_EQ(Celda("Q_Nombretabla_existe_Priv", {{"NOMBRE", "  RP CIA-2020 Afiliado Mujer "}}),
              "RP CIA-2020 Afiliado Mujer");
    EXPECT_EQ(Celda("Q_Nombretabla_existe_Priv", {{"NOMBRE", "RV CIA-2020 Afiliado Mujer"}}), "") << "another line's";

    T_ComboBox_line fila;
    Consulta("Q_NombreTablas_Priv", {{"ID_TIPOTABLA", "8"}}, fila);
    // The answer carries the user's full name in place of the id. The expected text is read from
    // the same table, so it holds whatever name user 1 has.
    const std::string usuario = server.query("SELECT NOMBRE || ' ' || APELLIDO FROM usuarios WHERE ID_USUARIO = 1")[0][0];
    EXPECT_EQ((std::vector<std::string>{fila[0][0], fila[0][1], fila[0][2], fila[0][5], fila[0][6]}),
              (std::vector<std::string>{"8", "1", "RP CIA-2020 Afiliado Mujer", usuario, "2020"}));
    // Only the width is compared, 19 characters, which leaves the seeded table's date out of the
    // test.
    EXPECT_EQ(fila[0][4].size(), std::string("dd/mm/yyyy hh:mm:ss").size());

    // At most 201 names, the newest first.
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 250) "
                "INSERT INTO mortalidad_tablas SELECT 'RRVV', 5, n, 'T' || n, 1, '2026-01-01 10:00:00', '2020' FROM ids");
    T_ComboBox_line nombres;
    Consulta("Q_NombreTablas", {{"ID_TIPOTABLA", "5"}}, nombres);
    // Ids 250 down to 2 stand at positions 0 to 248, so position p holds 250 - p. Position 200 is
    // the last one answered: 250 - 200 = 50. The added tables share one stamp, so their order
    // comes from the id.
    EXPECT_EQ(nombres[200][2], "T50");
    EXPECT_EQ(nombres[0][1], "250");

    T_ComboBox_line edades;
    // TIPO carries the table code. Ages 0 to 110 make 111 rows in rising order, so a row's
    // position equals its age and position 111 is the first empty one.
    Consulta("Q_TablaMortalidad_RES", {{"ID_TABLA", "1"}, {"TIPO", "3"}}, edades);
    EXPECT_EQ(edades[0][0], "0");
    EXPECT_EQ(edades[110][0], "110");
    EXPECT_EQ(edades[111][0], "");
}

TEST(MortalidadServidor, UnaCabeceraRepetidaOMalFormadaSeRehusa)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);

    EXPECT_EQ(Escribe("Q_Ins_Tabla", Cabecera("3", "2", " Propia ", "2024")), "Exito");
    // The name keeps its blanks, the user is the session's and not the 99 sent, and the day-first
    // date is stored year first.
    EXPECT_EQ(server.query("SELECT NOMBRE, ANNO_BASE, ID_USUARIO_ING, FECHA_ING FROM mortalidad_tablas "
                           "WHERE LINEA = 'RRVV' AND ID_TABLA = 2"),
              (Rows{{" Propia ", "2024", std::to_string(sesion.usuario()), "2026-02-05 09:07:03"}}));

    struct Caso {
        std::string que;
        Pares cabecera;
    };
    // Apart from the fault named, each header would be acceptable: those of code 3 after the first
    // use id 3, which is still free. A refusal can then only come from that fault. Base years 2000
    // to 2050 are valid, so 1999 and 2051 are the nearest ones outside.
    const std::vector<Caso> rehusadas = {
        {"same code and id", Cabecera("3", "2", "Otra", "2024")},
        {"code 13", Cabecera("13", "1", "Otra", "2024")},
        {"base year 1999", Cabecera("3", "3", "Otra", "1999")},
        {"base year 2051", Cabecera("3", "3", "Otra", "2051")},
        {"blank name", Cabecera("3", "3", "   ", "2024")},
        {"name of 60", Cabecera("3", "3", std::string(60, 'x'), "2024")},
        {"id not a whole number", Cabecera("3", "3.5", "Otra", "2024")},
    };
    // A refused write does not throw; it answers a status text other than "Exito".
    for (const Caso& c : rehusadas) EXPECT_NE(Escribe("Q_Ins_Tabla", c.cabecera), "Exito") << c.que;

    // MES holds the age. The pairs give no table code because the statement's name fixes it:
    // Benef_H_SBS is code 3, so this row belongs to the header of code 3 and id 2 inserted above.
    const Pares fila = {{"MES", "0"}, {"LX", "0.001"}, {"ID_TABLA", "2"}, {"FACTOR", "1.5E-6"}};
    EXPECT_EQ(Escribe("Q_Ins_Benef_H_SBS", fila), "Exito");
    EXPECT_NE(Escribe("Q_Ins_Benef_H_SBS", fila), "Exito") << "the age is there already";
    EXPECT_NE(Escribe("Q_Ins_Benef_H_SBS", {{"MES", "1"}, {"LX", "abc"}, {"ID_TABLA", "2"}, {"FACTOR", "0"}}), "Exito");
    // Age 111 is one past the last age, 110.
    EXPECT_NE(Escribe("Q_Ins_Benef_H_SBS", {{"MES", "111"}, {"LX", "0.1"}, {"ID_TABLA", "2"}, {"FACTOR", "0"}}), "Exito");
    EXPECT_NE(Escribe("Q_Ins_Benef_M_SBS", fila), "Exito") << "no header of code 4 with id 2";
    // One row is left after the four refusals, and its factor is still the text sent, "1.5E-6",
    // not a rewritten number.
    EXPECT_EQ(server.query("SELECT MES, LX, FACTOR FROM mortalidad_filas WHERE LINEA = 'RRVV' AND ID_TABLA = 2"),
              (Rows{{"0", "0.001", "1.5E-6"}}));
}

TEST(MortalidadServidor, GruposRespuestasYReglas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);

    T_ComboBox_line grupo;
    // Position 1 holds the group's name, 19 its state in words, and the table ids of the slots
    // begin at 2.
    Consulta("Q_Tablas_Priv", {{"ID_GRUPO", "1"}}, grupo);
    EXPECT_EQ(grupo[0][1], "Grupo Inicial PRIV");
    EXPECT_EQ(grupo[0][19], "VIGENTE");
    EXPECT_EQ(grupo[0][2], "1");
    EXPECT_EQ(grupo[0][25], "1") << "the company slots again in 20 to 25";
    EXPECT_EQ(Celda("Q_Tablas_RES", {{"ID_GRUPO", "7"}}), "") << "vacio";
    EXPECT_EQ(Celda("Q_Nombregrupotabla_existe", {{"NOMBRE", "Grupo Inicial RRVV"}}), "Grupo Inicial RRVV");
    EXPECT_EQ(Celda("Q_Nombregrupotabla_existe", {{"NOMBRE", " Grupo Inicial RRVV  "}}), "")
        << "the name exactly as typed, blanks included";
    EXPECT_EQ(Celda("Q_Nombregrupotabla_existe_Priv", {{"NOMBRE", "Grupo Inicial PRIV "}}), "");
    EXPECT_EQ(Celda("Q_Nombregrupotabla_existe", {{"NOMBRE", "Grupo Inicial RES"}}), "") << "another line's";
    EXPECT_EQ(Celda("Q_Max_Grupo_RES"), "1");

    // The list comes in id order, in pages of 201 rows: each page after the id it is given.
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 300) "
                "INSERT INTO mortalidad_grupos SELECT 'RRVV', n, 'G' || n, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '0', 'N', "
                "1, '2026-01-01 10:00:00' FROM ids");
    T_ComboBox_line lista;
    Consulta("Q_GrupoTablas", {}, lista);
    EXPECT_EQ((std::vector<std::string>{lista[0][0], lista[0][1], lista[0][2], lista[0][3]}),
              (std::vector<std::string>{"Grupo Inicial RRVV", "VIGENTE", "1", "S"}));
    EXPECT_EQ(lista[1][2], "2");
    // Groups 1 to 300 exist, so the first page holds ids 1 to 201 and position 200 is id 201.
    EXPECT_EQ(lista[200][2], "201");
    // DESDE_1 is exclusive: after 201 comes 202 at position 0, and the last group stands at
    // position 300 - 202 = 98.
    Consulta("Q_GrupoTablas", {{"DESDE_1", "201"}}, lista);
    EXPECT_EQ(lista[0][2], "202");
    EXPECT_EQ(lista[98][2], "300") << "the last page ends at the last group";

    // A second current group, or a slot naming no table of its code, is refused.
    EXPECT_NE(Escribe("Q_Vig_GrupoTablas", {{"ID_GRUPO", "2"}, {"ID_USUARIO_ING", "1"}, {"FECHA_ING", "05/02/2026 09:07:03"}}),
              "Exito");
    // The order of these pairs matters, as two are replaced by position further down: the id is at
    // 0, the name at 1 and the twelve slots start at 2.
    Pares nuevo = {{"ID_GRUPO", "400"}, {"NOMBRE", "Con Hueco"}};
    for (const char* campo : {"AF_H", "AF_M", "BENEF_H", "BENEF_M", "INV_H", "INV_M", "AF_H_CIA", "AF_M_CIA",
                              "BENEF_H_CIA", "BENEF_M_CIA", "INV_H_CIA", "INV_M_CIA"})
        nuevo.push_back({campo, "1"});
    nuevo.insert(nuevo.end(), {{"RP", "0"}, {"VIGENTE", "N"}, {"ID_USUARIO_ING", "1"}, {"FECHA_ING", "05/02/2026 09:07:03"}});
    EXPECT_EQ(Escribe("Q_Ins_GrupoTablas_Priv", nuevo), "Exito") << "private slots name codes 1 to 6 twice";
    nuevo[0] = {"ID_GRUPO", "401"};
    // Position 7 is INV_M: AF_H is at 2, AF_M at 3, BENEF_H at 4, BENEF_M at 5 and INV_H at 6.
    nuevo[7] = {"INV_M", "9"};
    EXPECT_NE(Escribe("Q_Ins_GrupoTablas_Priv", nuevo), "Exito") << "no table 9 of code 6";
    // Still 400: the refused group 401 left nothing behind.
    EXPECT_EQ(Celda("Q_Max_Grupo_Priv"), "400");

    // Making a group current keeps its creator and stamp; the record says who and when.
    ASSERT_EQ(Escribe("Q_NoVig_GrupoTablas", {{"VIGENTE", "N"}}), "Exito");
    const Pares asignacion = {{"ID_GRUPO", "2"}, {"ID_USUARIO_ING", "99"}, {"FECHA_ING", "05/02/2031 09:07:03"}};
    // The order is needed: this same statement was refused above while group 1 was current, and it
    // succeeds only once Q_NoVig_GrupoTablas has cleared the mark. The record of the change is a
    // separate write.
    ASSERT_EQ(Escribe("Q_Vig_GrupoTablas", asignacion), "Exito");
    ASSERT_EQ(Escribe("Q_Ins_GrupoDetalle", asignacion), "Exito");
    EXPECT_EQ(server.query("SELECT VIGENTE, FECHA_ING FROM mortalidad_grupos WHERE LINEA = 'RRVV' AND ID_GRUPO = 2"),
              (Rows{{"S", "2026-01-01 10:00:00"}}));
    T_ComboBox_line historia;
    Consulta("Q_detalle", {}, historia);
    // The record answers the latest change first, with the stamp sent for it, and the seeded
    // group's entry after it.
    EXPECT_EQ((std::vector<std::string>{historia[0][0], historia[0][1], historia[1][0]}),
              (std::vector<std::string>{"G2", "05/02/2031 09:07:03", "Grupo Inicial RRVV"}));
    // As with table headers, the user recorded is the session's and not the 99 sent.
    EXPECT_EQ(historia[0][3], server.query("SELECT NOMBRE || ' ' || APELLIDO FROM usuarios WHERE ID_USUARIO = " +
                                           std::to_string(sesion.usuario()))[0][0]);
    EXPECT_EQ(historia[2][0], "");
}

}  // namespace
