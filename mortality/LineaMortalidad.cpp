#include "LineaMortalidad.h"

namespace {

const std::array<std::string, 6> kClasesVida = {
    "Tabla Afiliado Hombre",     "Tabla Afiliado Mujer",  "Tabla Beneficiario Hombre",
    "Tabla beneficiario Mujer", "Tabla Invalido Hombre", "Tabla Invalido Mujer"};

}  // namespace

const TLineaMortalidad& LineaMortalidadRRVV()
{
    static const TLineaMortalidad linea = [] {
        TLineaMortalidad l;
        l.titulo = "Tablas de Mortalidad Rentas Vitalicias";
        l.tituloCrear = "Tablas de Mortalidad";
        l.tipos = {"Tablas SBS", "Tablas Compañía"};
        l.clases = kClasesVida;
        l.annoBaseBusca = "Año Base :  ";
        l.annoBaseListado = "Año Base :  ";
        l.tituloListado = "Listado Tabla Mortalidad RRVV";
        l.cabeceraListado = {{"Tipo Tabla", "TIPTAB"}, {"Nombre Tabla", "NOMTAB"}, {"", "ANOBASE"}};
        l.nombreTablas = "Q_NombreTablas";
        l.tablaMortalidad = "Q_TablaMortalidad";
        l.nombreExiste = "Q_Nombretabla_existe";
        l.insTabla = "Q_Ins_Tabla";
        l.maxId = {"Q_Max_Afil_H_SBS",  "Q_Max_Afil_M_SBS",  "Q_Max_Benef_H_SBS", "Q_Max_Benef_M_SBS",
                   "Q_Max_Inv_H_SBS",   "Q_Max_Inv_M_SBS",   "Q_Max_Afil_H_CIA",  "Q_Max_Afil_M_CIA",
                   "Q_Max_Benef_H_CIA", "Q_Max_Benef_M_CIA", "Q_Max_Inv_H_CIA",   "Q_Max_Inv_M_CIA"};
        l.insFila = {"Q_Ins_AFil_H_SBS",  "Q_Ins_AFil_M_SBS",  "Q_Ins_Benef_H_SBS", "Q_Ins_Benef_M_SBS",
                     "Q_Ins_Inv_H_SBS",   "Q_Ins_Inv_M_SBS",   "Q_Ins_AFil_H_CIA",  "Q_Ins_AFil_M_CIA",
                     "Q_Ins_Benef_H_CIA", "Q_Ins_Benef_M_CIA", "Q_Ins_Inv_H_CIA",   "Q_Ins_Inv_M_CIA"};
        return l;
    }();
    return linea;
}

const TLineaMortalidad& LineaMortalidadPriv()
{
    static const TLineaMortalidad linea = [] {
        TLineaMortalidad l;
        l.titulo = "Tablas de Mortalidad Rentas Privadas";
        l.tituloCrear = "Tablas de Mortalidad Privada";
        l.tipos = {"Tablas Oficiales", "Tablas Compañía"};
        l.clases = {"Tabla Afiliado Hombre",     "Tabla Afiliado Mujer",      "Tabla Beneficiario Hombre",
                    "Tabla beneficiario Mujer", "Tabla Inv./Fumador Hombre", "Tabla Inv./Fumador Mujer"};
        l.tipoVisible = false;
        l.annoBaseBusca = "Año Base : ";
        l.annoBaseListado = "Año Base :  ";
        l.tituloListado = "Listado Tabla Mortalidad Rentas Privadas";
        l.cabeceraListado = {{"Tabla", "TAB"}, {"Nombre Tabla", "NOMTAB"}, {"Año Base", "ANOBASE"}};
        l.listadoAnnoSolo = true;
        l.tablaDoble = true;
        l.nombreTablas = "Q_NombreTablas_Priv";
        l.tablaMortalidad = "Q_TablaMortalidad_Priv";
        l.nombreExiste = "Q_Nombretabla_existe_Priv";
        l.insTabla = "Q_Ins_Tabla_Priv";
        l.maxId = {"Q_Max_Afil_H_SBS_Priv",  "Q_Max_Afil_M_SBS_Priv",  "Q_Max_Benef_H_SBS_Priv",
                   "Q_Max_Benef_M_SBS_Priv", "Q_Max_Inv_H_SBS_Priv",   "Q_Max_Inv_M_SBS_Priv",
                   "Q_Max_Afil_H_CIA_Priv",  "Q_Max_Afil_M_CIA_Priv",  "Q_Max_Benef_H_CIA_Priv",
                   "Q_Max_Benef_M_CIA_Priv", "Q_Max_Inv_H_CIA_Priv",   "Q_Max_Inv_M_CIA_Priv"};
        l.insFila = {"Q_Ins_AFil_H_SBS_Priv",  "Q_Ins_AFil_M_SBS_Priv",  "Q_Ins_Benef_H_SBS_Priv",
                     "Q_Ins_Benef_M_SBS_Priv", "Q_Ins_Inv_H_SBS_Priv",   "Q_Ins_Inv_M_SBS_Priv",
                     "Q_Ins_AFil_H_CIA_Priv",  "Q_Ins_AFil_M_CIA_Priv",  "Q_Ins_Benef_H_CIA_Priv",
                     "Q_Ins_Benef_M_CIA_Priv", "Q_Ins_Inv_H_CIA_Priv",   "Q_Ins_Inv_M_CIA_Priv"};
        return l;
    }();
    return linea;
}

const TLineaMortalidad& LineaMortalidadRES()
{
    static const TLineaMortalidad linea = [] {
        TLineaMortalidad l = LineaMortalidadRRVV();
        l.nombreTablas = "Q_NombreTablas_RES";
        l.tablaMortalidad = "Q_TablaMortalidad_RES";
        l.nombreExiste = "Q_Nombretabla_existe_RES";
        l.insTabla = "Q_Ins_Tabla_RES";
        l.maxId = {"Q_Max_Afil_H_SBS_RES",  "Q_Max_Afil_M_SBS_RES",  "Q_Max_Benef_H_SBS_RES",
                   "Q_Max_Benef_M_SBS_RES", "Q_Max_Inv_H_SBS_RES",   "Q_Max_Inv_M_SBS_RES",
                   "Q_Max_Afil_H_CIA_RES",  "Q_Max_Afil_M_CIA_RES",  "Q_Max_Benef_H_CIA_RES",
                   "Q_Max_Benef_M_CIA_RES", "Q_Max_Inv_H_CIA_RES",   "Q_Max_Inv_M_CIA_RES"};
        l.insFila = {"Q_Ins_AFil_H_SBS_RES",  "Q_Ins_AFil_M_SBS_RES",  "Q_Ins_Benef_H_SBS_RES",
                     "Q_Ins_Benef_M_SBS_RES", "Q_Ins_Inv_H_SBS_RES",   "Q_Ins_Inv_M_SBS_RES",
                     "Q_Ins_AFil_H_CIA_RES",  "Q_Ins_AFil_M_CIA_RES",  "Q_Ins_Benef_H_CIA_RES",
                     "Q_Ins_Benef_M_CIA_RES", "Q_Ins_Inv_H_CIA_RES",   "Q_Ins_Inv_M_CIA_RES"};
        return l;
    }();
    return linea;
}

int CodigoTabla(int tipo, int clase)
{
    if (clase <= 0) return 0;
    return clase + 6 * (tipo - 1);
}
