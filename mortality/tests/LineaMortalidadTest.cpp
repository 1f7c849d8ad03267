// The table code and the statements each product line sends for it.
#include <gtest/gtest.h>

#include "LineaMortalidad.h"

namespace {

// The expected codes follow (type - 1) * 6 + kind for kinds 1 to 6, so type 1 takes 1 to 6 and
// type 2 takes 7 to 12: type 2, kind 1 is 6 + 1 = 7.
TEST(LineaMortalidad, ElCodigoSaleDelTipoYLaClase)
{
    struct Caso {
        int tipo, clase, codigo;
    };
    // A kind below 1 has to be caught before the sum: {2, -1} would give 6 - 1 = 5, a real table's
    // code, where 0 is expected. A blank type does go through the sum, so a caller must take 0 and
    // anything below it as no table.
    const std::vector<Caso> casos = {
        {1, 1, 1}, {1, 6, 6}, {2, 1, 7}, {2, 6, 12},
        {0, 2, -4},  // a blank type with a kind: kind - 6, which names no table
        {1, 0, 0},   // a blank kind: 0
        {2, -1, 0},  // no kind chosen at all
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoTabla(c.tipo, c.clase), c.codigo) << "type " << c.tipo << ", kind " << c.clase;
}

TEST(LineaMortalidad, CadaCodigoTieneSuConsultaDeMaximoYSuInsercionDeFila)
{
    struct Caso {
        // Copying a Caso into the vector copies only the reference, so the object behind it must
        // outlive the vector.
        const TLineaMortalidad& linea;
        int tipo, clase;
        std::string maximo, insercion;
    };
    const std::vector<Caso> casos = {
        {LineaMortalidadRRVV(), 1, 1, "Q_Max_Afil_H_SBS", "Q_Ins_AFil_H_SBS"},
        {LineaMortalidadRRVV(), 1, 4, "Q_Max_Benef_M_SBS", "Q_Ins_Benef_M_SBS"},
        {LineaMortalidadRRVV(), 2, 2, "Q_Max_Afil_M_CIA", "Q_Ins_AFil_M_CIA"},
        {LineaMortalidadRRVV(), 2, 6, "Q_Max_Inv_M_CIA", "Q_Ins_Inv_M_CIA"},
        {LineaMortalidadPriv(), 1, 2, "Q_Max_Afil_M_SBS_Priv", "Q_Ins_AFil_M_SBS_Priv"},
        {LineaMortalidadPriv(), 2, 2, "Q_Max_Afil_M_CIA_Priv", "Q_Ins_AFil_M_CIA_Priv"},
        {LineaMortalidadPriv(), 1, 5, "Q_Max_Inv_H_SBS_Priv", "Q_Ins_Inv_H_SBS_Priv"},
        {LineaMortalidadRES(), 1, 3, "Q_Max_Benef_H_SBS_RES", "Q_Ins_Benef_H_SBS_RES"},
        {LineaMortalidadRES(), 2, 1, "Q_Max_Afil_H_CIA_RES", "Q_Ins_AFil_H_CIA_RES"},
        {LineaMortalidadRES(), 2, 5, "Q_Max_Inv_H_CIA_RES", "Q_Ins_Inv_H_CIA_RES"},
    };
    for (const Caso& c : casos) {
        const int codigo = CodigoTabla(c.tipo, c.clase);
        // Codes start at 1 and the lists at 0: type 2, kind 6 is code 12, found at index 11. With
        // at(), a code of 0 or less throws instead of reading outside the list.
        EXPECT_EQ(c.linea.maxId.at(codigo - 1), c.maximo) << c.linea.nombreTablas << " code " << codigo;
        // The insert names write "AFil" where the maximum names write "Afil"; the comparison is
        // case-sensitive, so both spellings must stay.
        EXPECT_EQ(c.linea.insFila.at(codigo - 1), c.insercion) << c.linea.nombreTablas << " code " << codigo;
    }
}

TEST(LineaMortalidad, CadaLineaNombraSusPropiasSentenciasYTextos)
{
    struct Caso {
        const TLineaMortalidad& linea;
        std::string nombres, tabla, existe, cabecera, tipoOficial, clase5, annoBusca;
        bool tipoVisible, doble;
    };
    const std::vector<Caso> casos = {
        {LineaMortalidadRRVV(), "Q_NombreTablas", "Q_TablaMortalidad", "Q_Nombretabla_existe", "Q_Ins_Tabla",
         "Tablas SBS", "Tabla Invalido Hombre", "Año Base :  ", true, false},
        {LineaMortalidadPriv(), "Q_NombreTablas_Priv", "Q_TablaMortalidad_Priv", "Q_Nombretabla_existe_Priv",
         "Q_Ins_Tabla_Priv", "Tablas Oficiales", "Tabla Inv./Fumador Hombre", "Año Base : ", false, true},
        {LineaMortalidadRES(), "Q_NombreTablas_RES", "Q_TablaMortalidad_RES", "Q_Nombretabla_existe_RES",
         "Q_Ins_Tabla_RES", "Tablas SBS", "Tabla Invalido Hombre", "Año Base :  ", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombres);
        EXPECT_EQ(c.linea.nombreTablas, c.nombres);
        EXPECT_EQ(c.linea.tablaMortalidad, c.tabla);
        EXPECT_EQ(c.linea.nombreExiste, c.existe);
        EXPECT_EQ(c.linea.insTabla, c.cabecera);
        EXPECT_EQ(c.linea.tipos[0], c.tipoOficial);
        EXPECT_EQ(c.linea.tipos[1], "Tablas Compañía");
        // Index 4 is kind 5, the invalid man, whose text differs on the private line.
        EXPECT_EQ(c.linea.clases[4], c.clase5);
        // The private line's label has one space after the colon and the others two, while the
        // listing label below has two on all three lines, so the two fields cannot be merged.
        EXPECT_EQ(c.linea.annoBaseBusca, c.annoBusca);
        EXPECT_EQ(c.linea.annoBaseListado, "Año Base :  ");
        EXPECT_EQ(c.linea.tipoVisible, c.tipoVisible);
        EXPECT_EQ(c.linea.tablaDoble, c.doble);
    }
}

}  // namespace
