/*
 * Builds the two constant descriptions that TF_Ajuste screens are constructed with. Each is filled
 * by a lambda on its first call and kept for the life of the program, so the returned reference
 * stays valid. TotalTramos is independent of them and works on a bracket answer the caller has
 * already loaded.
 */
#include "LineaAjuste.h"

#include "COT_Utiles.h"
#include "rtl/SysUtils.h"

const TLineaAjuste& LineaAjusteRRVV()
{
    static const TLineaAjuste linea = [] {
        TLineaAjuste l;
        l.titulo = "Set-Up Ajustes Tablas Compañia";
        l.grupo = " Factores de Ajuste Tablas Compañia ";
        l.filaEdad0 = 5;
        l.llavesPorTramo = 60;
        l.terminadoEnCaja = true;
        l.selTramos = "Q_SelTramosN";
        l.selectAjuste = "Q_selectAjuste";
        l.maxAjuste = "Q_max_Ajuste";
        l.noVigAjuste = "Q_NoVigAjuste";
        l.insAjuste = "Q_Ins_Ajuste";
        return l;
    }();
    return linea;
}

const TLineaAjuste& LineaAjustePriv()
{
    static const TLineaAjuste linea = [] {
        TLineaAjuste l;
        l.titulo = "Set-Up Nivelacion";
        l.grupo = " Factores de Nivelacion ";
        // The order matters, since the types are walked as listed; two types also double the keys
        // per bracket from 60 to 120.
        l.tipos = {"P", "V"};
        l.filaEdad0 = 6;
        l.llavesPorTramo = 120;
        l.terminadoEnCaja = false;
        l.selTramos = "Q_SelTramosN_Priv";
        l.selectAjuste = "Q_selectAjuste_Priv";
        l.maxAjuste = "Q_max_Ajuste_Priv";
        l.noVigAjuste = "Q_NoVigAjuste_Priv";
        l.insAjuste = "Q_Ins_Ajuste_Priv";
        return l;
    }();
    return linea;
}

int TotalTramos(const T_ComboBox_line& tramos)
{
    int limites = 0;
    // Blank rows are skipped, not taken as the end. Limits in rows 0 and 2 give 2 + 1 = 3
    // brackets, and an empty answer gives 1, the open bracket alone.
    for (int i = 0; i < T_ComboBox_line::Rows; ++i)
        if (!rtl::Trim(tramos.at(i, 0)).empty()) ++limites;
    return limites + 1;
}
