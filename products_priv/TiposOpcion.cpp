/*
 * Keeps one table row per option type and uses it to turn query answers into lists of code and
 * label. LeeCatalogo takes its query and label column from a row; LeeOpcionesValidas runs one
 * query for all the types and sorts its rows with IndiceTipo. A type's position in the table is
 * its index in the tab order and the valid lists too.
 */
#include "TiposOpcion.h"

#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "rtl/SysUtils.h"

namespace opciones_priv {

const std::array<TTipoOpcion, CantidadTipos>& TiposOpcion()
{
    // Fields are filled by position, so a new one goes in the same place in every row. Moving a
    // row changes its index and the meaning of the numbers in OrdenPestanas.
    static const std::array<TTipoOpcion, CantidadTipos> tipos{{
        {"PG", "Periodo Garantizado", "Garan.", "Periodos Garantizados", "Periodos Garantizados Validos",
         "Q_Cod_Garant_Opc", 2, 3, "RX_Garantizado", "SG_Garantizado", "BB_Agregar_1", "BB_Eliminar_1",
         "Debe seleccionar un periodo garantizado.", "Periodo Garantizado", 2},
        {"TP", "Años Temporal", "Temporal", "Periodos Temporal", "Periodos Temporal Validos", "Q_Cod_Temporal_Opc",
         2, 5, "RX_Temporal", "SG_Temporal", "BB_Agregar_3", "BB_Eliminar_3", "Debe seleccionar un periodo.",
         "Periodo Temporal", 4},
        {"DB", "Periodo Doble Pension", "Doble Pen.", "Periodos Doble Pension", "Periodos Doble Pension Validos",
         "Q_Cod_Doble_Opc", 2, 4, "RX_Doble", "SG_Doble", "BB_Agregar_2", "BB_Eliminar_2",
         "Debe seleccionar un periodo.", "Periodo Doble Pension", 3},
        {"AJ", "Tasa de Ajuste", "Tasa Ajuste", "Tasa de Ajuste", "Tasas de Ajuste Validas", "Q_Cod_Ajuste_Opc", 2, 6,
         "RX_Ajuste", "SG_Ajuste", "BB_Agregar_5", "BB_Eliminar_5", "Debe seleccionar un periodo.", "Tasa de Ajuste", 6},
        {"DV", "Devolucion de Prima", "Dev. Prima", "Devolucion de Prima", "Devolucion de Primas Validas",
         "Q_Cod_Devolucion_Opc", 2, 7, "RX_Devolucion", "SG_Devolucion", "BitBtn2", "BitBtn3",
         "Debe seleccionar una devolucion.", "Devolucion Prima", 7},
        {"GS", "Gasto de Sepelio", "Gasto  Sep.", "Gasto de Sepelio", "Gastos de Sepelio Validos", "Q_Cod_GS_Opc", 10,
         8, "RX_GS", "SG_GS", "BitBtn4", "BitBtn5", "Debe seleccionar un Gasto de Sepelio.", "Gasto de Sepelio", 8},
    }};
    return tipos;
}

const std::array<int, CantidadTipos>& OrdenPestanas()
{
    // DB, at index 2, comes before TP, at index 1.
    static const std::array<int, CantidadTipos> orden{0, 2, 1, 3, 4, 5};
    return orden;
}

int IndiceTipo(const std::string& codigo)
{
    for (int i = 0; i < CantidadTipos; ++i)
        if (codigo == TiposOpcion()[i].Codigo) return i;
    return -1;
}

std::vector<TOpcion> LeeCatalogo(const TTipoOpcion& tipo)
{
    T_ComboBox_line respuesta;
    Call_Query(tipo.ConsultaCatalogo, productos_priv::SinParametros(), respuesta);
    std::vector<TOpcion> opciones;
    // The label column varies: 10 for GS, 2 for the others. Texts stay as answered, without the
    // trimming LeeOpcionesValidas does.
    for (int fila = 0; fila < productos_priv::FilasRespuesta(respuesta); ++fila)
        opciones.push_back({respuesta[fila][0], respuesta[fila][tipo.ColumnaCatalogo]});
    return opciones;
}

std::array<std::vector<TOpcion>, CantidadTipos> LeeOpcionesValidas()
{
    T_ComboBox_line respuesta;
    Call_Query("Q_OpcionesValidas", productos_priv::SinParametros(), respuesta);
    std::array<std::vector<TOpcion>, CantidadTipos> validas;
    for (int fila = 0; fila < productos_priv::FilasRespuesta(respuesta); ++fila) {
        // Trimmed because IndiceTipo compares exactly: a padded code would come back as -1 and its
        // row would be dropped.
        const int tipo = IndiceTipo(rtl::Trim(respuesta[fila][2]));
        if (tipo < 0) continue;
        // A TP row goes to list 1 with its label from column 5.
        validas[tipo].push_back(
            {rtl::Trim(respuesta[fila][0]), rtl::Trim(respuesta[fila][TiposOpcion()[tipo].ColumnaValidas])});
    }
    return validas;
}

}  // namespace opciones_priv
